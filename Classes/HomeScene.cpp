/*
 * Runs a rainy drag maze: three characters are pulled home by a mouse joint, each with its own
 * looping sound, while puddles flash on timers and a lamp answers to touch. User data is the state
 * mark: on a character 1 means still on the way and 0 arrived, on the unlit lamp 1 means ready and
 * 0 busy. A touch goes to the lamp first and then to the characters. Arrival only sets the mark
 * inside the physics step; afterStep removes joint and body, and the third arrival stores the
 * progress and leads to the congratulation.
 */
#include "Classes/HomeScene.h"

#include <cstdlib>
#include <map>

#include "Classes/CodingHelper.h"
#include "Classes/CongratulationFactory.h"
#include "Classes/GameResources.h"
#include "Classes/PathLayer.h"
#include "Classes/SceneFactory.h"
#include "level/LevelLoader.h"
#include "platform/actions/Actions.h"
#include "platform/base/Log.h"
#include "platform/base/Random.h"
#include "platform/data/PropertyList.h"
#include "platform/data/UserDefault.h"
#include "platform/data/Value.h"
#include "platform/director/Director.h"
#include "platform/director/Transition.h"
#include "platform/input/Touch.h"
#include "platform/particles/ParticleSystem.h"
#include "platform/render/SpriteFrameCache.h"
#include "platform/scene/Layer.h"
#include "platform/scene/Sprite.h"

namespace {

constexpr const char* kSheet = "scene_14_home-hd.plist";
constexpr const char* kFinishSound = "sfx_generic_finish_maze.mp3";
constexpr const char* kLampSound = "sfx_scene_14_rain_lamp.mp3";
constexpr const char* kRain = "particle_rain.plist";
constexpr float kSceneFade = 0.5f;
constexpr float kCongratulationDelay = 0.5f;
// One phase of the lamp's blinking; two phases come before the steady light, so it settles 0.2 s
// after the touch.
constexpr float kFlicker = 0.1f;

struct Character {
    int number;
    const char* name;
    // Must agree with the pairs written out in setupCollisionHandling, since arrived cancels by
    // these values.
    int tagA, tagB;
    // loadSoundEffects copies these out by row number, so the order bee, bird, spider matters
    // there too.
    const char* movingLoop;
    const char* success;
    const char* hintPath;
};

// The row index doubles as the index into animals, and indexOf gets it by subtracting kBee, so
// rows and character numbers must keep the same order.
const Character kCharacters[3] = {
    {HomeScene::kBee, "cmp_bee", 1, 2, "sfx_scene_14_rain_bee_moving.mp3", "sfx_scene_14_rain_bee_success.mp3",
     "scene_14_bee_path"},
    {HomeScene::kBird, "cmp_bird", 3, 4, "sfx_scene_14_rain_bird_flutter_moving.mp3",
     "sfx_scene_14_rain_bird_success.mp3", "scene_14_bird_path"},
    {HomeScene::kSpider, "cmp_spider", 5, 6, "sfx_scene_14_rain_spider_moving.mp3",
     "sfx_scene_14_rain_spider_success.mp3", "scene_14_spider_path"},
};

// Turns every number that has no row into -1, which animalOf passes on as null.
int indexOf(int character) {
    const int i = character - HomeScene::kBee;
    return i >= 0 && i < 3 ? i : -1;
}

}  // namespace

mz::RefPtr<HomeScene> HomeScene::create() { return SceneFactory::createLayer<HomeScene>(); }

mz::RefPtr<mz::Scene> HomeScene::nodeWithScene() { return SceneFactory::wrap(create()); }

// Falls back to the bee's route for a number without a row.
std::string HomeScene::hintPathFor(int character) {
    const int i = indexOf(character);
    return kCharacters[i < 0 ? 0 : i].hintPath;
}

// The spots stay text and are parsed by puddleSpot at each use, in picture coordinates that
// framePosition converts later.
const std::vector<std::string>& HomeScene::puddleTable() {
    // Some spots lie partly outside the picture; the art is made for them as they are.
    static const std::vector<std::string> table = {"{-18, 202}", "{22, 18}",   "{501, 11}",
                                                   "{354, 99}",  "{506, 209}", "{219, 12}"};
    return table;
}

