/*
 * Runs a map four screens wide on which the child drags a car to the places. Each frame steers a
 * car on an automatic drive, steps the physics and moves the sprites to their bodies; a second
 * timer scrolls the map when the car nears a region's edge. Contacts reported by the level open
 * places or make the roadblocks answer. The car's user data is the shared switch: 1 means in play,
 * 0 means that a scene change has begun and afterStep must take the car out of physics. On
 * leaving, the level is released before the world it lives in.
 */
#include "Classes/screens/SelectionScene.h"
#include "Classes/framework/SceneFade.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "Classes/app/GameSound.h"
#include "Classes/app/HostCalls.h"
#include "Classes/app/PlaceRegistry.h"
#include "Classes/app/ProgressKeys.h"
#include "Classes/app/ResourcePaths.h"
#include "Classes/congratulations/CelebrationScene.h"
#include "Classes/framework/SceneFactory.h"
#include "Classes/framework/SceneLinks.h"
#include "Classes/framework/SceneRegistry.h"
#include "Classes/maze/LevelDrag.h"
#include "Classes/maze/LevelWorld.h"
#include "Classes/maze/PhysicsStepper.h"
#include "level/LevelLoader.h"
#include "platform/actions/Actions.h"
#include "platform/app/HostServices.h"
#include "platform/base/Log.h"
#include "platform/data/PropertyList.h"
#include "platform/data/UserDefault.h"
#include "platform/data/ValueObject.h"
#include "platform/director/Director.h"
#include "platform/director/Transition.h"
#include "platform/input/Touch.h"
#include "platform/render/SpriteFrameCache.h"
#include "platform/scene/Layer.h"
#include "platform/scene/Scene.h"
#include "platform/scene/Sprite.h"

namespace {

constexpr float kSceneFade = 0.5f;
constexpr float kCelebrationDelay = 1.5f;  // after the last drive
const mz::Color3B kWhite{255, 255, 255};
// Above everything on the map while a place's data is awaited.
constexpr int kPlaceDataCoverZ = 1000;
const char* const kPlaceDataTimer = "placeData";

constexpr const char* kSheet = "scene_selection-hd.plist";
constexpr const char* kMenuSheet = "scene_selection_menu-hd.plist";
constexpr const char* kWheelFrame = "cmp_selection_car_wheel.png";
constexpr const char* kStarFrame = "cmp_scene_selection_star.png";
constexpr const char* kPointerFrame = "cmp_scene_selection_pointer.png";
constexpr const char* kCarLoop = "sfx_car_moving_loop.mp3";
constexpr const char* kEnteringSound = "sfx_generic_entering_scene.mp3";
constexpr const char* kBumperSound = "sfx_car_bumper.mp3";
constexpr const char* kSuccessSound = "sfx_car_success.mp3";

// Indexed by region number minus one.
const char* const kRegionMusic[4] = {
    "sfx_landscape_1_background_loop.mp3",
    "sfx_landscape_2_background_loop.mp3",
    "sfx_landscape_3_background_loop.mp3",
    "sfx_landscape_4_background_loop.mp3",
};

float wheelAngle = 0;  // process-wide, never reset

// Distance along a polyline of the point on it nearest to p.
float distanceAlong(const std::vector<mz::Vec2>& line, mz::Vec2 p) {
    // A negative bestGap means that nothing was measured yet. For the line (0,0), (10,0), (10,10)
    // and p (12,4), the first segment gives distance 10 with a squared gap of 20, the second gives
    // t 0.4 and a squared gap of 4, so the result is 10 + 0.4 * 10 = 14. On a tie the earlier
    // segment wins, and a line of fewer than two points gives 0.
    float best = 0, bestGap = -1, walked = 0;
    for (std::size_t i = 1; i < line.size(); ++i) {
        const mz::Vec2 a = line[i - 1], ab = line[i] - a;
        const float len2 = ab.x * ab.x + ab.y * ab.y, len = std::sqrt(len2);
        // A segment of no length is treated as its start point, which avoids a division by zero.
        float t = len2 > 0 ? ((p.x - a.x) * ab.x + (p.y - a.y) * ab.y) / len2 : 0;
        t = std::clamp(t, 0.0f, 1.0f);
        const mz::Vec2 q = a + ab * t;
        const float gap = (p.x - q.x) * (p.x - q.x) + (p.y - q.y) * (p.y - q.y);
        if (bestGap < 0 || gap < bestGap) {
            bestGap = gap;
            best = walked + t * len;
        }
        walked += len;
    }
    return best;
}

// A bad table is logged but returned as it was read, so callers still have to check the entries
// they take from it.
mz::Value readTable(const char* name) {
    mz::Value table = mz::PropertyList::readFile(getGameDataPath(name));
    if (!table.isDictionary()) mz::log("SelectionScene: table %s is missing or not a dictionary", name);
    return table;
}

}  // namespace

// ---------------------------------------------------------------- tables

