/*
 * Maps progress over all loops to a frame index and touches the sprite only when that index
 * changes. startWithTarget() resets the remembered index and saves the sprite's frame if the
 * animation wants it restored; stop() puts that frame back and lets go of it.
 */
#include "platform/actions/Animate.h"

#include <algorithm>
#include <cmath>

#include "platform/scene/Sprite.h"

namespace mz {

RefPtr<Animate> Animate::create(Animation* animation) {
    if (!animation) return {};
    RefPtr<Animate> a(new Animate());
    a->animation_.reset(animation);
    a->initWithDuration(animation->getDuration() * static_cast<float>(animation->getLoops()));
    return a;
}

void Animate::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    shown_ = -1;
    originalFrame_.reset();
    auto* sprite = dynamic_cast<Sprite*>(target);
    if (sprite && animation_->getRestoreOriginalFrame()) originalFrame_ = sprite->displayFrame();
}

void Animate::stop() {
    if (auto* sprite = dynamic_cast<Sprite*>(target_); sprite && originalFrame_)
        sprite->setDisplayFrame(originalFrame_);
    originalFrame_.reset();
    ActionInterval::stop();
}

void Animate::update(float t) {
    auto* sprite = dynamic_cast<Sprite*>(target_);
    const auto& frames = animation_->getFrames();
    long perLoop = static_cast<long>(frames.size());
    long total = perLoop * static_cast<long>(animation_->getLoops());
    // Also keeps the clamp and the modulo below from working on an empty range.
    if (!sprite || total == 0) return;
    // Frame k shows from k * delay on; the small slack lets a frame that is due exactly on a
    // frame boundary show on that frame despite float rounding of the progress.
    long k = t >= 1 ? total - 1 : static_cast<long>(std::floor(static_cast<double>(t) * total + 1e-4));
    // The slack can carry k past the end: 8 frames in total at t = 0.99999 give 8.00002, which is
    // clamped to 7.
    k = std::clamp(k, 0L, total - 1);
    if (k == shown_) return;
    shown_ = k;
    // With 4 frames and 2 loops, k = 5 shows frame 1; a null frame leaves the previous picture up.
    if (SpriteFrame* f = frames[static_cast<std::size_t>(k % perLoop)]) sprite->setDisplayFrame(f);
}

RefPtr<FiniteTimeAction> Animate::reverse() const {
    const auto& frames = animation_->getFrames();
    std::vector<SpriteFrame*> rev;
    for (auto it = frames.rbegin(); it != frames.rend(); ++it) rev.push_back(it->get());
    auto a = Animation::create(rev, animation_->getDelayPerUnit(), animation_->getLoops());
    // Animation::create() is not given this flag, so it is copied separately.
    a->setRestoreOriginalFrame(animation_->getRestoreOriginalFrame());
    return create(a);
}

}  // namespace mz