HomeScene::Animal* HomeScene::animalOf(int character) {
    const int i = indexOf(character);
    return i < 0 ? nullptr : &animals[i];
}

const HomeScene::Animal* HomeScene::animalOf(int character) const {
    const int i = indexOf(character);
    return i < 0 ? nullptr : &animals[i];
}

// Returns a reference so that touchBegan can store the new effect id in the right field. Any
// number other than the bird's or the spider's ends up at the bee's id, so pass real characters
// only.
int& HomeScene::loopIdOf(int character) {
    if (character == kBird) return birdLoopId;
    if (character == kSpider) return spiderLoopId;
    return movingEffectId;  // the bee's loop is the core's moving loop
}

mz::Sprite* HomeScene::getCharacter(int character) const {
    const Animal* a = animalOf(character);
    return a ? a->sprite : nullptr;
}

// Null after the release in afterStep, although getCharacter still gives the sprite.
b2Body* HomeScene::getCharacterBody(int character) const {
    const Animal* a = animalOf(character);
    return a ? a->body : nullptr;
}

bool HomeScene::isReleased(int character) const {
    const Animal* a = animalOf(character);
    return a && a->released;
}

// Unlike loopIdOf, it gives -1 for a number that is no character instead of the bee's id.
int HomeScene::getLoopId(int character) const {
    if (character == kBird) return birdLoopId;
    if (character == kSpider) return spiderLoopId;
    return character == kBee ? movingEffectId : -1;
}

// ---------------------------------------------------------------- set-up

void HomeScene::initializeResources() {
    BaseMaze::initializeResources();
    spriteFrameCache->addSpriteFramesWithFile(getTexturePath(kSheet));
}

void HomeScene::initializeViews() {
    // The reset precedes the base call, so it cannot wipe anything loaded during or after it.
    for (Animal& a : animals) a = Animal{};
    currentCharacter = previousCharacter = kNone;
    // -1 stands for no loop yet; touchEnded hands these ids to pauseEffect even if the character
    // was never picked.
    birdLoopId = spiderLoopId = -1;
    // No spot in the table is (0, 0), so the first flash is never taken for a repeat.
    lastPuddlePosition = mz::Vec2(0, 0);
    // Also names the stored finished flag and the congratulation, so progress saved under the old
    // name would be lost with a change.
    sceneName = "14_home";
    playerUniqueName = "";
    backgroundFrameName = "bg_scene_14.png";
    hintPathName = "";
    hintPiecePrefix = "";
    BaseMaze::initializeViews();

    puddlePositions = puddleTable();
    // In front of the menu: the rain falls over everything.
    if (auto rain = mz::ParticleSystem::create(getParticleEffectPath(kRain))) addChild(rain.get(), kRainZ);
}

void HomeScene::loadLevelObjects() {
    if (!level) return;
    for (int i = 0; i < 3; ++i) {
        Animal& a = animals[i];
        a.sprite = level->spriteWithUniqueName(kCharacters[i].name);
        a.body = a.sprite ? level->bodyOfSprite(a.sprite) : nullptr;
        // Half a character is treated as none: both pointers are cleared, so that a sprite marked
        // 1 can be relied on to have a body.
        if (!a.sprite || !a.body) {
            mz::log("HomeScene: level level_%s.plhs has no character \"%s\" with a body; it cannot get home",
                    sceneName.c_str(), kCharacters[i].name);
            a.sprite = nullptr;
            a.body = nullptr;
            continue;
        }
        // Makes the character pickable; arrived sets 0, and nothing turns it back to 1 while the
        // scene runs.
        a.sprite->setUserData(1);
        a.body->SetLinearDamping(kPlayerLinearDamping);
    }
}

