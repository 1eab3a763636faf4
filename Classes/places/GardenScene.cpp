/*
 * Builds the garden's animals, fountain and frisbee players and lets taps set them moving. A tap
 * goes through one reaction table, which finds the picture hit and applies its busy rule.
 * Animations are created once, kept in members and run again at later taps, so an action must be
 * finished before it is started anew. The frisbee is guarded by frisbeeHolder, which names the
 * thrower who may throw next or says that the disc is in flight. Throws and the fountain's spray
 * are timed sequences on the scene itself, which put their state back in their last steps.
 */
#include "Classes/places/GardenScene.h"

#include <functional>
#include <string>
#include <vector>

#include "Classes/app/GameSound.h"
#include "Classes/app/PlaceRegistry.h"
#include "Classes/congratulations/WavingFigureCongratulation.h"
#include "Classes/framework/SceneFactory.h"
#include "Classes/maze/FrameAnimation.h"
#include "Classes/maze/TapBounce.h"
#include "Classes/maze/TapReactionTable.h"
#include "level/LevelLoader.h"
#include "platform/actions/Actions.h"
#include "platform/render/Animation.h"
#include "platform/render/SpriteFrameCache.h"
#include "platform/scene/Sprite.h"

namespace {

// Seconds from the start of a tapped spray until the idle water returns and the fountain takes
// taps again.
constexpr float kFountainRest = 5.0f;

// Positions of a thrower's pictures inside its node: left 1, right 1, left 2, right 2, left 3, right 3.
const mz::Vec2 kHedgehogArms[6] = {{1, -7}, {15, -8}, {16, -5}, {10, -9}, {6, -4}, {17, -4}};
const mz::Vec2 kCowArms[6] = {{-9, -6}, {4, -8}, {-12, -5}, {-1, -7}, {-14, -2}, {-4, -3}};

// The side view shows at start although side mode is off: the first move turns the hippo.
const BaseMaze::Facing kHippoViews{"cmp_garden_hippo_side.png",
                                   "cmp_garden_hippo_front.png",
                                   "cmp_garden_hippo_back.png",
                                   BaseMaze::FacingView::side,
                                   false,
                                   GardenScene::kFarFinger};

}  // namespace

MZ_REGISTER_PLACE(GardenScene, GardenCongratulation,
                  {.key = "05_garden",
                   .player = "cmp_garden_hippo_empty",
                   .music = "sfx_scene_5_park_background_loop.mp3",
                   .movingLoop = "sfx_scene_5_park_hippo_running_loop.mp3",
                   .finish = PlaceFinish::ownSequence});

// Where the frisbee goes during one throw (frame positions), in the order of the steps.
struct GardenScene::ThrowPath {
    mz::Vec2 start, wind, lift, release, landing, catchStart, hands;
};

void GardenScene::initializeViews() {
    backgroundFrameName = "bg_scene_5.png";
    // The facing table and the starting states are set ahead of the base set-up, so it finds them
    // ready.
    facingValues = &kHippoViews;
    fountainBusy = 0;
    frisbeeHolder = kHedgehog;
    BaseMaze::initializeViews();
}

// Fills a thrower with one body and three pairs of arms under a common node, so the group is
// placed by a single position. The animal's name is part of the frame names: "cow" and pose 2 give
// cmp_frisbee_cow_left_arm_2.png. The offsets are read in pairs, so pose index 1 uses entries 2
// and 3.
void GardenScene::buildThrower(Thrower& t, const char* animal, mz::Vec2 framePoint,
                               const mz::Vec2 (&offsets)[6]) {
    auto node = mz::Node::create();
    node->setPosition(framePosition(framePoint));
    addChild(node.get(), 1);
    t.node = node.get();
    auto body = mz::Sprite::createWithSpriteFrameName(std::string("cmp_frisbee_") + animal + ".png");
    body->setPosition(0, 0);
    node->addChild(body.get(), 1);
    t.body = body.get();
    for (int pose = 0; pose < 3; ++pose) {
        const std::string n = std::to_string(pose + 1);
        auto left = mz::Sprite::createWithSpriteFrameName(std::string("cmp_frisbee_") + animal +
                                                          "_left_arm_" + n + ".png");
        auto right = mz::Sprite::createWithSpriteFrameName(std::string("cmp_frisbee_") + animal +
                                                           "_right_arm_" + n + ".png");
        const int leftIndex = pose * 2;
        left->setPosition(offsets[leftIndex]);
        right->setPosition(offsets[leftIndex + 1]);
        // Left arm behind the body, right arm in front of it, with the body at layer 1 between
        // them.
        node->addChild(left.get(), 0);
        node->addChild(right.get(), 2);
        t.arms[pose].left = left.get();
        t.arms[pose].right = right.get();
        // Pose index 1, the second pair, is the resting pose. All three pairs exist from the
        // start, and a throw merely switches which one can be seen.
        t.arms[pose].show(pose == 1);
    }
}

