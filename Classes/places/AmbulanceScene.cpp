#include "Classes/places/AmbulanceScene.h"

#include "Classes/app/GameSound.h"
#include "Classes/app/PlaceRegistry.h"
#include "Classes/app/ResourcePaths.h"
#include "Classes/congratulations/AmbulanceCongratulation.h"
#include "Classes/framework/SceneFactory.h"
#include "Classes/maze/TapReactionTable.h"
#include "level/LevelLoader.h"
#include "platform/actions/Actions.h"
#include "platform/particles/ParticleSystem.h"
#include "platform/render/SpriteFrameCache.h"
#include "platform/scene/Sprite.h"

namespace {

// False sends the ball from kBallRight to kBallLeft and true sends it back; kickTheBall flips the
// value with each kick. It sits outside the class, so a newly built scene carries on from the last
// kick.
bool g_kickDirection = false;

constexpr const char* kSmokeParticles = "sfx_scene_11_smoke.plist";
constexpr const char* kSmokeSoundAtoC = "cmp_sfx_scene_11_city_smoke.mp3";
constexpr const char* kSmokeSoundD = "sfx_scene_11_city_smoke.mp3";
constexpr const char* kBallSound = "sfx_scene_11_city_ball.mp3";
constexpr int kSmokeZ = 8;

// Where the kick starts and lands. Below the canvas (y -12) the ball would vanish after every
// kick; it lands on its patch instead, where the child can see it and kick it again, and its
// 35-point jump stays under the maze.
const mz::Vec2 kBallLeft{147, 8};
const mz::Vec2 kBallRight{222, 8};

// The scene keeps a pointer to this record in facingValues, so it has to outlive the scene and
// cannot be a local.
const BaseMaze::Facing kAmbulanceViews{"cmp_ambulance_side.png",
                                       "cmp_ambulance_front.png",
                                       "cmp_ambulance_back.png",
                                       BaseMaze::FacingView::front,
                                       false,
                                       AmbulanceScene::kFarFinger};

}  // namespace

MZ_REGISTER_PLACE(AmbulanceScene, AmbulanceCongratulation,
                  {.key = "11_ambulance",
                   .player = "cmp_ambulance_blank",
                   .music = "sfx_scene_11_city_background_loop.mp3",
                   .movingLoop = "sfx_scene_11_city_ambulance_moving.mp3"});

bool AmbulanceScene::kickDirection() {
    return g_kickDirection;
}
void AmbulanceScene::setKickDirection(bool direction) {
    g_kickDirection = direction;
}

void AmbulanceScene::initializeViews() {
    backgroundFrameName = "bg_scene_11_ambulance.png";
    facingValues = &kAmbulanceViews;
    BaseMaze::initializeViews();
}

void AmbulanceScene::loadGraphicsResources() {
    BaseMaze::loadGraphicsResources();

    smokeSpotA = addFramePicture("cmp_transparency.png", {295, 215});
    smokeSpotB = addFramePicture("cmp_transparency.png", {355, 5});
    smokeSpotC = addFramePicture("cmp_transparency.png", {295, 5});
    smokeSpotD = addFramePicture("cmp_transparency.png", {410, 135});
    duck = addFramePicture("cmp_duck.png", {197, 236});
    ballPatch = addFramePicture("cmp_oval.png", {180, 17});
    ball = addFramePicture("cmp_football.png", kBallRight);
    // The smoke spots and the ball's patch take taps from the start.
    for (mz::Sprite* ready : {smokeSpotA, smokeSpotB, smokeSpotC, smokeSpotD, ballPatch})
        ready->setUserData(1);

    // One round takes 8 seconds: 20 to the left, turn, 20 to the right, turn. The two moves cancel
    // out and the last flip restores the first view, so the duck never drifts however long it
    // runs.
    duck->runAction(mz::RepeatForever::create(
        mz::Sequence::create({mz::MoveBy::create(4, {-20, 0}), mz::FlipX::create(true),
                              mz::MoveBy::create(4, {20, 0}), mz::FlipX::create(false)})));

    // The ball is already in motion when the place opens. This must follow the loop above, because
    // kickTheBall returns at once unless the patch's user data is 1.
    kickTheBall();
}

// ---------------------------------------------------------------- taps

mz::Sprite* AmbulanceScene::getSmokeSpot(int index) const {
    switch (index) {
        case 0:
            return smokeSpotA;
        case 1:
            return smokeSpotB;
        case 2:
            return smokeSpotC;
        case 3:
            return smokeSpotD;
        default:
            // An index outside 0 to 3 gives null, and so does any index once onExit has run.
            return nullptr;
    }
}