void HomeScene::loadGraphicsResources() {
    BaseMaze::loadGraphicsResources();
    // Adds a sprite at a picture position and returns a plain pointer, which outlives the local
    // RefPtr because the sprite is now a child of the layer.
    auto picture = [this](const char* frame, mz::Vec2 at, int z) {
        auto s = mz::Sprite::createWithSpriteFrameName(frame);
        s->setPosition(framePosition(at));
        addChild(s.get(), z);
        return s.get();
    };
    // The three homes lie at -1, behind the lamp and the puddles at 0.
    picture("cmp_bee_hive.png", {400, 60}, -1);
    picture("cmp_web.png", {400, 176}, -1);
    picture("cmp_nest.png", {393, 266}, -1);
    lampOn = picture("cmp_lamp_on.png", {198, 224}, 0);
    lampOn->setVisible(false);
    auto off = mz::Sprite::createWithSpriteFrameName("cmp_lamp_off.png");
    // Both lamp pictures share one spot, so swapping their visibility looks like a single lamp
    // switching.
    off->setPosition(lampOn->getPosition());
    // The mark sits on the unlit sprite for both states, and animationOfObject tests its box even
    // while it is hidden.
    off->setUserData(1);
    addChild(off.get(), 0);
    lampOff = off.get();
    // Looping over the addresses of the two members lets one body fill both fields and choose the
    // frame by comparing addresses.
    for (mz::Sprite** puddle : {&puddle1, &puddle2}) {
        auto s = mz::Sprite::createWithSpriteFrameName(puddle == &puddle1 ? "cmp_puddle_1.png" : "cmp_puddle_2.png");
        s->setPosition(0, 0);
        // Invisible until its first flash, so the position (0, 0) set above never shows.
        s->setOpacity(0);
        addChild(s.get(), 0);
        *puddle = s.get();
    }
}

void HomeScene::loadSoundEffects() {
    playMusic("sfx_scene_14_rain_background_loop.mp3", true);
    // The bee uses the field of the base class, while the other two have fields of their own in
    // this class.
    movingSoundName = kCharacters[0].movingLoop;
    birdMovingSoundName = kCharacters[1].movingLoop;
    spiderMovingSoundName = kCharacters[2].movingLoop;
}

void HomeScene::setupCollisionHandling() {
    if (!level) return;
    level->enableCollisionHandling();
    // One callback per pair, because the character's number comes from the callback and not from
    // the contact.
    level->registerBeginOrEndCollisionCallback(1, 2, this, &HomeScene::isBeeFinished);
    level->registerBeginOrEndCollisionCallback(3, 4, this, &HomeScene::isBirdFinished);
    level->registerBeginOrEndCollisionCallback(5, 6, this, &HomeScene::isSpiderFinished);
}

void HomeScene::setupSchedules() {
    // The two puddles run on separate timers but share lastPuddlePosition, so each also avoids the
    // spot the other has just used.
    schedule(&HomeScene::animationOfPuddle1, kPuddle1Interval);
    schedule(&HomeScene::animationOfPuddle2, kPuddle2Interval);
}

// ---------------------------------------------------------------- picking and dragging

bool HomeScene::touchBegan(mz::Touch* touch) {
    const mz::Vec2 point = convertTouchToNodeSpace(touch);
    animationOfObject(point);  // also for a second finger during a drag
    if (mouseJoint) return false;
    for (int i = 0; i < 3; ++i) {
        Animal& a = animals[i];
        // Arrived characters no longer react. Where boxes overlap, the earlier row wins: bee, then
        // bird, then spider.
        if (!a.sprite || a.sprite->getUserData() != 1 || !a.sprite->boundingBox().containsPoint(point)) continue;
        // A waiting character is static after a release, and the joint made next could not move it
        // in that state.
        if (a.body) a.body->SetType(b2_dynamicBody);
        mouseJoint = mouseJointForBody(a.body, point);
        // Picking the same character twice makes previous and current equal.
        previousCharacter = currentCharacter;
        currentCharacter = kCharacters[i].number;
        const std::string& loop = i == 0 ? movingSoundName : i == 1 ? birdMovingSoundName : spiderMovingSoundName;
        // The id is kept so that touchEnded can pause this loop; currentCharacter must already be
        // the new one, or the id would land in another character's field.
        loopIdOf(currentCharacter) = playSoundEffect(loop, true);
        return true;
    }
    return false;
}

void HomeScene::touchMoved(mz::Touch* touch) {
    const mz::Vec2 point = convertTouchToNodeSpace(touch);
    if (!mouseJoint) return;
    const Animal* a = animalOf(currentCharacter);
    // Ends the drag when the finger has run too far from a character that could not follow,
    // measured against the window height.
    if (a && a->sprite && point.distance(a->sprite->getPosition()) > kFarFingerFactor * winSize.height)
        touchCancelled(touch);
    setTarget(point, mouseJoint);
}

