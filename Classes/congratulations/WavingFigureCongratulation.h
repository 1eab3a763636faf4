#pragma once
// The congratulations whose figure is a body with two limbs that wave once it has grown, and that
// differ only in their pictures and where the limbs sit: each place's class gives its Figure.

#include "Classes/congratulations/CongratulationFigure.h"
#include "Classes/congratulations/SceneCongratulation.h"

class WavingFigureCongratulation : public SceneCongratulation {
public:
    struct Figure {
        CongratulationFigure::Part body;
        CongratulationFigure::Part leftLimb;
        CongratulationFigure::Part rightLimb;
    };

    // Builds the figure, pops it in, and schedules the return.
    void runActionsOfPlayer() override;
    // Start step, once the figure has grown: both limbs wave.
    void runActionsOfPlayerCallback1();
    // Back to the map through the grey.
    void runActionsOfPlayerCallback2();

    mz::Sprite* getLeftLimb() const { return leftLimb; }
    mz::Sprite* getRightLimb() const { return rightLimb; }

protected:
    // `figure` outlives the scene (each place's constant).
    explicit WavingFigureCongratulation(const Figure& figure) : figure(figure) {}

private:
    const Figure& figure;
    mz::Sprite* leftLimb = nullptr;
    mz::Sprite* rightLimb = nullptr;
};
