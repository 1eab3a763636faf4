#pragma once
// Congratulation of place 14 ("14_home"): the home picture pops up and stays still.

#include <string>

#include "Classes/congratulations/SceneCongratulation.h"

class HomeCongratulation : public SceneCongratulation {
public:
    static mz::RefPtr<HomeCongratulation> createWithName(std::string key);
    static mz::RefPtr<mz::Scene> nodeWithSceneName(std::string key);

    void runActionsOfPlayer() override;
    // Back to the map through the grey (the figure has no start step).
    void runActionsOfPlayerCallback();

protected:
    friend class SceneFactory;
    HomeCongratulation() = default;
};
