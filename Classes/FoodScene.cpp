/*
 * Runs a drag maze in which a Box2D mouse joint pulls three level sprites to their goals, then
 * leaves for the congratulation once all have arrived. A sprite's user data carries the state: 1
 * while its item is still to be delivered, 0 from its arrival on. A touch makes one body dynamic
 * and ties it to the finger, a begin contact marks the item delivered, and afterStep then removes
 * joint and body. The character table and the items array share one index, so set-up, contacts and
 * hints work from the same row.
 */
#include "Classes/FoodScene.h"

#include <cstdlib>
#include <map>

#include "Classes/CongratulationFactory.h"
#include "Classes/GameResources.h"
#include "Classes/PathLayer.h"
#include "Classes/SceneFactory.h"
#include "level/LevelLoader.h"
#include "platform/actions/Actions.h"
#include "platform/base/Log.h"
#include "platform/data/PropertyList.h"
#include "platform/data/UserDefault.h"
#include "platform/director/Director.h"
#include "platform/director/Transition.h"
#include "platform/input/Touch.h"
#include "platform/render/SpriteFrameCache.h"
#include "platform/scene/Layer.h"
#include "platform/scene/Sprite.h"

namespace {

constexpr const char* kSheet = "scene_19_food-hd.plist";
constexpr const char* kFinishSound = "sfx_generic_finish_maze.mp3";
// Both the question's fade and the item's slide take this long, so they end together.
constexpr float kArrivalTime = 0.5f;
constexpr float kSceneFade = 0.5f;
// Counted from the last arrival. It equals kArrivalTime, so the last item comes to rest just as
// the 0.5 s fade begins, and the change is over after about 1 s.
constexpr float kCongratulationDelay = 0.5f;

// One row per animal; the positions are picture coordinates and go through framePosition before
// use.
struct Character {
    int number;
    const char* item;
    // The contact pair to cancel on arrival. setupCollisionHandling registers the same numbers as
    // literals, so change both together.
    int tagA, tagB;
    const char* question;
    mz::Vec2 questionAt;
    const char* plate;
    mz::Vec2 plateAt;
    mz::Vec2 restAt;
    const char* success;
    // Names the route's plist and, with "cmp_" in front, begins the keys of the points in it.
    const char* hintPath;
};

// Rows must follow the character numbers without a gap, since indexOf finds them by subtraction:
// kMouse gives 3 - 2 = 1, the second row.
const Character kCharacters[3] = {
    {FoodScene::kCat, "cmp_fish", 1, 2, "cmp_cat_question.png", {418, 206}, "cmp_plate_cat.png", {418, 228},
     {420, 200}, "sfx_scene_19_food_cat_success.mp3", "scene_19_cat_path"},
    {FoodScene::kMouse, "cmp_cheese", 3, 4, "cmp_mouse_question.png", {418, 132}, "cmp_plate_mouse.png",
     {418, 147}, {417, 128}, "sfx_scene_19_food_mouse_success.mp3", "scene_19_mouse_path"},
    {FoodScene::kDog, "cmp_meat", 5, 6, "cmp_dog_question.png", {418, 46}, "cmp_plate_dog.png", {417, 59},
     {422, 44}, "sfx_scene_19_food_dog_success.mp3", "scene_19_dog_path"},
};

// Gives -1 for a number outside 2 to 4, so kNone (0 - 2 = -2) has no row; callers must test before
// indexing.
int indexOf(int character) {
    const int i = character - FoodScene::kCat;
    return i >= 0 && i < 3 ? i : -1;
}

}  // namespace

mz::RefPtr<FoodScene> FoodScene::create() { return SceneFactory::createLayer<FoodScene>(); }

mz::RefPtr<mz::Scene> FoodScene::nodeWithScene() { return SceneFactory::wrap(create()); }

// kNone or an unknown number falls back to the first row, the cat's route.
std::string FoodScene::hintPathFor(int character) {
    const int i = indexOf(character);
    return kCharacters[i < 0 ? 0 : i].hintPath;
}

// Points into the items array: the pointer stays good as long as the layer, but initializeViews
// and onExit reset what it points at.
FoodScene::Item* FoodScene::itemOf(int character) {
    const int i = indexOf(character);
    return i < 0 ? nullptr : &items[i];
}

const FoodScene::Item* FoodScene::itemOf(int character) const {
    const int i = indexOf(character);
    return i < 0 ? nullptr : &items[i];
}