void AmbulanceScene::animationOfObject(mz::Vec2 point) {
    // The smoke spots keep their own busy word and stop their last sound; the ball its own.
    auto smoke = [this](mz::Sprite* spot, mz::Vec2 at) {
        return [this, spot, at] { smokeAt(spot, kSmokeSoundAtoC, at, nullptr, 3.2f); };
    };
    const TapReactionTable taps = {
        {{smokeSpotA}, {}, nullptr, smoke(smokeSpotA, {282, 251})},
        {{smokeSpotB}, {}, nullptr, smoke(smokeSpotB, {339, 38})},
        {{smokeSpotC}, {}, nullptr, smoke(smokeSpotC, {280, 38})},
        // The last spot puffs twice and rests longer.
        {{smokeSpotD},
         {},
         nullptr,
         [this] {
             const mz::Vec2 second{426, 168};
             smokeAt(smokeSpotD, kSmokeSoundD, {395, 168}, &second, 3.5f);
         }},
        {{ballPatch}, {}, nullptr, [this] { kickTheBall(); }},
    };
    taps.react(point);
}

void AmbulanceScene::addSmoke(mz::Vec2 framePoint) {
    auto smoke = mz::ParticleSystem::create(getParticleEffectPath(kSmokeParticles));
    if (!smoke) return;  // a missing description has been logged; the tap still counts
    smoke->setPosition(framePosition(framePoint));
    addChild(smoke.get(), kSmokeZ);
}

void AmbulanceScene::smokeAt(mz::Sprite* spot, const char* sound, mz::Vec2 first, const mz::Vec2* second,
                             float busy) {
    if (spot->getUserData() != 1) return;
    // Busy at once, not only when the sequence starts next frame: two taps within one frame
    // must not smoke twice.
    spot->setUserData(0);
    // The smoke spots share one sound id, so a tap on another spot cuts the earlier sound short
    // while its smoke carries on. The ball's sound is not tracked here and is left to play out.
    stopSound(tapSoundId);
    tapSoundId = playSoundEffect(sound);

    std::vector<mz::RefPtr<mz::FiniteTimeAction>> steps;
    steps.push_back(mz::CallFunc::create([this, spot, first] {
        spot->setUserData(0);
        addSmoke(first);
    }));
    if (second) {
        // Copied by value, because `second` points to a local of animationOfObject that is gone by
        // the time the delayed puff runs.
        const mz::Vec2 p = *second;
        steps.push_back(mz::DelayTime::create(0.5f));
        steps.push_back(mz::CallFunc::create([this, p] { addSmoke(p); }));
    }
    // The wait counts from the last puff: spots A to C are ready again after 3.2 seconds, spot D
    // after 0.5 + 3.5 = 4.
    steps.push_back(mz::DelayTime::create(busy));
    steps.push_back(mz::CallFunc::create([spot] { spot->setUserData(1); }));
    runAction(mz::Sequence::create(steps));
}

void AmbulanceScene::kickTheBall() {
    if (!ballPatch || !ball || ballPatch->getUserData() != 1) return;
    playSoundEffect(kBallSound);

    mz::Vec2 start;
    if (!g_kickDirection) {
        start = framePosition(kBallRight);
        ballTarget = framePosition(kBallLeft);
        g_kickDirection = true;
    } else {
        start = framePosition(kBallLeft);
        ballTarget = framePosition(kBallRight);
        g_kickDirection = false;
    }

    ballPatch->setUserData(0);
    ball->setPosition(start);
    ball->setScale(0.5f);

    mz::Sprite* theBall = ball;
    mz::Sprite* patch = ballPatch;
    const mz::Vec2 target = ballTarget;
    // The grass gives under the kick and springs back, within the kick's first half second, so
    // the patch the child tapped visibly answers too, not only the small ball leaving it.
    patch->runAction(mz::Sequence::create(
        {mz::ScaleTo::create(0.15f, 1.2f, 0.55f), mz::ScaleTo::create(0.3f, 1.0f, 1.0f)}));
    runAction(mz::Sequence::create({
        mz::CallFunc::create([theBall, target] {
            theBall->runAction(mz::JumpTo::create(1, target, 35, 1));
            theBall->runAction(mz::RotateBy::create(1, 1080));
            theBall->runAction(
                mz::Sequence::create({mz::ScaleTo::create(0.2f, 1.0f), mz::DelayTime::create(0.4f),
                                      mz::ScaleTo::create(0.2f, 0.5f)}));
        }),
        mz::DelayTime::create(1),
        mz::CallFunc::create([patch] { patch->setUserData(1); }),
    }));
}

void AmbulanceScene::onExit() {
    smokeSpotA = smokeSpotB = smokeSpotC = smokeSpotD = nullptr;
    ballPatch = nullptr;
    duck = nullptr;
    ball = nullptr;
    BaseMaze::onExit();
}