const SelectionScene::Region& SelectionScene::region(int number) {
    // Each row holds the roadblock's sprite, the key of the drive's start point, the push on the
    // car and the drive's length in seconds. The start point's name also serves as the key in the
    // region table and as the end of the route's name in the level, so the three have to agree.
    static const Region regions[4] = {
        {"cmp_roadblock_map_1", "map_1", b2Vec2(0.25f, 0), 2.5f},
        {"cmp_roadblock_map_2", "map_2", b2Vec2(0.25f, 0), 2.5f},
        {"cmp_roadblock_map_3", "map_3", b2Vec2(0.25f, 0), 2.5f},
        {"cmp_roadblock_map_4", "map_4", b2Vec2(0.5f, 0.3f), 3.5f},
    };
    // Numbers out of range fall back to the nearest region: 0 gives the first, 9 the fourth.
    return regions[std::clamp(number, 1, 4) - 1];
}

std::vector<std::string> SelectionScene::placesOfRegion(int number) {
    const char* name = region(number).startPoint;
    const mz::Value table = readTable(kRegionTable);
    const mz::Value& entry = table.get(name);
    std::vector<std::string> keys;
    if (entry.isArray()) {
        for (const mz::Value& key : entry.asArray()) {
            if (!key.isString() || key.asString().empty()) {
                // One bad key discards the whole list. A shortened list would let the region open
                // before all its places are finished.
                keys.clear();
                break;
            }
            keys.push_back(key.asString());
        }
    }
    if (keys.empty())
        mz::log("SelectionScene: %s names no places for region %s; its roadblock stays", kRegionTable, name);
    return keys;
}

float SelectionScene::wheelAngleCounter() {
    return wheelAngle;
}
void SelectionScene::setWheelAngleCounter(float degrees) {
    wheelAngle = degrees;
}

// ---------------------------------------------------------------- construction

mz::RefPtr<SelectionScene> SelectionScene::create() {
    return SceneFactory::createLayer<SelectionScene>();
}

mz::RefPtr<SelectionScene> SelectionScene::createWithName(std::string key) {
    return SceneFactory::createLayerWithName<SelectionScene>(std::move(key));
}

mz::RefPtr<mz::Scene> SelectionScene::nodeWithScene() {
    return SceneFactory::wrap(create());
}

mz::RefPtr<mz::Scene> SelectionScene::nodeWithSceneName(std::string key) {
    return SceneFactory::wrap(createWithName(std::move(key)));
}

bool SelectionScene::init() {
    // An empty name leaves the car where the level put it.
    return initWithSceneName("");
}

bool SelectionScene::initWithSceneName(std::string key) {
    if (!WBLayer::init()) return false;
    // The key is only kept here; initializeViews uses it to put the car at the exit of that place.
    sceneName = std::move(key);
    return true;
}

SelectionScene::~SelectionScene() {
    // Dropped without leaving the stage: the level still goes before its world.
    level = nullptr;
    // After onExit the pointer is null and this does nothing.
    delete world;
}

// ---------------------------------------------------------------- set-up

void SelectionScene::initializeResources() {
    // Both sheets have to be in the cache before loadGraphicsResources asks for sprites by frame
    // name.
    spriteFrameCache->addSpriteFramesWithFile(getTexturePath(kSheet));
    spriteFrameCache->addSpriteFramesWithFile(getTexturePath(kMenuSheet));
}

// The order matters. The world comes first because the level is opened into it, and the car must
// be found before the wheels are hung on it. The exit position may shift the map, and
// loadSoundEffects picks the music from that shift. The roadblocks come last, since opening one
// may move the car again and start a drive, which needs the level, the car and its wheels.
void SelectionScene::initializeViews() {
    showAd(1);
    setTouchEnabled(true);

    // No gravity, as the map is seen from above: the car moves only when it is dragged, pushed or
    // steered.
    world = new b2World(b2Vec2(0, 0));
    world->SetContinuousPhysics(true);
    schedule(&SelectionScene::tick, 0);

    level = LevelWorld::open(kLevelFile, world, this);
    if (!level)
        mz::log("SelectionScene: level %s could not be opened; the map shows without its car", kLevelFile);

    loadLevelObjects();
    loadGraphicsResources();

    if (!sceneName.empty() && carSprite && carBody) {
        const b2Vec2 p = getExitPositionBySceneName(sceneName);
        // Sprite and body are both moved, so they agree before the first physics step brings them
        // together.
        carSprite->setPosition(mz::LevelLoader::metersToPoints(p));
        carBody->SetTransform(p, 0);
    }

    loadSoundEffects();
    setupCollisionHandling();
    schedule(&SelectionScene::moveTheMap, 0);

    removeBlockInMap1();
    removeBlockInMap2();
    removeBlockInMap3();
    removeBlockInMap4();
}

void SelectionScene::loadLevelObjects() {
    if (!level) return;
    carSprite = level->spriteWithUniqueName(kCarName);
    carBody = carSprite ? level->bodyOfSprite(carSprite) : nullptr;
    if (!carSprite || !carBody) {
        mz::log("SelectionScene: level %s has no car \"%s\" with a body; the car cannot be driven",
                kLevelFile, kCarName);
        // The car counts only as a pair. With one half missing both are cleared, so later code may
        // test either one.
        carSprite = nullptr;
        carBody = nullptr;
        return;
    }
    // Marks the car as in play; enterPlace ignores contacts and afterStep removes the body once
    // this is 0.
    carSprite->setUserData(1);
}

