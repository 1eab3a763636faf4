/*
 * Sets up the desert's pictures and the actions that taps start on them. loadGraphicsResources
 * places the pictures, starts the endless glow turns, builds three kept animations and sends the
 * snake in; animationOfObject then ties each picture to a busy rule, a sound and a reaction.
 * Whether a picture is busy is read from running actions, and the snake also has a flag for the
 * rest it belongs to. The sun reacts in two steps: a fast turn at once and, 3 s later, a reset to
 * the calm one.
 */
#include "Classes/places/PyramidScene.h"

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

constexpr const char* kMusic = "sfx_scene_7_egypt_background_loop.mp3";
constexpr const char* kWalkSound = "sfx_scene_7_egypt_mummy_walk_loop.mp3";
constexpr const char* kSnakeSound = "sfx_scene_7_egypt_snake_loop.mp3";
constexpr const char* kSunSound = "sfx_scene_7_egypt_sun.mp3";
constexpr const char* kScarabSound = "sfx_scene_7_egypt_scarab.mp3";
constexpr const char* kCamelSound = "sfx_scene_7_egypt_camel.mp3";
constexpr const char* kDancerSound = "sfx_scene_7_egypt_dancer.mp3";
constexpr const char* kIbisSound = "sfx_scene_7_egypt_ibis.mp3";

constexpr float kGlowScale = 0.8f;
// Seconds for the turns below. Calm, the small glow makes 90 degrees in 15 s, or 6 a second, and
// the big one 12 a second the other way; the fast turn covers the same angles in 3 s, five times
// the speed.
constexpr float kGlowCalmTime = 15;
constexpr float kGlowFastTime = 3;
constexpr float kSmallGlowTurn = 90;
constexpr float kBigGlowTurn = -180;

}  // namespace

MZ_REGISTER_PLACE(
    PyramidScene, PyramidCongratulation,
    {.key = "07_pyramid", .player = "cmp_mummy_cat", .music = kMusic, .movingLoop = kWalkSound});

void PyramidScene::initializeViews() {
    backgroundFrameName = "bg_scene_7.png";
    // Named before the view set-up: the snake's entry sound plays while the decorations are
    // built, which is before the sound hook runs.
    snakeSoundName = kSnakeSound;
    // The entry crawl ends at the lower rest, so the first tap has to send the snake up.
    snakeAtTop = false;
    BaseMaze::initializeViews();
}

void PyramidScene::loadSoundEffects() {
    snakeSoundName = kSnakeSound;
}

void PyramidScene::loadGraphicsResources() {
    BaseMaze::loadGraphicsResources();

    sun = addFramePicture("cmp_pyramid_sun.png", {436, 289}, 1);
    smallSunGlow = addFramePicture("cmp_sun_glow_small.png", {436, 289}, 0);
    bigSunGlow = addFramePicture("cmp_sun_glow_big.png", {436, 289}, 0);
    smallSunGlow->setScale(kGlowScale);
    bigSunGlow->setScale(kGlowScale);
    startGlowTurns();

    camel = addFramePicture("cmp_camel_1.png", {66, 180}, 0);
    scarab = addFramePicture("cmp_scarab.png", {388, 152}, 0);
    ibisBody = addFramePicture("cmp_crane_body.png", {448, 167}, 1);
    ibisHead = addFramePicture("cmp_crane_head.png", {442, 172}, 0);
    // Rotation goes about the anchor, so the head nods around a point near its lower edge and not
    // around its middle.
    ibisHead->setAnchorPoint({0.5f, 0.1f});
    dancer = addFramePicture("cmp_egyptian_1.png", {238, 108}, 0);
    snake = addFramePicture("anim_worm_1.png", {kLowerEntryX, kLowerEntryY}, 0);
    snake->setRotation(-60);

    // Eight pictures of 0.1 s make one crawl of 0.8 s, and the last is the picture the snake
    // starts with, so repeats join up. Three crawls last 2.4 s, exactly the move to the lower
    // rest. crawlTimes has the 0.8 written out as well; change both together.
    crawl =
        FrameAnimation::create({"anim_worm_2.png", "anim_worm_3.png", "anim_worm_4.png", "anim_worm_5.png",
                                "anim_worm_4.png", "anim_worm_3.png", "anim_worm_2.png", "anim_worm_1.png"},
                               0.1f, 1, false);
    camelWalk = FrameAnimation::create(
        {"cmp_camel_2.png", "cmp_camel_3.png", "cmp_camel_4.png", "cmp_camel_3.png", "cmp_camel_4.png",
         "cmp_camel_3.png", "cmp_camel_4.png", "cmp_camel_3.png", "cmp_camel_2.png"},
        0.2f, 1, true);
    dance = FrameAnimation::create({"cmp_egyptian_2.png", "cmp_egyptian_1.png", "cmp_egyptian_2.png"}, 0.2f,
                                   2, false);

    // The snake crawls in from the lower left.
    snakeSoundId = playSoundEffect(snakeSoundName);
    snake->runAction(mz::Sequence::create(
        {mz::Spawn::create(
             {crawlTimes(3), mz::MoveTo::create(2.4f, framePosition({kLowerRestX, kLowerRestY}))}),
         mz::CallFunc::create([this] { loadGraphicsResourcesCallback(); })}));
}

