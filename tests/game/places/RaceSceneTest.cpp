// The race place: two cars picked and driven by their own drag, the wheels and arms, the
// arrivals and the finish after the second car, the spectators' tap reactions, and that both
// cars reach their finish areas along their routes in the committed level.

#include <gtest/gtest.h>

#include "Classes/places/RaceScene.h"
#include "level/LevelLoader.h"
#include "platform/data/UserDefault.h"
#include "platform/render/SpriteFrameCache.h"
#include "platform/scene/Sprite.h"
#include "tests/game/PlaceTestSupport.h"

namespace mz::test {
namespace {

// Drives the race place with simulated touches, frames and hand-made contacts, then reads its
// sprites, bodies, joints, saved flag and recorded sound calls. The fixture adds short cuts for
// the car positions, for placing a car and for building a contact; the wheel and spectator tests
// reuse it with parameters. Touches create or end the one drag joint, frames move cars, arms and
// wheels, and a contact handler marks a car as arrived by turning its user data from 1 to 0. The
// second arrival ends the race and leads to the congratulation scene. Where a test calls start()
// itself, that comes before it uses the place.
class RaceSceneTest : public PlaceFixture<RaceScene> {
protected:
    void SetUp() override {
        PlaceFixture::SetUp();
        // The wheel angles are static and outlive a place. Without this reset an angle left by an
        // earlier test would carry over, and the check that the rabbit's angle is still 0 could
        // fail.
        RaceScene::setWheelAngles(0, 0);
    }
    Vec2 monkey() const { return place->getMonkeyCar()->getPosition(); }
    Vec2 rabbit() const { return place->getRabbitCar()->getPosition(); }
    // Moves the body rather than the sprite, since physics owns the position. The velocity is
    // cleared so that the car does not drift on from its new spot, and the tick of zero length
    // gives the place an update without letting time pass. The point is in canvas points and Box2D
    // works in metres, hence the conversion.
    void putCar(b2Body* body, Vec2 p) {
        body->SetTransform(LevelLoader::pointsToMeters(p), 0);
        body->SetLinearVelocity(b2Vec2(0, 0));
        place->tick(0);
    }
    // Only the contact type and the car's sprite are filled in; the other four members stay null.
    // The tests pass the result straight to the arrival handlers, so no real collision is needed.
    LevelContactInfo contact(int type, Sprite* car) {
        return {type, car, nullptr, nullptr, nullptr, nullptr};
    }
    // The centre of a spectator's body picture on the canvas.
    Vec2 spectatorAt(RaceScene::Spectator s) {
        // The body's position is relative to its group, so the group does the conversion to the
        // canvas, where touches are given.
        return place->getSpectatorGroup(s)->convertToWorldSpace(place->getSpectatorBody(s)->getPosition());
    }
};

TEST_F(RaceSceneTest, SetUpValues) {
    start();
    ASSERT_NE(place->getMonkeyCar(), nullptr);
    ASSERT_NE(place->getRabbitCar(), nullptr);
    EXPECT_EQ(place->getPlayerSprite(), place->getMonkeyCar());
    EXPECT_NE(place->getPlayerBody(), nullptr);
    EXPECT_NE(place->getRabbitCarBody(), nullptr);
    EXPECT_EQ(place->getMonkeyCar()->getTag(), 1);
    EXPECT_EQ(place->getRabbitCar()->getTag(), 3);
    // Exactly one sprite may carry each of these tags; a second one in the level would fail here.
    EXPECT_EQ(place->getLevel()->spritesWithTag(2).size(), 1u);
    EXPECT_EQ(place->getLevel()->spritesWithTag(4).size(), 1u);
    // User data 1 stands for a car still racing. Its arrival sets 0, which the later tests read as
    // the sign that the car got through.
    EXPECT_EQ(place->getMonkeyCar()->getUserData(), 1);
    EXPECT_EQ(place->getRabbitCar()->getUserData(), 1);
    EXPECT_FLOAT_EQ(place->getPlayerBody()->GetLinearDamping(), 20);
    EXPECT_FLOAT_EQ(place->getRabbitCarBody()->GetLinearDamping(), 20);
    EXPECT_FALSE(place->isMonkeyReleased());
    EXPECT_FALSE(place->isRabbitReleased());
    EXPECT_EQ(place->getMonkeyWheelDirection(), 0);
    EXPECT_EQ(place->getRabbitWheelDirection(), 0);

    // Both cars hold their wheels at the same two places, given in the car's own space because the
    // wheels are its children. Only the scale differs between the cars.
    for (int i = 0; i < 2; ++i) {
        const Vec2 at = i == 0 ? Vec2(30, 11) : Vec2(80, 11);
        EXPECT_EQ(place->getMonkeyWheel(i)->getParent(), place->getMonkeyCar());
        EXPECT_EQ(place->getRabbitWheel(i)->getParent(), place->getRabbitCar());
        EXPECT_EQ(place->getMonkeyWheel(i)->getPosition(), at);
        EXPECT_EQ(place->getRabbitWheel(i)->getPosition(), at);
        EXPECT_FLOAT_EQ(place->getMonkeyWheel(i)->getScaleX(), 0.416667f);
        EXPECT_FLOAT_EQ(place->getRabbitWheel(i)->getScaleX(), 1);
    }
    // The arm is a child of the place, not of the car, so it does not move along by itself: the
    // place has to put it beside the car as the car moves.
    EXPECT_EQ(place->getMonkeyArm()->getParent(), place);
    EXPECT_EQ(place->getMonkeyArm()->getAnchorPoint(), Vec2(0, 0));
    EXPECT_EQ(place->getRabbitArm()->getAnchorPoint(), Vec2(0, 0));
    EXPECT_NE(place->getTrunkAnimation(), nullptr);
    EXPECT_NE(place->getOstrichHeadAnimation(), nullptr);
    // Other tests wait by this length: 2.7 s is enough for the trunk to be free again.
    EXPECT_NEAR(place->getTrunkAnimation()->getDuration(), 2.6f, 1e-4);
    EXPECT_NEAR(place->getOstrichHeadAnimation()->getDuration(), 1.2f, 1e-4);
}

TEST_F(RaceSceneTest, SceneryAndSpectatorsSitAtTheirFramePositions) {
    start();
    const struct {
        RaceScene::Spectator who;
        Vec2 frame;
    } groups[] = {{RaceScene::kOstrich, {68, 266}}, {RaceScene::kHedgehog, {122, 266}},
                  {RaceScene::kKoala, {174, 265}},  {RaceScene::kLion, {226, 266}},
                  {RaceScene::kMouse, {273, 258}},  {RaceScene::kFox, {318, 266}}};
    for (const auto& g : groups) {
        Node* group = place->getSpectatorGroup(g.who);
        ASSERT_NE(group, nullptr) << g.who;
        EXPECT_NEAR(group->getPositionX(), framePoint(g.frame.x, 0).x, 1e-3) << g.who;
        // Only x goes through framePoint; the y of the table is compared as it stands.
        EXPECT_NEAR(group->getPositionY(), g.frame.y, 1e-3) << g.who;
        EXPECT_EQ(group->getZOrder(), 2);
        EXPECT_EQ(place->getSpectatorBody(g.who)->getPosition(), Vec2(0, 0));
    }
    // Anchors outside 0 to 1 put the pivot beyond the picture. At 1.5 it lies half a width past
    // the right edge, at -0.5 half a width past the left edge, so the two wings turn about
    // mirrored points.
    EXPECT_EQ(place->getSpectatorRightArm(RaceScene::kOstrich)->getAnchorPoint(), Vec2(1.5f, 0));
    EXPECT_EQ(place->getSpectatorLeftArm(RaceScene::kOstrich)->getAnchorPoint(), Vec2(-0.5f, 0));
    // This is the head's rest place, to which it must come back after its bob.
    EXPECT_EQ(place->getOstrichHead()->getPosition(), Vec2(0, 38));
    EXPECT_EQ(place->getSpectatorTail(RaceScene::kLion)->getPosition(), Vec2(2, -22));
    EXPECT_NEAR(place->getElephant()->getPositionX(), framePoint(404, 0).x, 1e-3);
    EXPECT_EQ(place->getTrunk()->getParent(), place->getElephant());
    EXPECT_EQ(place->getTrunk()->getPosition(), Vec2(4, 50));
}

TEST_F(RaceSceneTest, ArmsFollowTheCarsWithoutTurning) {
    start();
    putCar(place->getPlayerBody(), {200, 100});
    putCar(place->getRabbitCarBody(), {300, 150});
    // The arms are placed during a frame, so one must run after the cars were moved. The expected
    // values use the car positions read after that frame, so a small shift of a car in it does no
    // harm.
    frames(1);
    EXPECT_EQ(place->getMonkeyArm()->getPosition(), monkey() + Vec2(-3, 1));
    EXPECT_EQ(place->getRabbitArm()->getPosition(), rabbit() + Vec2(-4, -8));
    EXPECT_FLOAT_EQ(place->getMonkeyArm()->getRotation(), 0);
}

TEST_F(RaceSceneTest, WhereTheCarsOverlapTheMonkeyCarIsPicked) {
    start();
    putCar(place->getRabbitCarBody(), monkey() + Vec2(10, 0));
    // The rabbit car stands 10 points to the right of the monkey car, so this touch is 5 points
    // from the position of each and lies on both.
    touchDown(monkey() + Vec2(5, 0));
    ASSERT_NE(place->getRaceDragJoint(), nullptr);
    EXPECT_EQ(place->getRaceDragJoint()->GetBodyB(), place->getPlayerBody());
    EXPECT_EQ(place->getCurrentCar(), 0);
    EXPECT_EQ(place->getMouseJoint(), nullptr) << "the core's joint member stays unused";
    EXPECT_EQ(countCalls("playEffect", "sfx_scene_1_race_car_monkey_moving.mp3"), 1);
    touchUp(monkey());
    EXPECT_EQ(place->getRaceDragJoint(), nullptr);
    // Lifting the finger only pauses the loop. It is stopped for good at the finish or on leaving
    // the place.
    EXPECT_EQ(lastEffectCall(place->getMonkeyLoopId()), "pauseEffect");
}

TEST_F(RaceSceneTest, TheRabbitCarIsPickedWithItsOwnLoopAndASecondFingerIsNotClaimed) {
    start();
    touchDown(rabbit());
    ASSERT_NE(place->getRaceDragJoint(), nullptr);
    EXPECT_EQ(place->getRaceDragJoint()->GetBodyB(), place->getRabbitCarBody());
    EXPECT_EQ(place->getCurrentCar(), 1);
    EXPECT_EQ(countCalls("playEffect", "sfx_scene_1_race_car_rabbit_moving.mp3"), 1);
    b2MouseJoint* joint = place->getRaceDragJoint();
    // A second finger on the monkey car and on a spectator: no new drag, but the spectator moves.
    Touch second(7, monkey());
    // The touch goes straight to the place, because its return value is what counts here: false
    // means the finger is not claimed, even where the place reacts to it.
    EXPECT_FALSE(place->touchBegan(&second));
    Touch third(8, spectatorAt(RaceScene::kKoala));
    EXPECT_FALSE(place->touchBegan(&third));
    // The first finger must still hold the very same joint, not a new one made for the second
    // touch.
    EXPECT_EQ(place->getRaceDragJoint(), joint);
    EXPECT_GT(place->getSpectatorRightArm(RaceScene::kKoala)->numberOfRunningActions(), 0u);
    touchUp(rabbit());
}

TEST_F(RaceSceneTest, OutsideTheCarsNothingIsClaimed) {
    start();
    touchDown({284, 20});
    EXPECT_EQ(place->getRaceDragJoint(), nullptr);
    touchUp({284, 20});
}

// One row: the offset of a single finger move, and the turning direction it must give, 1 for
// clockwise and -1 for counter-clockwise.
struct WheelCase {
    Vec2 move;
    int direction;
};
class RaceWheelTest : public RaceSceneTest, public ::testing::WithParamInterface<WheelCase> {};

// Right and straight up or down turn the wheels clockwise, left counter-clockwise, 6° a frame.
TEST_P(RaceWheelTest, WheelsTurnWithTheLastHorizontalMove) {
    start();
    const Vec2 p = monkey();
    touchDown(p);
    frames(2);
    EXPECT_FLOAT_EQ(place->getMonkeyWheel(0)->getRotation(), 0) << "no move yet: direction 0";
    touchMove(p + GetParam().move);
    EXPECT_EQ(place->getMonkeyWheelDirection(), GetParam().direction);
    // A move sets the direction for both cars, whichever is held. The rabbit's wheels still stand
    // because only the held car's angle grows.
    EXPECT_EQ(place->getRabbitWheelDirection(), GetParam().direction);
    // A frame first shows the current angle times the direction and then adds 6. If the angle
    // stands at 12 before a move to the left, the frame turns the wheels to -12 and leaves the
    // angle at 18. That is why the value is read before the frame.
    const float before = RaceScene::monkeyWheelAngle();
    frames(1);
    EXPECT_FLOAT_EQ(place->getMonkeyWheel(0)->getRotation(), GetParam().direction * before);
    EXPECT_FLOAT_EQ(place->getMonkeyWheel(1)->getRotation(), GetParam().direction * before);
    EXPECT_FLOAT_EQ(RaceScene::monkeyWheelAngle(), before + 6);
    EXPECT_FLOAT_EQ(RaceScene::rabbitWheelAngle(), 0) << "only the picked car's wheels spin";
    touchUp(p);
    // Three more frames would add 18 to this value if the wheels were still spinning.
    const float rest = RaceScene::monkeyWheelAngle();
    frames(3);
    EXPECT_FLOAT_EQ(RaceScene::monkeyWheelAngle(), rest) << "the spin stops when the finger lifts";
}

// Only a move with a negative x gives -1. The two vertical moves have x = 0 and count as
// clockwise, and the diagonal one shows that y has no say.
INSTANTIATE_TEST_SUITE_P(Moves, RaceWheelTest,
                         ::testing::Values(WheelCase{{5, 0}, 1}, WheelCase{{0, 5}, 1}, WheelCase{{0, -5}, 1},
                                           WheelCase{{-5, 0}, -1}, WheelCase{{-5, 5}, -1}));

TEST_F(RaceSceneTest, NoDistanceLimitOnTheDrag) {
    start();
    const Vec2 p = monkey();
    touchDown(p);
    // One jump of 200 points leaves the finger far from the car, and the drag must survive it.
    touchMove(p + Vec2(0, 200));
    EXPECT_NE(place->getRaceDragJoint(), nullptr);
    touchUp(p);
}

TEST_F(RaceSceneTest, ArrivalWavesTheArmPlaysTheTrunkAndReleasesTheCar) {
    start();
    touchDown(monkey());
    ASSERT_NE(place->getRaceDragJoint(), nullptr);
    LevelContactInfo end = contact(LevelContactInfo::kEnd, place->getMonkeyCar());
    place->isMonkeyFinished(&end);
    EXPECT_EQ(place->getMonkeyCar()->getUserData(), 1) << "an end contact changes nothing";

    LevelContactInfo begin = contact(LevelContactInfo::kBegin, place->getMonkeyCar());
    // The handler is called by hand. It marks the car, starts the arm and the trunk and plays the
    // sound at once, while the release of the car is looked for only after the next frame.
    place->isMonkeyFinished(&begin);
    EXPECT_EQ(place->getMonkeyCar()->getUserData(), 0);
    EXPECT_GT(place->getMonkeyArm()->numberOfRunningActions(), 0u);
    EXPECT_GT(place->getTrunk()->numberOfRunningActions(), 0u);
    EXPECT_EQ(countCalls("playEffect", "sfx_scene_1_race_elephant.mp3"), 1);
    EXPECT_FALSE(place->isFinished()) << "the rabbit car is still racing";
    // Box2D does not allow a body or joint to be destroyed inside a contact callback, because the
    // world is locked during its step. The drag joint and the car's body therefore have to be gone
    // after a frame, not straight after the handler.
    frames(1);
    EXPECT_TRUE(place->isMonkeyReleased());
    EXPECT_EQ(place->getRaceDragJoint(), nullptr);
    EXPECT_EQ(place->getLevel()->bodyOfSprite(place->getMonkeyCar()), nullptr);
    const Vec2 at = monkey();
    // The finger is still down, but without a body or joint nothing may pull the car any further,
    // and its arm stays beside it.
    frames(30);
    EXPECT_EQ(monkey(), at);
    EXPECT_EQ(place->getMonkeyArm()->getPosition(), at + Vec2(-3, 1));
    advance(10);
    EXPECT_GT(place->getMonkeyArm()->numberOfRunningActions(), 0u) << "waves for good";
    // The wheels go on until the finger lifts; then both loops pause.
    touchUp(at);
    EXPECT_EQ(lastEffectCall(place->getMonkeyLoopId()), "pauseEffect");
    // The released car cannot be picked again.
    touchDown(at);
    // The car's picture is still there under the finger, so it is the release that must keep it
    // from being picked.
    EXPECT_EQ(place->getRaceDragJoint(), nullptr);
    touchUp(at);
}

TEST_F(RaceSceneTest, ASecondArrivalDoesNotRestartTheRunningTrunk) {
    start();
    tap(place->getElephant()->getPosition());
    EXPECT_EQ(countCalls("playEffect", "sfx_scene_1_race_elephant.mp3"), 1);
    tap(place->getElephant()->getPosition());
    EXPECT_EQ(countCalls("playEffect", "sfx_scene_1_race_elephant.mp3"), 1) << "busy";
    LevelContactInfo begin = contact(LevelContactInfo::kBegin, place->getRabbitCar());
    place->isRabbitFinished(&begin);
    // An arrival plays the trunk by the same rule as a tap: while the trunk is busy, neither the
    // animation nor its sound starts again. The count stays at 1 from the first tap.
    EXPECT_EQ(countCalls("playEffect", "sfx_scene_1_race_elephant.mp3"), 1);
    // Just longer than the trunk's 2.6 s, so the next tap finds it at rest.
    advance(2.7f);
    tap(place->getElephant()->getPosition());
    EXPECT_EQ(countCalls("playEffect", "sfx_scene_1_race_elephant.mp3"), 2);
}

// A car pushed over its line by the other one ends only its own drag.
TEST_F(RaceSceneTest, ArrivalOfAnUndraggedCarKeepsTheOtherCarsDrag) {
    start();
    touchDown(rabbit());
    b2MouseJoint* joint = place->getRaceDragJoint();
    ASSERT_NE(joint, nullptr);
    LevelContactInfo begin = contact(LevelContactInfo::kBegin, place->getMonkeyCar());
    place->isMonkeyFinished(&begin);
    frames(1);
    EXPECT_TRUE(place->isMonkeyReleased());
    EXPECT_EQ(place->getRaceDragJoint(), joint);
    touchUp(rabbit());
    EXPECT_EQ(place->getRaceDragJoint(), nullptr);
}

TEST_F(RaceSceneTest, BothCarsDrivenAlongTheirRoutesFinishTheRace) {
    start();
    LevelPath* monkeyRoute = place->getLevel()->pathWithUniqueName("hint_path");
    LevelPath* rabbitRoute = place->getLevel()->pathWithUniqueName("hint_path_rabbit");
    ASSERT_NE(monkeyRoute, nullptr);
    ASSERT_NE(rabbitRoute, nullptr);
    dragAlong(monkeyRoute->points(), 150);
    EXPECT_EQ(place->getMonkeyCar()->getUserData(), 0)
        << "monkey car stuck at " << monkey().x << ", " << monkey().y;
    // One arrival must neither end the race nor save the finished flag; both wait for the second
    // car.
    EXPECT_FALSE(place->isFinished());
    EXPECT_FALSE(UserDefault::shared().getBoolForKey("is_01_race_finished"));

    touchDown(rabbitRoute->points().front());
    const std::vector<Vec2>& pts = rabbitRoute->points();
    for (std::size_t i = 1; i < pts.size(); ++i) {
        // The finger moves at 150 points a second in steps of 1/60 s, which is 2.5 points a frame:
        // a stretch of 100 points takes 40 frames. A stretch of 2 points would give 0.8, cut down
        // to 0, so the lower limit of 1 keeps the step from being skipped and its end point is
        // still reached.
        const int n = std::max(1, static_cast<int>(pts[i - 1].distance(pts[i]) / 150 * 60));
        for (int k = 1; k <= n; ++k) {
            touchMove(pts[i - 1] + (pts[i] - pts[i - 1]) * (static_cast<float>(k) / n));
            frames(1);
        }
    }
    // Half a second with the finger held still lets the car catch up, as it trails behind the
    // finger. The finger stays down until the finish has been checked.
    frames(30);
    EXPECT_EQ(place->getRabbitCar()->getUserData(), 0)
        << "rabbit car stuck at " << rabbit().x << ", " << rabbit().y;
    EXPECT_TRUE(place->isFinished());
    EXPECT_TRUE(UserDefault::shared().getBoolForKey("is_01_race_finished"));
    EXPECT_EQ(countCalls("playEffect", "sfx_generic_finish_maze.mp3"), 1);
    // The finish stops both loops for good, even though the rabbit car is still held and the
    // monkey's loop was in use earlier.
    EXPECT_EQ(lastEffectCall(place->getRabbitLoopId()), "stopEffect");
    EXPECT_EQ(lastEffectCall(place->getMonkeyLoopId()), "stopEffect");
    touchUp(rabbit());
    // The scene change comes after a delay, so the running scene is read only after this wait.
    advance(1.5f);
    EXPECT_EQ(runningClass(), "RaceCongratulation");
    EXPECT_EQ(runningKey(), "01_race");
}

struct SpectatorCase {
    RaceScene::Spectator who;
    const char* sound;
    bool tailMoves;
};
class RaceSpectatorTest : public RaceSceneTest, public ::testing::WithParamInterface<SpectatorCase> {};

TEST_P(RaceSpectatorTest, ReactsOnceWhileItsRightArmShakes) {
    start();
    const SpectatorCase& c = GetParam();
    const Vec2 at = spectatorAt(c.who);
    tap(at);
    EXPECT_EQ(countCalls("playEffect", c.sound), 1);
    EXPECT_GT(place->getSpectatorRightArm(c.who)->numberOfRunningActions(), 0u);
    EXPECT_GT(place->getSpectatorLeftArm(c.who)->numberOfRunningActions(), 0u);
    // There may be no tail, and then nothing is checked. A tail that exists must move exactly
    // where the row says so, so one that should keep still is tested as well.
    if (Sprite* tail = place->getSpectatorTail(c.who)) {
        EXPECT_EQ(tail->numberOfRunningActions() > 0, c.tailMoves);
    }
    // The arms shake for 1.2 s. The second tap at 0.6 s falls in the middle and is ignored; a
    // further 0.7 s makes 1.3 s, past the end, so the third tap counts.
    advance(0.6f);
    tap(at);
    EXPECT_EQ(countCalls("playEffect", c.sound), 1) << "still shaking";
    advance(0.7f);
    EXPECT_EQ(place->getSpectatorRightArm(c.who)->numberOfRunningActions(), 0u);
    tap(at);
    EXPECT_EQ(countCalls("playEffect", c.sound), 2);
}

INSTANTIATE_TEST_SUITE_P(
    Spectators, RaceSpectatorTest,
    ::testing::Values(SpectatorCase{RaceScene::kOstrich, "sfx_scene_1_race_ostrich.mp3", false},
                      SpectatorCase{RaceScene::kHedgehog, "sfx_scene_1_race_hedgehog.mp3", false},
                      SpectatorCase{RaceScene::kKoala, "sfx_scene_1_race_koala.mp3", false},
                      SpectatorCase{RaceScene::kLion, "sfx_scene_1_race_lion.mp3", true},
                      SpectatorCase{RaceScene::kMouse, "sfx_scene_1_race_mouse.mp3", false},
                      SpectatorCase{RaceScene::kFox, "sfx_scene_1_race_fox.mp3", true}));

// Laid over each other, the spectators answer in the order ostrich, hedgehog, koala, lion,
// mouse, fox and then the elephant; a busy one still takes the tap.
TEST_F(RaceSceneTest, EarlierSpectatorTakesTheTapBusyOrNot) {
    // Returns a counter to be called later, so that a row can read the number of plays both before
    // and after a tap instead of one value fixed when the table is built.
    auto sound = [this](const char* file) { return [this, file] { return countCalls("playEffect", file); }; };
    auto body = [this](RaceScene::Spectator who) {
        return [this, who] { return place->getSpectatorBody(who); };
    };
    // The order of the rows is what is tested: each one must win the tap over the row after it.
    // The elephant is last and gives its own sprite, as it has no spectator body.
    expectEachRowTakesTheTapBeforeTheNext({
        {"ostrich", body(RaceScene::kOstrich), sound("sfx_scene_1_race_ostrich.mp3"), true},
        {"hedgehog", body(RaceScene::kHedgehog), sound("sfx_scene_1_race_hedgehog.mp3"), true},
        {"koala", body(RaceScene::kKoala), sound("sfx_scene_1_race_koala.mp3"), true},
        {"lion", body(RaceScene::kLion), sound("sfx_scene_1_race_lion.mp3"), true},
        {"mouse", body(RaceScene::kMouse), sound("sfx_scene_1_race_mouse.mp3"), true},
        {"fox", body(RaceScene::kFox), sound("sfx_scene_1_race_fox.mp3"), true},
        {"elephant", [this] { return place->getElephant(); }, sound("sfx_scene_1_race_elephant.mp3"), true},
    });
}

// The head's bob (1.5 s) outlasts the wings (1.2 s): a tap in between starts the head again
// from its rest place instead of running the kept animation twice and sinking the head.
TEST_F(RaceSceneTest, OstrichHeadReturnsToItsPlaceAfterOverlappingTaps) {
    start();
    const Vec2 at = spectatorAt(RaceScene::kOstrich);
    tap(at);
    // 1.3 s lies between the end of the wings at 1.2 s and the end of the head's bob at 1.5 s: the
    // ostrich takes a new tap while its head is still moving.
    advance(1.3f);
    EXPECT_GT(place->getOstrichHead()->numberOfRunningActions(), 0u);
    tap(at);
    EXPECT_EQ(countCalls("playEffect", "sfx_scene_1_race_ostrich.mp3"), 2);
    // Longer than a whole bob, so the head has come to rest before its place is compared.
    advance(2);
    EXPECT_EQ(place->getOstrichHead()->numberOfRunningActions(), 0u);
    EXPECT_NEAR(place->getOstrichHead()->getPositionX(), 0, 1e-3);
    EXPECT_NEAR(place->getOstrichHead()->getPositionY(), 38, 1e-3);
}

TEST_F(RaceSceneTest, LeavingStopsTheLoopsAndDropsTheSheet) {
    start();
    touchDown(monkey());
    // The id is read now because the place may not be used once its scene has been replaced.
    const int loop = place->getMonkeyLoopId();
    Director::shared().replaceScene(Scene::create());
    frames(2);
    // A negative id names no playing sound, so there would be no call to look for.
    if (loop >= 0) {
        EXPECT_EQ(lastEffectCall(loop), "stopEffect");
    }
    EXPECT_EQ(SpriteFrameCache::shared().spriteFrameByName("cmp_monkey_car.png"), nullptr);
    // The finger went down in the scene that is now gone; lifting it must work without that place.
    touchUp({0, 0});
}

TEST_F(RaceSceneTest, ComingBackRebuildsEverything) {
    start();
    FiniteTimeAction* trunk = place->getTrunkAnimation();
    Director::shared().replaceScene(RaceScene::nodeWithScene());
    frames(2);
    // The fixture's own pointer still means the first place. The new one is fetched from the
    // running scene as its first child, and the cast gives null if another class stands there.
    auto* again = dynamic_cast<RaceScene*>(Director::shared().getRunningScene()->getChildren().front());
    ASSERT_NE(again, nullptr);
    ASSERT_NE(again->getMonkeyCar(), nullptr);
    EXPECT_NE(again->getTrunkAnimation(), nullptr);
    EXPECT_NE(again->getTrunkAnimation(), trunk);
    if (hasPlaceResources()) {
        EXPECT_GT(again->getMonkeyWheel(0)->getContentSize().width, 0) << "the sheet came back";
    }
}

TEST_F(RaceSceneTest, LeavesNothingBehind) {
    // The visit is left in the middle of things: the ostrich is reacting, the monkey car is held
    // and its loop has started. The finger is lifted only by the second callback.
    expectASecondVisitLeavesNothingBehind(
        [&] {
            tap(spectatorAt(RaceScene::kOstrich));
            touchDown(monkey());
            frames(30);
        },
        [&] {
            touchUp({0, 0});
        });
}

// The routes a test host drags: the monkey's car on the place's hint route first, then the
// rabbit's car on its own route; both arrive and the race is over.
TEST_F(RaceSceneTest, BothCarsReachTheirFinishAlongTheirHintPoints) {
    if (!hasPlaceResources()) GTEST_SKIP() << "needs the generated Resources (hint point lists)";
    start();
    for (Sprite* car : {place->getMonkeyCar(), place->getRabbitCar()}) {
        // The list is asked for anew in each round because it follows the state of the race: the
        // monkey's route first, the rabbit's once the monkey car has arrived, and nothing when
        // both are through.
        std::vector<Vec2> points = place->hintPointsForDrag();
        ASSERT_GE(points.size(), 3u);
        // The drag begins at the first point, so that point must lie on the car or the touch would
        // not pick it.
        EXPECT_TRUE(car->boundingBox().containsPoint(points.front()));
        // The drag goes by the car's user data, which turns to 0 at its arrival.
        dragUntil(points, 150, [car] { return car->getUserData() == 0; });
        EXPECT_EQ(car->getUserData(), 0);
    }
    EXPECT_TRUE(place->hintPointsForDrag().empty());
    EXPECT_TRUE(place->isFinished());
    advance(1.5f);
    EXPECT_EQ(runningClass(), "RaceCongratulation");
}

}  // namespace
}  // namespace mz::test