void SelectionScene::loadGraphicsResources() {
    backdropFrame = BackdropFrame::atOrigin();
    decorations.clear();

    const float W = winSize.width, H = winSize.height;
    for (int k = 1; k <= 4; ++k) {
        char name[32];
        std::snprintf(name, sizeof name, "bg_map_%d.png", k);
        mz::RefPtr<mz::Sprite> bg = mz::Sprite::createWithSpriteFrameName(name);
        // Centres each background in its own screen: region 3 stands at 2.5 W.
        bg->setPosition((k - 0.5f) * W, 0.5f * H);
        bg->setScaleX(kFrameStretch);
        addChild(bg.get(), 0);
    }

    // Place pictures before the decorations, so a decoration on the same spot is drawn over it.
    placeTable = readTable(kMenuTable);
    placePictures.clear();
    finishStars.clear();
    // Each entry has the picture's position at index 0 and the finish star's at index 1. A
    // finished place gets the glowing frame and a star, the others just the plain picture.
    for (const auto& [key, positions] : placeTable.asDictionary()) {
        const bool finished = isTrueInUserDefaultWithKey(finishedKey(key));
        const std::string frame = "cmp_selection_" + key + (finished ? "_glow.png" : ".png");
        mz::RefPtr<mz::Sprite> picture = mz::Sprite::createWithSpriteFrameName(frame);
        picture->setPosition(mapPositionOfEntry(positions[std::size_t{0}]));
        addChild(picture.get(), 0);
        placePictures[key] = picture.get();
        if (!finished) continue;
        mz::RefPtr<mz::Sprite> star = mz::Sprite::createWithSpriteFrameName(kStarFrame);
        star->setPosition(mapPositionOfEntry(positions[std::size_t{1}]));
        addChild(star.get(), 0);
        // Up 4 and down 4 add up to nothing, so the star comes back to its place every 2 s.
        star->runAction(mz::RepeatForever::create(mz::Sequence::create(
            {mz::MoveBy::create(1.0f, mz::Vec2(0, 4)), mz::MoveBy::create(1.0f, mz::Vec2(0, -4))})));
        finishStars[key] = star.get();
    }

    const mz::Value objects = readTable(kObjectTable);
    for (const auto& [frame, position] : objects.asDictionary()) {
        mz::RefPtr<mz::Sprite> decoration = mz::Sprite::createWithSpriteFrameName(frame);
        decoration->setPosition(mapPositionOfEntry(position));
        // The frame name travels with the sprite, because animationOfObject needs it to look up
        // the sound for a tap.
        decoration->setUserObject(mz::ValueObject::create(mz::Value(frame)).get());
        addChild(decoration.get(), 0);
        // These are plain pointers to children of the map; onExit clears the list.
        decorations.push_back(decoration.get());
    }
    decorationSounds = readTable(kSoundTable);

    if (carSprite) {
        mz::RefPtr<mz::Sprite> w1 = mz::Sprite::createWithSpriteFrameName(kWheelFrame);
        mz::RefPtr<mz::Sprite> w2 = mz::Sprite::createWithSpriteFrameName(kWheelFrame);
        // As children of the car, the wheels move and turn with it and need no bodies of their
        // own.
        carSprite->addChild(w1.get());
        carSprite->addChild(w2.get());
        w1->setPosition(60, 8);
        w2->setPosition(26, 8);
        wheel1 = w1.get();
        wheel2 = w2.get();
    }
}

// Picks the music by the region shown. The exact comparison works because the map was last placed
// at a whole multiple of W, if it was moved at all: with W 480, a position of -960 gives index 2.
// Any other position gets the music of region 1.
void SelectionScene::loadSoundEffects() {
    const float x = getPosition().x, W = winSize.width;
    int index = 0;
    if (x == -W)
        index = 1;
    else if (x == -2 * W)
        index = 2;
    else if (x == -3 * W)
        index = 3;
    playMusic(kRegionMusic[index], true);
}

// Returns the exit in metres and, as a side effect, shifts the map to the region that holds it.
// With W 480, an exit at x 1000 lies between 960 and 1440, so the map goes to -960. An exit in
// region 1 leaves the map where it is, and so does a missing entry, for which the car's present
// position is returned.
b2Vec2 SelectionScene::getExitPositionBySceneName(const std::string& key) {
    const mz::Value table = readTable(kExitTable);
    mz::Vec2 framePoint;
    const mz::Value& entry = table.get(key);
    if (!entry.isString() || !mz::Value::parsePoint(entry.asString(), framePoint)) {
        mz::log("SelectionScene: no exit point for \"%s\" in %s; the car stays where it is", key.c_str(),
                kExitTable);
        if (carBody) return carBody->GetPosition();
        return carSprite ? mz::LevelLoader::pointsToMeters(carSprite->getPosition()) : b2Vec2(0, 0);
    }
    const mz::Vec2 p = framePosition(framePoint);
    const float W = winSize.width;
    if (W < p.x && p.x < 2 * W)
        setPosition(-W, 0);
    else if (2 * W <= p.x && p.x < 3 * W)
        setPosition(-2 * W, 0);
    else if (3 * W <= p.x && p.x < 4 * W)
        setPosition(-3 * W, 0);
    return mz::LevelLoader::pointsToMeters(p);
}