void HomeScene::touchEnded(mz::Touch*) {
    const Animal* a = animalOf(currentCharacter);
    // An arrived character's joint goes in the after-step hook.
    if (mouseJoint && a && a->sprite && a->sprite->getUserData() == 1) destroyMouseJoint();
    // Follows the removal of the joint, so the character stays where the finger left it.
    setPlayersToBeStaticBody();
    // All three are paused without asking who was dragged, so the silence does not depend on
    // currentCharacter.
    pauseEffect(movingEffectId);
    pauseEffect(birdLoopId);
    pauseEffect(spiderLoopId);
}

// Names the class to call this very touchEnded, whatever a subclass overrides.
void HomeScene::touchCancelled(mz::Touch* touch) { HomeScene::touchEnded(touch); }

// Freezes those still on the way. Arrived ones are left out, as their bodies belong to afterStep
// or are already gone.
void HomeScene::setPlayersToBeStaticBody() {
    for (Animal& a : animals)
        if (a.sprite && a.body && a.sprite->getUserData() == 1) a.body->SetType(b2_staticBody);
}

// ---------------------------------------------------------------- arrival

void HomeScene::isBeeFinished(mz::LevelContactInfo* info) { arrived(kBee, info); }
void HomeScene::isBirdFinished(mz::LevelContactInfo* info) { arrived(kBird, info); }
void HomeScene::isSpiderFinished(mz::LevelContactInfo* info) { arrived(kSpider, info); }

// Called during the physics step, when Box2D forbids destroying bodies and joints, so it sets the
// mark and leaves the rest to afterStep. The order counts: the mark must be 0 before
// isGameFinished checks it.
void HomeScene::arrived(int character, mz::LevelContactInfo* info) {
    const int i = indexOf(character);
    // Contacts that end are reported through the same callback and are ignored here.
    if (i < 0 || !info || info->contactType() != mz::LevelContactInfo::kBegin) return;
    Animal& a = animals[i];
    if (!a.sprite || a.sprite->getUserData() != 1) return;  // a second fixture in the same step

    removeHintOverlays();
    // With the pair cancelled, the finished character raises no further arrivals.
    if (level) level->cancelBeginOrEndCollisionCallback(kCharacters[i].tagA, kCharacters[i].tagB);
    a.sprite->setUserData(0);
    playSoundEffect(kCharacters[i].success);
    a.sprite->runAction(CodingHelper::getFinishingAction());
    isGameFinished();
}

void HomeScene::afterStep() {
    BaseMaze::afterStep();  // no player: only the level's deferred bodies
    for (Animal& a : animals) {
        // Mark 0 without released means arrived during the step just done; released then keeps
        // later steps from repeating the clean-up.
        if (!a.sprite || a.sprite->getUserData() != 0 || a.released) continue;
        // Comes before the body's removal, since Box2D frees the joints of a destroyed body and
        // mouseJoint would point at freed memory.
        destroyMouseJoint();
        if (a.body && level) {
            level->makeSpriteNonPhysical(a.sprite);
            level->destroyPendingBodies();
        }
        // The hint and the static switch test this pointer, so it must not outlive the body.
        a.body = nullptr;
        a.released = true;
    }
}

// Checked after each arrival. One character still marked 1, or one the level did not supply, keeps
// it from passing; finished makes the ending run once.
void HomeScene::isGameFinished() {
    if (finished) return;
    for (const Animal& a : animals)
        if (!a.sprite || a.sprite->getUserData() != 0) return;
    finished = true;
    playSoundEffect(kFinishSound);
    // Keeps the buttons from leading elsewhere during the 0.5 s delay and the 0.5 s fade that
    // follows.
    if (auto* menu = dynamic_cast<mz::Layer*>(getChildByTag(kMenuTag))) menu->setTouchEnabled(false);
    mz::UserDefault::shared().setBoolForKey(finishedKey(sceneName), true);
    mz::UserDefault::shared().flush();
    runAction(mz::Sequence::create(
        {mz::DelayTime::create(kCongratulationDelay), mz::CallFunc::create([this] { isGameFinishedCallback(); })}));
}

