#pragma once
// Congratulation of place 11 ("11_ambulance"): the ambulance pops up and then shakes up and
// down on its wheels until the scene is replaced.

#include <string>

#include "Classes/congratulations/CongratulationOf.h"

class AmbulanceCongratulation : public CongratulationOf<AmbulanceCongratulation> {
public:
    static constexpr float kShakeStepTime = 0.15f;
    static constexpr float kShakeHeight = 1.5f;

    void runActionsOfPlayer() override;
    // Start step: the body starts shaking.
    void runActionsOfPlayerCallback1();
    // Back to the map through the grey.
    void runActionsOfPlayerCallback2();

    mz::Sprite* getAmbulanceBody() const { return ambulanceBody; }

protected:
    friend class SceneFactory;
    AmbulanceCongratulation() = default;

private:
    mz::Sprite* ambulanceBody = nullptr;
};
