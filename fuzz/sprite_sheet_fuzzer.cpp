// Sprite sheets: the frame table of a property list over a real picture beside it, then
// sprites made from every frame it offers.

#include <cstdlib>
#include <vector>

#include "fuzz/FuzzSupport.h"
#include "platform/data/PropertyList.h"
#include "platform/render/Image.h"
#include "platform/render/SpriteFrameCache.h"
#include "platform/render/TextureCache.h"
#include "platform/scene/Sprite.h"

// Each input runs against process-wide caches, so everything it registers is dropped again before
// returning.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    mz::fuzz::quietLogs();
    // Runs once per process. Every byte is 180, alpha included, so both pictures are evenly
    // translucent. Later inputs reuse them and replace only the property list beside them.
    static const bool picture = [] {
        std::vector<std::uint8_t> px(64 * 64 * 4, 180);
        std::string dir = (mz::fuzz::scratch() / "sheets").string();
        std::filesystem::create_directories(dir);
        return mz::Image::writePng(dir + "/sheet.png", 64, 64, px.data()) &&
               mz::Image::writePng(dir + "/other.png", 64, 64, px.data());
    }();
    if (!picture) std::abort();
    std::string path = mz::fuzz::writeScratch("sheets/sheet.plist", data, size);
    mz::SpriteFrameCache& cache = mz::SpriteFrameCache::shared();
    if (cache.addSpriteFramesWithFile(path)) {
        mz::Value sheet = mz::PropertyList::readString(mz::fuzz::asText(data, size));
        // The names come from parsing the same bytes a second time. A frame the cache did not take
        // is skipped, so sprites are made only from registered names.
        for (const auto& [name, frame] : sheet.get("frames").asDictionary()) {
            if (!cache.hasSpriteFrame(name)) continue;
            auto sprite = mz::Sprite::createWithSpriteFrameName(name);
            if (sprite) sprite->setFlipX(true);
        }
    }
    // Frames are removed before the textures, so that none is left when the unused textures are
    // looked for.
    cache.removeSpriteFrames();
    mz::TextureCache::shared().removeUnusedTextures();
    return 0;
}
