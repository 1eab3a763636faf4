// Sheets, textures and animations leave their caches at the scene switch once no live scene
// uses them, while what the incoming scene shares with the outgoing one stays loaded; pictures
// from files give up their CPU copy after upload and decode their file again when needed.

#include <fcntl.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <functional>
#include <initializer_list>
#include <iterator>
#include <string>
#include <thread>
#include <vector>

#include "platform/director/Director.h"
#include "platform/director/Transition.h"
#include "platform/render/Animation.h"
#include "platform/render/AnimationCache.h"
#include "platform/render/Image.h"
#include "platform/render/SpriteFrameCache.h"
#include "platform/render/Texture2D.h"
#include "platform/render/TextureCache.h"
#include "platform/scene/RenderTexture.h"
#include "platform/scene/Scene.h"
#include "platform/scene/Sprite.h"
#include "tests/support/DirectorFixture.h"

#include <zlib.h>

namespace mz {
namespace {

class ResourceLifetimeTest : public DirectorFixture {
protected:
    void TearDown() override {
        AnimationCache::shared().removeAllAnimations();
        DirectorFixture::TearDown();
    }

    // A sheet "<name>-hd.plist" with a 16 x 8 picture of one colour and two 8 x 8 frames,
    // "<name>_a.png" and "<name>_b.png". Returns the plist path.
    std::string writeSheet(const std::string& name, std::uint8_t shade) {
        std::string png = (tempDir() / (name + "-hd.png")).string();
        std::vector<std::uint8_t> px(16 * 8 * 4, shade);
        EXPECT_TRUE(Image::writePng(png, 16, 8, px.data()));
        std::string frames;
        for (const char* part : {"a", "b"}) {
            int x = part[0] == 'a' ? 0 : 8;
            frames += "<key>" + name + "_" + part + ".png</key><dict><key>frame</key><string>{{" +
                      std::to_string(x) +
                      ",0},{8,8}}</string><key>offset</key><string>{0,0}</string><key>rotated</key>"
                      "<false/><key>sourceSize</key><string>{8,8}</string></dict>";
        }
        std::string plist = (tempDir() / (name + "-hd.plist")).string();
        std::ofstream(plist) << "<?xml version=\"1.0\" encoding=\"UTF-8\"?><plist version=\"1.0\"><dict>"
                                "<key>frames</key><dict>"
                             << frames
                             << "</dict><key>metadata</key><dict><key>format</key><integer>2</integer>"
                                "<key>textureFileName</key><string>"
                             << name << "-hd.png</string></dict></dict></plist>";
        return plist;
    }

    // What a scene does while it is built: load its sheets and show their first frames.
    RefPtr<Scene> buildScene(std::initializer_list<std::string> sheets) {
        auto scene = Scene::create();
        for (const auto& sheet : sheets) {
            EXPECT_TRUE(SpriteFrameCache::shared().addSpriteFramesWithFile(sheet));
            std::string name = std::filesystem::path(sheet).stem().string();
            name = name.substr(0, name.size() - 3);  // without "-hd"
            scene->addChild(Sprite::createWithSpriteFrameName(name + "_a.png").get());
        }
        return scene;
    }

    static bool cached(const std::string& sheet) {
        return TextureCache::shared().hasTexture(sheet.substr(0, sheet.size() - 6) + ".png");
    }
    static Texture2D* textureOf(const std::string& frame) {
        SpriteFrame* f = SpriteFrameCache::shared().spriteFrameByName(frame);
        return f ? f->getTexture() : nullptr;
    }

