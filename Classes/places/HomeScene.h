#pragma once
// Place 14, the rainy garden: the bee, the bird and the spider must get home to hive, nest and
// web; the child drags any of them at any time, each with its own moving sound, and the place is
// finished when all three are home. Puddles flash up in the rain and the lamp lights when tapped.

#include <cstdint>
#include <string>
#include <vector>

#include "Classes/maze/MultiCharacterMaze.h"
#include "Classes/maze/PlaceScene.h"
#include "platform/scene/Scene.h"

class HomeScene : public PlaceScene<HomeScene, MultiCharacterMaze> {
public:
    // Character numbers (kNone: none picked yet).
    static constexpr int kBee = 2;
    static constexpr int kBird = 3;
    static constexpr int kSpider = 4;
    static constexpr int kRainZ = 6;
    static constexpr float kPuddle1Interval = 4;
    static constexpr float kPuddle2Interval = 5;
    static constexpr float kLampLit = 4;

    void initializeViews() override;
    void loadGraphicsResources() override;
    void loadSoundEffects() override;
    void setupCollisionHandling() override;
    void setupSchedules() override;
    void animationOfObject(mz::Vec2 point) override;
    bool touchBegan(mz::Touch* touch) override;
    void touchEnded(mz::Touch* touch) override;
    void onExit() override;

    // Arrival of a character at its home (contact callbacks of the pairs 1/2, 3/4, 5/6).
    void isBeeFinished(mz::LevelContactInfo* info);
    void isBirdFinished(mz::LevelContactInfo* info);
    void isSpiderFinished(mz::LevelContactInfo* info);
    // Every character still on its way stops moving: only the dragged one may move.
    void setPlayersToBeStaticBody();
    using BaseMaze::isGameFinished;
    void isGameFinished();
    void isGameFinishedCallback();
    void animationOfPuddle1(float dt);
    void animationOfPuddle2(float dt);
    void animationOfObjectCallback1();
    void animationOfObjectCallback2();

    // The spot of the next puddle: entry `random` modulo the table size, moved to the last entry
    // (or, when that was the one, the first) if it equals the spot just used.
    static mz::Vec2 puddleSpot(const std::vector<std::string>& table, std::uint32_t random, mz::Vec2 last);
    static const std::vector<std::string>& puddleTable();

    // For tests and tools.
    mz::Sprite* getCharacter(int character) const { return getCharacterSprite(character); }
    int getLoopId(int character) const;
    mz::Sprite* getLampOn() const { return lampOn; }
    mz::Sprite* getLampOff() const { return lampOff; }
    mz::Sprite* getPuddle(int n) const { return n == 1 ? puddle1 : n == 2 ? puddle2 : nullptr; }
    mz::Vec2 getLastPuddlePosition() const { return lastPuddlePosition; }
    static std::string hintPathFor(int character);

protected:
    friend class SceneFactory;
    HomeScene();

    void characterPicked(int character) override;
    void characterArrived(int character) override;

private:
    int& loopIdOf(int character);
    void flashPuddle(mz::Sprite* puddle);
    void stopLoops();

    mz::Sprite* lampOn = nullptr;
    mz::Sprite* lampOff = nullptr;
    mz::Sprite* puddle1 = nullptr;
    mz::Sprite* puddle2 = nullptr;
    std::vector<std::string> puddlePositions;
    mz::Vec2 lastPuddlePosition;
    std::string birdMovingSoundName;
    std::string spiderMovingSoundName;
    int birdLoopId = -1;
    int spiderLoopId = -1;
};
