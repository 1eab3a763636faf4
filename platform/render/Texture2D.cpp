#include "platform/render/Texture2D.h"

#include "platform/render/GpuReleaseQueue.h"

namespace mz {

RefPtr<Texture2D> Texture2D::createWithImage(Image image, float contentScale, const std::string& sourcePath) {
    if (image.width() <= 0 || image.height() <= 0) return {};
    RefPtr<Texture2D> t(new Texture2D());
    t->image_ = std::move(image);
    t->contentScale_ = contentScale > 0 ? contentScale : 1;
    t->sourcePath_ = sourcePath;
    return t;
}

Texture2D::~Texture2D() {
    GpuReleaseQueue::push(GpuReleaseQueue::Kind::Texture, gpu_.name, gpu_.context);
}

Size Texture2D::getContentSize() const {
    return {static_cast<float>(image_.width()) / contentScale_,
            static_cast<float>(image_.height()) / contentScale_};
}

void Texture2D::updatePixels(Image image) {
    image_ = std::move(image);
    ++revision_;
}

}  // namespace mz
