/*
 * Runs a maze in which three characters are dragged one at a time, each to its own goal. The
 * sprite's user data carries the state the methods share: 1 while the character is on its way, 0
 * once it has arrived. A touch makes the picked body dynamic and joins it to the finger, and
 * lifting turns the bodies still on their way static again. Arrival only marks the sprite, plays
 * the sound and checks for the finish; afterStep then removes the joint and the body.
 */
#include "Classes/maze/MultiCharacterMaze.h"

#include <cstdlib>
#include <map>

#include "Classes/app/GameSound.h"
#include "Classes/app/ParentsOptions.h"
#include "Classes/app/PlayRecord.h"
#include "Classes/maze/PathLayer.h"
#include "level/LevelLoader.h"
#include "platform/actions/Actions.h"
#include "platform/base/Log.h"
#include "platform/data/PropertyList.h"
#include "platform/director/Director.h"
#include "platform/director/Transition.h"
#include "platform/input/Touch.h"
#include "platform/scene/Layer.h"
#include "platform/scene/Sprite.h"

namespace {

constexpr const char* kFinishSound = "sfx_generic_finish_maze.mp3";
constexpr float kCongratulationDelay = 0.5f;
constexpr float kHintPieceTime = 0.2f;

}  // namespace

// Out of line: the core's members are complete types only here.
MultiCharacterMaze::MultiCharacterMaze(const CharacterSpec* specs, const char* kind, const char* outcome)
    : specs(specs), missingKind(kind), missingOutcome(outcome) {}

// Character 2 gives 0 and 4 gives 2; kNone and 5 give -1, which the lookups below turn into null
// or, for the hint path, into the first entry.
int MultiCharacterMaze::indexOf(int character) {
    const int i = character - kFirstCharacter;
    return i >= 0 && i < kCharacterCount ? i : -1;
}

std::string MultiCharacterMaze::hintPathIn(const CharacterSpec* table, int character) {
    const int i = indexOf(character);
    return table[i < 0 ? 0 : i].hintPath;
}

MultiCharacterMaze::Character* MultiCharacterMaze::characterOf(int character) {
    const int i = indexOf(character);
    return i < 0 ? nullptr : &characters[i];
}

const MultiCharacterMaze::Character* MultiCharacterMaze::characterOf(int character) const {
    const int i = indexOf(character);
    return i < 0 ? nullptr : &characters[i];
}

mz::Sprite* MultiCharacterMaze::getCharacterSprite(int character) const {
    const Character* c = characterOf(character);
    return c ? c->sprite : nullptr;
}

b2Body* MultiCharacterMaze::getCharacterBody(int character) const {
    const Character* c = characterOf(character);
    return c ? c->body : nullptr;
}

bool MultiCharacterMaze::isReleased(int character) const {
    const Character* c = characterOf(character);
    return c && c->released;
}

// ---------------------------------------------------------------- set-up

void MultiCharacterMaze::initializeViews() {
    // Cleared first, so the base set-up does not run with pointers or arrival marks of an earlier
    // one.
    for (Character& c : characters) c = Character{};
    currentCharacter = previousCharacter = kNone;
    BaseMaze::initializeViews();
}

void MultiCharacterMaze::loadLevelObjects() {
    if (!level) return;
    for (int i = 0; i < kCharacterCount; ++i) {
        Character& c = characters[i];
        c.sprite = level->spriteWithUniqueName(specs[i].uniqueName);
        c.body = c.sprite ? level->bodyOfSprite(c.sprite) : nullptr;
        if (!c.sprite || !c.body) {
            mz::log("%s: level level_%s.plhs has no %s \"%s\" with a body; it cannot %s", className(),
                    sceneName.c_str(), missingKind, specs[i].uniqueName, missingOutcome);
            // A character with only one of its two parts is dropped whole. Picking, hints and
            // release skip it by its null sprite, and finishWhenAllArrived never gets past it.
            c.sprite = nullptr;
            c.body = nullptr;
            continue;
        }
        c.sprite->setUserData(1);
        c.body->SetLinearDamping(kPlayerLinearDamping);
    }
}

