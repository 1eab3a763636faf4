#pragma once
// Congratulation of place 3 ("03_funfair"): the tiger pops up and waves both arms.

#include <string>

#include "Classes/congratulations/WavingFigureCongratulation.h"

class FunfairCongratulation : public WavingFigureCongratulation {
public:
    static mz::RefPtr<FunfairCongratulation> createWithName(std::string key);
    static mz::RefPtr<mz::Scene> nodeWithSceneName(std::string key);
    const char* className() const override { return "FunfairCongratulation"; }

protected:
    friend class SceneFactory;
    FunfairCongratulation();
};
