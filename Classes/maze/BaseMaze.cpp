#include "Classes/maze/BaseMaze.h"
#include "Classes/framework/SceneFade.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <map>
#include <utility>

#include "Classes/app/GameSound.h"
#include "Classes/app/ParentsOptions.h"
#include "Classes/app/PlaceRegistry.h"
#include "Classes/app/PlayRecord.h"
#include "Classes/app/ResourcePaths.h"
#include "Classes/app/Settings.h"
#include "Classes/framework/CodingHelper.h"
#include "Classes/framework/CongratulationFactory.h"
#include "Classes/framework/SceneLinks.h"
#include "Classes/maze/ContactTag.h"
#include "Classes/maze/GeneratedHintLists.h"
#include "Classes/maze/LevelDrag.h"
#include "Classes/maze/LevelWorld.h"
#include "Classes/maze/PathLayer.h"
#include "Classes/maze/PlaceDecoration.h"
#include "Classes/maze/RuntimeMaze.h"
#include "level/LevelLoader.h"
#include "platform/actions/Actions.h"
#include "platform/base/Log.h"
#include "platform/data/FileUtils.h"
#include "platform/data/PropertyList.h"
#include "platform/director/Director.h"
#include "platform/director/Transition.h"
#include "platform/input/Touch.h"
#include "platform/render/SpriteFrameCache.h"
#include "platform/scene/Menu.h"
#include "platform/scene/MenuItemSprite.h"
#include "platform/scene/Scene.h"
#include "platform/scene/Sprite.h"

namespace {

// The shared sheet that carries the menu buttons; the title loads it, and a maze entered
// without the title before it (tests, the headless host) loads it itself.
constexpr const char* kSharedSheet = "general_images-hd.plist";
constexpr const char* kFinishSound = "sfx_generic_finish_maze.mp3";
constexpr float kSceneFade = 0.5f;
constexpr float kCongratulationDelay = 0.5f;

mz::RefPtr<mz::Sprite> frameSprite(const std::string& name) {
    return mz::Sprite::createWithSpriteFrameName(name);
}

}  // namespace

BaseMaze::BaseMaze() = default;

BaseMaze::~BaseMaze() {
    // A layer dropped without leaving the stage (set-up failed half way) still frees its world.
    level = nullptr;
    newMaze = nullptr;
    delete world;
}

// ---------------------------------------------------------------- helpers

mz::Rect BaseMaze::RectInset(const mz::Rect& rect, float dx, float dy) {
    // The size loses the inset on both sides: (10, 20, 100, 50) inset by 5 and 10 gives (15, 30,
    // 90, 30). Nothing is clamped here, so an inset over half the width yields a negative width.
    return mz::Rect(rect.origin.x + dx, rect.origin.y + dy, rect.size.width - 2 * dx,
                    rect.size.height - 2 * dy);
}

bool BaseMaze::hintIsCentred() const {
    const PlaceEntry* place = PlaceRegistry::find(sceneName);
    return place && place->flags.centredHint;
}

mz::Vec2 BaseMaze::framePosition(mz::Vec2 p) const {
    // Before loadGraphicsResources has set backdropFrame this falls back to the plain stretch,
    // which gives the same point as the frame at the origin.
    return BackdropFrame::framePosition(backdropFrame, p);
}

mz::Sprite* BaseMaze::addFramePicture(const char* frame, mz::Vec2 framePoint, int z, int tag) {
    return PlaceDecoration::add(this, frame, framePosition(framePoint), z, tag);
}

// ---------------------------------------------------------------- set-up

bool BaseMaze::init() {
    // A registered place starts from its description; its own set-up may still change a name.
    placeEntry = PlaceRegistry::byClass(className());
    if (placeEntry) {
        sceneName = placeEntry->key;
        playerUniqueName = placeEntry->player ? placeEntry->player : "";
        movingSoundName = placeEntry->movingLoop ? placeEntry->movingLoop : "";
        hintPathName = placeEntry->hintPathName;
        hintPiecePrefix = placeEntry->hintPiecePrefix;
    }
    return WBLayer::init();
}