// Without a next scene the current one simply stays.
void HomeScene::isGameFinishedCallback() {
    mz::RefPtr<mz::Scene> next = CongratulationFactory::nodeForAnyPlace(sceneName);
    if (!next) return;
    director->replaceScene(mz::TransitionFade::create(kSceneFade, next, mz::Color3B{255, 255, 255}));
}

// ---------------------------------------------------------------- hint

void HomeScene::removeHintOverlays() {
    // Clears the routes of all characters, not just the one that arrived.
    for (int n = kBee; n <= kSpider; ++n) removeChildByTag(kHintTagBase + n, true);
}

void HomeScene::hintButtonClicked() {
    // Pressing hint before any pick makes the bee current from here on, as if it had been chosen.
    if (currentCharacter == kNone) currentCharacter = kBee;
    const std::string path = hintPathFor(currentCharacter);
    // Only the current character's route shows: picking two characters between presses must
    // not leave the first one's route behind.
    for (int n = kBee; n <= kSpider; ++n)
        if (n != currentCharacter) removeChildByTag(kHintTagBase + n, true);

    auto* overlay = dynamic_cast<PathLayer*>(getChildByTag(kHintTagBase + currentCharacter));
    // A later press finds the overlay by its tag and only taps it again; a new one is made after a
    // switch of character or an arrival.
    if (!overlay) {
        mz::RefPtr<PathLayer> made = PathLayer::createWithFileName(path, "cmp_" + path, 0.2f, false);
        if (!made) return;
        made->setPosition(0, 0);
        addChild(made.get(), 0, kHintTagBase + currentCharacter);
        overlay = made.get();
    }
    overlay->buttonTaped();
}

std::vector<mz::Vec2> HomeScene::hintPointsForDrag() const {
    std::vector<mz::Vec2> points;
    if (finished) return points;
    int character = currentCharacter == kNone ? kBee : currentCharacter;
    const Animal* a = animalOf(character);
    // Leaves the current character alone if it can still be dragged, otherwise walks from the bee
    // to the spider and stops at the first one that can. If none can, it ends on the spider and
    // the test below returns an empty list.
    for (int n = kBee; (!a || !a->sprite || !a->body || a->sprite->getUserData() != 1) && n <= kSpider; ++n) {
        character = n;
        a = animalOf(n);
    }
    if (!a || !a->sprite || !a->body || a->sprite->getUserData() != 1) return points;

    const std::string path = hintPathFor(character);
    mz::Value list = mz::PropertyList::readFile(getGameDataPath(path + ".plist"));
    if (!list.isDictionary()) {
        mz::log("HomeScene: hint point list %s.plist is missing or not a dictionary", path.c_str());
        return points;
    }
    // Keys are "<prefix>_<n>": order by n, not by text.
    std::map<int, mz::Vec2> ordered;
    const std::string head = "cmp_" + path + "_";
    for (const auto& [key, value] : list.asDictionary()) {
        // Skips entries of the dictionary that are not points of this route.
        if (key.compare(0, head.size(), head) != 0) continue;
        // Reads the number after the prefix: "cmp_scene_14_bee_path_12" gives 12, and text without
        // a leading number gives 0, which the next test rejects.
        const int n = std::atoi(key.c_str() + head.size());
        mz::Vec2 p;
        if (n <= 0 || !value.isString() || !mz::Value::parsePoint(value.asString(), p)) continue;
        // The map sorts by n, and gaps in the numbering do no harm.
        ordered[n] = mz::Vec2(p.x * kFrameStretch, p.y);
    }
    // Adds the character's own position in front when the route starts outside its box, so that
    // the drag begins on the character.
    if (ordered.empty() || !a->sprite->boundingBox().containsPoint(ordered.begin()->second))
        points.push_back(a->sprite->getPosition());
    for (const auto& [n, p] : ordered) points.push_back(p);
    return points;
}

// ---------------------------------------------------------------- puddles and lamp

