// The island place: set-up values and decorations, the sliding waves, the four tap reactions
// with their busy times (all tried for every tap).
// What every place shares is tested over the place catalogue (CataloguePlaceTest.cpp).

#include <gtest/gtest.h>

#include <cstdlib>

#include "Classes/places/IslandScene.h"
#include "level/LevelLoader.h"
#include "platform/data/UserDefault.h"
#include "platform/render/SpriteFrameCache.h"
#include "platform/scene/Sprite.h"
#include "tests/game/PlaceTestSupport.h"

namespace mz::test {
namespace {

// Stretches x only. The buoy's 240 becomes 284, the same x on which the wave strips are centred.
constexpr float kStretch = 1.1833333f;

class IslandSceneTest : public PlaceFixture<IslandScene> {
protected:
    // Gives false when the frame is not in the cache, so a check that a frame is not shown proves
    // something only with the resources loaded. The submarine test is skipped without them for
    // that reason.
    static bool shows(Sprite* s, int submarineFrame) {
        SpriteFrame* f = SpriteFrameCache::shared().spriteFrameByName(
            "cmp_submarine_" + std::to_string(submarineFrame) + ".png");
        return f && s->isFrameDisplayed(f);
    }
};

TEST_F(IslandSceneTest, SetUpValuesAndDecorations) {
    start();
    ASSERT_NE(place->getPlayerSprite(), nullptr);

    struct Decoration {
        Sprite* sprite;
        Vec2 at;
        int z;
    };
    // Positions are unstretched; the loop applies kStretch to x and compares y as written.
    const Decoration all[] = {{place->getBuoy(), {240, 218}, 0},
                              {place->getLighthouse(), {426, 196}, 0},
                              {place->getLighthouseLight(), {426, 230}, -1},
                              {place->getSailboat(), {40, 114}, 0},
                              {place->getSubmarine(), {100, 38}, 0}};
    for (const Decoration& d : all) {
        ASSERT_NE(d.sprite, nullptr);
        EXPECT_NEAR(d.sprite->getPositionX(), d.at.x * kStretch, 1e-3);
        EXPECT_NEAR(d.sprite->getPositionY(), d.at.y, 1e-3);
        EXPECT_EQ(d.sprite->getZOrder(), d.z);
    }
    // 1 means the lighthouse is ready for a tap; it is 0 for as long as the light show lasts.
    EXPECT_EQ(place->getLighthouse()->getUserData(), 1);
    EXPECT_FLOAT_EQ(place->getLighthouseLight()->getScaleX(), 0.05f);
    // Bobbing: the sailboat 2 points up in 0.9 s, the submarine 3 in 0.7 s.
    advance(0.7f);
    // From 38 up by 3 gives 41; the sailboat's 114 and 2 give 116 below.
    EXPECT_NEAR(place->getSubmarine()->getPositionY(), 41, 0.05);
    advance(0.2f);
    EXPECT_NEAR(place->getSailboat()->getPositionY(), 116, 0.05);
}

TEST_F(IslandSceneTest, WavesSlideDownAndReenterAtTheTop) {
    if (!hasPlaceResources()) GTEST_SKIP() << "needs the wave picture";
    start();
    std::vector<Sprite*> waves;
    // The strips have no getter, so they are recognised by their picture and kept in the order in
    // which they were added.
    for (Node* c : place->getChildren()) {
        auto* s = dynamic_cast<Sprite*>(c);
        SpriteFrame* f = SpriteFrameCache::shared().spriteFrameByName("cmp_wave.png");
        if (s && f && s->isFrameDisplayed(f)) waves.push_back(s);
    }
    const float H = waves.empty() ? 0 : waves[0]->getContentSize().height;
    // Stops the test when no strip was found; the division by H below would otherwise be by zero.
    ASSERT_GT(H, 1);
    // Enough strips to cover the height of 320 and one more, so no gap opens while they slide. A
    // height of 100 would give 4 + 1 = 5.
    const int n = static_cast<int>(std::ceil(320 / H)) + 1;
    ASSERT_EQ(static_cast<int>(waves.size()), n);
    EXPECT_EQ(place->getWaveCount(), n);
    // Neighbouring strips overlap by one point. With a height of 100 they start at 0, 99, 198 and
    // so on.
    const float step = H - 1;
    for (int i = 1; i <= n; ++i) {
        Sprite* w = waves[i - 1];
        EXPECT_EQ(w->getZOrder(), -1);
        EXPECT_FLOAT_EQ(w->getScaleX(), kStretch);
        // Anchored at the middle of the bottom edge, so the y checked below is the lower edge of
        // the strip.
        EXPECT_EQ(w->getAnchorPoint(), Vec2(0.5f, 0));
        EXPECT_NEAR(w->getPositionY(), (i - 1) * step, 1e-3);
        EXPECT_NEAR(w->getPositionX(), 284, 1e-3);
    }
    advance(3.0f);  // strip 1 has left the bottom and jumped to the top
    EXPECT_NEAR(waves[0]->getPositionY(), (n - 1) * step, 0.5);
    EXPECT_NEAR(waves[1]->getPositionY(), 0, 0.5);
    // Each strip moves one step in 3 s. Together with the 3 s above this makes n steps, after
    // which strip 1 is back at the bottom.
    advance(3.0f * (n - 1));  // one whole cycle
    EXPECT_NEAR(waves[0]->getPositionY(), 0, 0.5);
}

TEST_F(IslandSceneTest, SailboatSailsForFiveAndAHalfSeconds) {
    start();
    Sprite* boat = place->getSailboat();
    tap(boat->getPosition());
    EXPECT_EQ(countCalls("playEffect", "sfx_scene_15_beach_ship.mp3"), 1);
    // The bobbing goes on under the sailing, so two actions mean busy and one means free.
    EXPECT_EQ(boat->numberOfRunningActions(), 2u);
    advance(5.3f);
    // The position is read anew for each tap because the boat has moved since the last one.
    tap(boat->getPosition());  // still busy
    EXPECT_EQ(countCalls("playEffect", "sfx_scene_15_beach_ship.mp3"), 1);
    advance(0.15f);
    EXPECT_EQ(boat->numberOfRunningActions(), 1u) << "only the bobbing again";
    tap(boat->getPosition());
    EXPECT_EQ(countCalls("playEffect", "sfx_scene_15_beach_ship.mp3"), 2);
}

TEST_F(IslandSceneTest, SubmarineDivesThroughItsFramesAndBack) {
    if (!hasPlaceResources()) GTEST_SKIP() << "needs the submarine frames";
    start();
    Sprite* sub = place->getSubmarine();
    tap(sub->getPosition());
    EXPECT_EQ(countCalls("playEffect", "sfx_scene_15_beach_sonar.mp3"), 1);
    // Frame 14 is the resting picture; the dive runs down to frame 1 and the return runs back up
    // to 14.
    frames(1);
    EXPECT_TRUE(shows(sub, 14));
    advance(0.68f);
    EXPECT_TRUE(shows(sub, 1));
    advance(0.9f);
    EXPECT_TRUE(shows(sub, 1)) << "a pause of one second";
    tap(sub->getPosition());  // busy
    EXPECT_EQ(countCalls("playEffect", "sfx_scene_15_beach_sonar.mp3"), 1);
    // 1.73 s after the tap the pause is over and the submarine is on its way up.
    advance(0.15f);
    EXPECT_FALSE(shows(sub, 1));
    advance(0.7f);
    EXPECT_TRUE(shows(sub, 14));
    EXPECT_EQ(sub->numberOfRunningActions(), 1u);
}

TEST_F(IslandSceneTest, LighthouseShinesNineSecondsWithoutSound) {
    start();
    Sprite* tower = place->getLighthouse();
    Sprite* beam = place->getLighthouseLight();
    // All sound calls are counted, not one file, so any sound at all would be noticed.
    const std::size_t before = sound().calls().size();
    tap(tower->getPosition());
    EXPECT_EQ(tower->getUserData(), 0);
    EXPECT_EQ(sound().calls().size(), before) << "no sound";
    // The beam is at full width after 1.5 s and narrow again after 3 s; three such sweeps fill the
    // nine seconds.
    advance(1.5f);
    EXPECT_NEAR(beam->getScaleX(), 1.0f, 1e-3);
    EXPECT_NEAR(beam->getScaleY(), 1.0f, 1e-3);
    // Had this tap started the show again, the tower would not be ready at 9.1 s, where the last
    // checks look.
    tap(tower->getPosition());  // during the show: nothing
    advance(1.5f);
    EXPECT_NEAR(beam->getScaleX(), 0.05f, 1e-3);
    // 8.9 s in all: the tower must still be busy, and 0.2 s later it must be free.
    advance(5.9f);
    EXPECT_EQ(tower->getUserData(), 0);
    advance(0.2f);
    EXPECT_EQ(tower->getUserData(), 1);
    EXPECT_NEAR(beam->getScaleX(), 0.05f, 1e-4) << "the beam ends narrow";
    EXPECT_EQ(beam->numberOfRunningActions(), 0u);
}

TEST_F(IslandSceneTest, BuoyRocksThreeTimes) {
    start();
    Sprite* buoy = place->getBuoy();
    const Vec2 rest = buoy->getPosition();
    tap(rest);
    EXPECT_EQ(countCalls("playEffect", "sfx_scene_15_beach_buoy.mp3"), 1);
    // The lowest point of the first rock, 5 points below rest. The buoy is still close enough for
    // a tap at its resting place to hit it.
    advance(0.8f);
    EXPECT_NEAR(buoy->getPositionY(), rest.y - 5, 0.05);
    tap(rest);
    EXPECT_EQ(countCalls("playEffect", "sfx_scene_15_beach_buoy.mp3"), 1);
    advance(4.05f);
    // The buoy has no idle movement, so once it has rocked nothing may be left running.
    EXPECT_EQ(buoy->numberOfRunningActions(), 0u);
    EXPECT_NEAR(buoy->getPositionY(), rest.y, 1e-3);
}

TEST_F(IslandSceneTest, OneTapOnOverlappingItemsStartsBoth) {
    start();
    Sprite* boat = place->getSailboat();
    // Put on top of each other, both items must react to one tap; neither takes it away from the
    // other.
    place->getBuoy()->setPosition(boat->getPosition());
    tap(boat->getPosition());
    EXPECT_EQ(countCalls("playEffect", "sfx_scene_15_beach_ship.mp3"), 1);
    EXPECT_EQ(countCalls("playEffect", "sfx_scene_15_beach_buoy.mp3"), 1);
}

TEST_F(IslandSceneTest, LeavesNothingBehind) {
    // After 30 frames the dive and the sailing are both still running, so the place is left in the
    // middle of them. No finger is down, so no second step is needed.
    expectASecondVisitLeavesNothingBehind([&] {
        tap(place->getSubmarine()->getPosition());
        tap(place->getSailboat()->getPosition());
        frames(30);
    });
}

}  // namespace
}  // namespace mz::test
