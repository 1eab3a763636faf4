#pragma once
// Congratulation of place 20 ("20_ant"): the queen and a worker ant pop up, each waving one arm.

#include <string>

#include "Classes/congratulations/WavingFigureCongratulation.h"

class AntCongratulation : public WavingFigureCongratulation {
public:
    static mz::RefPtr<AntCongratulation> createWithName(std::string key);
    static mz::RefPtr<mz::Scene> nodeWithSceneName(std::string key);
    const char* className() const override { return "AntCongratulation"; }

protected:
    friend class SceneFactory;
    AntCongratulation();
};
