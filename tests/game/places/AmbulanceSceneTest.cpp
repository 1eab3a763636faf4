// The ambulance place: its level and set-up values, the three ambulance views and the facing
// drag with its far-finger factor, the smoke spots, the ball and the duck.
// What every place shares is tested over the place catalogue (CataloguePlaceTest.cpp).

#include <gtest/gtest.h>

#include <cstdlib>

#include "Classes/places/AmbulanceScene.h"
#include "level/LevelLoader.h"
#include "platform/data/UserDefault.h"
#include "platform/scene/Sprite.h"
#include "tests/game/PlaceTestSupport.h"

namespace mz::test {
namespace {

// Drives the ambulance place with touches, taps and simulated time, then reads the scene's getters
// and the recorded sound calls. User data on the smoke spots and the ball's patch is the busy
// flag: 1 when ready for a tap, 0 while a reaction runs. The kick direction is process-wide and
// read when the place is built, so start() sets it before the scene exists. Checks that count
// smoke particles run when hasPlaceResources() is true, while the busy flags and sound calls are
// checked either way.
constexpr float kStretch = 1.1833333f;
// Stretches x and passes y through unchanged: frame(295, 215) gives about (349.08, 215). That is
// why checks on y compare with the raw number.
Vec2 frame(float x, float y) {
    return {x * kStretch, y};
}

class AmbulanceSceneTest : public PlaceFixture<AmbulanceScene> {
protected:
    // The direction must be set before the fixture builds the scene, because the set-up kick
    // already uses it. Without this, a test would inherit the direction left by whichever test ran
    // before it. With false, the ball first flies to frame x 147.
    AmbulanceScene* start(bool kickDirection = false) {
        AmbulanceScene::setKickDirection(kickDirection);
        return PlaceFixture::start();
    }
    // Reads the position afresh on each call, so during a drag it gives the place the ambulance
    // has reached. Tests that need a fixed origin copy it first.
    Vec2 ambulance() const { return place->getPlayerSprite()->getPosition(); }
    // Counts direct children by class name, so particle systems nested deeper are not seen. Tests
    // compare with absolute counts, which relies on the place starting with none.
    int smokes() {
        int n = 0;
        for (Node* c : place->getChildren())
            if (std::string(c->className()) == "ParticleSystem") ++n;
        return n;
    }
};

TEST_F(AmbulanceSceneTest, SetUpValues) {
    start();
    ASSERT_NE(place->getLevel(), nullptr);
    ASSERT_NE(place->getPlayerSprite(), nullptr);
    // These tag-7 areas switch the ambulance to its side view;
    // MainStreetSensorSwitchesToTheSideView drives into one.
    EXPECT_FALSE(place->getLevel()->spritesWithTag(7).empty());
    EXPECT_FALSE(place->isSideMode());
}

TEST_F(AmbulanceSceneTest, DecorationsSitAtTheirFramePositions) {
    start();
    // Unstretched frame coordinates, in index order: 0 to 3 are smoke spots A to D.
    const Vec2 spots[4] = {{295, 215}, {355, 5}, {295, 5}, {410, 135}};
    for (int i = 0; i < 4; ++i) {
        Sprite* s = place->getSmokeSpot(i);
        ASSERT_NE(s, nullptr);
        EXPECT_NEAR(s->getPositionX(), frame(spots[i].x, 0).x, 1e-3) << i;
        EXPECT_NEAR(s->getPositionY(), spots[i].y, 1e-3) << i;
        EXPECT_EQ(s->getUserData(), 1) << i;
        EXPECT_EQ(s->getZOrder(), 0);
    }
    EXPECT_NEAR(place->getBallPatch()->getPositionX(), frame(180, 17).x, 1e-3);
    EXPECT_NEAR(place->getDuck()->getPositionX(), frame(197, 236).x, 1e-3);
    EXPECT_NEAR(place->getDuck()->getPositionY(), 236, 1e-3);
    // The duck paddles 20 points left in 4 s, turns, comes back.
    advance(4.0f);
    // The duck averages 5 points a second, so a tolerance of 0.5 allows about a tenth of a second
    // of frame rounding.
    EXPECT_NEAR(place->getDuck()->getPositionX(), frame(197, 236).x - 20, 0.5);
    advance(4.0f);
    EXPECT_NEAR(place->getDuck()->getPositionX(), frame(197, 236).x, 0.5);
}

TEST_F(AmbulanceSceneTest, ThreeViewsCentredOnTheAmbulanceFrontShowing) {
    start();
    Sprite* player = place->getPlayerSprite();
    Sprite* views[3] = {place->getSideView(), place->getFrontView(), place->getBackView()};
    const Size box = player->getContentSize();
    for (Sprite* v : views) {
        ASSERT_NE(v, nullptr);
        EXPECT_EQ(v->getParent(), player);
        // A child's position is in its parent's space, so half the ambulance's content size is its
        // centre, wherever it stands on the canvas.
        EXPECT_EQ(v->getPosition(), Vec2(box.width / 2, box.height / 2));
    }
    EXPECT_EQ(player->getChildren()[0], place->getSideView()) << "added side, front, back";
    EXPECT_FALSE(place->getSideView()->isVisible());
    EXPECT_TRUE(place->getFrontView()->isVisible());
    EXPECT_FALSE(place->getBackView()->isVisible());
}

TEST_F(AmbulanceSceneTest, FacingFollowsTheDragDirection) {
    start();
    // Copied once, so the later moves are offsets from a fixed point. No frames run between them,
    // and the facing follows from the finger's step since its last position: going from +10 back
    // to 0 is a step of 10 downwards.
    Vec2 p = ambulance();
    touchDown(p);
    ASSERT_NE(place->getMouseJoint(), nullptr);
    touchMove(p + Vec2(0, 10));  // up: back view
    EXPECT_TRUE(place->getBackView()->isVisible());
    EXPECT_FALSE(place->getFrontView()->isVisible());
    EXPECT_FALSE(place->getSideView()->isVisible());
    touchMove(p + Vec2(0, 0));  // down: front view
    EXPECT_TRUE(place->getFrontView()->isVisible());
    EXPECT_FALSE(place->getBackView()->isVisible());
    // A sideways step alone does not bring the side view; side mode must be on as well, as the
    // next part shows.
    touchMove(p + Vec2(10, 0));  // level: front view as well
    EXPECT_TRUE(place->getFrontView()->isVisible());

    // A hand-made contact stands in for driving into the area, so side mode can be switched
    // without a physics step.
    LevelContactInfo enter(LevelContactInfo::kBegin, place->getPlayerSprite(), nullptr, nullptr, nullptr,
                           nullptr);
    place->isPlayerShouldBeFliped(&enter);
    EXPECT_TRUE(place->isSideMode());
    // The finger was last at +10, so returning to p is a step of 10 to the left.
    touchMove(p + Vec2(0, 0));  // left: mirrored side view
    EXPECT_TRUE(place->getSideView()->isVisible());
    EXPECT_TRUE(place->getSideView()->isFlipX());
    EXPECT_FALSE(place->getFrontView()->isVisible());
    EXPECT_FALSE(place->getBackView()->isVisible());
    touchMove(p + Vec2(10, 0));  // right: side view, not mirrored
    EXPECT_TRUE(place->getSideView()->isVisible());
    EXPECT_FALSE(place->getSideView()->isFlipX());

    LevelContactInfo leave(LevelContactInfo::kEnd, place->getPlayerSprite(), nullptr, nullptr, nullptr,
                           nullptr);
    place->isPlayerShouldBeFliped(&leave);
    EXPECT_FALSE(place->isSideMode());
    touchUp(p);
}

TEST_F(AmbulanceSceneTest, MainStreetSensorSwitchesToTheSideView) {
    start();
    Vec2 p = ambulance();
    touchDown(p);
    // Pulls the finger right by 2 points a frame until the area is met. The frame after each move
    // lets the physics carry the ambulance along and report the contact. The finger gets at most
    // 120 points from its start, inside the 160 at which a drag ends.
    for (int i = 1; i <= 60 && !place->isSideMode(); ++i) {
        touchMove(p + Vec2(2.0f * i, 0));
        frames(1);
    }
    EXPECT_TRUE(place->isSideMode()) << "the bottom street carries a tag-7 area";
    // The view changes on a move, so one more is made after side mode comes on. The ambulance may
    // trail the finger, so this step can go left or right, and the mirroring is not checked.
    touchMove(ambulance() + Vec2(4, 0));
    EXPECT_TRUE(place->getSideView()->isVisible());
    touchUp(ambulance());
}

// How far the finger jumps from the ambulance in points, and whether the mouse joint, and so the
// drag, should survive it.
struct AmbulanceFarCase {
    float distance;
    bool keeps;
};
class AmbulanceFarFingerTest : public AmbulanceSceneTest,
                               public ::testing::WithParamInterface<AmbulanceFarCase> {};

// 0.5 × 320 = 160 points for the ambulance, not the core's 112.
TEST_P(AmbulanceFarFingerTest, DragEndsBeyondHalfTheHeight) {
    start();
    Vec2 p = ambulance();
    touchDown(p);
    // One jump with no frame in between: the ambulance is still at p, so the finger's distance is
    // exactly the parameter.
    touchMove(p + Vec2(0, GetParam().distance));
    EXPECT_EQ(place->getMouseJoint() != nullptr, GetParam().keeps);
    touchUp(p);
}

// 113 lies just past the core's 112 and must still hold, which shows that the ambulance's own
// factor is in use. 159 and 161 sit one point either side of the limit of 160.
INSTANTIATE_TEST_SUITE_P(Distances, AmbulanceFarFingerTest,
                         ::testing::Values(AmbulanceFarCase{113, true}, AmbulanceFarCase{159, true},
                                           AmbulanceFarCase{161, false}, AmbulanceFarCase{200, false}));

TEST_F(AmbulanceSceneTest, SmokeSpotIsBusyForItsReaction) {
    start();
    Sprite* a = place->getSmokeSpot(0);
    tap(a->getPosition());
    frames(1);
    EXPECT_EQ(a->getUserData(), 0);
    tap(a->getPosition());  // busy: nothing
    frames(1);
    EXPECT_EQ(countCalls("playEffect", "cmp_sfx_scene_11_city_smoke.mp3"), 1);
    if (hasPlaceResources()) {
        EXPECT_EQ(smokes(), 1);
    }
    // Long enough for the spot to become ready again, though its smoke stays among the place's
    // children.
    advance(3.2f);
    EXPECT_EQ(a->getUserData(), 1);
    tap(a->getPosition());
    frames(1);
    EXPECT_EQ(countCalls("playEffect", "cmp_sfx_scene_11_city_smoke.mp3"), 2);
    if (hasPlaceResources()) {
        EXPECT_EQ(smokes(), 2) << "smoke stays until the place is left";
    }
}

TEST_F(AmbulanceSceneTest, TwoTapsInOneFrameSmokeOnce) {
    start();
    Sprite* b = place->getSmokeSpot(1);
    tap(b->getPosition());
    // No frame runs between the two taps, so the spot has to be marked busy within the first tap
    // itself, not by an action that starts a frame later.
    tap(b->getPosition());
    frames(1);
    EXPECT_EQ(countCalls("playEffect", "cmp_sfx_scene_11_city_smoke.mp3"), 1);
}

TEST_F(AmbulanceSceneTest, NextSmokeSoundStopsThePreviousOne) {
    start();
    tap(place->getSmokeSpot(0)->getPosition());
    // The set-up kick has already played an effect, so the loop keeps the id of the last
    // playEffect, which is spot A's.
    int first = -1;
    for (const SoundCall& c : sound().calls())
        if (c.call == "playEffect") first = static_cast<int>(c.id);
    tap(place->getSmokeSpot(1)->getPosition());
    frames(1);
    // Cutting A's sound short does not free the spot: A stays busy along with B.
    EXPECT_EQ(place->getSmokeSpot(0)->getUserData(), 0);
    EXPECT_EQ(place->getSmokeSpot(1)->getUserData(), 0);
    // The stop of A's sound comes before B's play.
    bool stopped = false, playedAfter = false;
    // Calls are listed in the order they were made, and playedAfter can turn true only once the
    // stop has been seen. A play that came before the stop would fail the test.
    for (const SoundCall& c : sound().calls()) {
        if (c.call == "stopEffect" && static_cast<int>(c.id) == first) stopped = true;
        if (stopped && c.call == "playEffect" && static_cast<int>(c.id) != first) playedAfter = true;
    }
    EXPECT_TRUE(stopped && playedAfter);
}

TEST_F(AmbulanceSceneTest, SpotDPuffsTwiceAndRestsFourSeconds) {
    start();
    Sprite* d = place->getSmokeSpot(3);
    tap(d->getPosition());
    frames(1);
    // The shorter file name also matches calls of the cmp_ file, so those are subtracted to leave
    // spot D's own sound.
    EXPECT_EQ(countCalls("playEffect", "sfx_scene_11_city_smoke.mp3") -
                  countCalls("playEffect", "cmp_sfx_scene_11_city_smoke.mp3"),
              1);
    if (hasPlaceResources()) {
        EXPECT_EQ(smokes(), 1);
    }
    advance(0.5f);
    if (hasPlaceResources()) {
        EXPECT_EQ(smokes(), 2);
    }
    // With the 0.5 s before, about 3.9 s have passed and the spot is still busy; the next 0.2 s
    // take it past four seconds.
    advance(3.4f);
    EXPECT_EQ(d->getUserData(), 0);
    advance(0.2f);
    EXPECT_EQ(d->getUserData(), 1);
}

// Laid over each other, smoke spots A to D and then the ball's patch answer in that order; a busy
// spot still takes the tap.
TEST_F(AmbulanceSceneTest, EarlierSpotTakesTheTapBusyOrNot) {
    // Returns a getter instead of the sprite, because no place has been started yet at this point.
    auto spot = [this](int i) { return [this, i] { return place->getSmokeSpot(i); }; };
    // Spots A and B share a sound file, so a sound count could not tell which one answered. The
    // busy flag serves as the count instead: 1 once the spot has reacted.
    auto smoking = [this](int i) {
        return [this, i] { return place->getSmokeSpot(i)->getUserData() == 0 ? 1 : 0; };
    };
    expectEachRowTakesTheTapBeforeTheNext(
        {
            {"spot A", spot(0), smoking(0), true},
            {"spot B", spot(1), smoking(1), true},
            {"spot C", spot(2), smoking(2), true},
            {"spot D", spot(3), smoking(3), true},
            {"ball", [this] { return place->getBallPatch(); },
             [this] { return countCalls("playEffect", "sfx_scene_11_city_ball.mp3"); }, true},
        },
        1.1f);  // the set-up kick has landed
}

TEST_F(AmbulanceSceneTest, BallIsKickedBackAndForth) {
    start(false);
    // The set-up kick went left and turned the process-wide direction.
    EXPECT_TRUE(AmbulanceScene::kickDirection());
    EXPECT_EQ(place->getBallPatch()->getUserData(), 0);
    EXPECT_NEAR(place->getBallTarget().x, frame(147, 8).x, 1e-3);
    // A flight takes about a second. The patch stays busy until the ball lands, at half size.
    advance(1.05f);
    EXPECT_EQ(place->getBallPatch()->getUserData(), 1);
    EXPECT_NEAR(place->getBall()->getPositionX(), frame(147, 8).x, 0.01);
    EXPECT_NEAR(place->getBall()->getPositionY(), 8, 0.01) << "it lands on its patch, in sight";
    EXPECT_NEAR(place->getBall()->getScale(), 0.5f, 1e-4);

    tap(place->getBallPatch()->getPosition());
    // Two calls: the set-up kick's and this tap's.
    EXPECT_EQ(countCalls("playEffect", "sfx_scene_11_city_ball.mp3"), 2);
    tap(place->getBallPatch()->getPosition());  // busy
    EXPECT_EQ(countCalls("playEffect", "sfx_scene_11_city_ball.mp3"), 2);
    advance(0.5f);
    EXPECT_NEAR(place->getBall()->getScale(), 1.0f, 1e-4) << "high in the air";
    // 1.05 s after the tap the ball is down again, now at frame x 222, and the direction has
    // turned back to false.
    advance(0.55f);
    EXPECT_NEAR(place->getBall()->getPositionX(), frame(222, 8).x, 0.01);
    EXPECT_FALSE(AmbulanceScene::kickDirection());
}

TEST_F(AmbulanceSceneTest, KickDirectionOutlivesAVisit) {
    start(false);
    advance(1.1f);
    tap(place->getBallPatch()->getPosition());  // second kick: back to the right; direction false
    advance(1.1f);
    // The scene is replaced directly, because start() would overwrite the direction that this test
    // wants carried over.
    Director::shared().replaceScene(AmbulanceScene::nodeWithScene());
    frames(2);
    // The fixture's pointer still refers to the scene just replaced, so it has to be set to the
    // new one before it is used.
    place = dynamic_cast<AmbulanceScene*>(Director::shared().getRunningScene()->getChildren().front());
    ASSERT_NE(place, nullptr);
    EXPECT_NEAR(place->getBallTarget().x, frame(147, 8).x, 1e-3);
    // False again led to 147, which a reset on entry would give too. With true the target must be
    // 222, which shows that the new visit reads the stored value.
    AmbulanceScene::setKickDirection(true);
    Director::shared().replaceScene(AmbulanceScene::nodeWithScene());
    frames(2);
    place = dynamic_cast<AmbulanceScene*>(Director::shared().getRunningScene()->getChildren().front());
    EXPECT_NEAR(place->getBallTarget().x, frame(222, 8).x, 1e-3);
}

TEST_F(AmbulanceSceneTest, GrabbingTouchAlsoRunsTheTapReactions) {
    start();
    // Put the ambulance on smoke spot C's patch of street and grab it there.
    Sprite* c = place->getSmokeSpot(2);
    // The body is what gets moved, in metres. tick(0) then brings the sprite to it without letting
    // time pass, and the assertion makes sure the touch point lies on the ambulance as well as on
    // the spot.
    place->getPlayerBody()->SetTransform(LevelLoader::pointsToMeters(c->getPosition() + Vec2(0, 10)), 0);
    place->tick(0);
    ASSERT_TRUE(place->getPlayerSprite()->boundingBox().containsPoint(c->getPosition()));
    touchDown(c->getPosition());
    EXPECT_NE(place->getMouseJoint(), nullptr);
    frames(1);
    EXPECT_EQ(c->getUserData(), 0);
    touchUp(c->getPosition());
}

TEST_F(AmbulanceSceneTest, LeavesNothingBehind) {
    // The first callback leaves a smoke reaction started and a finger still holding the ambulance;
    // the second lifts that finger.
    expectASecondVisitLeavesNothingBehind(
        [&] {
            tap(place->getSmokeSpot(0)->getPosition());
            touchDown(ambulance());
            frames(30);
        },
        [&] {
            touchUp({0, 0});
        });
}

}  // namespace
}  // namespace mz::test
