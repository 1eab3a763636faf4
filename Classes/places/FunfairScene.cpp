/*
 * Builds the funfair's moving scenery, answers taps on it and runs the celebration at the goal.
 * The balloon keeps itself going through a scene action that calls animationOfBallon again, and
 * balloonDirection tells taps which way the present crossing goes. Tap and finish share the same
 * carousel and wheel methods, whose busy checks keep a blink from being started twice. Reaching
 * the goal stores the result, sets off blinking and shuffled fireworks, and after a fixed delay
 * fades to the congratulation. Firework order comes from a private generator, while their delays
 * come from the shared one.
 */
#include "Classes/places/FunfairScene.h"
#include "Classes/framework/CalmMode.h"
#include "Classes/framework/SceneFade.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

#include "Classes/app/GameSound.h"
#include "Classes/app/PlaceRegistry.h"
#include "Classes/app/PlayRecord.h"
#include "Classes/app/ResourcePaths.h"
#include "Classes/congratulations/WavingFigureCongratulation.h"
#include "Classes/framework/CodingHelper.h"
#include "Classes/framework/SceneFactory.h"
#include "Classes/maze/ContactTag.h"
#include "Classes/maze/TapReactionTable.h"
#include "level/LevelLoader.h"
#include "platform/actions/Actions.h"
#include "platform/base/Random.h"
#include "platform/data/Value.h"
#include "platform/director/Director.h"
#include "platform/director/Transition.h"
#include "platform/particles/ParticleSystem.h"
#include "platform/render/SpriteFrameCache.h"
#include "platform/scene/Layer.h"
#include "platform/scene/Sprite.h"

namespace {

constexpr const char* kFireworks = "par_firework.plist";
constexpr float kBlinkFrame = 0.1f;
// Also sets the length of the wheel's quick turn: 0.1 s times 5 gives 0.5 s.
constexpr unsigned kBlinkLoops = 5;
// Seconds for one full turn, so the wheel moves 6 degrees a second. The cabins use the same value
// backwards and must keep doing so to stay upright.
constexpr float kWheelTurn = 60;
constexpr float kWheelSpin = 45;  // degrees of the quick turn a tap gives
// The button corners (48-point buttons and a finger's margin) the scenery keeps out of.
constexpr float kButtonCorner = 58;
const mz::Color3B kFadeColour{225, 225, 225};
constexpr float kSceneFade = 0.5f;

// One cabin of the wheel; the position is where its top centre hangs, because
// loadGraphicsResources moves the anchor there.
struct Cabin {
    const char* frame;
    mz::Vec2 position;  // in the wheel's own coordinates
};
const Cabin kCabins[] = {
    {"cmp_ferris_capsule_yellow.png", {108, 212}},   {"cmp_ferris_capsule_white.png", {158, 196}},
    {"cmp_ferris_capsule_red.png", {196, 158}},      {"cmp_ferris_capsule_purple.png", {209, 110}},
    {"cmp_ferris_capsule_orange.png", {196, 60}},    {"cmp_ferris_capsule_midblue.png", {158, 23}},
    {"cmp_ferris_capsule_magenta.png", {108, 10}},   {"cmp_ferris_capsule_lightblue.png", {56, 22}},
    {"cmp_ferris_capsule_lavender.png", {20, 58}},   {"cmp_ferris_capsule_green.png", {9, 110}},
    {"cmp_ferris_capsule_darkgreen.png", {22, 164}}, {"cmp_ferris_capsule_darkblue.png", {60, 198}},
};

// The fireworks' order has a generator of its own: seeding it must not reset the shared source.
mz::RandomStream& fireworkSource() {
    static mz::RandomStream source("funfair shuffle");
    return source;
}

}  // namespace

MZ_REGISTER_PLACE(FunfairScene, FunfairCongratulation,
                  {.key = "03_funfair",
                   .player = "cmp_tiger",
                   .music = "sfx_scene_3_lunapark_background_loop.mp3",
                   .movingLoop = "sfx_scene_3_lunapark_cart_rolling_loop.mp3",
                   .finish = PlaceFinish::ownSequence});

// The step through the 32-bit unsigned type keeps a negative seed from being sign-extended: -1
// becomes 4294967295, not a value with all 64 bits set.
void do_srand48(int seed) {
    fireworkSource().seed(static_cast<std::uint64_t>(static_cast<std::uint32_t>(seed)));
}
long do_lrand48() {
    return fireworkSource().next();
}