void SelectionScene::setupCollisionHandling() {
    if (!level) return;
    level->enableCollisionHandling();
    // Each callback keeps only the place's number, and enterPlace looks the entry up when the
    // contact comes. The callbacks are registered for both begin and end, so the handlers have to
    // sort out the begins themselves.
    for (const PlaceEntry& place : PlaceRegistry::places())
        level->registerBeginOrEndCollisionCallback(
            kCarTag, place.entranceTag,
            [this, number = place.number](mz::LevelContactInfo* info) { enterPlace(info, number); });
    level->registerBeginOrEndCollisionCallback(kCarTag, kRoadBlockTag, this,
                                               &SelectionScene::RoadBlockCollision);
}

mz::Vec2 SelectionScene::framePosition(mz::Vec2 p) const {
    return BackdropFrame::framePosition(backdropFrame.get(), p);
}

mz::Vec2 SelectionScene::mapPositionOfEntry(const mz::Value& point) const {
    mz::Vec2 p;
    if (!point.isString() || !mz::Value::parsePoint(point.asString(), p))
        mz::log("SelectionScene: \"%s\" is not a point; placed at the origin", point.asString().c_str());
    return framePosition(p);
}

// ---------------------------------------------------------------- frame loop

void SelectionScene::tick(float dt) {
    // Steering comes before the step, so that the new velocity already counts in it; the sprites
    // follow afterwards and show the result of this frame.
    followDriveRoute();
    step(dt);
    PhysicsStepper::syncSpritesWithBodies(world);
}

void SelectionScene::step(float dt) {
    // The function handed over does the clean-up after stepping and reports whether the world
    // still exists.
    PhysicsStepper::step(world, dt, [this] {
        afterStep();
        return world != nullptr;
    });
}

// Takes the car out of physics once its user data is 0. Contact callbacks run while the Box2D
// world is locked and bodies cannot be destroyed, so they only set the mark and the removal waits
// until here. Clearing carBody makes this happen once.
void SelectionScene::afterStep() {
    if (level) level->destroyPendingBodies();
    if (!carSprite || carSprite->getUserData() != 0 || !carBody) return;
    // The joint goes before the body. Box2D destroys a body's joints along with it, which would
    // leave dragJoint pointing at freed memory.
    if (dragJoint && world) world->DestroyJoint(dragJoint);
    dragJoint = nullptr;
    if (level) {
        level->makeSpriteNonPhysical(carSprite);
        level->destroyPendingBodies();
    }
    carBody = nullptr;
}

void SelectionScene::moveTheMap(float) {
    if (!carSprite) return;
    const float x = carSprite->getPositionX();
    const float W = winSize.width, band = static_cast<float>(kCrossingBand);
    // While a scroll is running no second one may start. The body is needed too, so a car already
    // taken out of physics scrolls nothing.
    if (carBody && numberOfRunningActions() == 0) {
        for (int k = 1; k <= 3; ++k) {
            const float edge = k * W;
            int direction = 0;
            // The band to the left of an edge leads right, the one to its right leads left, and
            // the edge itself counts as leading right. With W 480 and a band of 20, x 465 shows
            // region 2 and x 490 shows region 1.
            if (edge - band <= x && x <= edge)
                direction = 1;
            else if (edge <= x && x <= edge + band)
                direction = -1;
            if (direction == 0) continue;
            const b2Vec2 at = carBody->GetPosition();
            const int shown = direction > 0 ? k + 1 : k;  // region shown afterwards
            runAction(mz::MoveTo::create(kScrollTime, mz::Vec2(-(shown - 1) * W, 0)));
            playSoundEffect(kCarLoop);
            // Must come before the jump: a joint still attached would pull the car back towards
            // the finger.
            endDrag();
            carBody->SetTransform(b2Vec2(at.x + direction * kCrossingJump, at.y), 0);
            playMusic(kRegionMusic[shown - 1], true);
            break;
        }
    }
    if (x <= kTitleEdge && !leaving) goBackToTitle();
}

void SelectionScene::prepareToLeave() {
    // Common to the ways to the title and to the celebration. Only the map's scrolling is
    // unscheduled; tick has to go on, because its afterStep is what takes the car out of physics.
    leaving = true;
    unschedule(&SelectionScene::moveTheMap);
    stopSound(carLoopId);
    // No entrance may open a place while the fade runs: the car leaves physics at the next step.
    if (carSprite) carSprite->setUserData(0);
}

void SelectionScene::goBackToTitle() {
    prepareToLeave();
    mz::RefPtr<mz::Scene> title = SceneLinks::title();
    if (!title) return;
    director->replaceScene(SceneFade::to(kSceneFade, title, kWhite));
}

