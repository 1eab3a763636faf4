/*
 * Dresses a one-character maze as a sea with drifting waves and four things to tap: sailboat,
 * submarine, lighthouse and buoy. loadGraphicsResources places the sprites, starts the endless
 * drift of the two vessels and prepares their tap animations; animationOfObject later plays them
 * from a table of reactions. Each row has its own test for being busy, so a tap during a reaction
 * does not start it twice. Leading the lion and finishing are left to BaseMaze.
 */
#include "Classes/places/IslandScene.h"

#include <string>
#include <vector>

#include "Classes/app/PlaceRegistry.h"
#include "Classes/congratulations/WavingFigureCongratulation.h"
#include "Classes/framework/SceneFactory.h"
#include "Classes/maze/TapBounce.h"
#include "Classes/maze/TapReactionTable.h"
#include "Classes/maze/WaveStrips.h"
#include "level/LevelLoader.h"
#include "platform/actions/Actions.h"
#include "platform/render/SpriteFrameCache.h"
#include "platform/scene/Sprite.h"

namespace {

// Width of the beam at rest; each sweep starts from it and returns to it.
constexpr float kLightRestScaleX = 0.05f;

}  // namespace

MZ_REGISTER_PLACE(IslandScene, IslandCongratulation,
                  {.key = "15_island",
                   .player = "cmp_island_lion",
                   .music = "sfx_scene_15_beach_background_loop.mp3",
                   .movingLoop = "sfx_scene_15_beach_tiger_moving.mp3"});

void IslandScene::initializeViews() {
    backgroundFrameName = "bg_scene_15.png";
    BaseMaze::initializeViews();
}

void IslandScene::loadGraphicsResources() {
    waveCount = WaveStrips::addTo(this, winSize, true);
    BaseMaze::loadGraphicsResources();

    buoy = addFramePicture("cmp_bouy.png", {240, 218}, 0);
    // In the middle of its reef, so its widest beam shines inside the reef's rim, not over it.
    lighthouse = addFramePicture("cmp_lighthouse.png", {426, 196}, 0);
    // 1 means ready for a tap, 0 that the beam is sweeping.
    lighthouse->setUserData(1);
    lighthouseLight = addFramePicture("cmp_lighthouse_light.png", {426, 230}, -1);
    lighthouseLight->setScaleX(kLightRestScaleX);
    sailboat = addFramePicture("cmp_sailboat_1.png", {40, 114}, 0);
    // The two moves cancel out, so the boat never wanders off. This must stay its one permanent
    // action, because the busy test in animationOfObject counts on exactly one; the same holds for
    // the submarine.
    sailboat->runAction(mz::RepeatForever::create(
        mz::Sequence::create({mz::MoveBy::create(0.9f, {0, 2}), mz::MoveBy::create(0.9f, {0, -2})})));
    submarine = addFramePicture("cmp_submarine_14.png", {100, 38}, 0);
    submarine->runAction(mz::RepeatForever::create(
        mz::Sequence::create({mz::MoveBy::create(0.7f, {0, 3}), mz::MoveBy::create(0.7f, {0, -3})})));

    std::vector<std::string> down;
    // Counts down from 14 because the submarine is first shown with frame 14; the animation thus
    // starts from the picture already on screen.
    for (int i = 14; i >= 1; --i) down.push_back("cmp_submarine_" + std::to_string(i) + ".png");
    submarineAction = mz::Animate::create(mz::Animation::createWithSpriteFrameNames(down, 0.05f));
    // The list ends with frame 1, the picture the boat had before, so nothing has to be restored
    // afterwards.
    sailboatAction = mz::Animate::create(mz::Animation::createWithSpriteFrameNames(
        {"cmp_sailboat_2.png", "cmp_sailboat_2.png", "cmp_sailboat_4.png", "cmp_sailboat_3.png",
         "cmp_sailboat_2.png", "cmp_sailboat_1.png"},
        0.3f, 3));
}

void IslandScene::animationOfObject(mz::Vec2 point) {
    // The boat and the submarine always run their drift: one more action means busy.
    auto drifting = [](mz::Sprite* s, const mz::RefPtr<mz::FiniteTimeAction>& action) {
        // The action is captured by reference to the member, which outlives the local table. Since
        // a running reaction counts as busy, the one stored action is not started again before it
        // has ended.
        return [s, &action] { return s->numberOfRunningActions() != 1 || !action; };
    };
    // Every row is tried for every tap: overlapping items react together.
    const TapReactionTable taps = {
        {{sailboat},
         drifting(sailboat, sailboatAction),
         "sfx_scene_15_beach_ship.mp3",
         [this] { sailboat->runAction(sailboatAction); }},
        {{submarine},
         drifting(submarine, submarineAction),
         "sfx_scene_15_beach_sonar.mp3",
         [this] {
             // Down in 14 frames of 0.05 s, 1 s below, then the same frames backwards: 2.4 s in
             // all, ending on frame 14 again.
             submarine->runAction(mz::Sequence::create(
                 {submarineAction, mz::DelayTime::create(1), submarineAction->reverse()}));
         }},
        {{lighthouse},
         [this] { return lighthouse->getUserData() != 1; },
         nullptr,
         [this] {
             // A flag is used here because the sweep runs on the light, so the tower's own action
             // count would not show it.
             lighthouse->setUserData(0);
             // The closing callback holds the sprite itself, not the member, which onExit sets to
             // null.
             mz::Sprite* tower = lighthouse;
             TapBounce::run(tower, 1.5f);  // the beam alone shows beside a narrow tower only
             // Three sweeps of 1.5 s out and 1.5 s back take 9 s; only then does the tower answer
             // again.
             lighthouseLight->runAction(mz::Sequence::create({
                 mz::Repeat::create(mz::Sequence::create({mz::ScaleTo::create(1.5f, 1.0f, 1.0f),
                                                          mz::ScaleTo::create(1.5f, kLightRestScaleX, 1.0f)}),
                                    3),
                 mz::CallFunc::create([tower] { tower->setUserData(1); }),
             }));
         }},
        {{buoy},
         TapReactionTable::whileRunning(buoy),
         "sfx_scene_15_beach_buoy.mp3",
         [this] {
             // Each dip returns to its start, so after 4.8 s the buoy is back in place.
             buoy->runAction(mz::Repeat::create(
                 mz::Sequence::create({mz::MoveBy::create(0.8f, {0, -5}), mz::MoveBy::create(0.8f, {0, 5})}),
                 3));
         }},
    };
    taps.reactAll(point);
}

void IslandScene::onExit() {
    submarineAction = nullptr;
    sailboatAction = nullptr;
    sailboat = submarine = lighthouse = lighthouseLight = buoy = nullptr;
    BaseMaze::onExit();
}
