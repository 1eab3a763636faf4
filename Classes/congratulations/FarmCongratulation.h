#pragma once
// Congratulation of place 10 ("10_farm"): the kangaroo pops up and waves both arms.

#include <string>

#include "Classes/congratulations/SceneCongratulation.h"

class FarmCongratulation : public SceneCongratulation {
public:
    static mz::RefPtr<FarmCongratulation> createWithName(std::string key);
    static mz::RefPtr<mz::Scene> nodeWithSceneName(std::string key);

    // Builds the figure, pops it in, and schedules the return.
    void runActionsOfPlayer() override;
    // Start step, once the figure has grown: both limbs wave.
    void runActionsOfPlayerCallback1();
    // Back to the map through the grey.
    void runActionsOfPlayerCallback2();

    mz::Sprite* getLeftLimb() const { return leftLimb; }
    mz::Sprite* getRightLimb() const { return rightLimb; }

protected:
    friend class SceneFactory;
    FarmCongratulation() = default;

private:
    mz::Sprite* leftLimb = nullptr;
    mz::Sprite* rightLimb = nullptr;
};