// Keeps an automatic drive on its road. Each frame it finds how far along the route the car is,
// then turns its velocity and its angle towards a point a little further on. It does nothing
// without a route of at least two points or once the car has parked.
void SelectionScene::followDriveRoute() {
    if (!driveRoute || driveParked || !carBody || driveRoute->points().size() < 2) return;
    const mz::Vec2 at = mz::LevelLoader::metersToPoints(carBody->GetPosition());
    const float along = distanceAlong(driveRoute->points(), at);
    const float remaining = driveRoute->length() - along;
    if (remaining <= kRouteParked) {
        // Parked at the route's end: the car stands, its wheels with it.
        driveParked = true;
        carBody->SetLinearVelocity(b2Vec2(0, 0));
        // Puts back the damping of a normal drag, which removeBlockInMap1Callback had changed for
        // the glide.
        carBody->SetLinearDamping(kCarDamping);
        for (mz::Sprite* wheel : {wheel1, wheel2})
            if (wheel) wheel->stopAllActions();
        return;
    }
    // The glide's own speed, slowed only to come to rest at the end of the route.
    const float speed = std::min(carBody->GetLinearVelocity().Length(),
                                 mz::LevelLoader::pointsToMeters(remaining) * kRouteEase);
    // The aim lies ahead on the route and not at its nearest point, so a car beside the road heads
    // back to it while still going forwards.
    const mz::Vec2 ahead = driveRoute->pointAt(along + kRouteLookAhead) - at;
    const float length = std::sqrt(ahead.x * ahead.x + ahead.y * ahead.y);
    // Too close to the aim to give a direction; dividing by such a length would make the heading
    // useless.
    if (length < 1e-3f) return;
    const b2Vec2 heading(ahead.x / length, ahead.y / length);
    carBody->SetLinearVelocity(speed * heading);
    // The angle is in radians: a heading of (0, 1) turns the car by a quarter turn. The position
    // stays as it is.
    carBody->SetTransform(carBody->GetPosition(), std::atan2(heading.y, heading.x));
}

// The wheels turn by a fixed step per frame, whatever the car's speed; dragDirection only sets the
// sign. The counter outlives the scene, so the next drag goes on from the last angle.
void SelectionScene::animationOnWheel(float) {
    const float angle = static_cast<float>(dragDirection) * wheelAngle;
    if (wheel1) wheel1->setRotation(angle);
    if (wheel2) wheel2->setRotation(angle);
    wheelAngle += kWheelStep;
}

void SelectionScene::animationOfObject(mz::Vec2 point) {
    // The first decoration in table order whose box holds the point answers, even where several
    // overlap. Its sound replaces that of the last tap, while a touch that hits none leaves the
    // old sound playing.
    for (mz::Sprite* decoration : decorations) {
        if (!decoration->boundingBox().containsPoint(point)) continue;
        stopSound(tapId);
        auto* name = dynamic_cast<mz::ValueObject*>(decoration->getUserObject());
        const mz::Value& sound = decorationSounds.get(name ? name->value().asString() : "");
        if (!sound.isString() || sound.asString().empty()) {
            mz::log("SelectionScene: no sound for decoration %s in %s",
                    name ? name->value().asString().c_str() : "?", kSoundTable);
            tapId = -1;
            return;
        }
        char file[256];
        std::snprintf(file, sizeof file, "%s.mp3", sound.asString().c_str());
        tapId = playSoundEffect(file);
        return;
    }
}

// ---------------------------------------------------------------- touches

void SelectionScene::registerWithTouchDispatcher() {
    setTouchPriority(kTouchPriority);
    setSwallowsTouches(true);
    WBLayer::registerWithTouchDispatcher();
}

bool SelectionScene::touchBegan(mz::Touch* touch) {
    const mz::Vec2 p = convertTouchToNodeSpace(touch);
    // Decorations answer to every touch, also to one that the map then declines because it missed
    // the car.
    animationOfObject(p);
    // One drag at a time: a second finger on the car gets no joint.
    if (dragJoint || !carSprite) return false;
    if (!carSprite->boundingBox().containsPoint(p)) return false;
    schedule(&SelectionScene::animationOnWheel, 0);
    dragJoint = LevelDrag::mouseJointForBodyWithUniqueName(level.get(), kCarName, p);
    carLoopId = playSoundEffect(kCarLoop, true);
    return true;
}

void SelectionScene::touchMoved(mz::Touch* touch) {
    if (!dragJoint || !carSprite) return;
    const mz::Vec2 current = touch->getLocation(), previous = touch->getPreviousLocation();
    // The car faces the way the finger moves, not the way the body moves. A purely vertical move
    // counts as going right.
    if (current.x < previous.x) {
        carSprite->setFlipX(true);
        dragDirection = -1;
    } else {
        carSprite->setFlipX(false);
        dragDirection = 1;
    }
    // The touch is in screen coordinates while the joint works on the map, so the scroll is added:
    // with the map at -960, a finger at x 100 pulls towards 1060.
    LevelDrag::setTarget(mz::Vec2(current.x + std::fabs(getPosition().x), current.y), dragJoint);
}

void SelectionScene::touchEnded(mz::Touch*) {
    endDrag();
}

void SelectionScene::touchCancelled(mz::Touch*) {
    endDrag();
}