void BaseMaze::initializeResources() {
    // Requested even when loaded (a no-op then), so the sheet counts as this scene's.
    spriteFrameCache->addSpriteFramesWithFile(getTexturePath(kSharedSheet));
    if (placeEntry) spriteFrameCache->addSpriteFramesWithFile(getTexturePath(placeEntry->sheet));
}

void BaseMaze::initializeViews() {
    setTouchEnabled(true);
    finished = false;
    leaving = false;
    PlayRecord::notePlayed(sceneName);
    if (facingValues) sideMode = facingValues->startSideMode;

    world = new b2World(b2Vec2(0, 0));
    world->SetContinuousPhysics(true);

    schedule(&BaseMaze::tick, kStep);

    char file[128];
    std::snprintf(file, sizeof file, "level_%s.plhs", sceneName.c_str());
    // No route of an earlier visit's new maze may show in this one.
    GeneratedHintLists::clear();
    newMaze = RuntimeMaze::forVisit(sceneName);
    level = newMaze ? LevelWorld::build(newMaze->openLevel(file), world, this)
                    : LevelWorld::open(file, world, this);
    if (!level) mz::log("BaseMaze: level %s could not be opened; the place shows without its maze", file);

    loadLevelObjects();
    loadGraphicsResources();
    // The new maze goes round the pictures the place has just laid out.
    if (newMaze && (!level || !newMaze->lay(this, level.get()))) newMaze = nullptr;
    if (placeEntry && placeEntry->music) playMusic(placeEntry->music, true);
    loadSoundEffects();
    setupCollisionHandling();
    setupSchedules();
}

// Finds the player by its unique name and keeps its sprite and body together: either both pointers
// are set here or both are null. The place still opens without a player, but touchBegan then
// refuses every grab.
void BaseMaze::loadLevelObjects() {
    if (!level) return;
    playerSprite = level->spriteWithUniqueName(playerUniqueName);
    playerBody = playerSprite ? level->bodyOfSprite(playerSprite) : nullptr;
    if (!playerSprite || !playerBody) {
        mz::log(
            "BaseMaze: level level_%s.plhs has no player \"%s\" with a body; the character cannot be dragged",
            sceneName.c_str(), playerUniqueName.c_str());
        playerSprite = nullptr;
        playerBody = nullptr;
        return;
    }
    // The user data marks the player as in play: 1 until the finish, when markFinished sets 0 and
    // afterStep takes the body away.
    playerSprite->setUserData(1);
    // Strong damping makes the character stop soon after the finger lets go instead of gliding on.
    playerBody->SetLinearDamping(kPlayerLinearDamping);
}

void BaseMaze::loadGraphicsResources() {
    mz::RefPtr<mz::Sprite> background = frameSprite(backgroundFrameName);
    background->setPosition(winSize.width / 2, winSize.height / 2);
    // The frame layer draws nothing itself; it is kept for its conversion of frame points to scene
    // points.
    mz::RefPtr<mz::LayerColor> frame = BackdropFrame::atOrigin();
    background->setScaleX(kFrameStretch);
    addChild(frame.get(), -1);
    addChild(background.get(), -1);
    // Plain pointers are enough because the layer holds both as children; onExit clears them
    // before the children are removed.
    backdropFrame = frame.get();
    backgroundSprite = background.get();
    loadMenuButtons();
    // loadLevelObjects has already run, so the player sprite that carries the views is known.
    if (facingValues) addFacingViews();
}

