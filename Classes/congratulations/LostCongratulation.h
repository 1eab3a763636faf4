#pragma once
// Congratulation of place 8 ("08_lost"): the bear pops up and the heart behind it beats
// three times.

#include <string>

#include "Classes/congratulations/CongratulationOf.h"

class LostCongratulation : public CongratulationOf<LostCongratulation> {
public:
    void runActionsOfPlayer() override;
    // Start step: the heart beats.
    void runActionsOfPlayerCallback1();
    // Back to the map through the grey.
    void runActionsOfPlayerCallback2();

    mz::Sprite* getHeart() const { return heart; }

protected:
    friend class SceneFactory;
    LostCongratulation() = default;

private:
    mz::Sprite* heart = nullptr;
};
