#pragma once
// Congratulation of place 5 ("05_garden"): the hippo pops up and waves both arms.

#include <string>

#include "Classes/congratulations/WavingFigureCongratulation.h"

class GardenCongratulation : public WavingFigureCongratulation {
public:
    static mz::RefPtr<GardenCongratulation> createWithName(std::string key);
    static mz::RefPtr<mz::Scene> nodeWithSceneName(std::string key);
    const char* className() const override { return "GardenCongratulation"; }

protected:
    friend class SceneFactory;
    GardenCongratulation();
};
