// The phone place: the bridges that the sensors swing and that no push can move, their
// pictures, the hint's bridge highlights fed by the overlay's notification, the note's rotation
// rules.
// What every place shares is tested over the place catalogue (CataloguePlaceTest.cpp).

#include <gtest/gtest.h>

#include "Classes/maze/PathLayer.h"
#include "Classes/places/PhoneScene.h"
#include "level/LevelLoader.h"
#include "platform/data/UserDefault.h"
#include "platform/data/ValueObject.h"
#include "platform/director/NotificationCenter.h"
#include "platform/scene/Sprite.h"
#include "tests/game/PlaceTestSupport.h"

namespace mz::test {
namespace {

// Checks bridges that stand in one of two states, shared by their bodies, pictures and highlights.
// A sensor contact sets the state, either handed straight to the place by fire() or made by the
// moving note; bodies and highlights are compared after a frame has run. A posted piece number
// marks a highlight as revealed in its user data, and the highlight is visible only when it is
// revealed and the state suits it. The remaining tests follow the note through drag, release and
// arrival, and make sure the place stops listening once it is gone.
class PhoneSceneTest : public PlaceFixture<PhoneScene> {
protected:
    // Gives the first sprite with the tag, or null if the level has none. The set-up test asserts
    // that 30 to 33 exist; other tests use them without asking again.
    Sprite* sensor(int tag) {
        auto list = place->getLevel()->spritesWithTag(tag);
        return list.empty() ? nullptr : list.front();
    }
    // Calls the contact handler directly with the note and the sensor, so the state changes at
    // once and no physics step is needed. The pointers not needed for this are null.
    void fire(int tag, int type = LevelContactInfo::kBegin) {
        LevelContactInfo info(type, place->getPlayerSprite(), sensor(tag), nullptr, nullptr, nullptr);
        place->isBridgeSensorFired(&info);
    }
    // Static because it goes through the shared centre and needs no place, which lets a test post
    // after the place is gone. The temporary value object lives until the call has returned.
    static void post(int key) {
        Value dict = Value::dictionary();
        dict.set("key", key);
        NotificationCenter::shared().postNotification("BridgeMask", ValueObject::create(dict).get());
    }
    // Which of the pictures 1_1, 2_1, 5_1 show.
    std::vector<bool> bridgesShown() {
        return {place->getBridgePicture(0)->isVisible(), place->getBridgePicture(1)->isVisible(),
                place->getBridgePicture(2)->isVisible()};
    }
    std::vector<bool> highlightsShown() {
        return {place->getBridgeHighlight(0)->isVisible(), place->getBridgeHighlight(1)->isVisible(),
                place->getBridgeHighlight(2)->isVisible()};
    }
    // Compares each body with the place's own table for the state, after turning metres into
    // points and frame points into screen points. A failed assertion here leaves only this helper,
    // not the calling test.
    void expectBridgesAt(bool state) {
        for (int i = 0; i < PhoneScene::kBridgeCount; ++i) {
            b2Body* b = place->getBridgeBody(i);
            ASSERT_NE(b, nullptr) << i;
            const Vec2 at = LevelLoader::metersToPoints(b->GetPosition());
            const Vec2 want = framePoint(PhoneScene::bridgeFramePosition(i, state).x,
                                         PhoneScene::bridgeFramePosition(i, state).y);
            EXPECT_NEAR(at.x, want.x, 0.01) << i;
            EXPECT_NEAR(at.y, want.y, 0.01) << i;
            EXPECT_NEAR(b->GetAngle(), PhoneScene::bridgeAngle(i, state), 1e-4) << i;
        }
    }
};

TEST_F(PhoneSceneTest, SetUpValuesAndThePicturesOfStateOne) {
    start();
    ASSERT_NE(place->getPlayerSprite(), nullptr);
    for (int tag = 30; tag <= 33; ++tag) {
        ASSERT_NE(sensor(tag), nullptr) << tag;
        // A sensor fixture reports contacts but does not collide, so the note can pass through it.
        EXPECT_TRUE(place->getLevel()->bodyOfSprite(sensor(tag))->GetFixtureList()->IsSensor());
    }
    EXPECT_TRUE(place->getBridgeState());
    // Picture 1 belongs to state 1, pictures 0 and 2 to state 0.
    EXPECT_EQ(bridgesShown(), (std::vector<bool>{false, true, false}));
    EXPECT_TRUE(place->getFixedPicture(0)->isVisible());
    EXPECT_TRUE(place->getFixedPicture(1)->isVisible());
    EXPECT_EQ(highlightsShown(), (std::vector<bool>{false, false, false}));
    const Vec2 spots[3] = {{96, 131}, {176, 69}, {161, 35.5f}};
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(place->getBridgeHighlight(i)->getUserData(), 0);
        // The highlight lies exactly on its picture, and its z order of 11 against 10 puts it in
        // front.
        EXPECT_EQ(place->getBridgeHighlight(i)->getPosition(), place->getBridgePicture(i)->getPosition());
        EXPECT_NEAR(place->getBridgePicture(i)->getPositionX(), framePoint(spots[i].x, 0).x, 1e-3);
        EXPECT_FLOAT_EQ(place->getBridgePicture(i)->getScaleX(), 1.18333f);
        EXPECT_EQ(place->getBridgePicture(i)->getZOrder(), 10);
        EXPECT_EQ(place->getBridgeHighlight(i)->getZOrder(), 11);
    }
    EXPECT_EQ(place->getOctopus()->getZOrder(), -1);
    frames(1);
    expectBridgesAt(true);
}

struct SensorCase {
    int tag;
    int type;
    bool state;
};
class PhoneSensorTest : public PhoneSceneTest, public ::testing::WithParamInterface<SensorCase> {};

// 30 and 31 swing the bridges to state 0, 32 and 33 back to 1; touching and leaving alike.
TEST_P(PhoneSensorTest, SensorSetsTheBridgeState) {
    start();
    // The place starts in state 1, so without this the rows for 32 and 33 would pass even if
    // nothing happened. For tag 32 the first contact is 30, giving state 0, and then 32 must bring
    // back 1.
    fire(GetParam().tag == 30 || GetParam().tag == 31 ? 33 : 30);  // start from the other state
    fire(GetParam().tag, GetParam().type);
    EXPECT_EQ(place->getBridgeState(), GetParam().state);
    frames(1);
    expectBridgesAt(GetParam().state);
    const bool s = GetParam().state;
    // State 1 gives {false, true, false}, state 0 gives {true, false, true}.
    EXPECT_EQ(bridgesShown(), (std::vector<bool>{!s, s, !s}));
}

INSTANTIATE_TEST_SUITE_P(Tags, PhoneSensorTest,
                         ::testing::Values(SensorCase{30, LevelContactInfo::kBegin, false},
                                           SensorCase{31, LevelContactInfo::kBegin, false},
                                           SensorCase{32, LevelContactInfo::kBegin, true},
                                           SensorCase{33, LevelContactInfo::kBegin, true},
                                           SensorCase{30, LevelContactInfo::kEnd, false},
                                           SensorCase{33, LevelContactInfo::kEnd, true}));

TEST_F(PhoneSceneTest, PassingThirtyThenThirtyThreeEndsInStateOne) {
    start();
    fire(30);
    // Leaving sets the state as well, so the sensor fired last decides: 30 and then 33 ends in 1.
    fire(30, LevelContactInfo::kEnd);
    EXPECT_FALSE(place->getBridgeState());
    fire(33);
    fire(33, LevelContactInfo::kEnd);
    EXPECT_TRUE(place->getBridgeState());
}

TEST_F(PhoneSceneTest, TheNoteDrivenIntoASensorSwingsTheBridges) {
    start();
    // Unlike fire(), this goes through the physics: the note starts 40 points above the sensor and
    // has half a second to run down into it at 3 m/s.
    placePlayer(sensor(30)->getPosition() + Vec2(0, 40));
    place->getPlayerBody()->SetLinearVelocity(b2Vec2(0, -3));
    frames(30);
    EXPECT_FALSE(place->getBridgeState());
}

TEST_F(PhoneSceneTest, APushedBridgeIsPutBackAfterTheSubStep) {
    start();
    frames(1);
    b2Body* b = place->getBridgeBody(2);
    // The bridge is shifted a metre each way, turned and given speed. One frame must undo all of
    // it; a speed left over would carry the bridge off again.
    b->SetTransform(b->GetPosition() + b2Vec2(1, 1), 0.5f);
    b->SetLinearVelocity(b2Vec2(5, 0));
    frames(1);
    expectBridgesAt(true);
    EXPECT_EQ(b->GetLinearVelocity().x, 0);
}

// A posted piece number and the highlight it should reveal.
struct HighlightCase {
    int key;
    int index;  // -1: none
};
class PhoneHighlightTest : public PhoneSceneTest, public ::testing::WithParamInterface<HighlightCase> {};

// A highlight is revealed by its piece and shown only while its bridge stands as the path needs.
TEST_P(PhoneHighlightTest, RevealedHighlightShowsOnlyInItsState) {
    start();
    post(GetParam().key);
    const int i = GetParam().index;
    for (int k = 0; k < 3; ++k) EXPECT_EQ(place->getBridgeHighlight(k)->getUserData(), k == i ? 1 : 0) << k;
    // Rows without a highlight end here, having shown that all three stay unrevealed.
    if (i < 0) return;
    // Bridge 1 is needed in state 1, the others in state 0. So piece 19 gives shown, hidden, shown
    // over the three checks below, and piece 4 gives hidden, shown, hidden.
    const bool needsStateOne = i == 1;
    frames(1);
    EXPECT_EQ(place->getBridgeHighlight(i)->isVisible(), needsStateOne);
    fire(30);
    frames(1);
    EXPECT_EQ(place->getBridgeHighlight(i)->isVisible(), !needsStateOne);
    fire(32);
    frames(1);
    EXPECT_EQ(place->getBridgeHighlight(i)->isVisible(), needsStateOne);
    EXPECT_EQ(place->getBridgeHighlight(i)->getUserData(), 1) << "stays revealed";
}

INSTANTIATE_TEST_SUITE_P(Pieces, PhoneHighlightTest,
                         ::testing::Values(HighlightCase{4, 0}, HighlightCase{19, 1}, HighlightCase{25, 2},
                                           HighlightCase{5, -1}, HighlightCase{0, -1}));

TEST_F(PhoneSceneTest, NotificationsWithoutAPieceNumberChangeNothing) {
    start();
    // Three payloads that must be ignored: no object, a bare number, and a dictionary without
    // "key". The bare 4 would reveal highlight 0 if it were taken for a piece number.
    NotificationCenter::shared().postNotification("BridgeMask", nullptr);
    NotificationCenter::shared().postNotification("BridgeMask", ValueObject::create(Value(4)).get());
    NotificationCenter::shared().postNotification("BridgeMask",
                                                  ValueObject::create(Value::dictionary()).get());
    for (int k = 0; k < 3; ++k) EXPECT_EQ(place->getBridgeHighlight(k)->getUserData(), 0);
}

TEST_F(PhoneSceneTest, TheShownHintRevealsTheHighlightsAndHidingItClearsThem) {
    if (!hasPlaceResources()) GTEST_SKIP() << "needs the generated hint sheet and point list";
    start();
    place->hintButtonClicked();
    PathLayer* hint = place->getHintLayer();
    ASSERT_NE(hint, nullptr);
    EXPECT_EQ(hint->getZOrder(), 1);
    // The last piece that reveals a highlight is 25; counted from 0, that takes at least 26
    // pieces.
    ASSERT_GE(hint->getPieceCount(), 26);
    // Pieces come up 0.2 s apart, so 26 of them need 5.2 s, and the half second on top lets the
    // hint reach its shown state.
    advance(0.2f * static_cast<float>(hint->getPieceCount()) + 0.5f);
    ASSERT_EQ(hint->getState(), PathLayer::kShown);
    for (int k = 0; k < 3; ++k) EXPECT_EQ(place->getBridgeHighlight(k)->getUserData(), 1) << k;
    EXPECT_EQ(highlightsShown(), (std::vector<bool>{false, true, false})) << "state 1";

    place->hintButtonClicked();
    frames(1);
    // Hiding the hint also clears the revealed marks, so a later swing of the bridges cannot bring
    // a highlight back.
    EXPECT_EQ(highlightsShown(), (std::vector<bool>{false, false, false}));
    for (int k = 0; k < 3; ++k) EXPECT_EQ(place->getBridgeHighlight(k)->getUserData(), 0) << k;

    // Shown again: revealed anew as the pieces come up; a press meanwhile changes nothing.
    place->hintButtonClicked();
    // About ten pieces are up after 2 s: piece 4 has revealed highlight 0, piece 19 has yet to
    // come.
    advance(0.2f * 10);
    place->hintButtonClicked();
    EXPECT_EQ(hint->getState(), PathLayer::kDisplaying);
    EXPECT_EQ(place->getBridgeHighlight(0)->getUserData(), 1);
    EXPECT_EQ(place->getBridgeHighlight(1)->getUserData(), 0);
}

TEST_F(PhoneSceneTest, TheNoteSpinsOnlyWhileDragged) {
    start();
    b2Body* note = place->getPlayerBody();
    EXPECT_TRUE(note->IsFixedRotation());
    touchDown({500, 20});
    EXPECT_EQ(place->getMouseJoint(), nullptr) << "outside the note";
    touchUp({500, 20});

    touchDown(player());
    ASSERT_NE(place->getMouseJoint(), nullptr);
    EXPECT_FALSE(note->IsFixedRotation());
    EXPECT_EQ(countCalls("playEffect", "sfx_scene_17_octopus_music_note_moving.mp3"), 1);
    // A touch with another id is refused while the first finger holds the note.
    Touch second(9, player());
    EXPECT_FALSE(place->touchBegan(&second));
    // The spin is given by hand so that lifting the finger has something to stop.
    note->SetAngularVelocity(3);
    touchUp(player());
    EXPECT_EQ(place->getMouseJoint(), nullptr);
    EXPECT_TRUE(note->IsFixedRotation());
    EXPECT_EQ(note->GetAngularVelocity(), 0);
    EXPECT_EQ(lastEffectCall(place->getMovingEffectId()), "pauseEffect");
}

TEST_F(PhoneSceneTest, TheCoreFarFingerRuleEndsTheDrag) {
    start();
    const Vec2 p = player();
    touchDown(p);
    // The finger is still down, yet being this far from the note removes the joint and fixes the
    // rotation again, just as a lift would.
    touchMove(p + Vec2(0, 113));
    EXPECT_EQ(place->getMouseJoint(), nullptr);
    EXPECT_TRUE(place->getPlayerBody()->IsFixedRotation());
    touchUp(p);
}

TEST_F(PhoneSceneTest, DrivingTheHintPolylineReachesTheGoal) {
    start();
    dragTheHintPolyline();
    // On failure the message gives the note's last position, which shows where along the path it
    // got stuck.
    EXPECT_TRUE(place->isFinished()) << "note stuck at " << player().x << ", " << player().y;
    EXPECT_TRUE(UserDefault::shared().getBoolForKey("is_17_phone_finished"));
    EXPECT_EQ(place->getPlayerBody(), nullptr);
}

TEST_F(PhoneSceneTest, AfterArrivalLiftingTheFingerLeavesTheRotationAlone) {
    start();
    touchDown(player());
    ASSERT_FALSE(place->getPlayerBody()->IsFixedRotation());
    // Taken before the arrival, because the place gives the body up afterwards. The pointer may be
    // used only until the frame at the end of the test has run.
    b2Body* note = place->getPlayerBody();
    LevelContactInfo begin(LevelContactInfo::kBegin, place->getPlayerSprite(), nullptr, nullptr, nullptr,
                           nullptr);
    place->isGameFinished(&begin);
    EXPECT_FALSE(note->IsFixedRotation());
    touchUp(player());
    EXPECT_FALSE(note->IsFixedRotation()) << "the arrived note's rotation is not touched";
    frames(1);
    EXPECT_EQ(place->getPlayerBody(), nullptr);
}

// The place goes once its scene is gone: a notification posted afterwards must not reach it.
TEST_F(PhoneSceneTest, LeavingStopsTheNotification) {
    // Counted before the place exists, so observers registered elsewhere do not upset the
    // comparison.
    std::size_t before = NotificationCenter::shared().observerCount();
    start();
    EXPECT_EQ(NotificationCenter::shared().observerCount(), before + 1) << "the place listens while it runs";
    Director::shared().replaceScene(Scene::create());
    frames(2);
    // The test's own reference would keep the old scene and its place alive, so it has to go
    // before the observers are counted again.
    scene = nullptr;
    place = nullptr;
    EXPECT_EQ(NotificationCenter::shared().observerCount(), before) << "and not once it is gone";
    // Posting afterwards reaches nobody (a sanitizer build would catch a dangling observer).
    post(4);
    post(19);
}

TEST_F(PhoneSceneTest, LeavesNothingBehind) {
    expectASecondVisitLeavesNothingBehind(
        [&] {
            // This leaves a revealed highlight and a drag still under way, with the finger lifted
            // only by the second action.
            post(19);
            touchDown(player());
            frames(30);
        },
        [&] {
            touchUp({0, 0});
        });
}

}  // namespace
}  // namespace mz::test
