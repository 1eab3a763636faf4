// The pieces the places are built from: the backdrop frame, still pictures, frame animations and
// the tap-reaction table.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Classes/maze/BackdropFrame.h"
#include "Classes/maze/FrameAnimation.h"
#include "Classes/maze/PlaceDecoration.h"
#include "Classes/maze/TapReactionTable.h"
#include "platform/actions/Actions.h"
#include "platform/scene/Layer.h"
#include "platform/scene/Sprite.h"
#include "tests/game/MazeTestSupport.h"

namespace mz::test {
namespace {

using PlaceToolkitTest = MazeFixture;

// Both frame layers turn a frame point into the same canvas point as the plain stretch does.
TEST_F(PlaceToolkitTest, FrameLayersConvertAsTheStretch) {
    // The canvas is 568 points wide and the frame 480, so only x is scaled, by about 1.1833. A
    // frame x of 240 lands on 284, the middle of the canvas.
    EXPECT_FLOAT_EQ(BackdropFrame::kStretch, 568.0f / 480.0f);
    RefPtr<LayerColor> origin = BackdropFrame::atOrigin();
    RefPtr<LayerColor> centred = BackdropFrame::centred({568, 320});
    // Three of the points lie on the frame's diagonal. The fourth lies off it and off the centre,
    // so an offset, a swapped axis or a wrongly centred layer would show up there.
    for (Vec2 p : {Vec2(0, 0), Vec2(240, 160), Vec2(480, 320), Vec2(37, 291)}) {
        const Vec2 plain = BackdropFrame::framePosition(p);
        EXPECT_FLOAT_EQ(plain.x, p.x * BackdropFrame::kStretch);
        EXPECT_FLOAT_EQ(plain.y, p.y);
        const Vec2 a = BackdropFrame::framePosition(origin.get(), p);
        const Vec2 b = BackdropFrame::framePosition(centred.get(), p);
        EXPECT_NEAR(a.x, plain.x, 1e-3f);
        EXPECT_NEAR(a.y, plain.y, 1e-3f);
        EXPECT_NEAR(b.x, plain.x, 1e-3f);
        EXPECT_NEAR(b.y, plain.y, 1e-3f);
        // Without a layer the conversion falls back to the plain stretch instead of failing.
        const Vec2 none = BackdropFrame::framePosition(nullptr, p);
        EXPECT_FLOAT_EQ(none.x, plain.x);
    }
    // Neither layer was put into a scene, so the conversion must work on a detached layer and must
    // not attach it as a side effect.
    EXPECT_EQ(origin->getParent(), nullptr);
    EXPECT_EQ(centred->getParent(), nullptr);
}

TEST_F(PlaceToolkitTest, DecorationIsAddedAtItsPointZAndTag) {
    RefPtr<Layer> layer = Layer::create();
    Sprite* plain = PlaceDecoration::add(layer.get(), "cmp_nowhere.png", {10, 20});
    Sprite* tagged = PlaceDecoration::add(layer.get(), "cmp_nowhere.png", {30, 40}, 3, 77);
    ASSERT_NE(plain, nullptr);
    ASSERT_NE(tagged, nullptr);
    EXPECT_EQ(plain->getParent(), layer.get());
    // Left out, the last two arguments mean z order 0 and no tag.
    EXPECT_EQ(plain->getZOrder(), 0);
    EXPECT_EQ(plain->getTag(), kInvalidTag);
    EXPECT_FLOAT_EQ(tagged->getPosition().x, 30);
    EXPECT_FLOAT_EQ(tagged->getPosition().y, 40);
    EXPECT_EQ(tagged->getZOrder(), 3);
    EXPECT_EQ(layer->getChildByTag(77), tagged);
}

TEST_F(PlaceToolkitTest, FrameAnimationLastsItsFramesAndLoops) {
    // Three frames of 0.2 s make 0.6 s. Below, two frames of 0.1 s played three times make the
    // same 0.6 s, so the loop count has to be part of the duration. Going back to the original
    // picture is off unless the fourth argument asks for it.
    RefPtr<Animate> once = FrameAnimation::create({"a.png", "b.png", "c.png"}, 0.2f);
    RefPtr<Animate> thrice = FrameAnimation::create({"a.png", "b.png"}, 0.1f, 3, true);
    ASSERT_TRUE(once);
    ASSERT_TRUE(thrice);
    EXPECT_NEAR(once->getDuration(), 0.6f, 1e-5f);
    EXPECT_NEAR(thrice->getDuration(), 0.6f, 1e-5f);
    EXPECT_FALSE(once->getAnimation()->getRestoreOriginalFrame());
    EXPECT_TRUE(thrice->getAnimation()->getRestoreOriginalFrame());
}

// A table of two overlapping pictures: react lets the first row take the tap (even while it is
// busy, so the one below never starts); reactAll starts every row that is free.
TEST_F(PlaceToolkitTest, TapTableFirstRowOrEveryRowBusyRowsSwallow) {
    RefPtr<Layer> layer = Layer::create();
    run(Scene::create().get());
    Sprite* top = PlaceDecoration::add(layer.get(), "cmp_nowhere.png", {100, 100});
    Sprite* below = PlaceDecoration::add(layer.get(), "cmp_nowhere.png", {100, 100});
    // Set by hand so the boxes don't depend on a picture. Around (100, 100) the top one spans 80
    // to 120 and the one below 60 to 140 on both axes.
    top->setContentSize({40, 40});
    below->setContentSize({80, 80});
    std::vector<std::string> started;
    bool topBusy = false;
    // The lambdas capture by reference, so changing topBusy changes the row's answer without
    // rebuilding the table. A null picture in a row is passed over, an empty busy check means the
    // row is free, and a null sound plays nothing.
    const TapReactionTable taps = {
        {{nullptr, top}, [&] { return topBusy; }, "sfx_top.mp3", [&] { started.push_back("top"); }},
        {{below}, {}, nullptr, [&] { started.push_back("below"); }},
    };
    EXPECT_FALSE(taps.react({300, 300}));
    EXPECT_TRUE(taps.react({100, 100}));
    EXPECT_EQ(started, (std::vector<std::string>{"top"}));
    EXPECT_EQ(countCalls("playEffect", "sfx_top.mp3"), 1);
    topBusy = true;
    EXPECT_TRUE(taps.react({100, 100})) << "a busy row still takes the tap";
    EXPECT_EQ(started.size(), 1u);
    // The busy row swallows the tap silently: neither its sound nor its action runs again.
    EXPECT_EQ(countCalls("playEffect", "sfx_top.mp3"), 1);
    EXPECT_TRUE(taps.react({135, 135})) << "outside the top picture, inside the one below";
    EXPECT_EQ(started.back(), "below");
    started.clear();
    topBusy = false;
    taps.reactAll({100, 100});
    EXPECT_EQ(started, (std::vector<std::string>{"top", "below"}));
    topBusy = true;
    started.clear();
    // Here a busy row is skipped without stopping the ones after it, unlike in react.
    taps.reactAll({100, 100});
    EXPECT_EQ(started, (std::vector<std::string>{"below"}));
}

// A picture inside a moved group: its box is in the group's space, so only a point carried
// there hits it; a margin grows the box; a missing group or picture never takes the tap.
TEST_F(PlaceToolkitTest, TapTableHitsAPictureInsideItsGroup) {
    RefPtr<Layer> layer = Layer::create();
    RefPtr<Node> group = Node::create();
    group->setPosition(200, 100);
    layer->addChild(group.get());
    Sprite* head = PlaceDecoration::add(group.get(), "cmp_nowhere.png", {10, 10});
    head->setContentSize({20, 20});  // box 0..20 in the group's space
    int grouped = 0;
    int grown = 0;
    int bare = 0;
    const TapReactionTable taps = {
        {{TapReactionTable::inGroup(head, nullptr), TapReactionTable::inGroup(nullptr, group.get())},
         {},
         nullptr,
         [] { ADD_FAILURE() << "a missing group or picture took the tap"; }},
        {{TapReactionTable::inGroup(head, group.get())}, {}, nullptr, [&] { ++grouped; }},
        {{TapReactionTable::inGroup(head, group.get(), 5)}, {}, nullptr, [&] { ++grown; }},
        {{head}, {}, nullptr, [&] { ++bare; }},
    };
    const struct {
        Vec2 point;
        int grouped, grown, bare;
    } cases[] = {
        {{210, 110}, 1, 0, 0},  // inside the head on the canvas
        {{222, 110}, 0, 1, 0},  // 2 points right of it: only the grown box
        {{227, 110}, 0, 0, 0},  // beyond the margin
        {{10, 10}, 0, 0, 1},    // the head's box read as if it stood on the canvas
    };
    for (const auto& c : cases) {
        grouped = grown = bare = 0;
        taps.react(c.point);
        EXPECT_EQ(grouped, c.grouped) << c.point.x;
        EXPECT_EQ(grown, c.grown) << c.point.x;
        EXPECT_EQ(bare, c.bare) << c.point.x;
    }
}

TEST_F(PlaceToolkitTest, WhileRunningIsBusyWithAnActionOrWithoutANode) {
    RefPtr<Layer> layer = Layer::create();
    Sprite* s = PlaceDecoration::add(layer.get(), "cmp_nowhere.png", {0, 0});
    // A missing node counts as busy, so a row guarded this way can't start an action on a null
    // sprite.
    EXPECT_TRUE(TapReactionTable::whileRunning(nullptr)());
    // The check is made before the action starts and asks the node anew at each call, which is why
    // the same object answers differently below.
    auto busy = TapReactionTable::whileRunning(s);
    EXPECT_FALSE(busy());
    s->runAction(DelayTime::create(1));
    EXPECT_TRUE(busy());
}

}  // namespace
}  // namespace mz::test