mz::RefPtr<mz::FiniteTimeAction> PyramidScene::crawlTimes(unsigned n) const {
    // Without its pictures the crawl is a plain wait of the same length, so journeys keep their time.
    if (!crawl) return mz::DelayTime::create(0.8f * static_cast<float>(n));
    return mz::Repeat::create(crawl, n);
}

void PyramidScene::startGlowTurns() {
    smallSunGlow->runAction(mz::RepeatForever::create(mz::RotateBy::create(kGlowCalmTime, kSmallGlowTurn)));
    bigSunGlow->runAction(mz::RepeatForever::create(mz::RotateBy::create(kGlowCalmTime, kBigGlowTurn)));
}

// Works on the id saved when the journey began, so each journey has to store its sound id before
// it ends.
void PyramidScene::loadGraphicsResourcesCallback() {
    pauseEffect(snakeSoundId);
}

// Adds a limited turn beside the endless one. That second running action on the big glow is what
// the sun's row reads as busy.
void PyramidScene::animationOfObjectCallback1() {
    if (!smallSunGlow || !bigSunGlow) return;
    smallSunGlow->runAction(mz::RotateBy::create(kGlowFastTime, kSmallGlowTurn));
    bigSunGlow->runAction(mz::RotateBy::create(kGlowFastTime, kBigGlowTurn));
}

// The calm turns must stop before new ones start. Otherwise they would pile up with each tap, the
// big glow would hold two actions for good, and the sun would refuse every later tap.
void PyramidScene::animationOfObjectCallback2() {
    if (!smallSunGlow || !bigSunGlow) return;
    smallSunGlow->stopAllActions();
    bigSunGlow->stopAllActions();
    startGlowTurns();
}

