/*
 * Builds animations from frame pointers or from names looked up in the shared sprite-frame cache.
 * Both ways end in addSpriteFrame(), which appends null like a real frame, so code walking
 * getFrames() must check each entry.
 */
#include "platform/render/Animation.h"

#include "platform/render/SpriteFrameCache.h"

namespace mz {

RefPtr<Animation> Animation::create() {
    return RefPtr<Animation>(new Animation());
}

RefPtr<Animation> Animation::create(const std::vector<SpriteFrame*>& frames, float delayPerUnit,
                                    unsigned loops) {
    auto a = create();
    for (SpriteFrame* f : frames) a->addSpriteFrame(f);
    // Goes through the setter, which turns a negative delay into 0.
    a->setDelayPerUnit(delayPerUnit);
    a->setLoops(loops);
    return a;
}

RefPtr<Animation> Animation::createWithSpriteFrameNames(const std::vector<std::string>& names,
                                                        float delayPerUnit, unsigned loops) {
    auto a = create();
    for (const auto& n : names) a->addSpriteFrameWithName(n);
    a->setDelayPerUnit(delayPerUnit);
    a->setLoops(loops);
    return a;
}

void Animation::addSpriteFrame(SpriteFrame* frame) {
    frames_.emplace_back(frame);
}

bool Animation::addSpriteFrameWithName(const std::string& name) {
    // Looked up once, now; a frame cached later does not fill the slot.
    SpriteFrame* f = SpriteFrameCache::shared().spriteFrameByName(name);
    addSpriteFrame(f);
    return f != nullptr;
}

}  // namespace mz