void BaseMaze::loadMenuButtons() {
    mz::RefPtr<mz::Sprite> backNormal = frameSprite("cmp_back_unpressed.png");
    mz::RefPtr<mz::Sprite> backPressed = frameSprite("cmp_back_pressed.png");
    mz::RefPtr<mz::Sprite> hintNormal = frameSprite("cmp_hint_unpressed.png");
    mz::RefPtr<mz::Sprite> hintPressed = frameSprite("cmp_hint_pressed.png");

    auto back = mz::MenuItemSprite::create(backNormal.get(), backPressed.get(),
                                           [this](mz::Ref*) { backButtonClicked(); });
    auto hint = mz::MenuItemSprite::create(hintNormal.get(), hintPressed.get(),
                                           [this](mz::Ref*) { hintButtonClicked(); });
    const mz::Size bs = backNormal->getContentSize();
    const mz::Size hs = hintNormal->getContentSize();
    // Back at the lower left and the hint at the lower right; for a left hand the other way round,
    // so the hint is under the hand that plays.
    const bool leftHanded = ParentsOptions::leftHanded();
    back->setPosition(leftHanded ? winSize.width - bs.width / 2 : bs.width / 2, bs.height / 2);
    back->setBackKeyItem(true);
    hint->setPosition(leftHanded ? hs.width / 2 : winSize.width - hs.width / 2, hs.height / 2);
    // An invisible item is also an inactive one.
    if (global_hint == 0) hint->setVisible(false);

    auto menu = mz::Menu::create({back.get(), hint.get()});
    menu->setPosition(0, 0);
    addChild(menu.get(), kMenuZ, kMenuTag);
}

void BaseMaze::setupCollisionHandling() {
    if (!level) return;
    level->enableCollisionHandling();
    // The callback fires for both the start and the end of a contact, so markFinished has to
    // filter out the ends.
    level->registerBeginOrEndCollisionCallback(ContactTag::player, ContactTag::goal, this,
                                               &BaseMaze::isGameFinished);
    // Here both ends are wanted: entering a sensor turns side mode on and leaving it turns it off.
    if (facingValues)
        level->registerBeginOrEndCollisionCallback(ContactTag::player, ContactTag::facingSensor, this,
                                                   &BaseMaze::isPlayerShouldBeFliped);
}

// ---------------------------------------------------------------- frame loop

void BaseMaze::tick(float dt) {
    step(dt);
    PhysicsStepper::syncSpritesWithBodies(world);
}

void BaseMaze::step(float dt) {
    // afterStep runs after each sub-step rather than once a frame, so a finished player loses its
    // body before the next sub-step can move it.
    PhysicsStepper::step(world, dt, [this] {
        afterStep();
        return world != nullptr;  // a sub-step's callback may have left the stage
    });
}

// Does the removals that cannot be done while the world is locked. It passes on the level's
// pending bodies first, then returns unless markFinished has set the player's user data to 0.
void BaseMaze::afterStep() {
    if (level) level->destroyPendingBodies();
    if (!playerSprite || playerSprite->getUserData() != 0) return;
    // The joint must go before the body, since Box2D destroys a body's joints along with it and
    // mouseJoint would then dangle.
    destroyMouseJoint();
    if (playerBody && level) {
        level->makeSpriteNonPhysical(playerSprite);
        // The second call removes the player's body at once, not after the next sub-step.
        level->destroyPendingBodies();
    }
    // Cleared so that later sub-steps, which still see user data 0, do not remove the body again.
    playerBody = nullptr;
}

// ---------------------------------------------------------------- finish

void BaseMaze::isGameFinished(mz::LevelContactInfo* info) {
    if (!markFinished(info)) return;
    pauseEffect(movingEffectId);
    storeProgressThen([this] { isGameFinishedCallback(); });
}

