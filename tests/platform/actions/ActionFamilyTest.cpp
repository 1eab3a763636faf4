/*
 * Runs actions on sprites through the director, one 1/60 s frame at a time, and compares the
 * sprites with values worked out by hand. A table lists start state, states at chosen frames and
 * the finishing frame, and one parameterised test plays each row; the detail tests cover what a
 * row cannot express, such as stopping, reversing and null arguments. Expected numbers follow from
 * frame / 60 as the elapsed time, so a different frame length would invalidate them. Actions are
 * built inside the running test, after the fixture has set up the director.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <string>
#include <vector>

#include "platform/actions/Actions.h"
#include "platform/director/Director.h"
#include "platform/scene/Scene.h"
#include "platform/scene/Sprite.h"
#include "tests/support/DirectorFixture.h"

namespace mz {
namespace {

// What the table compares of a node.
struct NodeState {
    // The defaults are checked too: a row that sets just a position still demands an unturned,
    // unscaled, visible, white sprite, so an action that touches something else is caught.
    Vec2 pos{0, 0};
    float rotation = 0;
    float scaleX = 1, scaleY = 1;
    bool visible = true;
    Color3B color{255, 255, 255};
    bool flipX = false;
};

// Frames count from the start of the action, and the keys of a row must be in rising order,
// because the test runs the difference between neighbours.
struct KeyFrame {
    int frame;  // after this many 1/60 s frames
    NodeState state;
};

struct ActionCase {
    std::string name;
    // A factory instead of an action, since the table is built before any test runs and an action
    // carries the progress of its run.
    std::function<RefPtr<FiniteTimeAction>()> make;
    NodeState start;
    std::vector<KeyFrame> keys;
    // Duration times 60, or 1 for an instant action. It must be larger than the last key frame, as
    // the test stops one frame short of it first.
    int endFrame;  // the frame on which the action finishes
    NodeState end;
};

// This and the helpers below set one property and leave the others at their defaults.
NodeState at(float x, float y) {
    NodeState s;
    s.pos = {x, y};
    return s;
}
NodeState rotated(float r) {
    NodeState s;
    s.rotation = r;
    return s;
}
NodeState scaled(float sx, float sy) {
    NodeState s;
    s.scaleX = sx;
    s.scaleY = sy;
    return s;
}
NodeState shown(bool v) {
    NodeState s;
    s.visible = v;
    return s;
}
NodeState tinted(std::uint8_t r, std::uint8_t g, std::uint8_t b) {
    NodeState s;
    s.color = {r, g, b};
    return s;
}

void apply(Sprite* n, const NodeState& s) {
    n->setPosition(s.pos);
    n->setRotation(s.rotation);
    n->setScaleX(s.scaleX);
    n->setScaleY(s.scaleY);
    n->setVisible(s.visible);
    n->setColor(s.color);
    n->setFlipX(s.flipX);
}

void expectState(const Sprite* n, const NodeState& s, const std::string& where) {
    SCOPED_TRACE(where);
    EXPECT_NEAR(n->getPositionX(), s.pos.x, 0.02f);
    EXPECT_NEAR(n->getPositionY(), s.pos.y, 0.02f);
    // Angles are compared as they stand, so 360 and 0 differ. The turn from 350 to 10 must read
    // 360 half-way and then 10 at the end, not 370.
    EXPECT_NEAR(n->getRotation(), s.rotation, 0.02f);
    EXPECT_NEAR(n->getScaleX(), s.scaleX, 1e-3f);
    EXPECT_NEAR(n->getScaleY(), s.scaleY, 1e-3f);
    EXPECT_EQ(n->isVisible(), s.visible);
    // A step of one is allowed for rounding: half-way from 255 to 128 is 191.5, listed as 192.
    EXPECT_NEAR(n->getColor().r, s.color.r, 1);
    EXPECT_NEAR(n->getColor().g, s.color.g, 1);
    EXPECT_NEAR(n->getColor().b, s.color.b, 1);
    EXPECT_EQ(n->isFlipX(), s.flipX);
}

// Half-way values are the easiest to check: MoveBy of (60, -30) from (10, 10) is at (40, -5) on
// frame 30. In BezierConfig the first point is the end and the other two are the controls. For
// BezierBy from (10, 0) at half time, x is 10 + 3/8 * 0 + 3/8 * 100 + 1/8 * 100 = 60 and y is 3/8
// * 100 + 3/8 * 100 = 75. TintBy clamps at 255: 200 + 100 ends on 255, though half-way it is still
// 250.
std::vector<ActionCase> cases() {
    NodeState flipped;
    flipped.flipX = true;
    // End of the shrink and turn row. The angle stays at 360 because a relative turn is not
    // wrapped.
    NodeState dismissed = scaled(0.1f, 0.1f);
    dismissed.rotation = 360;
    dismissed.visible = false;
    // clang-format off
    return {
        {"MoveBy", [] { return MoveBy::create(1, {60, -30}); }, at(10, 10), {{30, at(40, -5)}}, 60, at(70, -20)},
        {"MoveTo", [] { return MoveTo::create(0.5f, {100, 0}); }, at(0, 50), {{15, at(50, 25)}}, 30, at(100, 0)},
        // One hop on the spot: a parabola 4h*f*(1-f), highest at half time, back on the start.
        {"JumpBy on the spot", [] { return JumpBy::create(1, {0, 0}, 30, 1); }, at(5, 5),
         {{15, at(5, 27.5f)}, {30, at(5, 35)}, {45, at(5, 27.5f)}},
         60,
         at(5, 5)},
        // Two hops: the node touches down half-way.
        {"JumpBy two hops", [] { return JumpBy::create(1, {60, 0}, 40, 2); }, at(0, 0),
         {{15, at(15, 40)}, {30, at(30, 0)}, {45, at(45, 40)}},
         60,
         at(60, 0)},
        {"JumpTo", [] { return JumpTo::create(0.5f, {100, 100}, 10, 1); }, at(0, 0), {{15, at(50, 60)}}, 30,
         at(100, 100)},
        {"Place", [] { return Place::create({7, 8}); }, at(0, 0), {}, 1, at(7, 8)},
        {"RotateBy", [] { return RotateBy::create(1, 90); }, rotated(0), {{30, rotated(45)}}, 60, rotated(90)},
        {"RotateBy back", [] { return RotateBy::create(0.5f, -30); }, rotated(10), {{15, rotated(-5)}}, 30,
         rotated(-20)},
        // The short way: from 350 forward through 360 to 10, ending on exactly 10.
        {"RotateTo across zero", [] { return RotateTo::create(1, 10); }, rotated(350), {{30, rotated(360)}}, 60,
         rotated(10)},
        {"RotateTo backwards", [] { return RotateTo::create(1, 0); }, rotated(-270), {{30, rotated(-315)}}, 60,
         rotated(0)},
        {"RotateTo small", [] { return RotateTo::create(0.2f, -10); }, rotated(10), {{6, rotated(0)}}, 12,
         rotated(-10)},
        {"ScaleTo", [] { return ScaleTo::create(1, 0.1f); }, scaled(1, 1), {{30, scaled(0.55f, 0.55f)}}, 60,
         scaled(0.1f, 0.1f)},
        {"ScaleTo xy", [] { return ScaleTo::create(0.5f, 2, 3); }, scaled(1, 1), {{15, scaled(1.5f, 2)}}, 30,
         scaled(2, 3)},
        {"ScaleBy", [] { return ScaleBy::create(1, 2); }, scaled(1.5f, 1.5f), {{30, scaled(2.25f, 2.25f)}}, 60,
         scaled(3, 3)},
        // Two blinks in 1 s: hidden for the first half of each half second.
        {"Blink", [] { return Blink::create(1, 2); }, shown(true),
         {{6, shown(false)}, {20, shown(true)}, {33, shown(false)}, {50, shown(true)}},
         60,
         shown(true)},
        {"Blink keeps hidden", [] { return Blink::create(0.5f, 1); }, shown(false), {{20, shown(true)}}, 30,
         shown(false)},
        {"Hide, wait, Show",
         [] { return Sequence::create({Hide::create(), DelayTime::create(0.5f), Show::create()}); }, shown(true),
         {{1, shown(false)}, {29, shown(false)}},
         30,
         shown(true)},
        {"ToggleVisibility", [] { return ToggleVisibility::create(); }, shown(true), {}, 1, shown(false)},
        {"FlipX", [] { return FlipX::create(true); }, NodeState{}, {}, 1, flipped},
        {"TintTo", [] { return TintTo::create(1, 0, 128, 255); }, tinted(255, 255, 255),
         {{30, tinted(128, 192, 255)}},
         60,
         tinted(0, 128, 255)},
        {"TintBy clamps", [] { return TintBy::create(1, -100, 100, 50); }, tinted(200, 200, 200),
         {{30, tinted(150, 250, 225)}},
         60,
         tinted(100, 255, 250)},
        {"BezierBy", [] { return BezierBy::create(1, BezierConfig{{100, 0}, {0, 100}, {100, 100}}); }, at(10, 0),
         {{30, at(60, 75)}},
         60,
         at(110, 0)},
        {"BezierTo", [] { return BezierTo::create(1, BezierConfig{{50, 50}, {0, 50}, {50, 0}}); }, at(0, 0),
         {{30, at(25, 25)}},
         60,
         at(50, 50)},
        {"Sequence move then turn",
         [] { return Sequence::create({MoveBy::create(0.5f, {10, 0}), RotateBy::create(0.5f, 90)}); }, at(0, 0),
         {{30, at(10, 0)}, {45, [] {
              // Frame 45 is 15 frames into the turn, half of its 30, with the move already
              // complete.
              NodeState s = at(10, 0);
              s.rotation = 45;
              return s;
          }()}},
         60,
         [] {
             NodeState s = at(10, 0);
             s.rotation = 90;
             return s;
         }()},
        // The dismiss of the shared character actions: shrink and turn together, then hide.
        {"Spawn then hide",
         [] {
             // The hide is instant and falls on the frame that ends the spawn, so the row finishes
             // on frame 60, not 61.
             return Sequence::create(
                 {Spawn::create({ScaleTo::create(1, 0.1f), RotateBy::create(1, 360)}), Hide::create()});
         },
         NodeState{}, {{30, [] {
              // Half of the way from 1 to 0.1 is 0.55, and half of 360 is 180; both run over the
              // same second.
              NodeState s = scaled(0.55f, 0.55f);
              s.rotation = 180;
              return s;
          }()}},
         60,
         dismissed},
        // The head shake: two rounds of +8, -16, +8; back at rest after 1.6 s.
        {"Repeat shake",
         [] {
             // A round takes 0.8 s, or 48 frames. At frame 24 the middle turn is half done, 8 - 8
             // = 0, and frame 54 is 6 frames into the second round, so it repeats the 4 of frame
             // 6.
             return Repeat::create(
                 Sequence::create({RotateBy::create(0.2f, 8), RotateBy::create(0.4f, -16), RotateBy::create(0.2f, 8)}),
                 2);
         },
         rotated(0), {{6, rotated(4)}, {12, rotated(8)}, {24, rotated(0)}, {54, rotated(4)}},
         96,
         rotated(0)},
        {"EaseInOut rate 3", [] { return EaseInOut::create(MoveBy::create(1, {100, 0}), 3); }, at(0, 0),
         {{15, at(6.25f, 0)}, {30, at(50, 0)}, {45, at(93.75f, 0)}},
         60,
         at(100, 0)},
        {"EaseBackOut ends exactly", [] { return EaseBackOut::create(ScaleTo::create(0.5f, 1)); }, scaled(0.1f, 0.1f),
         {},
         30,
         scaled(1, 1)},
        {"ReverseTime", [] { return ReverseTime::create(MoveBy::create(1, {100, 0})); }, at(0, 0),
         {{1, at(98.33f, 0)}, {30, at(50, 0)}},
         60,
         at(0, 0)},
        {"Reverse of a sequence comes home",
         [] {
             // The parts last 1.5 s together, so the way out ends on frame 90 and the way back on
             // frame 180.
             auto go = Sequence::create({MoveBy::create(0.5f, {40, 20}), RotateBy::create(0.25f, 30),
                                         ScaleBy::create(0.25f, 2), JumpBy::create(0.5f, {10, 0}, 20, 2)});
             // The reverse has to undo the parts last to first, or the states between would not
             // match. It is null if any part has no reverse; these four are all relative.
             return Sequence::create({go, go->reverse()});
         },
         at(5, 5), {{90, [] {
              // The turning point: 5 + 40 + 10 = 55 across and 5 + 20 = 25 up, as the two hops
              // land at the height they left.
              NodeState s = at(55, 25);
              s.rotation = 30;
              s.scaleX = s.scaleY = 2;
              return s;
          }()}},
         180,
         at(5, 5)},
    };
    // clang-format on
}

class ActionFamilyTest : public DirectorFixture, public ::testing::WithParamInterface<ActionCase> {};

// Plays a row in absolute frames, checking at each key that the action still runs, then checks
// that it ends on exactly endFrame, neither earlier nor later.
TEST_P(ActionFamilyTest, StateAtKeyFramesAndEnd) {
    const ActionCase& c = GetParam();
    auto action = c.make();
    ASSERT_TRUE(action);
    auto scene = Scene::create();
    run(scene);
    auto sprite = Sprite::create();
    scene->addChild(sprite);
    // The start state goes on before the action runs, because relative moves and turns count from
    // what the sprite has when they begin.
    apply(sprite, c.start);
    sprite->runAction(action);
    int frame = 0;
    for (const KeyFrame& k : c.keys) {
        // Keys are absolute but frames() takes a count, so a key at 45 after one at 30 runs 15.
        frames(k.frame - frame);
        frame = k.frame;
        expectState(sprite, k.state, "frame " + std::to_string(k.frame));
        EXPECT_EQ(sprite->numberOfRunningActions(), 1u) << "finished early, at frame " << frame;
    }
    // Stops one frame before the end. For an instant action this runs no frames, and the check
    // below then shows that runAction by itself does not carry the action out.
    frames(c.endFrame - 1 - frame);
    EXPECT_EQ(sprite->numberOfRunningActions(), 1u) << "finished before frame " << c.endFrame;
    frames(1);
    EXPECT_EQ(sprite->numberOfRunningActions(), 0u) << "still running at frame " << c.endFrame;
    expectState(sprite, c.end, "end");
    // An action that went on past its end would drift here, even if it was right on the last
    // frame.
    frames(10);  // nothing moves once it is over
    expectState(sprite, c.end, "after the end");
}

// cases() is evaluated when the tests are registered, before any fixture exists, so it must not
// need the director.
INSTANTIATE_TEST_SUITE_P(Table, ActionFamilyTest, ::testing::ValuesIn(cases()),
                         [](const ::testing::TestParamInfo<ActionCase>& info) {
                             // gtest accepts letters, digits and underscores in a test name, so
                             // "RotateTo across zero" becomes RotateTo_across_zero. Two names that
                             // differ just in punctuation would collide. The cast matters because
                             // isalnum is undefined for negative char values.
                             std::string n;
                             for (char ch : info.param.name)
                                 n += std::isalnum(static_cast<unsigned char>(ch)) ? ch : '_';
                             return n;
                         });

class ActionDetailTest : public DirectorFixture {
protected:
    // The local references end with the call. The returned pointer stays valid because the scene
    // holds the sprite and the director holds the running scene.
    Sprite* spriteOnStage() {
        auto scene = Scene::create();
        run(scene);
        auto sprite = Sprite::create();
        scene->addChild(sprite);
        return sprite.get();
    }
};

// With y pointing up, a turn the other way would bring the point to +10 instead of -10.
TEST_F(ActionDetailTest, PositiveRotationTurnsClockwise) {
    Sprite* s = spriteOnStage();
    s->runAction(RotateBy::create(0.5f, 90));
    frames(30);
    // A point to the right of the node ends up below it.
    Vec2 p = s->nodeToParentTransform().apply({10, 0});
    EXPECT_NEAR(p.x, 0, 1e-3f);
    EXPECT_NEAR(p.y, -10, 1e-3f);
}

TEST_F(ActionDetailTest, SpeedScalesTime) {
    Sprite* s = spriteOnStage();
    s->runAction(Speed::create(MoveBy::create(1, {60, 0}), 2));
    // 15 frames are 0.25 s, which at double speed is half of the one-second move: 30 of 60 points.
    frames(15);
    EXPECT_NEAR(s->getPositionX(), 30, 0.02f);
    frames(15);
    EXPECT_NEAR(s->getPositionX(), 60, 0.02f);
    EXPECT_EQ(s->numberOfRunningActions(), 0u);
}

TEST_F(ActionDetailTest, JumpsOnlyPositiveWholeNumbers) {
    // A truncated count of 2.7 is two hops: down at half time.
    Sprite* s = spriteOnStage();
    // Two hops take 30 frames each, so frame 30 is a landing and frame 45 the top of the second.
    // Rounding up to three hops would put the sprite at the top of the middle one on frame 30.
    s->runAction(JumpBy::create(1, {0, 0}, 40, static_cast<int>(2.7f)));
    frames(30);
    EXPECT_NEAR(s->getPositionY(), 0, 0.02f);
    frames(15);
    EXPECT_NEAR(s->getPositionY(), 40, 0.02f);
    // A negative count is stored as 0.
    EXPECT_EQ(JumpBy::create(1, {}, 10, -3)->getJumps(), 0);
}

TEST_F(ActionDetailTest, StoppedBlinkRestoresVisibility) {
    Sprite* s = spriteOnStage();
    s->runAction(Blink::create(1, 2));
    // Each of the two blinks lasts 30 frames and hides for the first 15, so frame 6 is inside a
    // hidden stretch.
    frames(6);
    ASSERT_FALSE(s->isVisible());
    // Stopping here must bring back the visibility from before the blink, or the sprite would stay
    // hidden for good.
    s->stopAllActions();
    EXPECT_TRUE(s->isVisible());
}

TEST_F(ActionDetailTest, BlinkTogglesOncePerHalfSlice) {
    Sprite* s = spriteOnStage();
    // Five blinks in 60 frames give 12 each, 6 hidden and 6 shown, so looking once a frame misses
    // no change.
    s->runAction(Blink::create(1, 5));
    int changes = 0;
    bool last = s->isVisible();
    for (int i = 0; i < 60; ++i) {
        frames(1);
        if (s->isVisible() != last) ++changes;
        last = s->isVisible();
    }
    // Five hide/show pairs; the last show coincides with the end.
    EXPECT_EQ(changes, 10);
    EXPECT_TRUE(s->isVisible());
}

TEST_F(ActionDetailTest, FlipsOnlyTouchSprites) {
    Sprite* s = spriteOnStage();
    auto node = Node::create();
    s->getParent()->addChild(node);
    // A plain node has nothing to flip, yet the actions must still finish, or a sequence holding
    // one would hang.
    node->runAction(Sequence::create({FlipX::create(true), FlipY::create(true)}));
    frames(2);
    EXPECT_EQ(node->numberOfRunningActions(), 0u);

    s->runAction(FlipY::create(true));
    frames(1);
    EXPECT_TRUE(s->isFlipY());
    // The reverse sets the opposite value, false, and does not depend on what the sprite had
    // before.
    s->runAction(FlipY::create(true)->reverse());
    frames(1);
    EXPECT_FALSE(s->isFlipY());
}

struct ReverseCase {
    const char* name;
    std::function<RefPtr<FiniteTimeAction>()> make;
    // Whether reverse() gives an action; where it does not, it returns null.
    bool reversible;
};

// Relative actions can be turned round before they have run, while one with an absolute target
// does not know where the node began. ScaleBy of 0 is the exception among the relative ones, since
// no factor scales 0 back up.
TEST_F(ActionDetailTest, ReverseWhereDefined) {
    const ReverseCase table[] = {
        {"MoveBy",
         [] {
             return MoveBy::create(1, {10, 0});
         },
         true},
        {"MoveTo",
         [] {
             return MoveTo::create(1, {10, 0});
         },
         false},
        {"JumpBy",
         [] {
             return JumpBy::create(1, {10, 0}, 5, 1);
         },
         true},
        {"JumpTo",
         [] {
             return JumpTo::create(1, {10, 0}, 5, 1);
         },
         false},
        {"RotateBy", [] { return RotateBy::create(1, 10); }, true},
        {"RotateTo", [] { return RotateTo::create(1, 10); }, false},
        {"ScaleBy", [] { return ScaleBy::create(1, 2); }, true},
        {"ScaleBy zero", [] { return ScaleBy::create(1, 0); }, false},
        {"ScaleTo", [] { return ScaleTo::create(1, 2); }, false},
        {"Show", [] { return Show::create(); }, true},
        {"Place", [] { return Place::create({}); }, false},
        {"Sequence of reversibles",
         [] {
             return Sequence::create({MoveBy::create(1, {1, 0}), DelayTime::create(1)});
         },
         true},
        {"Sequence with a MoveTo",
         [] {
             // One part without a reverse is enough to leave the whole sequence without one.
             return Sequence::create({MoveBy::create(1, {1, 0}), MoveTo::create(1, {})});
         },
         false},
        {"Spawn",
         [] {
             return Spawn::create({RotateBy::create(1, 1), TintBy::create(1, 1, 1, 1)});
         },
         true},
        {"Repeat", [] { return Repeat::create(Blink::create(1, 2), 3); }, true},
        {"EaseIn",
         [] {
             return EaseIn::create(MoveBy::create(1, {1, 0}), 2);
         },
         true},
        {"EaseOut of MoveTo",
         [] {
             // An ease can be reversed just where the action inside it can.
             return EaseOut::create(MoveTo::create(1, {1, 0}), 2);
         },
         false},
        {"BezierBy", [] { return BezierBy::create(1, {}); }, true},
        {"BezierTo", [] { return BezierTo::create(1, {}); }, false},
    };
    for (const auto& c : table) {
        auto a = c.make();
        ASSERT_TRUE(a) << c.name;
        auto r = a->reverse();
        EXPECT_EQ(static_cast<bool>(r), c.reversible) << c.name;
        if (r) {
            // The way back must take as long as the way out, for the composites as well.
            EXPECT_FLOAT_EQ(r->getDuration(), a->getDuration()) << c.name;
        }
    }
}

TEST_F(ActionDetailTest, ReversedBezierRetracesTheCurve) {
    BezierConfig curve{{100, 20}, {0, 80}, {90, 120}};
    Sprite* s = spriteOnStage();
    s->runAction(BezierBy::create(1, curve));
    std::vector<Vec2> forward;
    for (int i = 0; i < 60; ++i) {
        frames(1);
        // Entry k holds the position after frame k + 1; the starting point (0, 0) is not recorded.
        forward.push_back(s->getPosition());
    }
    // Starts from where the first run ended, (100, 20), with that action already finished, so the
    // two do not add up.
    s->runAction(BezierBy::create(1, curve)->reverse());
    for (int i = 1; i <= 60; ++i) {
        frames(1);
        // Frame i of the way back matches frame 60 - i of the way out, which is entry 59 - i.
        // Frame 1 compares with entry 58, and frame 60 would need entry -1, so it uses the origin.
        Vec2 expected = i == 60 ? Vec2{0, 0} : forward[59 - i];
        EXPECT_NEAR(s->getPositionX(), expected.x, 0.05f) << i;
        EXPECT_NEAR(s->getPositionY(), expected.y, 0.05f) << i;
    }
}

TEST_F(ActionDetailTest, EasedReverseMirrorsTheCurve) {
    // Reversing EaseIn(MoveBy) plays EaseOut over the reversed move: the way back starts fast.
    auto r = EaseIn::create(MoveBy::create(1, {100, 0}), 3)->reverse();
    ASSERT_TRUE(r);
    EXPECT_NE(dynamic_cast<EaseOut*>(r.get()), nullptr);
    Sprite* s = spriteOnStage();
    // The reversed move goes by -100, so it has to start at 100 to end on 0.
    s->setPosition(100, 0);
    s->runAction(r);
    frames(30);
    // An even pace would be at 50 after half the time; less than that means the first half covered
    // more ground.
    EXPECT_LT(s->getPositionX(), 50);
    frames(30);
    EXPECT_NEAR(s->getPositionX(), 0, 0.02f);
}

// The factories answer a null part with null, so the caller finds out at creation and not when the
// action first runs.
TEST_F(ActionDetailTest, MissingPartsMakeNoAction) {
    EXPECT_FALSE(Repeat::create(nullptr, 2));
    EXPECT_FALSE(RepeatForever::create(nullptr));
    EXPECT_FALSE(ReverseTime::create(nullptr));
    EXPECT_FALSE(EaseIn::create(nullptr, 2));
    EXPECT_FALSE(EaseBounceOut::create(nullptr));
    EXPECT_FALSE(Animate::create(nullptr));
}

}  // namespace
}  // namespace mz
