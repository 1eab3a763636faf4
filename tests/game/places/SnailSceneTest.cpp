// The snail place: its level and set-up values, the drifting clouds and the ground that slides
// only while the snail crawls, the stretch cycle of the nine-slice body, the marble's rotation
// freed while it is dragged.
// What every place shares is tested over the place catalogue (CataloguePlaceTest.cpp).

#include <gtest/gtest.h>

#include <cstdlib>

#include "Classes/maze/PathLayer.h"
#include "Classes/places/SnailScene.h"
#include "level/LevelLoader.h"
#include "platform/data/UserDefault.h"
#include "platform/scene/ParallaxNode.h"
#include "platform/scene/Scale9Sprite.h"
#include "platform/scene/Sprite.h"
#include "tests/game/PlaceTestSupport.h"

namespace mz::test {
namespace {

// Checks the snail place through taps, drags and counted frames. A tap on the snail's body takes
// it from resting through stretching and shrinking back to resting, and the ground slides during
// the first part of that cycle. The marble is dragged on its own and may turn only while held. The
// snail's width is a static counter that outlives a scene, so SetUp puts it back to the rest
// width. Tests that tap the body or the marble often need the real pictures, because the tap areas
// come from their sizes.
class SnailSceneTest : public PlaceFixture<SnailScene> {
protected:
    void SetUp() override {
        PlaceFixture::SetUp();
        SnailScene::setSnailWidth(SnailScene::kRestWidth);
    }
    Vec2 marble() const { return place->getPlayerSprite()->getPosition(); }
    // A point on the snail's body away from the shell and the marble.
    Vec2 onBody() const {
        const Vec2 c = place->getSnailBody()->getPosition();
        // With the body at (284, 144) this gives (404, 54), well to the right of the shell and
        // below it.
        return c + Vec2(120, -90);
    }
    float bodyWidth() const { return place->getSnailBody()->getContentSize().width; }
};

TEST_F(SnailSceneTest, SetUpValuesAndContents) {
    start();
    ASSERT_NE(place->getPlayerSprite(), nullptr);
    EXPECT_EQ(place->getLevel()->pathWithUniqueName("BezierNode"), nullptr) << "removed at load";

    ASSERT_NE(place->getCloudScroller(), nullptr);
    ASSERT_NE(place->getGroundScroller(), nullptr);
    EXPECT_EQ(place->getCloudScroller()->getChildrenCount(), 2u);
    EXPECT_EQ(place->getGroundScroller()->getChildrenCount(), 14u) << "two ground copies, twelve plants";
    for (Node* cloud : place->getCloudScroller()->getChildren()) {
        EXPECT_GE(cloud->getPositionY(), 320 * SnailScene::kCloudLow - 1e-3);
        EXPECT_LE(cloud->getPositionY(), 320 * SnailScene::kCloudHigh + 1e-3);
        EXPECT_GE(cloud->getScale(), SnailScene::kCloudSmallest);
        EXPECT_LE(cloud->getScale(), SnailScene::kCloudLargest);
    }
    // The plants from their point texts, anchored at their lower left.
    Node* tree = place->getGroundScroller()->getChildren()[2 + 11];
    EXPECT_EQ(tree->getPosition(), Vec2(937, 36));
    EXPECT_EQ(tree->getAnchorPoint(), Vec2(0, 0));

    ASSERT_NE(place->getSnailBody(), nullptr);
    EXPECT_EQ(place->getSnailBody()->getPosition(), Vec2(284, 144));
    EXPECT_EQ(place->getSnailBody()->getCapInsets(), Rect(60, 0, 200, 265));
    EXPECT_NEAR(place->getSnailShell()->getPositionX(), 220 * 1.1833333f, 1e-3);
    EXPECT_NEAR(place->getSnailShell()->getPositionY(), 160, 1e-3);
    EXPECT_EQ(place->getSnailState(), SnailScene::kResting);
}

// The snail picture's parts as its 375 x 265 picture draws them (picture points, y down): the foot,
// the shell and the head, each an ellipse.
struct SnailPart {
    const char* name;
    float cx, cy, rx, ry;
};
constexpr SnailPart kSnailParts[] = {
    {"foot", 168.75f, 217.3f, 157.5f, 37.1f},
    {"shell", 150, 106, 92.75f, 92.75f},
    {"head", 307.5f, 145.75f, 39.75f, 39.75f},
};

// The picture point under a canvas point of the nine-slice body `width` wide (its centre at
// `centre`): the middle 200 points stretch, the 60 on the left and 115 on the right do not.
Vec2 snailPicturePoint(Vec2 canvas, Vec2 centre, float width) {
    const float x = canvas.x - (centre.x - width / 2);
    const float stretched = width - 175;
    float px = x;
    if (x > 60 + stretched)
        px = 260 + (x - 60 - stretched);
    else if (x > 60)
        px = 60 + (x - 60) * 200 / stretched;
    return {px, (centre.y + SnailScene::kBodyHeight / 2) - canvas.y};
}

// The bars (the level's straight walls) keep off the snail's foot, shell and head, resting and at
// its widest stretch: they stand round it and do not stretch with it.
TEST_F(SnailSceneTest, TheBarsKeepOffTheSnailRestingAndStretched) {
    start();
    const Vec2 centre = place->getSnailBody()->getPosition();
    constexpr float kOutline = 2;  // the picture's outline and the rules' tolerance
    int bars = 0;
    for (b2Body* body = place->getWorld()->GetBodyList(); body; body = body->GetNext()) {
        if (body->GetType() != b2_staticBody || place->getLevel()->isPhysicBoundary(body)) continue;
        for (b2Fixture* f = body->GetFixtureList(); f; f = f->GetNext()) {
            if (f->IsSensor() || f->GetShape()->GetType() != b2Shape::e_polygon) continue;
            ++bars;
            const b2AABB box = f->GetAABB(0);
            const Vec2 lo = LevelLoader::metersToPoints(box.lowerBound);
            const Vec2 hi = LevelLoader::metersToPoints(box.upperBound);
            for (float width : {float(SnailScene::kRestWidth), 420.0f})
                for (float y = lo.y + kOutline; y <= hi.y - kOutline; y += 2)
                    for (float x = lo.x + kOutline; x <= hi.x - kOutline; x += 2) {
                        const Vec2 p = snailPicturePoint({x, y}, centre, width);
                        for (const SnailPart& part : kSnailParts) {
                            const float dx = (p.x - part.cx) / part.rx, dy = (p.y - part.cy) / part.ry;
                            ASSERT_GT(dx * dx + dy * dy, 1.0f)
                                << "a bar crosses the snail's " << part.name << " at (" << x << ", " << y
                                << "), the body " << width << " wide";
                        }
                    }
        }
    }
    EXPECT_GE(bars, 6) << "the maze has its bars";
}

TEST_F(SnailSceneTest, RandomValuesStayInTheirRange) {
    for (int i = 0; i < 200; ++i) {
        float v = SnailScene::randomValueBetween(0.6f, 0.8f);
        // Rounding may bring a float up to the upper bound itself, hence the tiny allowance.
        EXPECT_GE(v, 0.6f);
        EXPECT_LT(v, 0.8f + 1e-6f);
    }
}

TEST_F(SnailSceneTest, CloudsDriftAndComeBackOnTheRight) {
    start();
    Node* cloud = place->getCloudScroller()->getChildren().front();
    const float x0 = cloud->getPositionX();
    advance(1.0f);
    EXPECT_LT(cloud->getPositionX(), x0);
    EXPECT_GT(cloud->getPositionX(), x0 - 10);  // 10 × ratio (0.6 to 0.8) a second
    // Put it just off the left edge: the next update moves it on by twice the window width.
    cloud->setPositionX(-cloud->boundingBox().size.width - 1);
    const float before = cloud->getPositionX();
    frames(1);
    // The jump is 1136 points: a cloud 100 points wide goes from -101 to about 1035. The tolerance
    // covers the drift of that one frame.
    EXPECT_NEAR(cloud->getPositionX(), before + 2 * 568, 1.0);
}

TEST_F(SnailSceneTest, StretchCycleAndGroundSlide) {
    if (!hasPlaceResources()) GTEST_SKIP() << "needs the generated pictures for its tap areas";
    start();
    Node* ground = place->getGroundScroller()->getChildren().front();
    const float g0 = ground->getPositionX();
    tap(onBody());
    EXPECT_EQ(countCalls("playEffect", "sfx_scene_6_snail_giantsnail_touched.mp3"), 1);
    EXPECT_EQ(place->getSnailState(), SnailScene::kStretching);
    frames(1);
    // Each frame shows the counter and then adds 1, so the first frame still shows the rest width
    // of 375 and the 45th shows 375 + 44 = 419.
    EXPECT_FLOAT_EQ(bodyWidth(), 375);
    frames(44);
    EXPECT_FLOAT_EQ(bodyWidth(), 419);
    tap(onBody());  // busy
    EXPECT_EQ(countCalls("playEffect", "sfx_scene_6_snail_giantsnail_touched.mp3"), 1);
    frames(2);
    EXPECT_EQ(place->getSnailState(), SnailScene::kShrinking);
    frames(60);
    EXPECT_EQ(place->getSnailState(), SnailScene::kResting);
    EXPECT_EQ(SnailScene::snailWidth(), 375);
    // The body runs one step behind the counter: the last shrinking frame shows 376 and then takes
    // the counter to 375.
    EXPECT_FLOAT_EQ(bodyWidth(), 376);
    const float slid = g0 - ground->getPositionX();
    // The expected way is 150 × 0.15 × 1.5 = 33.75 points, give or take 1 for whole frames. The
    // cycle lasts longer than the slide, and a further second must add nothing.
    EXPECT_NEAR(slid, 150 * 0.15f * 1.5f, 1.0) << "the ground slides for 1.5 s only";
    advance(1.0f);
    EXPECT_NEAR(g0 - ground->getPositionX(), slid, 1e-3);

    tap(onBody());  // resting again: a new cycle
    EXPECT_EQ(place->getSnailState(), SnailScene::kStretching);
}

TEST_F(SnailSceneTest, ShellTapDoesNothing) {
    start();
    // The shell's centre is only about 24 points to the left of the body's and 16 above it, so the
    // shell has to be kept out of the body's tap area.
    tap(place->getSnailShell()->getPosition());
    EXPECT_EQ(place->getSnailState(), SnailScene::kResting);
    EXPECT_EQ(countCalls("playEffect", "sfx_scene_6_snail_giantsnail_touched.mp3"), 0);
}

TEST_F(SnailSceneTest, LeavingMidStretchPutsTheCounterBack) {
    if (!hasPlaceResources()) GTEST_SKIP() << "needs the generated pictures for its tap areas";
    start();
    tap(onBody());
    frames(20);
    EXPECT_GT(SnailScene::snailWidth(), 375);
    // The snail is left while its counter is above 375. Without a reset on the way out or in, the
    // next visit would begin with a body already stretched.
    Director::shared().replaceScene(SnailScene::nodeWithScene());
    frames(2);
    EXPECT_EQ(SnailScene::snailWidth(), 375);
}

TEST_F(SnailSceneTest, MarbleRollsOnlyWhileDragged) {
    if (!hasPlaceResources()) GTEST_SKIP() << "needs the generated pictures for its tap areas";
    start();
    b2Body* body = place->getPlayerBody();
    EXPECT_TRUE(body->IsFixedRotation());
    const Vec2 p = marble();
    touchDown(p);
    ASSERT_NE(place->getMouseJoint(), nullptr);
    EXPECT_FALSE(body->IsFixedRotation());
    EXPECT_EQ(countCalls("playEffect", "sfx_scene_6_snail_marble_moving.mp3"), 1);
    // A second finger on the snail animates it and leaves the drag alone.
    Director::shared().touchDispatcher().touchBegan(77, onBody());
    // The second finger goes through the dispatcher under its own id, 77, so the finger holding
    // the marble stays down and its joint must still be there.
    EXPECT_EQ(place->getSnailState(), SnailScene::kStretching);
    EXPECT_NE(place->getMouseJoint(), nullptr);
    Director::shared().touchDispatcher().touchEnded(77, onBody());
    touchMove(p + Vec2(0, 20));
    frames(10);
    touchUp(p + Vec2(0, 20));
    EXPECT_EQ(place->getMouseJoint(), nullptr);
    // Lifting the finger locks the rotation again and must leave no spin behind.
    EXPECT_TRUE(body->IsFixedRotation());
    EXPECT_FLOAT_EQ(body->GetAngularVelocity(), 0);
}

TEST_F(SnailSceneTest, AfterTheFinishTheMarbleIsNotClaimed) {
    start();
    touchDown(marble());
    LevelContactInfo begin(LevelContactInfo::kBegin, place->getPlayerSprite(), nullptr, nullptr, nullptr,
                           nullptr);
    // The contact is handed over by hand while the marble is still held, and the finish is saved
    // within this call, before another frame runs.
    place->isGameFinished(&begin);
    EXPECT_TRUE(UserDefault::shared().getBoolForKey("is_06_snail_finished"));
    touchUp(marble());
    frames(1);
    EXPECT_EQ(place->getMouseJoint(), nullptr);
    // The place stays on screen for a moment before the congratulation follows, and a touch on the
    // marble in that time must not start a new drag.
    touchDown(marble());
    EXPECT_EQ(place->getMouseJoint(), nullptr);
    touchUp(marble());
    advance(1.5f);
    EXPECT_EQ(runningClass(), "SnailCongratulation");
    EXPECT_EQ(runningKey(), "06_snail");
}

TEST_F(SnailSceneTest, HintPointsMatchTheCentredOverlayAndReachTheGoal) {
    if (!hasPlaceResources()) GTEST_SKIP() << "needs the generated Resources (hint point list)";
    start();
    std::vector<Vec2> points = place->hintPointsForDrag();
    ASSERT_GE(points.size(), 10u);
    // The drag begins at the first point, so it has to lie on the marble.
    EXPECT_TRUE(place->getPlayerSprite()->boundingBox().containsPoint(points.front()));
    place->hintButtonClicked();
    ASSERT_NE(place->getHintLayer(), nullptr);
    Node* firstPiece = place->getHintLayer()->getChildren().front();
    // The piece's position is relative to the hint layer, so it is converted to the canvas before
    // it is compared with the drag point; up to 1 point of difference is allowed.
    EXPECT_LT(place->getHintLayer()->convertToWorldSpace(firstPiece->getPosition()).distance(points.front()),
              1.0f);
    dragAlong(points, 120, 0);
    EXPECT_TRUE(place->isFinished());
}

TEST_F(SnailSceneTest, LeavesNothingBehind) {
    expectASecondVisitLeavesNothingBehind(
        [&] {
            // Both activities are started and kept running for half a second, so the place is left
            // with the snail in mid-cycle and the marble still held.
            tap(onBody());
            touchDown(marble());
            frames(30);
        },
        [&] {
            touchUp({0, 0});
        });
}

}  // namespace
}  // namespace mz::test