// Switches a pair of arms together. It is const and works through plain pointers, so the copies
// taken by a throw's steps act on the same sprites.
void GardenScene::Arms::show(bool on) const {
    if (left) left->setVisible(on);
    if (right) right->setVisible(on);
}

void GardenScene::loadGraphicsResources() {
    BaseMaze::loadGraphicsResources();

    fox = addFramePicture("cmp_garden_fox.png", {61, 157}, -1);
    auto head = mz::Sprite::createWithSpriteFrameName("cmp_garden_fox_head_1.png");
    // Counted from the fox's own corner, since the head is its child and moves along when the fox
    // bounces.
    head->setPosition(18, 46);
    fox->addChild(head.get(), 0);
    foxHead = head.get();
    elephant = addFramePicture("cmp_reading_elephant_1.png", {435, 160}, -1);
    duck = addFramePicture("cmp_duck_1.png", {300, 194}, 0);
    // Equal steps up and down in 6 s bring the duck back to its start, so it does not drift
    // however long the place stays open.
    duck->runAction(mz::RepeatForever::create(
        mz::Sequence::create({mz::MoveBy::create(3, {0, 10}), mz::MoveBy::create(3, {0, -10})})));
    fountain = addFramePicture("cmp_fountain_water_1.png", {242, 198}, -1);

    duckAction = FrameAnimation::create({"cmp_duck_2.png", "cmp_duck_1.png"}, 0.25f, 3);
    elephantAction = FrameAnimation::create(
        {"cmp_reading_elephant_2.png", "cmp_reading_elephant_1.png", "cmp_reading_elephant_3.png",
         "cmp_reading_elephant_1.png", "cmp_reading_elephant_2.png", "cmp_reading_elephant_1.png"},
        0.2f, 1);
    foxHeadAction =
        FrameAnimation::create({"cmp_garden_fox_head_2.png", "cmp_garden_fox_head_1.png"}, 0.2f, 4);
    // Kept as a member because the fountain must stop exactly this action at a tap and start it
    // again afterwards.
    if (auto idle = FrameAnimation::create({"cmp_fountain_water_1.png", "cmp_fountain_water_2.png"}, 0.6f, 1))
        fountainIdleAction = mz::RepeatForever::create(idle);
    fountainTapAction =
        FrameAnimation::create({"cmp_fountain_water_3.png", "cmp_fountain_water_2.png"}, 0.6f, 4);
    if (fountainIdleAction) fountain->runAction(fountainIdleAction.get());

    buildThrower(hedgehogThrower, "hedgehog", {63, 256}, kHedgehogArms);
    buildThrower(cowThrower, "cow", {410, 255}, kCowArms);
    // Shortcuts to the same nodes as in the throwers; they own nothing and are cleared together
    // with them in onExit.
    hedgehogNode = hedgehogThrower.node;
    hedgehog = hedgehogThrower.body;
    cowNode = cowThrower.node;
    cow = cowThrower.body;

    auto disc = mz::Node::create();
    // The disc rests at the hedgehog's side, at the same point where the cow's throw ends, so the
    // first throw and later ones start from the same picture.
    disc->setPosition(framePosition({80, 249}));
    addChild(disc.get(), 6);
    frisbeeNode = disc.get();
    auto one = mz::Sprite::createWithSpriteFrameName("cmp_frisbee_1.png");
    auto two = mz::Sprite::createWithSpriteFrameName("cmp_frisbee_2.png");
    // The disc has two pictures and shows one at a time; the second is for the moment after
    // release.
    two->setVisible(false);
    disc->addChild(one.get());
    disc->addChild(two.get());
    frisbee1 = one.get();
    frisbee2 = two.get();
    frisbeeHolder = kHedgehog;
}

