/*
 * Builds a maze place where a marble is dragged past a snail that stretches and shrinks back when
 * its body is tapped. Loading stacks clouds, ground, snail body, shell and bars, and starts the
 * cloud drift. Each touch is first offered to the tap reactions and only then considered as the
 * start of a marble drag. A tap on the resting snail starts two independent processes: move()
 * changes the body width tick by tick, while a timed sequence scrolls the ground. The width
 * counter belongs to the process and the state to the scene, so onExit() has to bring both back to
 * rest.
 */
#include "Classes/places/SnailScene.h"

#include <cstdio>

#include "Classes/app/GameSound.h"
#include "Classes/app/PlaceRegistry.h"
#include "Classes/app/ResourcePaths.h"
#include "Classes/congratulations/WavingFigureCongratulation.h"
#include "Classes/framework/SceneFactory.h"
#include "Classes/maze/TapReactionTable.h"
#include "level/LevelLoader.h"
#include "platform/actions/Actions.h"
#include "platform/base/Random.h"
#include "platform/data/Value.h"
#include "platform/render/SpriteFrameCache.h"
#include "platform/scene/ParallaxNode.h"
#include "platform/scene/Scale9Sprite.h"
#include "platform/scene/Sprite.h"

namespace {

constexpr const char* kSnailSheet = "scene_06_snail_static_snail-hd.plist";
constexpr const char* kBars = "cmp_scene_6_bars.png";
constexpr int kStretchLimit = 419;
// Seconds the ground scrolls after a tap. The stretch does not follow it: move() runs until the
// width is back at rest.
constexpr float kSlideTime = 1.5f;

// Holds the next width to draw, outside the scene object, so it outlives a visit.
int g_snailWidth = SnailScene::kRestWidth;

struct Plant {
    const char* frame;
    const char* position;  // a point text, as the position tables write them
};

const Plant kPlants[12] = {
    {"cmp_flower_1.png", "{14, 18}"}, {"cmp_tree_2.png", "{80, 30}"},    {"cmp_grass.png", "{154, 22}"},
    {"cmp_grass.png", "{234, 12}"},   {"cmp_flower_2.png", "{323, 12}"}, {"cmp_tree_1.png", "{342, 37}"},
    {"cmp_grass.png", "{542, 32}"},   {"cmp_flower_2.png", "{591, 21}"}, {"cmp_flower_1.png", "{656, 28}"},
    {"cmp_tree_2.png", "{752, 15}"},  {"cmp_grass.png", "{840, 24}"},    {"cmp_tree_1.png", "{937, 36}"},
};

}  // namespace

MZ_REGISTER_PLACE(SnailScene, SnailCongratulation,
                  {.key = "06_snail",
                   .player = "cmp_marble",
                   .music = "sfx_scene_6_snail_background_loop.mp3",
                   .movingLoop = "sfx_scene_6_snail_marble_moving.mp3",
                   .flags = {.centredHint = true}});

int SnailScene::snailWidth() {
    return g_snailWidth;
}
// The value is stored as given and reaches the sprite only at the next move() tick. With 420 or
// more, a stretch turns to shrinking on its first tick.
void SnailScene::setSnailWidth(int width) {
    g_snailWidth = width;
}

// Scales a 32-bit random number by 2^32 to a fraction, then maps it onto the range: 2147483648
// gives 0.5, so 0.6 to 0.8 yields 0.7. The largest inputs round up in float, so the result can
// equal high.
float SnailScene::randomValueBetween(float low, float high) {
    return static_cast<float>(mz::crand::arc4random()) / 4294967296.0f * (high - low) + low;
}

void SnailScene::initializeResources() {
    BaseMaze::initializeResources();
    spriteFrameCache->addSpriteFramesWithFile(getTexturePath(kSnailSheet));
}

// The background name and the state are set before the base call, so whatever it builds already
// sees them.
void SnailScene::initializeViews() {
    backgroundFrameName = "bg_scene_6_sky.png";
    snailState = kResting;
    BaseMaze::initializeViews();
}