    static bool frameLoaded(const std::string& name) {
        return SpriteFrameCache::shared().hasSpriteFrame(name);
    }
};

TEST_F(ResourceLifetimeTest, SwitchReleasesTheOldScenesOwnSheetsAndKeepsSharedOnes) {
    std::string shared = writeSheet("shared", 10), ownA = writeSheet("own_a", 20),
                ownB = writeSheet("own_b", 30);
    std::size_t before = Texture2D::liveTextureBytes();
    auto first = buildScene({shared, ownA});
    // An animation each scene stores while it is built.
    AnimationCache::shared().addAnimation(
        Animation::createWithSpriteFrameNames({"own_a_a.png", "own_a_b.png"}, 0.1f).get(), "wave_a");
    run(first.get());
    first = nullptr;
    frames(2);
    Texture2D* sharedTexture = textureOf("shared_b.png");
    ASSERT_NE(sharedTexture, nullptr);
    EXPECT_EQ(Texture2D::liveTextureBytes() - before, 2u * 16 * 8 * 4);

    // The next scene is built while the first still runs, then replaces it.
    auto next = buildScene({shared, ownB});
    AnimationCache::shared().addAnimation(
        Animation::createWithSpriteFrameNames({"own_b_a.png", "own_b_b.png"}, 0.1f).get(), "wave_b");
    Director::shared().replaceScene(next.get());
    next = nullptr;
    clearLog();
    frames(1);

    EXPECT_FALSE(SpriteFrameCache::shared().isSheetLoaded(ownA));
    EXPECT_FALSE(frameLoaded("own_a_a.png"));
    EXPECT_FALSE(frameLoaded("own_a_b.png"));
    EXPECT_FALSE(cached(ownA));
    EXPECT_FALSE(AnimationCache::shared().hasAnimation("wave_a"));
    // What the running scene loaded stays, including frames it only looks up later.
    EXPECT_TRUE(SpriteFrameCache::shared().isSheetLoaded(shared));
    EXPECT_TRUE(SpriteFrameCache::shared().isSheetLoaded(ownB));
    EXPECT_EQ(textureOf("shared_b.png"), sharedTexture) << "a shared sheet is never decoded again";
    EXPECT_TRUE(AnimationCache::shared().hasAnimation("wave_b"));
    EXPECT_NE(SpriteFrameCache::shared().spriteFrameByName("own_b_b.png"), nullptr);
    EXPECT_NE(SpriteFrameCache::shared().spriteFrameByName("shared_b.png"), nullptr);
    EXPECT_FALSE(logged("not found"));
    EXPECT_EQ(Texture2D::liveTextureBytes() - before, 2u * 16 * 8 * 4);

    // The scene after that shares nothing: both go once it runs.
    std::string ownC = writeSheet("own_c", 40);
    Director::shared().replaceScene(buildScene({ownC}).get());
    frames(1);
    EXPECT_FALSE(SpriteFrameCache::shared().isSheetLoaded(shared));
    EXPECT_FALSE(SpriteFrameCache::shared().isSheetLoaded(ownB));
    EXPECT_FALSE(AnimationCache::shared().hasAnimation("wave_b"));
    EXPECT_EQ(Texture2D::liveTextureBytes() - before, 1u * 16 * 8 * 4);
}

TEST_F(ResourceLifetimeTest, TransitionKeepsTheOutgoingScenesSheetsUntilItEnds) {
    std::string ownA = writeSheet("own_a", 20), ownB = writeSheet("own_b", 30);
    run(buildScene({ownA}).get());
    frames(1);
    Director::shared().replaceScene(TransitionFade::create(0.5f, buildScene({ownB})).get());
    frames(10);
    EXPECT_TRUE(SpriteFrameCache::shared().isSheetLoaded(ownA)) << "the outgoing scene is still drawn";
    EXPECT_TRUE(cached(ownA));
    frames(30);
    EXPECT_STREQ(Director::shared().getRunningScene()->className(), "Scene");
    EXPECT_FALSE(SpriteFrameCache::shared().isSheetLoaded(ownA));
    EXPECT_FALSE(cached(ownA));
    EXPECT_TRUE(SpriteFrameCache::shared().isSheetLoaded(ownB));
}

TEST_F(ResourceLifetimeTest, PicturesStillHeldOutsideTheScenesStay) {
    std::string ownA = writeSheet("own_a", 20), ownB = writeSheet("own_b", 30);
    run(buildScene({ownA}).get());
    // Something outside the scene tree (a cached node, a pending callback) keeps a sprite.
    RefPtr<Sprite> kept = Sprite::createWithSpriteFrameName("own_a_b.png");
    Director::shared().replaceScene(buildScene({ownB}).get());
    frames(1);
    EXPECT_TRUE(SpriteFrameCache::shared().isSheetLoaded(ownA));
    EXPECT_TRUE(frameLoaded("own_a_a.png")) << "the sheet stays whole while one of its frames is used";
    kept = nullptr;
    Director::shared().replaceScene(buildScene({ownB}).get());
    frames(1);
    EXPECT_FALSE(SpriteFrameCache::shared().isSheetLoaded(ownA));
    EXPECT_FALSE(cached(ownA));
}

TEST_F(ResourceLifetimeTest, FilePicturesDropTheirCopyAfterUploadAndDecodeTheFileAgain) {
    std::string sheet = writeSheet("own_a", 77);
    Texture2D* fromFile = TextureCache::shared().addImage(sheet.substr(0, sheet.size() - 6) + ".png");
    ASSERT_NE(fromFile, nullptr);
    ASSERT_TRUE(fromFile->reloadableFromFile());
    const std::vector<std::uint8_t> decoded = fromFile->image().pixels();
    ASSERT_EQ(decoded.size(), 16u * 8 * 4);
    std::size_t cpu = Texture2D::cpuPixelBytes();

    // What the GL back end does after each upload.
    fromFile->releaseCpuPixels();
    EXPECT_TRUE(fromFile->image().pixels().empty());
    EXPECT_EQ(Texture2D::cpuPixelBytes(), cpu - decoded.size());
    EXPECT_EQ(fromFile->pixelsWide(), 16);
    EXPECT_EQ(fromFile->getContentSize().width, 8);
    // A lost context uploads again: the pixels come back from the file.
    TextureCache::shared().reloadAllTextures();
    EXPECT_EQ(fromFile->pixelsForUpload(), decoded);

    // Pictures with no file keep their copy.
    auto target = RenderTexture::create(4, 4, 1);
    Texture2D* inMemory = target->getSprite()->getTexture();
    ASSERT_NE(inMemory, nullptr);
    EXPECT_FALSE(inMemory->reloadableFromFile());
    inMemory->releaseCpuPixels();
    EXPECT_EQ(inMemory->image().pixels().size(), 4u * 4 * 4);

    // A file gone by then leaves the texture blank with a log line, never a crash.
    fromFile->releaseCpuPixels();
    std::filesystem::remove(fromFile->sourcePath());
    clearLog();
    EXPECT_TRUE(fromFile->pixelsForUpload().empty());
    EXPECT_TRUE(logged("could not be read again"));
}

// A PNG whose header says width x height, with a short stream of zeros for its pixels: the
// structure is sound, so only decoding it would find out there are too few.
std::vector<std::uint8_t> pngWithHeader(std::uint32_t width, std::uint32_t height) {
    std::vector<std::uint8_t> out = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n'};
    auto chunk = [&out](const char* type, const std::vector<std::uint8_t>& data) {
        auto be32 = [&out](std::uint32_t v) {
            for (int k = 0; k < 4; ++k) out.push_back(static_cast<std::uint8_t>(v >> (24 - 8 * k)));
        };
        be32(static_cast<std::uint32_t>(data.size()));
        std::size_t start = out.size();
        out.insert(out.end(), type, type + 4);
        out.insert(out.end(), data.begin(), data.end());
        be32(static_cast<std::uint32_t>(crc32(0L, out.data() + start, static_cast<uInt>(data.size() + 4))));
    };
    std::vector<std::uint8_t> header;
    for (std::uint32_t v : {width, height})
        for (int k = 0; k < 4; ++k) header.push_back(static_cast<std::uint8_t>(v >> (24 - 8 * k)));
    header.insert(header.end(), {8, 6, 0, 0, 0});  // 8-bit RGBA, not interlaced
    chunk("IHDR", header);
    std::vector<std::uint8_t> zeros(65536, 0);
    uLongf packedSize = compressBound(static_cast<uLong>(zeros.size()));
    std::vector<std::uint8_t> packed(packedSize);
    compress(packed.data(), &packedSize, zeros.data(), static_cast<uLong>(zeros.size()));
    packed.resize(packedSize);
    chunk("IDAT", packed);
    chunk("IEND", {});
    return out;
}

long peakResidentKilobytes() {
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return usage.ru_maxrss;
}

// A picture read again (after a lost context) goes through the checks of its first load: a
// folder or a FIFO in its place is refused at once (never read, never waited for), and a header
// of another size, or one too large to decode, is refused before any pixel is decoded.
TEST_F(ResourceLifetimeTest, PicturesReadAgainGoThroughTheChecksOfTheFirstLoad) {
    struct Case {
        const char* name;
        std::function<void(const std::string&)> replace;
        const char* logLine;
    };
    auto writeBytes = [](const std::string& path, const std::vector<std::uint8_t>& bytes) {
        std::ofstream(path, std::ios::binary)
            .write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    };
    const Case cases[] = {
        {"a folder", [](const std::string& p) { std::filesystem::create_directory(p); },
         "not a regular file"},
        {"a FIFO", [](const std::string& p) { ASSERT_EQ(::mkfifo(p.c_str(), 0600), 0); },
         "not a regular file"},
        {"a 16384 x 16384 picture", [&](const std::string& p) { writeBytes(p, pngWithHeader(16384, 16384)); },
         "unsupported size 16384x16384"},
        {"a picture of another size", [&](const std::string& p) { writeBytes(p, pngWithHeader(1024, 1024)); },
         "changed size on disk"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::string sheet = writeSheet(std::string("again_") + std::to_string(&c - cases), 77);
        std::string png = sheet.substr(0, sheet.size() - 6) + ".png";
        Texture2D* tex = TextureCache::shared().addImage(png);
        ASSERT_NE(tex, nullptr);
        ASSERT_EQ(tex->pixelsForUpload().size(), 16u * 8 * 4);
        tex->releaseCpuPixels();
        std::filesystem::remove(png);
        c.replace(png);

        // Should a read wait on the FIFO, a writer that opens and closes it ends the wait.
        std::atomic<bool> done{false}, hadToUnblock{false};
        std::thread watchdog([&] {
            for (int i = 0; i < 300 && !done; ++i) std::this_thread::sleep_for(std::chrono::milliseconds(10));
            if (done) return;
            int fd = ::open(png.c_str(), O_WRONLY | O_NONBLOCK);
            if (fd >= 0) {
                hadToUnblock = true;
                ::close(fd);
            }
        });
        clearLog();
        long peakBefore = peakResidentKilobytes();
        EXPECT_TRUE(tex->pixelsForUpload().empty());
        done = true;
        watchdog.join();
        EXPECT_FALSE(hadToUnblock) << "the read waited on the FIFO";
        EXPECT_LT(peakResidentKilobytes() - peakBefore, 200 * 1024) << "pixels were decoded before the check";
        EXPECT_TRUE(logged(c.logLine)) << c.logLine;
        EXPECT_TRUE(logged("stays blank"));
        std::filesystem::remove(png);
    }
    // A first load refuses the oversized picture at its header as well.
    std::string big = (tempDir() / "big.png").string();
    writeBytes(big, pngWithHeader(16384, 16384));
    clearLog();
    EXPECT_EQ(TextureCache::shared().addImage(big), nullptr);
    EXPECT_TRUE(logged("unsupported size 16384x16384"));
}

// Pictures decode on a helper thread; a fault only the decoder can find (a damaged compressed
// stream in a well-formed file) leaves a blank texture of the right size and a log line.
TEST_F(ResourceLifetimeTest, DamagedStreamInAWellFormedFileGivesABlankTexture) {
    std::string sheet = writeSheet("own_a", 90);
    std::string png = sheet.substr(0, sheet.size() - 6) + ".png";
    std::ifstream in(png, std::ios::binary);
    std::vector<std::uint8_t> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    in.close();
    // Find the IDAT chunk, damage its data, and give it a matching checksum again.
    std::size_t at = 8;
    while (at + 8 < bytes.size() && std::string(bytes.begin() + at + 4, bytes.begin() + at + 8) != "IDAT") {
        std::size_t len = (std::size_t{bytes[at]} << 24) | (std::size_t{bytes[at + 1]} << 16) |
                          (std::size_t{bytes[at + 2]} << 8) | bytes[at + 3];
        at += 12 + len;
    }
    ASSERT_LT(at + 8, bytes.size());
    std::size_t len = (std::size_t{bytes[at]} << 24) | (std::size_t{bytes[at + 1]} << 16) |
                      (std::size_t{bytes[at + 2]} << 8) | bytes[at + 3];
    for (std::size_t i = 2; i < len; ++i) bytes[at + 8 + i] = 0xA5;
    uLong crc = crc32(0L, bytes.data() + at + 4, static_cast<uInt>(len + 4));
    for (int k = 0; k < 4; ++k) bytes[at + 8 + len + k] = static_cast<std::uint8_t>(crc >> (24 - 8 * k));
    std::ofstream(png, std::ios::binary)
        .write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));

    clearLog();
    Texture2D* tex = TextureCache::shared().addImage(png);
    ASSERT_NE(tex, nullptr) << "the structure is sound; the fault shows only when decoding";
    EXPECT_EQ(tex->pixelsWide(), 16);
    EXPECT_TRUE(tex->pixelsForUpload().empty());
    EXPECT_TRUE(logged("stays blank"));
    // A sheet on that picture still gives its frames, which draw nothing visible.
    EXPECT_TRUE(SpriteFrameCache::shared().addSpriteFramesWithFile(sheet));
    EXPECT_TRUE(frameLoaded("own_a_a.png"));
}

}  // namespace
}  // namespace mz