bool BaseMaze::markFinished(mz::LevelContactInfo* info) {
    // Once only, even if a place calls it again or a second goal fixture reports in the same step.
    if (!info || info->contactType() != mz::LevelContactInfo::kBegin || !mayFinish()) return false;
    finished = true;
    // Later goal contacts need no report. Other callbacks, such as the facing sensor's, stay
    // registered.
    if (level) level->cancelBeginOrEndCollisionCallback(ContactTag::player, ContactTag::goal);

    if (playerSprite) {
        playerSprite->setUserData(0);
        // The action runs on the sprite while the body still exists; afterStep then frees the
        // sprite from physics so the two do not compete for its position.
        playerSprite->runAction(CodingHelper::getFinishingAction());
    }
    playSoundEffect(kFinishSound);

    // Stops the back and hint buttons during the delay before the congratulation.
    if (auto* menu = dynamic_cast<mz::Layer*>(getChildByTag(kMenuTag))) menu->setTouchEnabled(false);
    return true;
}

// The progress is stored before the delay starts, so leaving the scene early does not lose it;
// only `next` depends on this layer still running its actions.
void BaseMaze::storeProgressThen(std::function<void()> next) {
    setSceneFinished(sceneName);

    runAction(mz::Sequence::create(
        {mz::DelayTime::create(kCongratulationDelay), mz::CallFunc::create(std::move(next))}));
}

void BaseMaze::isGameFinishedCallback() {
    // Places that finish through their own sequence have no scene here.
    fadeToScene(CongratulationFactory::nodeWithSceneName(sceneName));
}

mz::RefPtr<mz::Scene> BaseMaze::congratulation() const {
    return CongratulationFactory::nodeForAnyPlace(sceneName);
}

void BaseMaze::fadeToScene(const mz::RefPtr<mz::Scene>& next) {
    if (!next) return;
    director->replaceScene(SceneFade::to(kSceneFade, next, mz::Color3B{255, 255, 255}));
}

void BaseMaze::backButtonClicked() {
    // A finished maze is already on its way to its congratulation; a second press changes nothing.
    if (!mayFinish()) return;
    mz::RefPtr<mz::Scene> map = SceneLinks::mapWithSceneName(sceneName);
    // Checked before leaving is set: if no map can be made, the maze remains playable and may
    // still finish.
    if (!map) return;
    // The world goes on stepping during the fade: a character still coasting must not finish.
    leaving = true;
    fadeToScene(map);
}

// The overlay is built on the first press and reused afterwards. If it cannot be made, hintLayer
// stays null and the next press tries again.
void BaseMaze::hintButtonClicked() {
    if (!hintLayer) {
        const bool centred = hintIsCentred();
        mz::RefPtr<PathLayer> overlay =
            PathLayer::createWithFileName(hintPathName, hintPiecePrefix, 0.2f, centred);
        if (!overlay) return;
        overlay->setPosition(0, 0);
        addChild(overlay.get(), 0);
        hintLayer = overlay.get();
    }
    hintLayer->buttonTaped();
}

// ---------------------------------------------------------------- dragging

void BaseMaze::registerWithTouchDispatcher() {
    // Priority and swallowing are set before the base class registers the layer.
    setTouchPriority(kTouchPriority);
    setSwallowsTouches(true);
    WBLayer::registerWithTouchDispatcher();
}

bool BaseMaze::touchBegan(mz::Touch* touch) {
    const mz::Vec2 point = convertTouchToNodeSpace(touch);
    animationOfObject(point);
    if (mouseJoint || finished || !playerSprite) return false;
    if (!withinReach(playerSprite, point)) return false;
    mouseJoint = mouseJointForBody(playerBody, point);
    // A place without a moving sound plays nothing at a grab.
    movingEffectId = movingSoundName.empty() ? -1 : playSoundEffect(movingSoundName, true);
    return true;
}

bool BaseMaze::fingerTooFar(mz::Vec2 point, float k) const {
    if (!playerSprite) return false;
    // The softer joint lets the character lag further behind the finger.
    if (ParentsOptions::gentleDrag()) k *= kGentleReach;
    return point.distance(playerSprite->getPosition()) > k * winSize.height;
}

