#pragma once
// Congratulation of place 12 ("12_waterfall"): the frog pops up, its two balls pulse in
// step and music notes rise.

#include <string>

#include "Classes/congratulations/CongratulationOf.h"

class WaterfallCongratulation : public CongratulationOf<WaterfallCongratulation> {
public:
    void runActionsOfPlayer() override;
    // Start step: the music notes and the pulsing balls.
    void runActionsOfPlayerCallback1();
    // Back to the map through the grey.
    void runActionsOfPlayerCallback2();

    mz::Sprite* getLeftBall() const { return leftBall; }
    mz::Sprite* getRightBall() const { return rightBall; }
    mz::ParticleSystem* getMusic() const { return music; }

protected:
    friend class SceneFactory;
    WaterfallCongratulation() = default;

private:
    mz::Sprite* leftBall = nullptr;
    mz::Sprite* rightBall = nullptr;
    mz::ParticleSystem* music = nullptr;
};
