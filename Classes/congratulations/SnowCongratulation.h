#pragma once
// Congratulation of place 13 ("13_snow"): the goat pops up and waves its one arm.

#include <string>

#include "Classes/congratulations/SceneCongratulation.h"

class SnowCongratulation : public SceneCongratulation {
public:
    static mz::RefPtr<SnowCongratulation> createWithName(std::string key);
    static mz::RefPtr<mz::Scene> nodeWithSceneName(std::string key);

    // Builds the figure, pops it in, and schedules the return.
    void runActionsOfPlayer() override;
    // Start step, once the figure has grown: the right limb waves.
    void runActionsOfPlayerCallback1();
    // Back to the map through the grey.
    void runActionsOfPlayerCallback2();

    mz::Sprite* getLeftLimb() const { return leftLimb; }
    mz::Sprite* getRightLimb() const { return rightLimb; }

protected:
    friend class SceneFactory;
    SnowCongratulation() = default;

private:
    mz::Sprite* leftLimb = nullptr;
    mz::Sprite* rightLimb = nullptr;
};
