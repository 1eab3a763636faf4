#pragma once
// Congratulation of place 4 ("04_space"): the raccoon in front of its rocket pops up and waves its one arm.

#include <string>

#include "Classes/congratulations/SceneCongratulation.h"

class SpaceCongratulation : public SceneCongratulation {
public:
    static mz::RefPtr<SpaceCongratulation> createWithName(std::string key);
    static mz::RefPtr<mz::Scene> nodeWithSceneName(std::string key);

    // Builds the figure, pops it in, and schedules the return.
    void runActionsOfPlayer() override;
    // Start step, once the figure has grown: the left limb waves.
    void runActionsOfPlayerCallback1();
    // Back to the map through the grey.
    void runActionsOfPlayerCallback2();

    mz::Sprite* getLeftLimb() const { return leftLimb; }
    mz::Sprite* getRightLimb() const { return rightLimb; }

protected:
    friend class SceneFactory;
    SpaceCongratulation() = default;

private:
    mz::Sprite* leftLimb = nullptr;
    mz::Sprite* rightLimb = nullptr;
};
