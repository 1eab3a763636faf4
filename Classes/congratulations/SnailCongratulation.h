#pragma once
// Congratulation of place 6 ("06_snail"): the snail pops up and waves its eyes.

#include <string>

#include "Classes/congratulations/WavingFigureCongratulation.h"

class SnailCongratulation : public WavingFigureCongratulation {
public:
    static mz::RefPtr<SnailCongratulation> createWithName(std::string key);
    static mz::RefPtr<mz::Scene> nodeWithSceneName(std::string key);
    const char* className() const override { return "SnailCongratulation"; }

protected:
    friend class SceneFactory;
    SnailCongratulation();
};
