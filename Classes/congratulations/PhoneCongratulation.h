#pragma once
// Congratulation of place 17 ("17_phone"): the octopus and the owl pop up; the octopus opens
// and closes its mouth once, the owl twice.

#include <string>

#include "Classes/congratulations/CongratulationOf.h"
#include "platform/actions/Animate.h"

class PhoneCongratulation : public CongratulationOf<PhoneCongratulation> {
public:
    static constexpr float kFrameTime = 0.2f;

    void runActionsOfPlayer() override;
    // Start step: both mouths move.
    void runActionsOfPlayerCallback1();
    // Back to the map through the grey.
    void runActionsOfPlayerCallback2();
    // Gives up the held animations before the base layer's leaving step.
    void onExit() override;

    mz::Sprite* getOctopusMouth() const { return octopusMouth; }
    mz::Sprite* getOwlMouth() const { return owlMouth; }
    mz::Animate* getOctopusAnimation() const { return octopusAnimation.get(); }
    mz::Animate* getOwlAnimation() const { return owlAnimation.get(); }

protected:
    friend class SceneFactory;
    PhoneCongratulation() = default;

private:
    mz::RefPtr<mz::Animate> octopusAnimation;
    mz::RefPtr<mz::Animate> owlAnimation;
    mz::Sprite* octopusMouth = nullptr;
    mz::Sprite* owlMouth = nullptr;
};