void SnailScene::loadGraphicsResources() {
    BaseMaze::loadGraphicsResources();
    // The curve is only a drawing aid of the level; the place does not use it.
    if (level) level->removePathWithUniqueName("BezierNode");

    addClouds();
    addGround();

    // The rect marks the middle part that stretches, x from 60 to 260, so the two ends keep their
    // shape when move() widens the body.
    auto body = mz::Scale9Sprite::createWithSpriteFrameName("cmp_snail_static.png",
                                                            mz::Rect(60, 0, 200, kBodyHeight));
    if (body) {
        body->setPosition(winSize.width * 0.5f, winSize.height * 0.45f);
        addChild(body.get(), 0);
        snailBody = body.get();
    }
    auto shell = mz::Sprite::createWithSpriteFrameName("cmp_snail_shell.png");
    shell->setPosition(framePosition({220, winSize.height * 0.5f}));
    addChild(shell.get(), 0);
    snailShell = shell.get();

    // The bars stand round the snail, over it, and do not stretch with it: the walls do not either.
    if (auto bars = mz::Sprite::createWithSpriteFrameName(kBars)) {
        bars->setPosition(winSize.width * 0.5f, winSize.height * 0.5f);
        addChild(bars.get(), 0);
    }

    schedule(&SnailScene::parallaxCloudUpdate, 0);
}

void SnailScene::addClouds() {
    cloudScroller = mz::ParallaxNode::create();
    const float w = winSize.width, h = winSize.height;
    for (int n : {2, 1}) {
        char frame[32];
        std::snprintf(frame, sizeof frame, "cmp_cloud_%d.png", n);
        auto cloud = mz::Sprite::createWithSpriteFrameName(frame);
        const float x = n == 1 ? randomValueBetween(0, w * 0.5f) : randomValueBetween(0.5f, w);
        // In the strip of sky above the snail's frame, not drifting inside the maze.
        const float y = randomValueBetween(h * kCloudLow, h * kCloudHigh);
        // Each cloud gets its own horizontal ratio, so the two drift at different speeds.
        const mz::Vec2 ratio(randomValueBetween(0.6f, 0.8f), 0.015f);
        cloudScroller->addChild(cloud.get(), 1, ratio, {x, y}, {2 * w, 0});
        cloud->setScale(randomValueBetween(kCloudSmallest, kCloudLargest));
    }
    addChild(cloudScroller.get(), 0);
}

void SnailScene::addGround() {
    groundScroller = mz::ParallaxNode::create();
    auto first = mz::Sprite::createWithSpriteFrameName("bg_scene_6_ground.png");
    auto second = mz::Sprite::createWithSpriteFrameName("bg_scene_6_ground.png");
    groundScroller->addInfiniteScrollX(0, {0.15f, 0.2f}, {0, 0}, {first.get(), second.get()});
    for (const Plant& p : kPlants) {
        auto plant = mz::Sprite::createWithSpriteFrameName(p.frame);
        mz::Vec2 at;
        mz::Value::parsePoint(p.position, at);
        // The plants use the same ratio as the ground strips. A different one would make them
        // slide over the ground while it scrolls.
        groundScroller->addChild(plant.get(), 1, {0.15f, 0.2f}, at, {2048, 0});
    }
    addChild(groundScroller.get(), 0);
}

// ---------------------------------------------------------------- the snail

void SnailScene::parallaxCloudUpdate(float dt) {
    if (cloudScroller) cloudScroller->updateWithVelocity({-10, 0}, dt);
}

void SnailScene::parallaxUpdate(float dt) {
    if (groundScroller) groundScroller->updateWithVelocity({-150, 0}, dt);
}