bool BaseMaze::withinReach(const mz::Sprite* character, mz::Vec2 point) const {
    if (!character) return false;
    const mz::Rect box = character->boundingBox();
    if (box.containsPoint(point)) return true;
    if (!ParentsOptions::gentleDrag()) return false;
    const float grow = (kGentleReach - 1) / 2;
    return RectInset(box, -grow * box.size.width, -grow * box.size.height).containsPoint(point);
}

void BaseMaze::touchMoved(mz::Touch* touch) {
    if (facingValues) {
        facingTouchMoved(touch, facingValues->farFinger);
        return;
    }
    if (!mouseJoint) return;
    const mz::Vec2 point = convertTouchToNodeSpace(touch);
    // Cancelling clears mouseJoint, and setTarget then does nothing with the null joint.
    if (fingerTooFar(point, kFarFingerFactor)) touchCancelled(touch);
    setTarget(point, mouseJoint);
}

void BaseMaze::facingTouchMoved(mz::Touch* touch, float k) {
    const mz::Vec2 current = convertTouchToNodeSpace(touch);
    const mz::Vec2 previous = convertToNodeSpace(touch->getPreviousLocation());
    if (!mouseJoint) return;
    // Outside side mode the vertical movement decides. Moving from x 200 to 190 flips the side
    // view; moving up shows the back, while moving down or level shows the front.
    if (sideMode)
        playerShouldFlipX(current.x < previous.x);
    else
        playerIsFacingUs(!(current.y > previous.y));
    if (fingerTooFar(current, k)) touchCancelled(touch);
    setTarget(current, mouseJoint);
}

void BaseMaze::touchEnded(mz::Touch*) {
    // After a finish the joint is left to afterStep, which releases it together with the body.
    if (mouseJoint && !finished) destroyMouseJoint();
    pauseEffect(movingEffectId);
}

void BaseMaze::touchCancelled(mz::Touch* touch) {
    // The qualified call skips any override of touchEnded, so a cancel does just the base
    // clean-up.
    BaseMaze::touchEnded(touch);
}

// May be called repeatedly, as the pointer is cleared each time. It must not run inside a world
// step, where Box2D does not allow joints to be destroyed.
void BaseMaze::destroyMouseJoint() {
    if (mouseJoint && world) world->DestroyJoint(mouseJoint);
    mouseJoint = nullptr;
}

b2MouseJoint* BaseMaze::mouseJointForBody(b2Body* body, mz::Vec2 point) {
    if (!ParentsOptions::gentleDrag()) return LevelDrag::mouseJointForBody(level.get(), body, point);
    // Held at its centre, so a pick-up beside the character pulls it straight to the finger.
    if (!body) return nullptr;
    b2MouseJoint* joint = LevelDrag::mouseJointForBody(
        level.get(), body, mz::LevelLoader::metersToPoints(body->GetWorldCenter()), LevelDrag::kGentle);
    LevelDrag::setTarget(point, joint);
    return joint;
}

b2MouseJoint* BaseMaze::mouseJointForBodyA(b2Body* ground, b2Body* body, mz::Vec2 point) {
    return LevelDrag::mouseJointForBodyA(ground, body, point);
}

b2MouseJoint* BaseMaze::mouseJointForBodyWithUniqueName(const std::string& name, mz::Vec2 point) {
    return LevelDrag::mouseJointForBodyWithUniqueName(level.get(), name, point);
}

void BaseMaze::setTarget(mz::Vec2 point, b2MouseJoint* joint) {
    LevelDrag::setTarget(point, joint);
}

// ---------------------------------------------------------------- facing variant

