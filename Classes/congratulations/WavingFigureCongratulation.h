#pragma once
// The congratulations whose figure is a body with one or two limbs that wave once it has grown
// (and perhaps a still picture behind it). They differ only in their pictures and where the limbs
// sit, so they are one class reading its row of kFigures by the scene key; the places' class
// names are aliases of it.

#include <span>
#include <string>

#include "Classes/congratulations/CongratulationFigure.h"
#include "Classes/congratulations/CongratulationOf.h"

class WavingFigureCongratulation : public CongratulationOf<WavingFigureCongratulation> {
public:
    struct Figure {
        const char* sceneKey;   // the place whose congratulation this is
        const char* className;  // the name the scene reports ("DigCongratulation")
        CongratulationFigure::Part body;
        CongratulationFigure::Part leftLimb;   // no frame: the figure has no left limb
        CongratulationFigure::Part rightLimb;  // no frame: no right limb
        CongratulationFigure::Part behind{};   // a still picture added first; no frame: none
    };

    // Every waving figure, in map order.
    static std::span<const Figure> figures();
    // The row of a scene key; null for a place whose figure does not wave.
    static const Figure* figureFor(const std::string& sceneKey);

    // Empty (with a log line) for a key without a row.
    bool initWithSceneName(std::string key) override;
    // Builds the figure, pops it in, and schedules the return.
    void runActionsOfPlayer() override;
    // Start step, once the figure has grown: its limbs wave.
    void runActionsOfPlayerCallback1();
    // Back to the map through the grey.
    void runActionsOfPlayerCallback2();

    const char* className() const override;
    mz::Sprite* getLeftLimb() const { return leftLimb; }
    mz::Sprite* getRightLimb() const { return rightLimb; }

protected:
    friend class SceneFactory;
    WavingFigureCongratulation() = default;

private:
    const Figure* figure = nullptr;
    mz::Sprite* leftLimb = nullptr;
    mz::Sprite* rightLimb = nullptr;
};

// The places' congratulation classes whose figure waves.
using DigCongratulation = WavingFigureCongratulation;
using FunfairCongratulation = WavingFigureCongratulation;
using SpaceCongratulation = WavingFigureCongratulation;
using GardenCongratulation = WavingFigureCongratulation;
using SnailCongratulation = WavingFigureCongratulation;
using PyramidCongratulation = WavingFigureCongratulation;
using OrchardCongratulation = WavingFigureCongratulation;
using FarmCongratulation = WavingFigureCongratulation;
using SnowCongratulation = WavingFigureCongratulation;
using IslandCongratulation = WavingFigureCongratulation;
using TreasureCongratulation = WavingFigureCongratulation;
using AntCongratulation = WavingFigureCongratulation;