// Called for every touch that begins, even one that cannot start a drag.
void SnailScene::animationOfObject(mz::Vec2 point) {
    const TapReactionTable taps = {
        // The shell takes the tap and does nothing, also where it lies over the body.
        {{snailShell}, {}, nullptr, {}},
        {{snailBody},
         [this] { return snailState != kResting; },
         "sfx_scene_6_snail_giantsnail_touched.mp3",
         [this] {
             // The state must leave kResting before move() ticks, because move() does nothing at
             // rest and would never unschedule itself. It also marks the snail as busy until the
             // shrink ends.
             snailState = kStretching;
             schedule(&SnailScene::move, 0);
             runAction(mz::Sequence::create({
                 mz::CallFunc::create([this] { animationOfObjectCallback1(); }),
                 mz::DelayTime::create(kSlideTime),
                 mz::CallFunc::create([this] { animationOfObjectCallback2(); }),
             }));
         }},
    };
    taps.react(point);
}

void SnailScene::animationOfObjectCallback1() {
    schedule(&SnailScene::parallaxUpdate, 0);
}

void SnailScene::animationOfObjectCallback2() {
    unschedule(&SnailScene::parallaxUpdate);
}

// Changes the width by one unit a tick whatever the time step, so the tick rate sets the speed.
// Growing draws widths up to 419 and leaves the counter at 420; the next tick only switches the
// state, and shrinking then starts by drawing 420.
void SnailScene::move(float) {
    if (!snailBody) return;
    if (snailState == kStretching) {
        if (g_snailWidth > kStretchLimit) {
            snailState = kShrinking;
            return;
        }
        snailBody->setContentSize({static_cast<float>(g_snailWidth), kBodyHeight});
        ++g_snailWidth;
    } else if (snailState == kShrinking) {
        // The comparison also ends the shrink at once if the counter was set below the rest width.
        if (g_snailWidth <= kRestWidth) {
            unschedule(&SnailScene::move);
            snailState = kResting;
            return;
        }
        snailBody->setContentSize({static_cast<float>(g_snailWidth), kBodyHeight});
        --g_snailWidth;
    }
}

// ---------------------------------------------------------------- the marble

bool SnailScene::touchBegan(mz::Touch* touch) {
    const mz::Vec2 point = convertTouchToNodeSpace(touch);
    animationOfObject(point);
    // An existing joint means a drag is under way, so a second touch can still tap the snail but
    // cannot grab the marble again.
    if (mouseJoint || finished || !playerSprite) return false;
    if (!withinReach(playerSprite, point)) return false;
    // The marble rolls while it is dragged.
    if (playerBody) playerBody->SetFixedRotation(false);
    mouseJoint = mouseJointForBody(playerBody, point);
    // The id is kept so that touchEnded() can pause this same sound.
    movingEffectId = playSoundEffect(movingSoundName, true);
    return true;
}

// The sound is paused even when the maze is finished, although the joint is then left alone here.
void SnailScene::touchEnded(mz::Touch*) {
    if (mouseJoint && !finished) destroyMouseJoint();
    pauseEffect(movingEffectId);
    // At rest it stops turning, so it does not spin on by itself.
    if (playerSprite && playerBody && playerSprite->getUserData() == 1) {
        // The rotation lock lasts until the next touchBegan() that grabs the marble.
        playerBody->SetAngularVelocity(0);
        playerBody->SetFixedRotation(true);
    }
}

void SnailScene::touchCancelled(mz::Touch* touch) {
    SnailScene::touchEnded(touch);
}

void SnailScene::onExit() {
    unschedule(&SnailScene::move);
    // A stretch cut short by leaving would leave the shared counter off its rest width, and the
    // next visit would start from a stretched snail.
    if (snailState != kResting) g_snailWidth = kRestWidth;
    snailState = kResting;
    // With the scrollers null, a late tick of either parallax update does nothing.
    groundScroller = nullptr;
    cloudScroller = nullptr;
    snailBody = nullptr;
    snailShell = nullptr;
    BaseMaze::onExit();
}
