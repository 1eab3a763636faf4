#pragma once
// Congratulation of place 7 ("07_pyramid"): the cat pops up and waves both arms.

#include <string>

#include "Classes/congratulations/SceneCongratulation.h"

class PyramidCongratulation : public SceneCongratulation {
public:
    static mz::RefPtr<PyramidCongratulation> createWithName(std::string key);
    static mz::RefPtr<mz::Scene> nodeWithSceneName(std::string key);

    // Builds the figure, pops it in, and schedules the return.
    void runActionsOfPlayer() override;
    // Start step, once the figure has grown: both limbs wave.
    void runActionsOfPlayerCallback1();
    // Back to the map through the grey.
    void runActionsOfPlayerCallback2();
    const char* className() const override { return "PyramidCongratulation"; }

    mz::Sprite* getLeftLimb() const { return leftLimb; }
    mz::Sprite* getRightLimb() const { return rightLimb; }

protected:
    friend class SceneFactory;
    PyramidCongratulation() = default;

private:
    mz::Sprite* leftLimb = nullptr;
    mz::Sprite* rightLimb = nullptr;
};