mz::Vec2 HomeScene::puddleSpot(const std::vector<std::string>& table, std::uint32_t random, mz::Vec2 last) {
    // Also keeps the modulo below from dividing by zero.
    if (table.empty()) return last;
    const std::size_t count = table.size();
    std::size_t index = random % count;
    mz::Vec2 p;
    mz::Value::parsePoint(table[index], p);
    // Avoids the same spot twice running without drawing again. With 6 spots and random 8, index 2
    // is {501, 11}; if that was the last one, index 5, {219, 12}, is taken. A repeat at index 5
    // goes to index 0 instead. With a single spot the repeat stands.
    if (p.x == last.x && p.y == last.y) {
        index = index != count - 1 ? count - 1 : 0;
        mz::Value::parsePoint(table[index], p);
    }
    return p;
}

void HomeScene::flashPuddle(mz::Sprite* puddle) {
    if (!puddle) return;
    const mz::Vec2 p = puddleSpot(puddlePositions, mz::crand::arc4random(), lastPuddlePosition);
    // The previous flash left the sprite at scale 1.2 and opacity 0, so both are set back before
    // it starts again.
    puddle->setScale(0.5f);
    puddle->setOpacity(255);
    puddle->setPosition(framePosition(p));
    // Stores the table's own coordinates, not the converted ones, because puddleSpot compares them
    // with table entries.
    lastPuddlePosition = p;
    // Both actions run side by side: the puddle grows from 0.5 to 1.2 in the first second and has
    // faded out after two.
    puddle->runAction(mz::ScaleTo::create(1, 1.2f));
    puddle->runAction(mz::FadeOut::create(2));
}

void HomeScene::animationOfPuddle1(float) { flashPuddle(puddle1); }
void HomeScene::animationOfPuddle2(float) { flashPuddle(puddle2); }

void HomeScene::animationOfObject(mz::Vec2 point) {
    // Ignores touches beside the lamp and any touch while it is still lit.
    if (!lampOff || lampOff->getUserData() != 1 || !lampOff->boundingBox().containsPoint(point)) return;
    playSoundEffect(kLampSound);
    // Set before the sequence starts, so a second tap cannot start an overlapping one;
    // animationOfObjectCallback2 sets it back to 1.
    lampOff->setUserData(0);
    runAction(mz::Sequence::create({mz::CallFunc::create([this] { animationOfObjectCallback1(); }),
                                    mz::DelayTime::create(kLampLit),
                                    mz::CallFunc::create([this] { animationOfObjectCallback2(); })}));
}

void HomeScene::animationOfObjectCallback1() {
    if (!lampOff || !lampOn) return;
    // The unlit picture hides at once, shows again at 0.1 s and hides for good at 0.2 s.
    lampOff->runAction(mz::Sequence::create({mz::Hide::create(), mz::DelayTime::create(kFlicker), mz::Show::create(),
                                             mz::DelayTime::create(kFlicker), mz::Hide::create()}));
    // The exact mirror of the sequence above, with equal delays, so one of the two pictures shows
    // at any time.
    lampOn->runAction(mz::Sequence::create({mz::Show::create(), mz::DelayTime::create(kFlicker), mz::Hide::create(),
                                            mz::DelayTime::create(kFlicker), mz::Show::create()}));
}

void HomeScene::animationOfObjectCallback2() {
    if (!lampOff || !lampOn) return;
    // Returns to the unlit picture and then arms the lamp for the next touch.
    lampOff->setVisible(true);
    lampOn->setVisible(false);
    lampOff->setUserData(1);
}

// ---------------------------------------------------------------- leaving

void HomeScene::stopLoops() {
    // The core stops only the bee's loop (its own); the bird's and the spider's would loop on.
    stopSound(birdLoopId);
    stopSound(spiderLoopId);
    // Forgets the ids, so a stopped effect is not addressed again.
    birdLoopId = spiderLoopId = -1;
}

void HomeScene::onExit() {
    puddlePositions.clear();
    stopLoops();
    // Sprites and bodies belong to the layer and the level, so these pointers, and the picture
    // pointers below, are dropped before the base class leaves. The callbacks for puddles and lamp
    // test for null and then do nothing.
    for (Animal& a : animals) a = Animal{};
    lampOn = lampOff = puddle1 = puddle2 = nullptr;
    BaseMaze::onExit();
}