void FunfairScene::initializeViews() {
    backgroundFrameName = "bg_scene_3.png";
    // False makes the first call of animationOfBallon send the balloon to the left. It is set
    // before the base set-up so that the direction is known when the balloon starts.
    balloonDirection = false;
    BaseMaze::initializeViews();
}

void FunfairScene::loadGraphicsResources() {
    BaseMaze::loadGraphicsResources();

    auto coaster = mz::Sprite::createWithSpriteFrameName("cmp_rollercoaster.png");
    coaster->setPosition(winSize.width * 0.5f, coaster->getContentSize().height / 2);
    // Stretched to the frame it would run under both buttons; it ends beside them instead.
    const float between = winSize.width - 2 * kButtonCorner;
    coaster->setScaleX(std::min(kFrameStretch, between / coaster->getContentSize().width));
    addChild(coaster.get(), 0);

    // One row of the maze lower than its old place on the row line, so the maze walls it round
    // as a room of its own instead of running a rail through it.
    carousel = addFramePicture("cmp_merry_1.png", {142, 222}, 0);
    balloon = addFramePicture("cmp_balloon.png", {284, 290}, 0);
    addFramePicture("cmp_ferris_stand.png", {348, 77}, -1);
    wheel = addFramePicture("cmp_ferris_wheel.png", {348, 155}, -1);
    wheel->runAction(mz::RepeatForever::create(mz::RotateBy::create(kWheelTurn, 360)));

    for (const Cabin& c : kCabins) {
        auto cabin = mz::Sprite::createWithSpriteFrameName(c.frame);
        // The anchor at the top centre makes a cabin swing about its hook; about its middle, the
        // counter-turn would shift it away from the rim.
        cabin->setAnchorPoint({0.5f, 1});
        cabin->setPosition(c.position);
        // Turning back as fast as the wheel turns keeps each cabin hanging upright.
        cabin->runAction(mz::RepeatForever::create(mz::RotateBy::create(kWheelTurn, -360)));
        wheel->addChild(cabin.get(), 2);
    }

    auto light = mz::Sprite::createWithSpriteFrameName("cmp_ferris_wheel_light_2.png");
    const mz::Size wheelSize = wheel->getContentSize();
    // A child's position counts from the wheel's lower left corner, so half the size puts the
    // light at the hub.
    light->setPosition(wheelSize.width / 2, wheelSize.height / 2);
    wheel->addChild(light.get(), 0);
    wheelLight = light.get();

    // Both blink actions are built once and kept by reference, so that every tap can run the same
    // object again. That is why they must not be started while still running.
    carouselBlink = mz::Animate::create(mz::Animation::createWithSpriteFrameNames(
                                            {"cmp_merry_1.png", "cmp_merry_2.png"}, kBlinkFrame, kBlinkLoops)
                                            .get());
    wheelBlink = mz::Animate::create(
        mz::Animation::createWithSpriteFrameNames(
            {"cmp_ferris_wheel_light_1.png", "cmp_ferris_wheel_light_2.png"}, kBlinkFrame, kBlinkLoops)
            .get());

    // Starts the balloon's endless cycle and needs the balloon sprite created above; without one
    // it would return and the cycle would not begin.
    animationOfBallon();
}

// ---------------------------------------------------------------- balloon

void FunfairScene::animationOfBallon() {
    if (!balloon) return;
    mz::RefPtr<mz::MoveTo> move;
    if (balloonDirection) {
        balloonDirection = false;
        move = mz::MoveTo::create(kBalloonCrossing, {winSize.width + 50, kBalloonY});
    } else {
        balloonDirection = true;
        move = mz::MoveTo::create(kBalloonCrossing, {-50, kBalloonY});
    }
    // The tag lets a tap stop this crossing without touching other actions.
    move->setTag(kBalloonCrossingTag);
    balloon->runAction(move);
    // Runs on the scene, not on the balloon, so a tap that stops the balloon's moves leaves the
    // cycle going.
    runAction(mz::Sequence::create(
        {mz::DelayTime::create(kBalloonCycle), mz::CallFunc::create([this] { animationOfBallon(); })}));
}