// Poses count from 1 to 3 here but are stored from 0 to 2; other poses give null. Any thrower
// number but the hedgehog's means the cow, and any side but 0 means the right arm.
mz::Sprite* GardenScene::getArm(int thrower, int pose, int side) const {
    if (pose < 1 || pose > 3) return nullptr;
    const Thrower& t = thrower == kHedgehog ? hedgehogThrower : cowThrower;
    return side == 0 ? t.arms[pose - 1].left : t.arms[pose - 1].right;
}

// ---------------------------------------------------------------- taps

void GardenScene::animationOfObject(mz::Vec2 point) {
    // The fox's head and the throwers' bodies hang inside their groups.
    const TapReactionTable taps = {
        {{fox, TapReactionTable::inGroup(foxHead, fox)},
         [this] { return !foxHead || foxHead->numberOfRunningActions() != 0 || !foxHeadAction; },
         "sfx_scene_5_park_fox_eating.mp3",
         [this] {
             foxHead->runAction(foxHeadAction.get());
             TapBounce::run(fox, 0.8f);  // the chewing head alone is small
         }},
        // The fountain keeps its own busy word.
        {{fountain}, {}, nullptr, [this] { tapFountain(); }},
        // Whichever is hit, the one holding the frisbee throws it; each refuses during a throw.
        {{TapReactionTable::inGroup(hedgehogThrower.body, hedgehogThrower.node),
          TapReactionTable::inGroup(cowThrower.body, cowThrower.node)},
         {},
         nullptr,
         [this] {
             // Safe in this order for both holders: if the hedgehog has the disc, its throw
             // changes the holder at once and cowThrow finds it in flight. If the cow has it, the
             // first call returns and the second throws.
             hedgehogThrow();
             cowThrow();
         }},
        {{elephant},
         [this] { return elephant->numberOfRunningActions() != 0 || !elephantAction; },
         nullptr,
         [this] {
             elephant->runAction(elephantAction.get());
             TapBounce::run(elephant, 1.2f);  // turning a page alone is small
         }},
        // The duck always bobs: only its quack makes it busy.
        {{duck},
         [this] { return duck->numberOfRunningActions() > 1 || !duckAction; },
         "sfx_scene_5_park_duck.mp3",
         [this] { duck->runAction(duckAction.get()); }},
    };
    taps.react(point);
}

// Swaps the idle water for the spray, waits and swaps back. The sequence runs on the scene, so
// stopping the fountain's own idle action does not break it off.
void GardenScene::tapFountain() {
    if (fountainBusy == 1 || !fountain) return;
    // Busy at once: a second tap in the same frame must not start a second spray.
    fountainBusy = 1;
    runAction(mz::Sequence::create({
        mz::CallFunc::create([this] {
            fountainBusy = 1;
            // The idle loop has to go first: both animations change the fountain's picture and
            // would overwrite each other.
            if (fountainIdleAction) fountain->stopAction(fountainIdleAction.get());
            if (fountainTapAction) fountain->runAction(fountainTapAction.get());
        }),
        mz::DelayTime::create(kFountainRest),
        mz::CallFunc::create([this] {
            // The idle water is running again before the fountain is released, so the next tap
            // finds it there to stop.
            if (fountainIdleAction) fountain->runAction(fountainIdleAction.get());
            fountainBusy = 0;
        }),
    }));
}

// Throws only when the hedgehog holds the disc; while it is in flight or with the cow nothing
// happens. The points lead from left to right and end in the cow's hands at (396, 250), which is
// also the second point of the cow's throw.
void GardenScene::hedgehogThrow() {
    if (frisbeeHolder != kHedgehog) return;
    static const ThrowPath path{{75, 244},  {80, 249},  {80, 258}, {120, 279},
                                {360, 279}, {392, 258}, {396, 250}};
    throwFrisbee(hedgehogThrower, cowThrower, path, kCow);
}

// The way back, ending at (80, 249), where the disc lay when the scene was built.
void GardenScene::cowThrow() {
    if (frisbeeHolder != kCow) return;
    static const ThrowPath path{{401, 248}, {396, 250}, {392, 258}, {360, 279},
                                {120, 279}, {82, 258},  {80, 249}};
    throwFrisbee(cowThrower, hedgehogThrower, path, kHedgehog);
}