mz::Sprite* FoodScene::getItem(int character) const {
    const Item* it = itemOf(character);
    return it ? it->sprite : nullptr;
}

// Also null once afterStep has released the item, while getItem still returns the sprite.
b2Body* FoodScene::getItemBody(int character) const {
    const Item* it = itemOf(character);
    return it ? it->body : nullptr;
}

mz::Sprite* FoodScene::getQuestion(int character) const {
    const Item* it = itemOf(character);
    return it ? it->question : nullptr;
}

bool FoodScene::isReleased(int character) const {
    const Item* it = itemOf(character);
    return it && it->released;
}

// ---------------------------------------------------------------- set-up

void FoodScene::initializeResources() {
    BaseMaze::initializeResources();
    spriteFrameCache->addSpriteFramesWithFile(getTexturePath(kSheet));
}

void FoodScene::initializeViews() {
    // Cleared before the base call, so nothing stored from there on gets wiped.
    for (Item& it : items) it = Item{};
    currentCharacter = previousCharacter = kNone;
    // Also the key of the finished flag and of the congratulation lookup, so a changed name would
    // lose the stored progress.
    sceneName = "19_food";
    playerUniqueName = "";
    backgroundFrameName = "bg_scene_19.png";
    hintPathName = "";
    hintPiecePrefix = "";
    BaseMaze::initializeViews();
}

void FoodScene::loadLevelObjects() {
    if (!level) return;
    for (int i = 0; i < 3; ++i) {
        Item& it = items[i];
        it.sprite = level->spriteWithUniqueName(kCharacters[i].item);
        it.body = it.sprite ? level->bodyOfSprite(it.sprite) : nullptr;
        // Sprite and body are kept as a pair or not at all, so later code may take a sprite marked
        // 1 to have a body.
        if (!it.sprite || !it.body) {
            mz::log("FoodScene: level level_%s.plhs has no item \"%s\" with a body; it cannot be served",
                    sceneName.c_str(), kCharacters[i].item);
            it.sprite = nullptr;
            it.body = nullptr;
            continue;
        }
        // Picking, releasing, arrival and the finish test all read this mark.
        it.sprite->setUserData(1);
        it.body->SetLinearDamping(kPlayerLinearDamping);
    }
}

void FoodScene::loadGraphicsResources() {
    BaseMaze::loadGraphicsResources();
    for (int i = 0; i < 3; ++i) {
        auto question = mz::Sprite::createWithSpriteFrameName(kCharacters[i].question);
        question->setPosition(framePosition(kCharacters[i].questionAt));
        addChild(question.get(), 1);
        // Kept for arrived, which fades it out; it is set even when the level lacks the item.
        items[i].question = question.get();
    }
    for (const Character& c : kCharacters) {
        auto plate = mz::Sprite::createWithSpriteFrameName(c.plate);
        plate->setPosition(framePosition(c.plateAt));
        addChild(plate.get(), 0);
    }
}

void FoodScene::loadSoundEffects() {
    playMusic("sfx_scene_19_food_background_loop.mp3", true);
    movingSoundName = "sfx_generic_moving.mp3";
}

void FoodScene::setupCollisionHandling() {
    if (!level) return;
    level->enableCollisionHandling();
    // Each pair has its own callback, and that alone tells arrived which character was reached.
    level->registerBeginOrEndCollisionCallback(1, 2, this, &FoodScene::isCatFinished);
    level->registerBeginOrEndCollisionCallback(3, 4, this, &FoodScene::isMouseFinished);
    level->registerBeginOrEndCollisionCallback(5, 6, this, &FoodScene::isDogFinished);
}

// ---------------------------------------------------------------- picking and dragging

bool FoodScene::touchBegan(mz::Touch* touch) {
    const mz::Vec2 point = convertTouchToNodeSpace(touch);
    if (mouseJoint) return false;
    for (int i = 0; i < 3; ++i) {
        Item& it = items[i];
        // The hit test uses the bounding box and the first match in table order wins, so where
        // boxes overlap the fish goes before the cheese.
        if (!it.sprite || it.sprite->getUserData() != 1 || !it.sprite->boundingBox().containsPoint(point)) continue;
        // Must come before the joint: touchEnded leaves waiting items static, and a mouse joint
        // cannot pull a static body.
        if (it.body) it.body->SetType(b2_dynamicBody);
        it.sprite->setScale(kPickedScale);
        mouseJoint = mouseJointForBody(it.body, point);
        previousCharacter = currentCharacter;
        currentCharacter = kCharacters[i].number;
        return true;
    }
    return false;
}