// ---------------------------------------------------------------- picking and dragging

bool MultiCharacterMaze::touchBegan(mz::Touch* touch) {
    const mz::Vec2 point = convertTouchToNodeSpace(touch);
    // One drag at a time: a second finger is refused while a joint exists.
    if (mouseJoint) return false;
    // A touch on a character's picture picks that one; only then the gentle reach around each.
    for (bool onPicture : {true, false})
        for (int i = 0; i < kCharacterCount; ++i) {
            Character& c = characters[i];
            if (!c.sprite || c.sprite->getUserData() != 1) continue;
            // Characters are tried in number order, so where two pictures overlap the lower number
            // wins.
            if (onPicture ? !c.sprite->boundingBox().containsPoint(point) : !withinReach(c.sprite, point))
                continue;
            // This must come before the joint: Box2D gives a static body zero mass, and the
            // joint's strength is worked out from the mass.
            if (c.body) c.body->SetType(b2_dynamicBody);
            // The pick stands even if no joint comes back; touchMoved then returns early, and
            // lifting makes the body static again.
            mouseJoint = mouseJointForBody(c.body, point);
            previousCharacter = currentCharacter;
            currentCharacter = kFirstCharacter + i;
            characterPicked(currentCharacter);
            return true;
        }
    return false;
}

void MultiCharacterMaze::touchMoved(mz::Touch* touch) {
    const mz::Vec2 point = convertTouchToNodeSpace(touch);
    if (!mouseJoint) return;
    const Character* c = characterOf(currentCharacter);
    const float reach = ParentsOptions::gentleDrag() ? kGentleReach : 1.0f;
    // A finger too far from the character, measured against the window height, ends the drag as if
    // it had been lifted; gentle dragging allows kGentleReach times the distance.
    if (c && c->sprite &&
        point.distance(c->sprite->getPosition()) > reach * kFarFingerFactor * winSize.height)
        touchCancelled(touch);
    setTarget(point, mouseJoint);
}

void MultiCharacterMaze::touchEnded(mz::Touch*) {
    const Character* c = characterOf(currentCharacter);
    // An arrived character's joint goes in the after-step hook.
    if (mouseJoint && c && c->sprite && c->sprite->getUserData() == 1) destroyMouseJoint();
    setCharactersToBeStaticBody();
}

// Lifting and cancelling are the same here; a place that adds to lifting adds to both.
void MultiCharacterMaze::touchCancelled(mz::Touch* touch) {
    touchEnded(touch);
}

// Arrived characters are left out, since afterStep takes their bodies away and clears the
// pointers.
void MultiCharacterMaze::setCharactersToBeStaticBody() {
    for (Character& c : characters)
        if (c.sprite && c.body && c.sprite->getUserData() == 1) c.body->SetType(b2_staticBody);
}

// ---------------------------------------------------------------- arrival

void MultiCharacterMaze::arrived(int character, mz::LevelContactInfo* info) {
    const int i = indexOf(character);
    if (i < 0 || !info || info->contactType() != mz::LevelContactInfo::kBegin || !mayFinish()) return;
    Character& c = characters[i];
    if (!c.sprite || c.sprite->getUserData() != 1) return;  // a second fixture in the same step

    removeHintOverlays();
    // The pair's callback is cancelled at the first accepted contact, so this character's arrival
    // is not reported again.
    if (level) level->cancelBeginOrEndCollisionCallback(specs[i].tagA, specs[i].tagB);
    // The mark has to be set before finishWhenAllArrived, which counts a character as arrived only
    // at 0, and it also tells afterStep to release the body.
    c.sprite->setUserData(0);
    playSoundEffect(specs[i].successSound);
    characterArrived(character);
    finishWhenAllArrived();
}