// Also called by moveTheMap when no finger is down, so the joint is tested first. The looping
// sound is only paused here; the ways out of the scene stop it.
void SelectionScene::endDrag() {
    unschedule(&SelectionScene::animationOnWheel);
    if (dragJoint && world) world->DestroyJoint(dragJoint);
    dragJoint = nullptr;
    if (carBody) carBody->SetLinearDamping(kCarDamping);
    pauseEffect(carLoopId);
}

// ---------------------------------------------------------------- entrances

void SelectionScene::waitForPlaceData(const PlaceEntry& entry) {
    // The place's data is still on its way (a browser fetches each place when it is first
    // entered): the map fades to white as at every entrance and stays white until the data is
    // there; then the place fades in as usual. Nothing on the map answers meanwhile.
    stopSound(carLoopId);
    playSoundEffect(kEnteringSound);
    // From here on further entrances are ignored, and the car leaves physics after the step.
    carSprite->setUserData(0);
    if (level) level->cancelBeginOrEndCollisionCallback(kCarTag, entry.entranceTag);
    // The cover goes on the scene rather than on the map, so that it does not shift with a
    // scrolled map.
    mz::Node* parent = getParent() ? getParent() : this;
    if (auto cover = mz::LayerColor::create({255, 255, 255, 0})) {
        cover->runAction(mz::FadeIn::create(kSceneFade / 2));
        parent->addChild(cover.get(), kPlaceDataCoverZ);
    }
    // The timer keeps the number and looks the entry up again, so it holds no reference to the
    // caller's entry.
    const int number = entry.number;
    schedule(kPlaceDataTimer, [this, number](float) {
        const PlaceEntry* waited = PlaceRegistry::byNumber(number);
        if (!waited || !mz::HostServices::shared().dataReady(waited->key)) return;
        // Unscheduled before the scene is built, so the place is opened once.
        unschedule(kPlaceDataTimer);
        mz::RefPtr<mz::Scene> place = waited->newScene();
        if (!place) {
            mz::log("SelectionScene: place %s (%s) could not be set up; back to the title", waited->key,
                    waited->sceneClass);
            // The car is already out of play and the screen is white, so the map cannot simply go
            // on as it does in enterPlace.
            goBackToTitle();
            return;
        }
        director->replaceScene(SceneFade::to(kSceneFade, place, kWhite));
    });
}

void SelectionScene::enterPlace(mz::LevelContactInfo* info, int number) {
    // The end of a contact is reported to the same callback and must open nothing.
    if (!info || info->contactType() != mz::LevelContactInfo::kBegin) return;
    // A scene change is already under way (another entrance in the same step, or the title).
    if (!carSprite || carSprite->getUserData() == 0) return;
    const PlaceEntry* entry = PlaceRegistry::byNumber(number);
    if (!entry) return;
    if (!mz::HostServices::shared().dataReady(entry->key)) {
        waitForPlaceData(*entry);
        return;
    }
    // The scene is built before anything on the map changes. If that fails, the car is still in
    // play and the child can drive on.
    mz::RefPtr<mz::Scene> place = entry->newScene();
    if (!place) {
        mz::log("SelectionScene: place %s (%s) could not be set up; its entrance opens nothing", entry->key,
                entry->sceneClass);
        return;
    }
    stopSound(carLoopId);
    playSoundEffect(kEnteringSound);
    director->replaceScene(SceneFade::to(kSceneFade, place, kWhite));
    // This runs inside the physics step, so the body is only marked here and afterStep removes it.
    carSprite->setUserData(0);
    if (level) level->cancelBeginOrEndCollisionCallback(kCarTag, entry->entranceTag);
}

// This and the handlers below it, up to number 20, each pass a fixed number, which has to match
// the place's number in PlaceRegistry.
void SelectionScene::RaceSceneSelected(mz::LevelContactInfo* info) {
    enterPlace(info, 1);
}
void SelectionScene::DigSceneSelected(mz::LevelContactInfo* info) {
    enterPlace(info, 2);
}
void SelectionScene::funfairSceneSelected(mz::LevelContactInfo* info) {
    enterPlace(info, 3);
}
void SelectionScene::SpaceSceneSelected(mz::LevelContactInfo* info) {
    enterPlace(info, 4);
}
void SelectionScene::GardenSceneSelected(mz::LevelContactInfo* info) {
    enterPlace(info, 5);
}
void SelectionScene::SnailSceneSelected(mz::LevelContactInfo* info) {
    enterPlace(info, 6);
}
void SelectionScene::PyramidSceneSelected(mz::LevelContactInfo* info) {
    enterPlace(info, 7);
}
void SelectionScene::LostSceneSelected(mz::LevelContactInfo* info) {
    enterPlace(info, 8);
}
void SelectionScene::OrchardSceneSelected(mz::LevelContactInfo* info) {
    enterPlace(info, 9);
}
void SelectionScene::FarmSceneSelected(mz::LevelContactInfo* info) {
    enterPlace(info, 10);
}
void SelectionScene::AmbulanceSceneSelected(mz::LevelContactInfo* info) {
    enterPlace(info, 11);
}
void SelectionScene::WaterfallSceneSelected(mz::LevelContactInfo* info) {
    enterPlace(info, 12);
}
void SelectionScene::SnowSceneSelected(mz::LevelContactInfo* info) {
    enterPlace(info, 13);
}
void SelectionScene::HomeSceneSelected(mz::LevelContactInfo* info) {
    enterPlace(info, 14);
}
void SelectionScene::IslandSceneSelected(mz::LevelContactInfo* info) {
    enterPlace(info, 15);
}
void SelectionScene::PipeSceneSelected(mz::LevelContactInfo* info) {
    enterPlace(info, 16);
}
void SelectionScene::PhoneSceneSelected(mz::LevelContactInfo* info) {
    enterPlace(info, 17);
}
void SelectionScene::TreasureSceneSelected(mz::LevelContactInfo* info) {
    enterPlace(info, 18);
}
void SelectionScene::FoodSceneSelected(mz::LevelContactInfo* info) {
    enterPlace(info, 19);
}
void SelectionScene::AntSceneSelected(mz::LevelContactInfo* info) {
    enterPlace(info, 20);
}