void FoodScene::touchMoved(mz::Touch* touch) {
    const mz::Vec2 point = convertTouchToNodeSpace(touch);
    if (!mouseJoint) return;
    const Item* it = itemOf(currentCharacter);
    // Drops the item when the finger gets too far ahead of it, for instance when a wall holds it
    // back.
    if (it && it->sprite && point.distance(it->sprite->getPosition()) > kFarFingerFactor * winSize.height)
        touchCancelled(touch);
    setTarget(point, mouseJoint);
}

void FoodScene::touchEnded(mz::Touch*) {
    const Item* it = itemOf(currentCharacter);
    // A delivered item's joint goes in the after-step hook.
    if (mouseJoint && it && it->sprite && it->sprite->getUserData() == 1) destroyMouseJoint();
    // Stops the item where it was let go; as a static body it keeps no speed and cannot be pushed.
    setPlayerToBeStaticBody();
}

// The qualified call skips virtual dispatch, so an override of touchEnded in a subclass would not
// run from here.
void FoodScene::touchCancelled(mz::Touch* touch) { FoodScene::touchEnded(touch); }

void FoodScene::setPlayerToBeStaticBody() {
    for (Item& it : items)
        if (it.sprite && it.body && it.sprite->getUserData() == 1) it.body->SetType(b2_staticBody);
}

// ---------------------------------------------------------------- arrival

void FoodScene::isCatFinished(mz::LevelContactInfo* info) { arrived(kCat, info); }
void FoodScene::isMouseFinished(mz::LevelContactInfo* info) { arrived(kMouse, info); }
void FoodScene::isDogFinished(mz::LevelContactInfo* info) { arrived(kDog, info); }

// Runs from a contact callback, when Box2D's world is locked and neither bodies nor joints may be
// destroyed. It therefore only marks the item and starts its actions; afterStep does the removal.
void FoodScene::arrived(int character, mz::LevelContactInfo* info) {
    const int i = indexOf(character);
    // The registration reports the end of a contact too, and that must not count as an arrival.
    if (i < 0 || !info || info->contactType() != mz::LevelContactInfo::kBegin) return;
    Item& it = items[i];
    const Character& c = kCharacters[i];
    if (!it.sprite || it.sprite->getUserData() != 1) return;  // a second fixture in the same step

    removeHintOverlays();
    if (level) level->cancelBeginOrEndCollisionCallback(c.tagA, c.tagB);
    if (it.question) it.question->runAction(mz::FadeOut::create(kArrivalTime));
    // Has to be set before isGameFinished below, which counts the items marked 0.
    it.sprite->setUserData(0);
    playSoundEffect(c.success);
    it.sprite->runAction(mz::MoveTo::create(kArrivalTime, framePosition(c.restAt)));
    isGameFinished();
}

void FoodScene::afterStep() {
    BaseMaze::afterStep();  // no player: only the level's deferred bodies
    for (Item& it : items) {
        // Takes each delivered item through once; without the released flag it would come by again
        // after every later step.
        if (!it.sprite || it.sprite->getUserData() != 0 || it.released) continue;
        // The joint goes before the body: Box2D destroys a body's joints along with it, which
        // would leave mouseJoint dangling.
        destroyMouseJoint();
        if (it.body && level) {
            level->makeSpriteNonPhysical(it.sprite);
            level->destroyPendingBodies();
        }
        it.body = nullptr;
        it.released = true;
    }
}

// Called after each arrival and passes only when all three marks are 0. An item the level lacked
// has a null sprite and so keeps the place unfinished.
void FoodScene::isGameFinished() {
    if (finished) return;
    for (const Item& it : items)
        if (!it.sprite || it.sprite->getUserData() != 0) return;
    finished = true;
    playSoundEffect(kFinishSound);
    // The layer stays on screen through the delay and the fade, so the menu must not start another
    // scene change meanwhile.
    if (auto* menu = dynamic_cast<mz::Layer*>(getChildByTag(kMenuTag))) menu->setTouchEnabled(false);
    mz::UserDefault::shared().setBoolForKey(finishedKey(sceneName), true);
    // Written out at once, so the progress survives if the app is closed during the
    // congratulation.
    mz::UserDefault::shared().flush();
    runAction(mz::Sequence::create(
        {mz::DelayTime::create(kCongratulationDelay), mz::CallFunc::create([this] { isGameFinishedCallback(); })}));
}