void BaseMaze::addFacingViews() {
    if (!playerSprite || !facingValues) return;
    // Centred in the player's own space: equal to half its bounding box while it is unscaled, and
    // still centred when the level scales its picture to the body's size.
    const mz::Size box = playerSprite->getContentSize();
    const mz::Vec2 centre(box.width / 2, box.height / 2);
    auto side = frameSprite(facingValues->sideFrame);
    auto front = frameSprite(facingValues->frontFrame);
    auto back = frameSprite(facingValues->backFrame);
    // As children of the player the views follow its movement and its finishing action without
    // further code.
    for (mz::Sprite* view : {side.get(), front.get(), back.get()}) {
        view->setPosition(centre);
        playerSprite->addChild(view);
    }
    const FacingView shown = facingValues->startView;
    side->setVisible(shown == FacingView::side);
    front->setVisible(shown == FacingView::front);
    back->setVisible(shown == FacingView::back);
    sideView = side.get();
    frontView = front.get();
    backView = back.get();
}

// Together with playerShouldFlipX this keeps one kind of view visible: front or back here, the
// side there. The null checks let both be called when no views were made.
void BaseMaze::playerIsFacingUs(bool facing) {
    if (sideView) sideView->setVisible(false);
    if (frontView) frontView->setVisible(facing);
    if (backView) backView->setVisible(!facing);
}

void BaseMaze::playerShouldFlipX(bool flip) {
    if (sideView) {
        sideView->setVisible(true);
        sideView->setFlipX(flip);
    }
    if (frontView) frontView->setVisible(false);
    if (backView) backView->setVisible(false);
}

void BaseMaze::isPlayerShouldBeFliped(mz::LevelContactInfo* info) {
    // The last event wins: leaving one sensor while still inside another switches side mode off.
    if (info) sideMode = info->contactType() == mz::LevelContactInfo::kBegin;
}

// ---------------------------------------------------------------- hint route for test hosts

std::vector<mz::Vec2> BaseMaze::hintPointsForDrag() const {
    if (!playerSprite || !playerBody || !mayFinish() || hintPathName.empty()) return {};
    return hintRouteFor(playerSprite, hintPathName, hintPiecePrefix, hintIsCentred());
}

std::vector<mz::Vec2> BaseMaze::hintRouteFor(const mz::Sprite* character, const std::string& path,
                                             const std::string& prefix, bool centred) const {
    std::vector<mz::Vec2> points;
    if (!character) return points;
    mz::Value list = GeneratedHintLists::read(path);
    if (!list.isDictionary()) {
        mz::log("%s: hint point list %s.plist is missing or not a dictionary", className(), path.c_str());
        return points;
    }
    // Keys are "<prefix>_<n>": order by n, not by text.
    std::map<int, mz::Vec2> ordered;
    const std::string head = prefix + "_";
    for (const auto& [key, value] : list.asDictionary()) {
        if (key.compare(0, head.size(), head) != 0) continue;
        int n = std::atoi(key.c_str() + head.size());
        mz::Vec2 p;
        if (n <= 0 || !value.isString() || !mz::Value::parsePoint(value.asString(), p)) continue;
        // The same placement as the overlay's pieces: centred lists are shifted, others stretched.
        ordered[n] = centred ? mz::Vec2(p.x + 44, p.y) : mz::Vec2(p.x * kFrameStretch, p.y);
    }
    if (ordered.empty() || !character->boundingBox().containsPoint(ordered.begin()->second))
        points.push_back(character->getPosition());
    for (const auto& [n, p] : ordered) points.push_back(p);
    return points;
}

// ---------------------------------------------------------------- leaving

void BaseMaze::onExit() {
    // A drag cut short by the scene change would otherwise loop its sound for ever.
    stopSound(movingEffectId);
    movingEffectId = -1;
    mouseJoint = nullptr;  // goes with the world
    playerBody = nullptr;
    playerSprite = nullptr;
    hintLayer = nullptr;
    backdropFrame = nullptr;
    backgroundSprite = nullptr;
    sideView = frontView = backView = nullptr;
    level = nullptr;
    newMaze = nullptr;
    delete world;
    world = nullptr;
    WBLayer::onExit();
}