// ---------------------------------------------------------------- progress, roadblocks, drives

bool SelectionScene::isTrueInUserDefaultWithKey(const std::string& key) {
    // A key that was never written counts as false, so a new player starts with nothing finished.
    return mz::UserDefault::shared().getBoolForKey(key, false);
}

void SelectionScene::removeBlockInMap1() {
    removeBlockInMap(1);
}
void SelectionScene::removeBlockInMap2() {
    removeBlockInMap(2);
}
void SelectionScene::removeBlockInMap3() {
    removeBlockInMap(3);
}
void SelectionScene::removeBlockInMap4() {
    removeBlockInMap(4);
}

// Has three outcomes. If the region's drive was played before, the roadblock just disappears. If a
// place is still unfinished, it stays. The first time that all places are finished, it disappears,
// the car is set at the region's start and pushed off, and the drive is noted as played.
void SelectionScene::removeBlockInMap(int number) {
    const Region& r = region(number);
    const std::string driveKey = autoMapPlayedKey(number);
    if (isTrueInUserDefaultWithKey(driveKey)) {
        if (level) level->removeSpriteWithUniqueName(r.roadBlock);
        return;
    }
    const std::vector<std::string> places = placesOfRegion(number);
    // Without this test an empty list would pass the loop below and open the region.
    if (places.empty()) return;
    for (const std::string& key : places)
        if (!isTrueInUserDefaultWithKey(finishedKey(key))) return;
    if (level) level->removeSpriteWithUniqueName(r.roadBlock);
    // Only the drive of the last region leads on to the celebration.
    celebrateAfterDrive = number == 4;
    if (carSprite) {
        // The two callbacks frame the drive: the first turns touches off and starts the wheels,
        // the second undoes this after the region's drive length, 2.5 or 3.5 s.
        carSprite->runAction(
            mz::Sequence::create({mz::CallFunc::create([this] { removeBlockInMap1Callback(); }),
                                  mz::DelayTime::create(r.driveLength),
                                  mz::CallFunc::create([this] { removeBlockInMap1Callback2(); })}));
    }
    if (carBody) {
        // Looking up the start point also shifts the map to its region, so the drive is in view.
        carBody->SetTransform(getExitPositionBySceneName(r.startPoint), 0);
        carBody->ApplyLinearImpulse(r.impulse, carBody->GetWorldCenter(), true);
        // The push gives the speed; the route keeps the car on the road and off the fences.
        const std::string route = std::string(kDriveRoutePrefix) + r.startPoint;
        driveRoute = level ? level->pathWithUniqueName(route) : nullptr;
        driveParked = false;
        if (!driveRoute)
            mz::log("SelectionScene: level %s has no route \"%s\"; the car glides straight", kLevelFile,
                    route.c_str());
    }
    // Noted when the drive begins, not when it ends, so a drive cut short by leaving the map is
    // not played again.
    mz::UserDefault::shared().setBoolForKey(driveKey, true);
    mz::UserDefault::shared().flush();
}

void SelectionScene::removeBlockInMap1Callback() {
    // A car that has already parked keeps its normal damping.
    if (carBody && !driveParked) carBody->SetLinearDamping(kGlideDamping);
    if (carSprite) carSprite->setFlipX(false);  // it drives forwards
    for (mz::Sprite* wheel : {wheel1, wheel2})
        if (wheel) wheel->runAction(mz::RepeatForever::create(mz::RotateBy::create(1.0f, 360.0f)));
    // With touches off, no drag joint can pull against the route during the drive.
    setTouchEnabled(false);
    playSoundEffect(kSuccessSound);
}

void SelectionScene::removeBlockInMap1Callback2() {
    for (mz::Sprite* wheel : {wheel1, wheel2})
        if (wheel) wheel->stopAllActions();
    setTouchEnabled(true);
    pauseEffect(carLoopId);
    // Dragged again, the car is level as always.
    if (driveRoute && carBody) carBody->SetTransform(carBody->GetPosition(), 0);
    // Without the route followDriveRoute stops steering, and the car belongs to the child again.
    driveRoute = nullptr;
    // A moment to see the car on the beach, then the celebration.
    if (celebrateAfterDrive)
        runAction(mz::Sequence::create(
            {mz::DelayTime::create(kCelebrationDelay), mz::CallFunc::create([this] { openCelebration(); })}));
}

