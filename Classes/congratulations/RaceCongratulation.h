#pragma once
// Congratulation of place 1 ("01_race"): the winning car pops up, and a burst of
// confetti falls from just above the top edge once it has grown.

#include <string>

#include "Classes/congratulations/CongratulationOf.h"

class RaceCongratulation : public CongratulationOf<RaceCongratulation> {
public:
    void runActionsOfPlayer() override;
    // Start step: the confetti burst.
    void runActionsOfPlayerCallback1();
    // Back to the map through the grey.
    void runActionsOfPlayerCallback2();

    mz::ParticleSystem* getBurst() const { return burst; }

protected:
    friend class SceneFactory;
    RaceCongratulation() = default;

private:
    mz::ParticleSystem* burst = nullptr;
};
