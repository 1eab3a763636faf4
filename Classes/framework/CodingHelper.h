#pragma once
// Builders of the small character animations many scenes share (the jump at the goal, waving
// hands, shaking heads, swinging tails), and the two operations that set the whole stored
// progress at once. Angles in degrees, positive turning clockwise; durations in seconds.

#include "platform/actions/ActionInterval.h"
#include "platform/base/RefPtr.h"

class CodingHelper {
public:
    // One jump on the spot, 30 points high, in 0.5 s.
    static mz::RefPtr<mz::ActionInterval> getFinishingAction();
    // Swing around the rest angle: half amplitude one way, four full swings, back to rest (8·d).
    static mz::RefPtr<mz::ActionInterval> getRotateLeftAndRightActionWihtDuration(float d, float a,
                                                                                  bool clockwise);
    static mz::RefPtr<mz::ActionInterval> getRotateLeftAndRightActionWihtDuration(float d, float a);
    static mz::RefPtr<mz::ActionInterval> getLeftHandWaveActionInCongratulation();
    static mz::RefPtr<mz::ActionInterval> getRightHandWaveActionInCongratulation();
    static mz::RefPtr<mz::ActionInterval> getShakeHeadAction();
    // n jumps of height h on the spot in d; n is truncated to a whole number.
    static mz::RefPtr<mz::ActionInterval> getJumpActionWihtDuration(float d, float h, float n);
    // Shrink to 0.1 while turning a full circle in d, then hide.
    static mz::RefPtr<mz::ActionInterval> getRotateToDismissActionWihtDuration(float d);
    static mz::RefPtr<mz::ActionInterval> getArmWaveActionByLeftArm(bool left);
    static mz::RefPtr<mz::ActionInterval> getArmShakingActionByLeftArm(bool left);
    static mz::RefPtr<mz::ActionInterval> getTailWaveActionByClockwise(bool clockwise);

    // Every place not finished and every automatic map drive not played; no flush.
    static void resetTheGame();
    // Every place finished and every automatic map drive played; no flush.
    static void finishTheGame();

private:
    static void setAllProgress(bool value);
};