void SelectionScene::openCelebration() {
    // During the delay the car may have reached the title's edge, and that scene change goes
    // first.
    if (leaving) return;
    mz::RefPtr<mz::Scene> celebration = CelebrationScene::nodeWithScene();
    // Tested before prepareToLeave, so that a failed celebration leaves the map in play.
    if (!celebration) return;
    prepareToLeave();
    director->replaceScene(SceneFade::to(kSceneFade, celebration, kWhite));
}

void SelectionScene::RoadBlockCollision(mz::LevelContactInfo* info) {
    if (!info || info->contactType() != mz::LevelContactInfo::kBegin) return;
    // Bumping again restarts the sound instead of layering it over the last one.
    stopSound(bumperId);
    bumperId = playSoundEffect(kBumperSound);
    animationOfIndiciator();
}

// Bounces a pointer over each unfinished place. The flag lets one round run at a time, so repeated
// bumps do not pile up pointers.
void SelectionScene::animationOfIndiciator() {
    if (pointerFlag == 1) return;
    pointerFlag = 1;
    for (const auto& [key, positions] : placeTable.asDictionary()) {
        if (isTrueInUserDefaultWithKey(finishedKey(key))) continue;
        mz::RefPtr<mz::Sprite> pointer = mz::Sprite::createWithSpriteFrameName(kPointerFrame);
        // The pointer starts 30 above the picture's centre, rises another 30 and comes back; three
        // such bounces of 1 s each make 3 s.
        pointer->setPosition(mapPositionOfEntry(positions[std::size_t{0}]) + mz::Vec2(0, 30));
        addChild(pointer.get(), kPointerZ, kPointerTag);
        mz::RefPtr<mz::FiniteTimeAction> bounce = mz::Sequence::create(
            {mz::MoveBy::create(0.5f, mz::Vec2(0, 30)), mz::MoveBy::create(0.5f, mz::Vec2(0, -30))});
        pointer->runAction(mz::Sequence::create(
            {mz::Repeat::create(bounce, 3),
             mz::CallFuncN::create([this](mz::Node* node) { animationOfIndiciatorCallback(node); })}));
    }
}

void SelectionScene::animationOfIndiciatorCallback(mz::Node* node) {
    if (node) node->removeFromParentAndCleanup(true);
    // The pointers of a round start together and last equally long, so the first one to finish may
    // already clear the flag.
    pointerFlag = 0;
}

// ---------------------------------------------------------------- read access

mz::Sprite* SelectionScene::placePicture(const std::string& key) const {
    // An unknown key gives null, and find adds no entry for it.
    auto it = placePictures.find(key);
    return it == placePictures.end() ? nullptr : it->second;
}

mz::Sprite* SelectionScene::finishStar(const std::string& key) const {
    auto it = finishStars.find(key);
    return it == finishStars.end() ? nullptr : it->second;
}

std::vector<mz::Sprite*> SelectionScene::pointers() {
    std::vector<mz::Sprite*> out;
    for (mz::Node* child : getChildren()) {
        // Pointers are kept in no list of their own; their tag tells them from the map's other
        // sprites.
        auto* sprite = dynamic_cast<mz::Sprite*>(child);
        if (sprite && child->getTag() == kPointerTag) out.push_back(sprite);
    }
    return out;
}

int SelectionScene::regionOfCar() const {
    if (!carSprite) return 0;
    const float x = carSprite->getPositionX(), W = winSize.width;
    // An edge belongs to the region on its left: with W 480, x 960 is still region 2. Without a
    // car the result is 0.
    if (x <= W) return 1;
    if (x <= 2 * W) return 2;
    if (x <= 3 * W) return 3;
    return 4;
}

int SelectionScene::shownRegion() const {
    const float x = getPosition().x, W = winSize.width;
    // The exact comparison matches only a map at rest on a region, so during a scroll the result
    // is 0.
    for (int k = 1; k <= 4; ++k)
        if (x == -(k - 1) * W) return k;
    return 0;
}

// ---------------------------------------------------------------- leaving

void SelectionScene::onExit() {
    // A drag cut short by a scene change would otherwise loop the car sound for ever.
    stopSound(carLoopId);
    dragJoint = nullptr;   // goes with the world
    driveRoute = nullptr;  // goes with the level
    carBody = nullptr;
    carSprite = nullptr;
    wheel1 = wheel2 = nullptr;
    // The sprites in these lists belong to the map as its children; only the plain pointers are
    // dropped here.
    decorations.clear();
    placePictures.clear();
    finishStars.clear();
    backdropFrame = nullptr;
    decorationSounds = mz::Value();
    // The level must go while its world still exists, so this line stays ahead of the delete.
    level = nullptr;
    delete world;
    // The null keeps the destructor from deleting the world again and makes endDrag skip its
    // joint.
    world = nullptr;
    WBLayer::onExit();
}

// The map at its start without a key, at the exit of a place with one.
MZ_REGISTER_SCENE(SelectionScene, [](const std::string& key) {
    return key.empty() ? SelectionScene::nodeWithScene() : SelectionScene::nodeWithSceneName(key);
});