// Picks the time of a tapped flight in steps by the distance to the edge ahead, so that the
// balloon hurries at any distance. In a window 480 wide, a balloon at x 400 heading left has 400
// to go, more than 360, and takes 2 s; heading right it has 80 to go and takes 0.25 s.
float FunfairScene::balloonFlightTime() const {
    const float W = winSize.width;
    const float x = balloon->getPositionX();
    const float d = balloonDirection ? x : std::fabs(x - W);
    if (d > 0.75f * W) return 2;
    if (d > 0.5f * W) return 1;
    if (d > 0.25f * W) return 0.5f;
    return 0.25f;
}

// ---------------------------------------------------------------- taps

void FunfairScene::animationOfObject(mz::Vec2 point) {
    // The balloon is never busy: a tap in flight sends it on; the carousel and the wheel keep
    // their own busy rule.
    const TapReactionTable taps = {
        {{balloon},
         {},
         "sfx_scene_3_lunapark_balloon.mp3",
         [this] {
             // Both possible moves are stopped first, the slow crossing and an earlier tap's
             // flight; otherwise two moves would set the position at the same time.
             balloon->stopActionByTag(kBalloonCrossingTag);
             balloon->stopActionByTag(kBalloonFlightTag);
             // Same edge as the present crossing, and the flag stays as it is, so the next cycle
             // still brings the balloon back from the right side.
             const mz::Vec2 target =
                 balloonDirection ? mz::Vec2(-50, kBalloonY) : mz::Vec2(winSize.width + 50, kBalloonY);
             auto flight = mz::MoveTo::create(balloonFlightTime(), target);
             flight->setTag(kBalloonFlightTag);
             balloon->runAction(flight);
         }},
        {{carousel}, {}, nullptr, [this] { animationOfMerry(); }},
        {{wheel}, {}, nullptr, [this] { animationOfFerrisWheel(); }},
    };
    taps.react(point);
}

void FunfairScene::animationOfMerry() {
    // The carousel has no lasting action of its own, so a running action on it means it is still
    // blinking.
    if (!carousel || !carouselBlink || carousel->numberOfRunningActions() != 0) return;
    playSoundEffect("sfx_scene_3_lunapark_carousel.mp3");
    carousel->runAction(carouselBlink);
}

// Blinks the lights and gives the wheel its extra turn. The busy test looks at the light, because
// the wheel itself turns without end and so has a running action all the time.
void FunfairScene::animationOfFerrisWheel() {
    if (!wheelLight || !wheelBlink || wheelLight->numberOfRunningActions() != 0) return;
    playSoundEffect("sfx_scene_3_lunapark_spinner.mp3");
    wheelLight->runAction(wheelBlink);
    // The lights alone are small on so big a wheel: it also gives a quick turn while they blink.
    // A turn keeps the round wheel inside its own circle, clear of the rails and the edges; the
    // cabins turn back with it, so they still hang upright.
    const float spinTime = kBlinkFrame * kBlinkLoops;
    wheel->runAction(mz::EaseSineInOut::create(mz::RotateBy::create(spinTime, kWheelSpin)));
    // The light is skipped because it should turn with the wheel; the other children are cabins
    // and get the opposite 45 degrees over the same time and easing.
    for (const auto& cabin : wheel->getChildren())
        if (cabin != wheelLight)
            cabin->runAction(mz::EaseSineInOut::create(mz::RotateBy::create(spinTime, -kWheelSpin)));
}

// ---------------------------------------------------------------- finish

void FunfairScene::isGameFinished(mz::LevelContactInfo* info) {
    if (!info || info->contactType() != mz::LevelContactInfo::kBegin || !mayFinish()) return;
    // Unhooked first, so that further contacts at the goal do not call this again during the
    // celebration.
    if (level) level->cancelBeginOrEndCollisionCallback(ContactTag::player, ContactTag::goal);
    finished = true;

    if (playerSprite) {
        playerSprite->setUserData(0);
        playerSprite->runAction(CodingHelper::getFinishingAction());
    }
    if (auto* menu = dynamic_cast<mz::Layer*>(getChildByTag(kMenuTag))) menu->setTouchEnabled(false);

    setSceneFinished(sceneName);

    // If a tap has just started a blink, the busy check skips that part here and the running blink
    // simply plays on.
    animationOfFerrisWheel();
    animationOfMerry();
    animationOfFireworks();

    runAction(mz::Sequence::create(
        {mz::DelayTime::create(kCelebration), mz::CallFunc::create([this] { isGameFinishedCallback(); })}));
}

