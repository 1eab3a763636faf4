#pragma once
// Congratulation of place 1 ("01_race"): the winning car pops up, and a burst of
// confetti falls from just above the top edge once it has grown.

#include <string>

#include "Classes/congratulations/SceneCongratulation.h"

class RaceCongratulation : public SceneCongratulation {
public:
    static mz::RefPtr<RaceCongratulation> createWithName(std::string key);
    static mz::RefPtr<mz::Scene> nodeWithSceneName(std::string key);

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
