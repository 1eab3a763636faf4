#include "Classes/places/SpaceScene.h"

#include <cmath>
#include <cstdio>

#include "Classes/app/GameSound.h"
#include "Classes/app/PlaceRegistry.h"
#include "Classes/congratulations/WavingFigureCongratulation.h"
#include "Classes/framework/SceneFactory.h"
#include "Classes/maze/PlaceDecoration.h"
#include "Classes/maze/TapBounce.h"
#include "Classes/maze/TapReactionTable.h"
#include "level/LevelLoader.h"
#include "platform/actions/Actions.h"
#include "platform/base/Log.h"
#include "platform/base/Random.h"
#include "platform/render/Animation.h"
#include "platform/render/SpriteFrameCache.h"
#include "platform/scene/Sprite.h"

namespace {

// Box2D divides the speed by 1 + 5 * dt in each step, so with a step of 1/60 second the astronaut
// keeps about 92 percent of it and soon drifts to a halt after a push.
constexpr float kAstronautDamping = 5.0f;
constexpr float kRadiansToDegrees = 57.29578f;

struct StarPlace {
    mz::Vec2 position;
    float scale;
    float rotation;
};

// The first star sits 6 pt further left than first drawn, so that it twinkles clear of the
// maze's left wall.
const StarPlace kStars[SpaceScene::kStarCount] = {
    {{84, 105}, 1, 0},      {{147, 34}, 0.5f, 60},  {{424, 141}, 0.4f, -30}, {{410, 170}, 0.3f, 130},
    {{447, 176}, 1, 0},     {{308, 302}, 0.4f, 0},  {{170, 302}, 0.8f, -60}, {{139, 286}, 0.3f, -20},
    {{92, 224}, 0.4f, -10}, {{63, 189}, 0.3f, -40}, {{38, 212}, 0.9f, 0},
};

}  // namespace

MZ_REGISTER_PLACE(SpaceScene, SpaceCongratulation,
                  {.key = "04_space",
                   .player = "cmp_space_rocket",
                   .music = "sfx_scene_4_space_background_loop.mp3",
                   .movingLoop = "sfx_scene_4_space_rocket_moving_loop.mp3",
                   .finish = PlaceFinish::ownSequence,
                   .flags = {.centredHint = true}});

void SpaceScene::initializeViews() {
    backgroundFrameName = "bg_scene_4.png";
    BaseMaze::initializeViews();
}

void SpaceScene::loadGraphicsResources() {
    BaseMaze::loadGraphicsResources();

    if (level) {
        astronaut = level->spriteWithUniqueName("cmp_astronaut_body");
        if (b2Body* body = astronaut ? level->bodyOfSprite(astronaut) : nullptr)
            body->SetLinearDamping(kAstronautDamping);
        else
            mz::log("SpaceScene: level_04_space.plhs has no astronaut \"cmp_astronaut_body\" with a body");
        // The curve is only a drawing aid of the level; the place does not use it.
        level->removePathWithUniqueName("BezierNode");
    }

    const mz::Vec2 centre(winSize.width * 0.5f, winSize.height * 0.45f);
    earth = PlaceDecoration::add(this, "cmp_earth.png", centre, 0);
    earth->runAction(mz::RepeatForever::create(mz::RotateBy::create(1, 5)));
    mazeDrawing = PlaceDecoration::add(this, "cmp_scene_4_maze.png", centre, 0);
    moon = addFramePicture("cmp_moon.png", {60, 270}, 1);
    sun = addFramePicture("cmp_sun.png", {421, 270}, 2);
    satellite = addFramePicture("cmp_satellite.png", {46, 76},
                                1);  // four points over its frame place: clear of the back button
    satellite->setUserData(1);

    auto wave = mz::Sprite::createWithSpriteFrameName("cmp_radio_wave_1.png");
    wave->setPosition(66, 66);
    wave->setVisible(false);
    satellite->addChild(wave.get());
    radioWave = wave.get();
    waveAnimation =
        mz::Animation::createWithSpriteFrameNames({"cmp_radio_wave_2.png", "cmp_radio_wave_3.png"}, 0.15f);

    stars.clear();
    for (const StarPlace& s : kStars) {
        mz::Sprite* star = PlaceDecoration::add(this, "cmp_star.png", framePosition(s.position), 1);
        star->setScale(s.scale);
        star->setRotation(s.rotation);
        stars.emplace_back(star);
    }

    smallSunGlow = PlaceDecoration::add(this, "cmp_sun_glow_small.png", sun->getPosition(), 1);
    bigSunGlow = PlaceDecoration::add(this, "cmp_sun_glow_big.png", sun->getPosition(), 1);
}

void SpaceScene::setupSchedules() {
    schedule(&SpaceScene::rotateRocket, 0);
}

// ---------------------------------------------------------------- the rocket

float SpaceScene::rocketRotation(mz::Vec2 p, mz::Vec2 c, float previous) {
    // On the centre itself the direction is undefined (0 / 0): keep the last one.
    if (p.x == c.x && p.y == c.y) return previous;
    // Upper half: the angle from straight up, clockwise, between -90 and 90. A rocket 100 right of
    // and 100 above the centre gets atan(1), which is 45 degrees.
    if (p.y > c.y) return std::atan((p.x - c.x) / (p.y - c.y)) * kRadiansToDegrees;
    // Level with the centre or below it: 100 right and 100 below gives 180 - 45 = 135. At equal
    // height the division by zero gives an infinity, whose arctangent is 90 degrees with the sign
    // of the side, so the rocket gets 90 on the right and 270 on the left.
    return 180.0f - std::atan((p.x - c.x) / (c.y - p.y)) * kRadiansToDegrees;
}

