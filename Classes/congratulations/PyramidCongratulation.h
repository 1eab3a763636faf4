#pragma once
// Congratulation of place 7 ("07_pyramid"): the cat pops up and waves both arms.

#include <string>

#include "Classes/congratulations/WavingFigureCongratulation.h"

class PyramidCongratulation : public WavingFigureCongratulation {
public:
    static mz::RefPtr<PyramidCongratulation> createWithName(std::string key);
    static mz::RefPtr<mz::Scene> nodeWithSceneName(std::string key);
    const char* className() const override { return "PyramidCongratulation"; }

protected:
    friend class SceneFactory;
    PyramidCongratulation();
};
