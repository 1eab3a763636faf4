#pragma once
// Congratulation of place 14 ("14_home"): the home picture pops up and stays still.

#include <string>

#include "Classes/congratulations/CongratulationOf.h"

class HomeCongratulation : public CongratulationOf<HomeCongratulation> {
public:
    void runActionsOfPlayer() override;
    // Back to the map through the grey (the figure has no start step).
    void runActionsOfPlayerCallback();

protected:
    friend class SceneFactory;
    HomeCongratulation() = default;
};