void MultiCharacterMaze::afterStep() {
    BaseMaze::afterStep();  // no player: only the level's deferred bodies
    for (Character& c : characters) {
        if (!c.sprite || c.sprite->getUserData() != 0 || c.released) continue;
        // The joint goes before the body: Box2D destroys a body's joints along with it, which
        // would leave mouseJoint pointing at a freed one.
        destroyMouseJoint();
        if (c.body && level) {
            level->makeSpriteNonPhysical(c.sprite);
            level->destroyPendingBodies();
        }
        // Only the body is forgotten. The sprite pointer stays because the finish check still
        // reads its mark, and released keeps later steps from repeating this.
        c.body = nullptr;
        c.released = true;
    }
}

void MultiCharacterMaze::finishWhenAllArrived() {
    if (!mayFinish()) return;
    for (const Character& c : characters)
        if (!c.sprite || c.sprite->getUserData() != 0) return;
    finished = true;
    playSoundEffect(kFinishSound);
    // The menu takes no touches during the half second before the congratulation replaces the
    // scene.
    if (auto* menu = dynamic_cast<mz::Layer*>(getChildByTag(kMenuTag))) menu->setTouchEnabled(false);
    setSceneFinished(sceneName);
    runAction(mz::Sequence::create({mz::DelayTime::create(kCongratulationDelay),
                                    mz::CallFunc::create([this] { showCongratulation(); })}));
}

void MultiCharacterMaze::showCongratulation() {
    fadeToScene(congratulation());
}

// ---------------------------------------------------------------- hint

void MultiCharacterMaze::removeHintOverlays() {
    // The overlays of characters 2 to 4 have the tags 202 to 204.
    for (int n = kFirstCharacter; n <= kLastCharacter; ++n) removeChildByTag(kHintTagBase + n, true);
}

void MultiCharacterMaze::hintButtonClicked() {
    // This default is kept, so a later pick records character 2 as the previous one even if it was
    // never touched.
    if (currentCharacter == kNone) currentCharacter = kFirstCharacter;
    const std::string path = hintPathOf(currentCharacter);
    // Only the current character's route shows: picking two characters between presses must
    // not leave the first one's route behind.
    for (int n = kFirstCharacter; n <= kLastCharacter; ++n)
        if (n != currentCharacter) removeChildByTag(kHintTagBase + n, true);

    auto* overlay = dynamic_cast<PathLayer*>(getChildByTag(kHintTagBase + currentCharacter));
    // An overlay is made at the first press and reused by later ones until it is removed, by an
    // arrival or by a hint for another character.
    if (!overlay) {
        mz::RefPtr<PathLayer> made =
            PathLayer::createWithFileName(path, "cmp_" + path, kHintPieceTime, false);
        if (!made) return;
        made->setPosition(0, 0);
        addChild(made.get(), 0, kHintTagBase + currentCharacter);
        overlay = made.get();
    }
    overlay->buttonTaped();
}

std::vector<mz::Vec2> MultiCharacterMaze::hintPointsForDrag() const {
    std::vector<mz::Vec2> points;
    if (!mayFinish()) return points;
    int character = currentCharacter == kNone ? kFirstCharacter : currentCharacter;
    const Character* c = characterOf(character);
    // Falls back to the first character that can still be dragged. With 3 current and both 2 and 3
    // arrived, the loop tries 2, then 3, and stops at 4; if 4 fails too, the check after it
    // returns no points.
    for (int n = kFirstCharacter;
         (!c || !c->sprite || !c->body || c->sprite->getUserData() != 1) && n <= kLastCharacter; ++n) {
        character = n;
        c = characterOf(n);
    }
    if (!c || !c->sprite || !c->body || c->sprite->getUserData() != 1) return points;

    const std::string path = hintPathOf(character);
    return hintRouteFor(c->sprite, path, "cmp_" + path, false);
}

// ---------------------------------------------------------------- leaving

void MultiCharacterMaze::onExit() {
    // The entries are plain pointers that own nothing, so they are dropped before the base class
    // leaves the scene.
    for (Character& c : characters) c = Character{};
    BaseMaze::onExit();
}