// Plays one throw as a chain of short steps with waits between them. The thrower goes through its
// poses 2, 1, 2, 3, 2, the catcher through 2, 3, 2, so both end in the resting pose for the next
// throw. The moves are started by the steps and run beside the chain, so the waits alone set the
// pace. The waits up to the step that names the new holder add up to 2.14 s, and for that time
// both throwers refuse.
void GardenScene::throwFrisbee(const Thrower& from, const Thrower& to, const ThrowPath& path,
                               int nextHolder) {
    if (!frisbeeNode) return;
    playSoundEffect("sfx_scene_5_park_frisbee.mp3");
    // Taken at once, so the other thrower's throw in the same tap does nothing.
    frisbeeHolder = kInFlight;
    // The steps run after this function has returned, so they capture copies of these pointers and
    // converted points and not references to locals.
    mz::Node* disc = frisbeeNode;
    mz::Sprite* one = frisbee1;
    mz::Sprite* two = frisbee2;
    const Arms a1 = from.arms[0], a2 = from.arms[1], a3 = from.arms[2];
    const Arms c2 = to.arms[1], c3 = to.arms[2];
    auto at = [this](mz::Vec2 p) { return framePosition(p); };
    auto call = [](std::function<void()> fn) { return mz::CallFunc::create(std::move(fn)); };
    auto wait = [](float s) { return mz::DelayTime::create(s); };
    const mz::Vec2 start = at(path.start), wind = at(path.wind), lift = at(path.lift),
                   release = at(path.release), landing = at(path.landing), catchStart = at(path.catchStart),
                   hands = at(path.hands);

    runAction(mz::Sequence::create({
        call([this, a1, a2, disc, start] {
            frisbeeHolder = kInFlight;
            a2.show(false);
            a1.show(true);
            disc->setPosition(start);
        }),
        wait(0.2f),
        call([a1, a2, disc, wind] {
            a2.show(true);
            a1.show(false);
            disc->setPosition(wind);
        }),
        wait(0.1f),
        call([a2, a3, disc, lift] {
            a3.show(true);
            a2.show(false);
            disc->setPosition(lift);
        }),
        wait(0.1f),
        call([a2, a3] {
            a2.show(true);
            a3.show(false);
        }),
        wait(0.1f),
        call([disc, one, two, release] {
            // The disc is moved to the release point and changes to its second picture at the same
            // moment.
            disc->runAction(mz::MoveTo::create(0.02f, release));
            if (one) one->setVisible(false);
            if (two) two->setVisible(true);
        }),
        wait(0.1f),
        call([disc, landing] { disc->runAction(mz::JumpTo::create(1.5f, landing, 25, 1)); }),
        wait(0.02f),
        call([disc, one, two, catchStart] {
            if (one) one->setVisible(true);
            if (two) two->setVisible(false);
            disc->runAction(mz::MoveTo::create(0.02f, catchStart));
        }),
        wait(1.5f),
        call([disc, c2, c3, hands] {
            c3.show(true);
            c2.show(false);
            disc->runAction(mz::MoveTo::create(0.1f, hands));
        }),
        wait(0.02f),
        call([this, c2, c3, nextHolder] {
            c3.show(false);
            c2.show(true);
            // Handing over the disc comes last among the changes: from here on a tap can start the
            // throw back, and the catcher's arms are already at rest.
            frisbeeHolder = nextHolder;
        }),
        wait(0.1f),
    }));
}

// ---------------------------------------------------------------- finish

void GardenScene::isGameFinished(mz::LevelContactInfo* info) {
    // The moving loop keeps going here; lifting the finger pauses it.
    if (!markFinished(info)) return;
    storeProgressThen([this] { isGameFinishedCallback(); });
}

void GardenScene::isGameFinishedCallback() {
    fadeToScene(congratulation());
}

void GardenScene::onExit() {
    foxHeadAction = nullptr;
    fountainIdleAction = nullptr;
    fountainTapAction = nullptr;
    elephantAction = nullptr;
    duckAction = nullptr;
    // An empty thrower clears its node, its body and all six arm pointers in one step, after which
    // getArm gives null.
    hedgehogThrower = Thrower{};
    cowThrower = Thrower{};
    hedgehogNode = cowNode = frisbeeNode = nullptr;
    hedgehog = cow = frisbee1 = frisbee2 = nullptr;
    fountain = fox = foxHead = elephant = duck = nullptr;
    BaseMaze::onExit();
}