void SpaceScene::rotateRocket(float) {
    if (!playerSprite) return;
    // Taken once and kept for the process, like the window it comes from.
    static const mz::Vec2 centre(winSize.width / 2, winSize.height / 2);
    playerSprite->setRotation(
        rocketRotation(playerSprite->getPosition(), centre, playerSprite->getRotation()));
}

// ---------------------------------------------------------------- taps

void SpaceScene::animationOfObject(mz::Vec2 point) {
    const TapReactionTable taps = {
        // Never busy: every tap adds an impulse and restarts the sound.
        {{astronaut},
         {},
         nullptr,
         [this] {
             static const b2Vec2 kImpulses[3] = {{0, 1}, {0, -1}, {0.5f, 0.5f}};
             const b2Vec2 impulse = kImpulses[mz::crand::arc4random() % 3];
             if (b2Body* body = level ? level->bodyOfSprite(astronaut) : nullptr) {
                 // Pushed at the rocket's place, so it turns as it drifts; after the finish the
                 // rocket has no body and the push goes through the astronaut's centre.
                 const b2Vec2 at = playerBody ? playerBody->GetWorldCenter() : body->GetWorldCenter();
                 body->ApplyLinearImpulse(impulse, at, true);
             }
             stopSound(astronautSoundId);
             astronautSoundId = playSoundEffect("sfx_scene_4_space_astronaut.mp3");
         }},
        // A second tap during a turn adds one more turn, a third does nothing.
        {{sun},
         [this] { return !bigSunGlow || bigSunGlow->numberOfRunningActions() > 1; },
         "sfx_scene_4_space_sun.mp3",
         [this] {
             smallSunGlow->runAction(mz::RotateBy::create(3, 180));
             bigSunGlow->runAction(mz::RotateBy::create(3, -360));
         }},
        // The satellite keeps its own busy word and sound.
        {{satellite}, {}, nullptr, [this] { animationOfSatellite(); }},
        {{moon},
         TapReactionTable::whileRunning(moon),
         "sfx_scene_4_space_moon.mp3",
         [this] {
             moon->runAction(mz::Repeat::create(
                 mz::Sequence::create({mz::RotateTo::create(0.1f, 10), mz::RotateTo::create(0.2f, -10),
                                       mz::RotateTo::create(0.2f, 10), mz::RotateTo::create(0.1f, 0)}),
                 2));
             TapBounce::run(moon, 1.2f);  // a round moon's rocking hardly shows
         }},
    };
    if (taps.react(point)) return;
    // The earth and the stars do not exclude each other; the earth answers only well inside its
    // edge, and the stars are a list of their own.
    if (earth && RectInset(earth->boundingBox(), 30, 30).containsPoint(point)) {
        stopSound(planetSoundId);
        planetSoundId = playSoundEffect("sfx_scene_4_space_planet.mp3");
        TapBounce::run(earth, 0.8f);
    }
    animationOfStars(point);
}

void SpaceScene::animationOfSatellite() {
    if (!satellite || satellite->getUserData() != 1) return;
    satellite->setUserData(0);
    playSoundEffect("sfx_scene_4_space_sattelite.mp3");
    TapBounce::run(satellite, 0.6f);
    auto shake = [] {
        return mz::Sequence::create({mz::RotateTo::create(0.05f, 5), mz::RotateTo::create(0.1f, -5),
                                     mz::RotateTo::create(0.1f, 5), mz::RotateTo::create(0.05f, 0)});
    };
    satellite->runAction(mz::Sequence::create({
        shake(),
        shake(),
        mz::CallFunc::create([this] { animationOfSatelliteCallback1(); }),
        mz::DelayTime::create(0.6f),
        mz::CallFunc::create([this] { animationOfSatelliteCallback2(); }),
    }));
}

void SpaceScene::animationOfSatelliteCallback1() {
    if (!radioWave) return;
    radioWave->setVisible(true);
    if (auto animate = mz::Animate::create(waveAnimation.get())) radioWave->runAction(animate);
}

void SpaceScene::animationOfSatelliteCallback2() {
    if (radioWave) radioWave->setVisible(false);
    if (satellite) satellite->setUserData(1);
}

void SpaceScene::animationOfStars(mz::Vec2 point) {
    for (std::size_t i = 0; i < stars.size(); ++i) {
        mz::Sprite* star = stars[i].get();
        if (star->numberOfRunningActions() != 0) continue;
        // The negative inset grows the box by 5 points on each side, which makes stars drawn at
        // 0.3 of their size easier to hit.
        if (!RectInset(star->boundingBox(), -5, -5).containsPoint(point)) continue;
        char sound[64];
        // Eleven stars share five sounds: index 7 gives 7 % 5 + 1 = 3.
        std::snprintf(sound, sizeof sound, "sfx_scene_4_space_star_%d.mp3", static_cast<int>(i % 5) + 1);
        playSoundEffect(sound);
        star->runAction(
            mz::Sequence::create({mz::ScaleBy::create(0.5f, 1.5f), mz::ScaleBy::create(0.5f, 0.66f)}));
        return;
    }
}

// ---------------------------------------------------------------- finish

void SpaceScene::isGameFinished(mz::LevelContactInfo* info) {
    // The moving loop keeps going here; lifting the finger pauses it.
    if (!markFinished(info)) return;
    // The hand-over is passed to the storing step instead of being called here.
    storeProgressThen([this] { isGameFinishedCallback(); });
}

void SpaceScene::isGameFinishedCallback() {
    fadeToScene(congratulation());
}

void SpaceScene::onExit() {
    stars.clear();
    waveAnimation = nullptr;
    earth = moon = sun = satellite = radioWave = nullptr;
    smallSunGlow = bigSunGlow = astronaut = mazeDrawing = nullptr;
    BaseMaze::onExit();
}
