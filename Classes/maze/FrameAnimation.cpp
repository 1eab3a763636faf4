/*
 * Builds an animation from frame names, sets whether the original frame returns, and wraps it in
 * an action, or returns an empty pointer on failure.
 */
#include "Classes/maze/FrameAnimation.h"

#include "platform/render/Animation.h"

mz::RefPtr<mz::Animate> FrameAnimation::create(const std::vector<std::string>& frames, float delay,
                                               unsigned loops, bool restore) {
    mz::RefPtr<mz::Animation> animation = mz::Animation::createWithSpriteFrameNames(frames, delay, loops);
    if (!animation) return {};
    animation->setRestoreOriginalFrame(restore);
    return mz::Animate::create(animation.get());
}
