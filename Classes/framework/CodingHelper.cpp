/*
 * Builds short animations out of relative turns, jumps and scalings, and writes the stored
 * progress flags. The builders only return an action; it moves nothing until the caller runs it on
 * a node. The swings, waves and shakes use relative turns that add up to zero, so a node ends at
 * the angle it started from, whatever that was.
 */
#include "Classes/framework/CodingHelper.h"

#include <cstdio>
#include <string>

#include "Classes/app/PlaceRegistry.h"
#include "platform/actions/Actions.h"
#include "platform/data/UserDefault.h"

using mz::RefPtr;

namespace {

RefPtr<mz::FiniteTimeAction> rotateBy(float d, float angle) {
    return mz::RotateBy::create(d, angle);
}

}  // namespace

RefPtr<mz::ActionInterval> CodingHelper::getFinishingAction() {
    return mz::Sequence::create({mz::JumpBy::create(0.5f, mz::Vec2(0, 0), 30, 1)});
}

RefPtr<mz::ActionInterval> CodingHelper::getRotateLeftAndRightActionWihtDuration(float d, float a,
                                                                                 bool clockwise) {
    float e = clockwise ? a : -a;
    // With d 0.2 and a 20 clockwise, the node turns to 10, crosses between 10 and -10 seven times,
    // and the last half turn brings it from -10 back to 0 after 1.6 s. Both half turns are needed
    // to keep the swing centred on the start angle.
    return mz::Sequence::create({rotateBy(d / 2, e / 2), rotateBy(d, -e), rotateBy(d, e), rotateBy(d, -e),
                                 rotateBy(d, e), rotateBy(d, -e), rotateBy(d, e), rotateBy(d, -e),
                                 rotateBy(d / 2, e / 2)});
}

RefPtr<mz::ActionInterval> CodingHelper::getRotateLeftAndRightActionWihtDuration(float d, float a) {
    return getRotateLeftAndRightActionWihtDuration(d, a, true);
}

RefPtr<mz::ActionInterval> CodingHelper::getLeftHandWaveActionInCongratulation() {
    return getRotateLeftAndRightActionWihtDuration(0.2f, 20, false);
}

RefPtr<mz::ActionInterval> CodingHelper::getRightHandWaveActionInCongratulation() {
    return getRotateLeftAndRightActionWihtDuration(0.2f, 20, true);
}

RefPtr<mz::ActionInterval> CodingHelper::getShakeHeadAction() {
    // Each round goes to 8, then -8, then 0, so the second round starts where the first did.
    return mz::Repeat::create(
        mz::Sequence::create({rotateBy(0.2f, 8), rotateBy(0.4f, -16), rotateBy(0.2f, 8)}), 2);
}

RefPtr<mz::ActionInterval> CodingHelper::getJumpActionWihtDuration(float d, float h, float n) {
    return mz::JumpBy::create(d, mz::Vec2(0, 0), h, static_cast<int>(n));
}

RefPtr<mz::ActionInterval> CodingHelper::getRotateToDismissActionWihtDuration(float d) {
    // Shrinking stops at a tenth of full size, which would still be seen, hence the hiding
    // afterwards. The node keeps that scale and stays hidden, so using it again means restoring
    // both.
    return mz::Sequence::create(
        {mz::Spawn::create({mz::ScaleTo::create(d, 0.1f), rotateBy(d, 360)}), mz::Hide::create()});
}

RefPtr<mz::ActionInterval> CodingHelper::getArmWaveActionByLeftArm(bool left) {
    float s = left ? 1.f : -1.f;
    return mz::Sequence::create({rotateBy(0.6f, 160 * s), rotateBy(0.6f, -160 * s)});
}

RefPtr<mz::ActionInterval> CodingHelper::getArmShakingActionByLeftArm(bool left) {
    float s = left ? 1.f : -1.f;
    std::vector<RefPtr<mz::FiniteTimeAction>> steps;
    steps.reserve(8);
    // The steps alternate between 30 degrees out and back; their number must stay even, or the arm
    // would be left turned by 30.
    for (int i = 0; i < 8; ++i) steps.push_back(rotateBy(0.15f, (i % 2 == 0 ? 30 : -30) * s));
    return mz::Sequence::create(steps);
}

RefPtr<mz::ActionInterval> CodingHelper::getTailWaveActionByClockwise(bool clockwise) {
    float s = clockwise ? 1.f : -1.f;
    return mz::Sequence::create({rotateBy(0.6f, 160 * s), rotateBy(0.6f, -160 * s)});
}

void CodingHelper::setAllProgress(bool value) {
    mz::UserDefault& store = mz::UserDefault::shared();
    char key[64];
    for (const PlaceEntry& place : PlaceRegistry::places()) {
        // snprintf cuts a name that does not fit in the buffer, so a longer place key needs a
        // larger one.
        std::snprintf(key, sizeof key, "is_%s_finished", place.key);
        store.setBoolForKey(key, value);
    }
    for (int i = 1; i <= 4; ++i) {
        std::snprintf(key, sizeof key, "is_played_auto_map_%d", i);
        store.setBoolForKey(key, value);
    }
}

void CodingHelper::resetTheGame() {
    setAllProgress(false);
}

void CodingHelper::finishTheGame() {
    setAllProgress(true);
}