void PyramidScene::animationOfSnake() {
    if (!snake || snake->numberOfRunningActions() != 0) return;
    auto pause = mz::CallFunc::create([this] { loadGraphicsResourcesCallback(); });
    if (!snakeAtTop) {
        snakeSoundId = playSoundEffect(snakeSoundName);
        // Nine crawls take 7.2 s, and the crawls at the end of the journey start at 10 s, so two
        // repeats of the one kept crawl do not overlap.
        snake->runAction(crawlTimes(9));
        // The lambda copies the sprite pointer because onExit sets the member to null.
        mz::Sprite* s = snake;
        snake->runAction(mz::Sequence::create(
            {mz::MoveTo::create(8, framePosition({kUpperExitX, kUpperExitY})),
             mz::CallFunc::create([s] { s->setRotation(60); }), mz::DelayTime::create(2),
             mz::Spawn::create(
                 {crawlTimes(2), mz::MoveTo::create(1.6f, framePosition({kUpperRestX, kUpperRestY}))}),
             pause}));
        // Set at departure, 11.6 s (8 + 2 + 1.6) before arrival. The running actions turn taps
        // away until then, so this method does not read the flag early.
        snakeAtTop = true;
    } else {
        snake->runAction(crawlTimes(9));
        snakeSoundId = playSoundEffect(snakeSoundName);
        mz::Sprite* s = snake;
        // The way down leaves at the lower right and comes back from the left, so the snake is put
        // at the entry point between the two moves. The way up needs no such jump, as it returns
        // from the point where it left.
        snake->runAction(mz::Sequence::create(
            {mz::MoveTo::create(8, framePosition({kLowerExitX, kLowerExitY})),
             mz::Place::create(framePosition({kLowerEntryX, kLowerEntryY})),
             mz::CallFunc::create([s] { s->setRotation(-60); }), mz::DelayTime::create(2),
             mz::Spawn::create(
                 {crawlTimes(3), mz::MoveTo::create(2.4f, framePosition({kLowerRestX, kLowerRestY}))}),
             pause}));
        snakeAtTop = false;
    }
}

void PyramidScene::animationOfObject(mz::Vec2 point) {
    // The big glow has its endless turn all the time, so only a count above one means busy; a
    // plain "is anything running" rule would block the sun for good. Camel and dancer also count
    // as busy when their animation is missing. The ibis is tapped on its body, but only the head
    // moves, so the head is asked.
    const TapReactionTable taps = {
        // The snake keeps its own busy rule and sound.
        {{snake}, {}, nullptr, [this] { animationOfSnake(); }},
        {{sun},
         [this] { return bigSunGlow->numberOfRunningActions() > 1; },
         kSunSound,
         [this] {
             // The faster turn starts at once, so a second tap in the same frame already finds
             // the glow busy. A round glow's turn hardly shows: the sun bounces with it, a
             // little less than other pictures, so that it stays below the top edge.
             animationOfObjectCallback1();
             TapBounce::run(sun, 0.8f, 0.16f);
             // The wait runs on the scene, because the reset stops everything on the glows, and a
             // wait there would also be counted by the busy rule.
             runAction(
                 mz::Sequence::create({mz::DelayTime::create(kGlowFastTime),
                                       mz::CallFunc::create([this] { animationOfObjectCallback2(); })}));
         }},
        {{scarab},
         TapReactionTable::whileRunning(scarab),
         kScarabSound,
         [this] {
             // A jump over no distance: 40 up and back to the same spot, so repeated taps do not
             // move the scarab away.
             scarab->runAction(mz::JumpBy::create(0.5f, {0, 0}, 40, 1));
         }},
        {{camel},
         [this] { return camel->numberOfRunningActions() != 0 || !camelWalk; },
         kCamelSound,
         [this] { camel->runAction(camelWalk); }},
        {{dancer},
         [this] { return dancer->numberOfRunningActions() != 0 || !dance; },
         kDancerSound,
         [this] {
             dancer->runAction(
                 mz::Sequence::create({dance, mz::FlipX::create(true), dance, mz::FlipX::create(false)}));
         }},
        {{ibisBody},
         TapReactionTable::whileRunning(ibisHead),
         kIbisSound,
         [this] {
             // The two turns cancel out, leaving the head where it began after 1.6 s.
             ibisHead->runAction(
                 mz::Sequence::create({mz::RotateBy::create(0.8f, -120), mz::RotateBy::create(0.8f, 120)}));
         }},
    };
    taps.react(point);
}

void PyramidScene::onExit() {
    // The kept animations are counted references and are let go here; the sprites are only
    // borrowed, so their pointers are just cleared. The two glow callbacks check for null and do
    // nothing from then on.
    crawl = nullptr;
    camelWalk = nullptr;
    dance = nullptr;
    sun = smallSunGlow = bigSunGlow = nullptr;
    camel = scarab = ibisBody = ibisHead = dancer = snake = nullptr;
    BaseMaze::onExit();
}