// Called when the celebration time is over. Without a congratulation the scene stays as it is
// instead of being replaced by nothing.
void FunfairScene::isGameFinishedCallback() {
    mz::RefPtr<mz::Scene> next = congratulation();
    if (!next) return;
    director->replaceScene(SceneFade::to(kSceneFade, next, kFadeColour));
}

// ---------------------------------------------------------------- fireworks

const std::vector<std::string>& FunfairScene::fireworkSpots() {
    static const std::vector<std::string> spots = {
        "{66, 297}",  "{55, 260}",  "{107, 198}", "{125, 250}", "{158, 298}", "{182, 232}", "{214, 289}",
        "{298, 298}", "{229, 252}", "{280, 238}", "{338, 206}", "{334, 138}", "{284, 180}", "{342, 266}",
        "{443, 296}", "{392, 276}", "{450, 242}", "{449, 190}", "{398, 220}", "{398, 170}",
    };
    return spots;
}

void FunfairScene::animationOfFireworks() {
    // A copy, because shuffle reorders the list it is given and fireworkSpots hands out a shared
    // constant.
    std::vector<std::string> spots = fireworkSpots();
    lastFireworkOrder = shuffle(spots);
    const std::string path = getParticleEffectPath(kFireworks);
    const std::size_t count = CalmMode::fireworkCount(lastFireworkOrder.size());
    for (std::size_t i = 0; i < count; ++i) {
        mz::RefPtr<mz::ParticleSystem> fireworks = mz::ParticleSystem::create(path);
        if (!fireworks) continue;  // a missing description has been logged
        CalmMode::soften(fireworks.get(), kFireworks);
        fireworks->setScale(0.5f);
        fireworks->setPosition(mz::Value::pointFromString(lastFireworkOrder[i]));
        // The delay grows with the index, and the random factor loosens the rhythm. The first goes
        // off at once; index 19 waits between 1.9 and 2.85 s, still inside the 3.5 s of the
        // celebration.
        const float wait = static_cast<float>(i) * randomValueBetween(0.1f, 0.15f);
        // The action holds the system until it is added, so a scene left early frees it.
        runAction(mz::Sequence::create({mz::DelayTime::create(wait), mz::CallFunc::create([this, fireworks] {
                                            animationOfFireworksCallback(fireworks.get());
                                        })}));
    }
}

void FunfairScene::animationOfFireworksCallback(mz::Node* fireworks) {
    // The parent check keeps a system that is already in a scene from being added a second time.
    if (fireworks && !fireworks->getParent()) addChild(fireworks, kFireworkZ);
}

// Draws the element for place i from those not yet placed, i to n - 1, and swaps it in, so no spot
// is lost or doubled. With n = 20 and i = 18, the remainder by 2 is 0 or 1 and j is 18 or 19. At
// the last place the divisor is 1 and the element stays. An empty list skips the loop, so there is
// no division by zero.
std::vector<std::string> FunfairScene::shuffle(std::vector<std::string>& list) {
    if (!fireworkSource().isSeeded()) do_srand48(static_cast<int>(mz::crand::time(nullptr)));
    const std::size_t n = list.size();
    for (std::size_t i = 0; i < n; ++i) {
        const std::size_t j = i + static_cast<std::size_t>(do_lrand48()) % (n - i);
        std::swap(list[i], list[j]);
    }
    return list;
}

// Maps a 32-bit draw to a fraction from 0 to just under 1 and stretches it over the range. A draw
// of 2147483648 is exactly half, so 0.1 and 0.15 give 0.125. The sum is done in double, since a
// float cannot hold every 32-bit value.
float FunfairScene::randomValueBetween(float low, float high) {
    const double r = mz::Random::shared().nextU32();
    return static_cast<float>(r / 4294967296.0 * (high - low) + low);
}

void FunfairScene::onExit() {
    // The actions are released and the sprite pointers cleared before the base takes the scene
    // down; the balloon and blink methods test these for null and then do nothing.
    carouselBlink = nullptr;
    wheelBlink = nullptr;
    wheel = carousel = wheelLight = balloon = nullptr;
    BaseMaze::onExit();
}
