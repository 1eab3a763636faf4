#pragma once
// Congratulation of place 19 ("19_food"): the cat, the mouse and the dog pop up together and
// each waves both arms.

#include <string>

#include "Classes/congratulations/CongratulationOf.h"

class FoodCongratulation : public CongratulationOf<FoodCongratulation> {
public:
    void runActionsOfPlayer() override;
    // Start step: all six arms wave.
    void runActionsOfPlayerCallback1();
    // Back to the map through the grey.
    void runActionsOfPlayerCallback2();

    mz::Sprite* getCatLeftArm() const { return catLeftArm; }
    mz::Sprite* getCatRightArm() const { return catRightArm; }
    mz::Sprite* getMouseLeftArm() const { return mouseLeftArm; }
    mz::Sprite* getMouseRightArm() const { return mouseRightArm; }
    mz::Sprite* getDogLeftArm() const { return dogLeftArm; }
    mz::Sprite* getDogRightArm() const { return dogRightArm; }

protected:
    friend class SceneFactory;
    FoodCongratulation() = default;

private:
    mz::Sprite* catLeftArm = nullptr;
    mz::Sprite* catRightArm = nullptr;
    mz::Sprite* mouseLeftArm = nullptr;
    mz::Sprite* mouseRightArm = nullptr;
    mz::Sprite* dogLeftArm = nullptr;
    mz::Sprite* dogRightArm = nullptr;
};
