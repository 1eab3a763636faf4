/*
 * Keeps a picture's pixels, size and opacity in step while the pixels arrive from a decoder, are
 * replaced, or are dropped and read back from disk. Pixel changes pass through setImage, which
 * updates the byte count and measures opacity. A texture made from PNG bytes starts with its size
 * known and a decoding job pending; methods that need the pixels call finishDecoding first. The
 * const methods can do this because the pixels and the facts derived from them are mutable.
 */
#include "platform/render/Texture2D.h"

#include <algorithm>
#include <cmath>

#include "platform/base/Log.h"
#include "platform/render/GpuReleaseQueue.h"
#include "platform/render/PngDecoder.h"

namespace mz {

// These totals are adjusted by byteSize() or the stored pixel count, so each addition needs a
// matching subtraction made while the texture still has the same size.
std::size_t Texture2D::liveBytes_ = 0;
std::size_t Texture2D::cpuBytes_ = 0;
std::size_t Texture2D::fileBytes_ = 0;

RefPtr<Texture2D> Texture2D::createWithImage(Image image, float contentScale, const std::string& sourcePath) {
    if (image.width() <= 0 || image.height() <= 0) return {};
    RefPtr<Texture2D> t(new Texture2D());
    t->width_ = image.width();
    t->height_ = image.height();
    t->premultiplied_ = image.premultiplied();
    // The size must be set first, because setImage measures opacity against it, and the image's
    // properties must be read before it is moved away.
    t->setImage(std::move(image));
    t->contentScale_ = contentScale > 0 ? contentScale : 1;
    t->sourcePath_ = sourcePath;
    liveBytes_ += t->byteSize();
    return t;
}

RefPtr<Texture2D> Texture2D::createDecodingPng(std::vector<std::uint8_t> png, int width, int height,
                                               float contentScale, const std::string& sourcePath) {
    if (width <= 0 || height <= 0 || png.empty()) return {};
    RefPtr<Texture2D> t(new Texture2D());
    t->width_ = width;
    t->height_ = height;
    t->premultiplied_ = true;
    t->contentScale_ = contentScale > 0 ? contentScale : 1;
    t->sourcePath_ = sourcePath;
    liveBytes_ += t->byteSize();
    // A 100 x 50 picture reserves 20000 bytes here; finishDecoding takes them off again before
    // setImage adds the real pixels.
    cpuBytes_ += t->byteSize();  // the pixels on their way
    t->decoding_ = PngDecoder::decode(std::move(png));
    return t;
}

void Texture2D::finishDecoding() const {
    if (!decoding_) return;
    PngDecoder::Result d = PngDecoder::take(decoding_);
    // The job is dropped before the result is judged, so a failed decoding is not tried again and
    // the reservation is returned either way.
    decoding_.reset();
    cpuBytes_ -= byteSize();
    if (!d.error.empty() || d.image.width() != width_ || d.image.height() != height_) {
        log("Texture2D: \"%s\" %s; it stays blank", sourcePath_.c_str(),
            d.error.empty() ? "decoded to another size" : d.error.c_str());
        return;
    }
    setImage(std::move(d.image));
}

const Image& Texture2D::image() const {
    finishDecoding();
    return image_;
}

Texture2D::~Texture2D() {
    if (decoding_) {  // not decoded yet: nobody needs the pixels any more
        PngDecoder::cancel(decoding_);
        cpuBytes_ -= byteSize();
    }
    GpuReleaseQueue::push(GpuReleaseQueue::Kind::Texture, gpu_.name, gpu_.context);
    // Subtracts 0 if the pixels never arrived or were already released.
    cpuBytes_ -= image_.pixels().size();
    liveBytes_ -= byteSize();
    if (reloadable_) fileBytes_ -= byteSize();
}

void Texture2D::setReloadableFromFile(bool r) {
    bool now = r && !sourcePath_.empty();
    // Acting only on a real change keeps repeated calls from counting the texture twice. Without a
    // source path the flag stays false.
    if (now == reloadable_) return;
    if (now)
        fileBytes_ += byteSize();
    else
        fileBytes_ -= byteSize();
    reloadable_ = now;
}

void Texture2D::setImage(Image image) const {
    cpuBytes_ -= image_.pixels().size();
    image_ = std::move(image);
    cpuBytes_ += image_.pixels().size();
    // An empty image is not measured, so releasing the pixels leaves the earlier opacity answer
    // usable.
    if (!image_.pixels().empty()) measureOpacity();
}

void Texture2D::measureOpacity() const {
    const std::vector<std::uint8_t>& px = image_.pixels();
    if (px.size() != byteSize()) {
        opacity_ = Opacity::Unknown;
        opaqueBits_.clear();
        return;
    }
    // Rounds up to whole 64-bit words: a width of 100 gives (100 + 63) / 64 = 2 words a row.
    std::size_t words = (static_cast<std::size_t>(width_) + 63) / 64;
    opaqueBits_.assign(words * static_cast<std::size_t>(height_), 0);
    std::size_t opaque = 0;
    for (int y = 0; y < height_; ++y) {
        const std::uint8_t* row = px.data() + static_cast<std::size_t>(y) * width_ * 4;
        std::uint64_t* bits = opaqueBits_.data() + static_cast<std::size_t>(y) * words;
        for (int x = 0; x < width_; ++x)
            if (row[x * 4 + 3] == 255) {
                // Pixel x = 70 sets bit 6 of word 1.
                bits[x / 64] |= std::uint64_t{1} << (x % 64);
                ++opaque;
            }
    }
    std::size_t all = static_cast<std::size_t>(width_) * height_;
    opacity_ = opaque == all ? Opacity::All : (opaque == 0 ? Opacity::None : Opacity::Mixed);
    // All and None answer without a bitmap, so just mixed pictures pay for one.
    if (opacity_ != Opacity::Mixed) opaqueBits_.clear();
}

bool Texture2D::opacityMeasured() const {
    if (decoding_ && PngDecoder::isFinished(decoding_)) finishDecoding();
    return !decoding_ && (opacity_ != Opacity::Unknown || gpuContents_);
}

bool Texture2D::isOpaque(const Rect& r) const {
    if (gpuContents_ || decoding_ || r.size.width <= 0 || r.size.height <= 0) return false;
    if (opacity_ == Opacity::All) return true;
    if (opacity_ != Opacity::Mixed) return false;
    // Rounds outward and adds the ring, clipped to the picture: columns 10 to 20 are tested as 9
    // up to but not including 21.
    int x0 = std::max(0, static_cast<int>(std::floor(r.minX())) - 1);
    int y0 = std::max(0, static_cast<int>(std::floor(r.minY())) - 1);
    int x1 = std::min(width_, static_cast<int>(std::ceil(r.maxX())) + 1);
    int y1 = std::min(height_, static_cast<int>(std::ceil(r.maxY())) + 1);
    if (x0 >= x1 || y0 >= y1) return false;
    std::size_t words = (static_cast<std::size_t>(width_) + 63) / 64;
    for (int y = y0; y < y1; ++y) {
        const std::uint64_t* bits = opaqueBits_.data() + static_cast<std::size_t>(y) * words;
        for (int x = x0; x < x1;) {
            int w = x / 64, from = x % 64, to = std::min(64, x1 - w * 64);
            // Selects bits from up to but not including to; for columns 9 to 21 these are bits 9
            // to 20 of word 0. A full word is a separate case because shifting a 64-bit value by
            // 64 is undefined.
            std::uint64_t want = (to == 64 ? ~std::uint64_t{0} : (std::uint64_t{1} << to) - 1) &
                                 ~((std::uint64_t{1} << from) - 1);
            if ((bits[w] & want) != want) return false;
            x = (w + 1) * 64;
        }
    }
    return true;
}

Size Texture2D::getContentSize() const {
    return {static_cast<float>(width_) / contentScale_, static_cast<float>(height_) / contentScale_};
}

void Texture2D::updatePixels(Image image) {
    // Must come before the size changes: a pending job's reservation and the file total below are
    // both returned using the old byteSize().
    finishDecoding();
    // New pixels have no file behind them any more.
    setReloadableFromFile(false);
    liveBytes_ -= byteSize();
    width_ = image.width();
    height_ = image.height();
    premultiplied_ = image.premultiplied();
    liveBytes_ += byteSize();
    setImage(std::move(image));
    ++revision_;
    ++pixelRevision_;
}

const std::vector<std::uint8_t>& Texture2D::pixelsForUpload() const {
    finishDecoding();
    // A texture with no file to reload returns what it has, even if that is empty.
    if (!image_.pixels().empty() || !reloadable_) return image_.pixels();
    // Read as the first load read it, and the header's size compared before any decoding: a
    // file replaced meanwhile costs no more than its bytes.
    std::vector<std::uint8_t> bytes;
    int width = 0, height = 0;
    if (!Image::readPngFile(sourcePath_, bytes, width, height)) {
        log("Texture2D: \"%s\" could not be read again; it stays blank", sourcePath_.c_str());
        return image_.pixels();
    }
    if (width != width_ || height != height_) {
        log("Texture2D: \"%s\" changed size on disk; it stays blank", sourcePath_.c_str());
        return image_.pixels();
    }
    Image again;
    if (!again.initWithPngData(bytes.data(), bytes.size(), premultiplied_, sourcePath_)) {
        log("Texture2D: \"%s\" could not be read again; it stays blank", sourcePath_.c_str());
        return image_.pixels();
    }
    setImage(std::move(again));
    return image_.pixels();
}

void Texture2D::releaseCpuPixels() const {
    finishDecoding();
    // Only a reloadable texture may lose its copy; pixelsForUpload could not restore another one.
    if (!reloadable_ || image_.pixels().empty()) return;
    Image dimensionsOnly;
    setImage(std::move(dimensionsOnly));
}

}  // namespace mz
