#pragma once
// Place 7, the desert with the pyramid: a mummy cat walks the maze while a snake wanders between
// two resting spots, the sun's glows turn, and a camel, a scarab, an ibis and a dancer answer taps.

#include "Classes/maze/BaseMaze.h"
#include "Classes/maze/PlaceScene.h"
#include "platform/actions/FiniteTimeAction.h"
#include "platform/scene/Scene.h"

class PyramidScene : public PlaceScene<PyramidScene, BaseMaze> {
public:
    void initializeViews() override;
    void loadGraphicsResources() override;
    void loadSoundEffects() override;
    void animationOfObject(mz::Vec2 point) override;
    void onExit() override;

    // Pauses the snake sound at the end of each of the snake's journeys.
    void loadGraphicsResourcesCallback();
    // The sun's glows turn faster for a while, then back to their calm endless turns.
    void animationOfObjectCallback1();
    void animationOfObjectCallback2();
    // The snake leaves its rest and comes back at the other one; ignored while it travels.
    void animationOfSnake();

    // For tests.
    mz::Sprite* getSun() const { return sun; }
    mz::Sprite* getSmallSunGlow() const { return smallSunGlow; }
    mz::Sprite* getBigSunGlow() const { return bigSunGlow; }
    mz::Sprite* getCamel() const { return camel; }
    mz::Sprite* getScarab() const { return scarab; }
    mz::Sprite* getIbisBody() const { return ibisBody; }
    mz::Sprite* getIbisHead() const { return ibisHead; }
    mz::Sprite* getDancer() const { return dancer; }
    mz::Sprite* getSnake() const { return snake; }
    bool isSnakeAtTop() const { return snakeAtTop; }
    int getSnakeSoundId() const { return snakeSoundId; }
    bool holdsActions() const { return crawl || camelWalk || dance; }

    // Snake spots, frame positions.
    static constexpr float kLowerRestX = 71, kLowerRestY = 100;
    static constexpr float kUpperRestX = 282, kUpperRestY = 287;
    static constexpr float kUpperExitX = 235, kUpperExitY = 357;
    static constexpr float kLowerExitX = 480, kLowerExitY = -30;
    // From beyond the left edge above the back button (not from under it).
    static constexpr float kLowerEntryX = -30, kLowerEntryY = 100;

protected:
    friend class SceneFactory;
    PyramidScene() = default;

private:
    void startGlowTurns();
    mz::RefPtr<mz::FiniteTimeAction> crawlTimes(unsigned n) const;

    mz::RefPtr<mz::FiniteTimeAction> crawl;
    mz::RefPtr<mz::FiniteTimeAction> camelWalk;
    mz::RefPtr<mz::FiniteTimeAction> dance;
    std::string snakeSoundName;
    int snakeSoundId = -1;
    mz::Sprite* sun = nullptr;
    mz::Sprite* smallSunGlow = nullptr;
    mz::Sprite* bigSunGlow = nullptr;
    mz::Sprite* camel = nullptr;
    mz::Sprite* scarab = nullptr;
    mz::Sprite* ibisBody = nullptr;
    mz::Sprite* ibisHead = nullptr;
    mz::Sprite* dancer = nullptr;
    mz::Sprite* snake = nullptr;
    bool snakeAtTop = false;
};