void FoodScene::isGameFinishedCallback() {
    mz::RefPtr<mz::Scene> next = CongratulationFactory::nodeForAnyPlace(sceneName);
    if (!next) return;
    director->replaceScene(mz::TransitionFade::create(kSceneFade, next, mz::Color3B{255, 255, 255}));
}

// ---------------------------------------------------------------- hint

void FoodScene::removeHintOverlays() {
    // With a base of 200 these are the tags 202 to 204.
    for (int n = kCat; n <= kDog; ++n) removeChildByTag(kHintTagBase + n, true);
}

void FoodScene::hintButtonClicked() {
    // This choice stays: after a hint without any pick, the next touch records the cat as
    // previousCharacter.
    if (currentCharacter == kNone) currentCharacter = kCat;
    const std::string path = hintPathFor(currentCharacter);
    // Only the current character's route shows: picking two items between presses must not
    // leave the first one's route behind.
    for (int n = kCat; n <= kDog; ++n)
        if (n != currentCharacter) removeChildByTag(kHintTagBase + n, true);

    auto* overlay = dynamic_cast<PathLayer*>(getChildByTag(kHintTagBase + currentCharacter));
    // Built on the first press and reused on later ones, until another character's hint or an
    // arrival removes it.
    if (!overlay) {
        mz::RefPtr<PathLayer> made = PathLayer::createWithFileName(path, "cmp_" + path, 0.2f, false);
        if (!made) return;
        made->setPosition(0, 0);
        addChild(made.get(), 0, kHintTagBase + currentCharacter);
        overlay = made.get();
    }
    overlay->buttonTaped();
}

std::vector<mz::Vec2> FoodScene::hintPointsForDrag() const {
    std::vector<mz::Vec2> points;
    if (finished) return points;
    int character = currentCharacter == kNone ? kCat : currentCharacter;
    const Item* it = itemOf(character);
    // Keeps the current character if its item still waits, else tries all from the cat on. With
    // the fish delivered and the cheese waiting, n = 2 fails and n = 3 ends the loop with
    // character 3.
    for (int n = kCat; (!it || !it->sprite || !it->body || it->sprite->getUserData() != 1) && n <= kDog; ++n) {
        character = n;
        it = itemOf(n);
    }
    if (!it || !it->sprite || !it->body || it->sprite->getUserData() != 1) return points;

    const std::string path = hintPathFor(character);
    mz::Value list = mz::PropertyList::readFile(getGameDataPath(path + ".plist"));
    if (!list.isDictionary()) {
        mz::log("FoodScene: hint point list %s.plist is missing or not a dictionary", path.c_str());
        return points;
    }
    // Keys are "<prefix>_<n>": order by n, not by text.
    std::map<int, mz::Vec2> ordered;
    const std::string head = "cmp_" + path + "_";
    for (const auto& [key, value] : list.asDictionary()) {
        if (key.compare(0, head.size(), head) != 0) continue;
        // "cmp_scene_19_cat_path_10" gives 10, which as text would sort before "_2". A tail that
        // is no number gives 0 and is skipped below.
        const int n = std::atoi(key.c_str() + head.size());
        mz::Vec2 p;
        if (n <= 0 || !value.isString() || !mz::Value::parsePoint(value.asString(), p)) continue;
        // Only x is stretched; y is taken as it stands in the list.
        ordered[n] = mz::Vec2(p.x * kFrameStretch, p.y);
    }
    // The drag has to start on the item, so its own position goes first unless the route's
    // lowest-numbered point already lies inside its box. With no usable points this position is
    // the whole route.
    if (ordered.empty() || !it->sprite->boundingBox().containsPoint(ordered.begin()->second))
        points.push_back(it->sprite->getPosition());
    for (const auto& [n, p] : ordered) points.push_back(p);
    return points;
}

// ---------------------------------------------------------------- leaving

void FoodScene::onExit() {
    // These pointers are borrowed from the level and the layer's children, so they are dropped
    // before the base class tears down.
    for (Item& it : items) it = Item{};
    BaseMaze::onExit();
}
