#pragma once
// Congratulation of place 9 ("09_orchard"): the otter pops up and waves both arms.

#include <string>

#include "Classes/congratulations/WavingFigureCongratulation.h"

class OrchardCongratulation : public WavingFigureCongratulation {
public:
    static mz::RefPtr<OrchardCongratulation> createWithName(std::string key);
    static mz::RefPtr<mz::Scene> nodeWithSceneName(std::string key);
    const char* className() const override { return "OrchardCongratulation"; }

protected:
    friend class SceneFactory;
    OrchardCongratulation();
};
