#pragma once
// Congratulation of place 2 ("02_dig"): the mole pops up and waves both arms.

#include <string>

#include "Classes/congratulations/WavingFigureCongratulation.h"

class DigCongratulation : public WavingFigureCongratulation {
public:
    static mz::RefPtr<DigCongratulation> createWithName(std::string key);
    static mz::RefPtr<mz::Scene> nodeWithSceneName(std::string key);
    const char* className() const override { return "DigCongratulation"; }

protected:
    friend class SceneFactory;
    DigCongratulation();
};
