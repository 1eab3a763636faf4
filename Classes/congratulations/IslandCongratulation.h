#pragma once
// Congratulation of place 15 ("15_island"): the lion pops up and waves both arms.

#include <string>

#include "Classes/congratulations/WavingFigureCongratulation.h"

class IslandCongratulation : public WavingFigureCongratulation {
public:
    static mz::RefPtr<IslandCongratulation> createWithName(std::string key);
    static mz::RefPtr<mz::Scene> nodeWithSceneName(std::string key);
    const char* className() const override { return "IslandCongratulation"; }

protected:
    friend class SceneFactory;
    IslandCongratulation();
};
