/*
 * Runs a maze in which a bee, a bird and a spider are dragged to their own goals, among rain,
 * flashing puddles and a lamp. MultiCharacterMaze carries the shared drag and arrival logic; the
 * code here hands it the animal table and hooks into picking, arrival and release to run a looping
 * sound for each animal. A touch goes first to the lamp and then to the drag. Two timers flash the
 * puddles, which share lastPuddlePosition to keep off each other's latest spot. onExit stops the
 * loops and clears the pointers before the base class leaves.
 */
#include "Classes/places/HomeScene.h"

#include "Classes/app/GameSound.h"
#include "Classes/app/PlaceRegistry.h"
#include "Classes/app/ResourcePaths.h"
#include "Classes/congratulations/HomeCongratulation.h"
#include "Classes/framework/CodingHelper.h"
#include "Classes/framework/SceneFactory.h"
#include "Classes/maze/ContactTag.h"
#include "Classes/maze/TapReactionTable.h"
#include "level/LevelLoader.h"
#include "platform/actions/Actions.h"
#include "platform/base/Random.h"
#include "platform/data/Value.h"
#include "platform/input/Touch.h"
#include "platform/particles/ParticleSystem.h"
#include "platform/render/SpriteFrameCache.h"
#include "platform/scene/Sprite.h"

namespace {

constexpr const char* kLampSound = "sfx_scene_14_rain_lamp.mp3";
constexpr const char* kRain = "particle_rain.plist";
// Seconds per flicker step; the lamp takes two steps, so it has settled after 0.2 s.
constexpr float kFlicker = 0.1f;

// Bee, bird, spider.
const MultiCharacterMaze::CharacterSpec kAnimals[3] = {
    {"cmp_bee", 1, 2, "sfx_scene_14_rain_bee_success.mp3", "scene_14_bee_path"},
    {"cmp_bird", 3, 4, "sfx_scene_14_rain_bird_success.mp3", "scene_14_bird_path"},
    {"cmp_spider", 5, 6, "sfx_scene_14_rain_spider_success.mp3", "scene_14_spider_path"},
};

// Looping while the animal is dragged.
const char* const kMovingLoops[3] = {"sfx_scene_14_rain_bee_moving.mp3",
                                     "sfx_scene_14_rain_bird_flutter_moving.mp3",
                                     "sfx_scene_14_rain_spider_moving.mp3"};

}  // namespace

MZ_REGISTER_PLACE(HomeScene, HomeCongratulation,
                  {.key = "14_home",
                   .music = "sfx_scene_14_rain_background_loop.mp3",
                   .finish = PlaceFinish::ownSequence});

// The order bee, bird, spider in kAnimals has to match kMovingLoops, because characterPicked
// chooses the sound by the animal's index.
HomeScene::HomeScene() : PlaceScene(kAnimals, "character", "get home") {}

std::string HomeScene::hintPathFor(int character) {
    return hintPathIn(kAnimals, character);
}

// The entries must differ from one another: puddleSpot avoids a repeat by switching to another
// entry, which works only if that entry is a different point.
const std::vector<std::string>& HomeScene::puddleTable() {
    // Spots on the open grass in the middle of maze cells, so even the bigger puddle at its
    // fullest keeps off the hedges, the animals, the canvas edge and the two buttons (the first set
    // had puddles under the back button and half off the picture, a later one under two hedges).
    static const std::vector<std::string> table = {"{123, 59}",  "{201, 160}", "{279, 160}",
                                                   "{123, 160}", "{201, 59}",  "{279, 59}"};
    return table;
}

// Returns a reference so that characterPicked can store the new id straight into the right field.
// Any number other than kBird or kSpider ends at the bee's id, unlike getLoopId, which answers -1
// for an unknown character.
int& HomeScene::loopIdOf(int character) {
    if (character == kBird) return birdLoopId;
    if (character == kSpider) return spiderLoopId;
    return movingEffectId;  // the bee's loop is the core's moving loop
}

int HomeScene::getLoopId(int character) const {
    if (character == kBird) return birdLoopId;
    if (character == kSpider) return spiderLoopId;
    return character == kBee ? movingEffectId : -1;
}

// ---------------------------------------------------------------- set-up

void HomeScene::initializeViews() {
    birdLoopId = spiderLoopId = -1;
    // No table entry lies at (0, 0), so the first puddle is never taken for a repeat.
    lastPuddlePosition = mz::Vec2(0, 0);
    backgroundFrameName = "bg_scene_14.png";
    hintPathName = "";
    hintPiecePrefix = "";
    MultiCharacterMaze::initializeViews();

    puddlePositions = puddleTable();
    // In front of the menu: the rain falls over everything.
    if (auto rain = mz::ParticleSystem::create(getParticleEffectPath(kRain))) addChild(rain.get(), kRainZ);
}

void HomeScene::loadGraphicsResources() {
    BaseMaze::loadGraphicsResources();
    auto picture = [this](const char* frame, mz::Vec2 at, int z) {
        auto s = mz::Sprite::createWithSpriteFrameName(frame);
        s->setPosition(framePosition(at));
        addChild(s.get(), z);
        return s.get();
    };
    picture("cmp_bee_hive.png", {400, 60}, -1);
    picture("cmp_web.png", {400, 176}, -1);
    picture("cmp_nest.png", {393, 266}, -1);
    lampOn = picture("cmp_lamp_on.png", {198, 224}, 0);
    lampOn->setVisible(false);
    auto off = mz::Sprite::createWithSpriteFrameName("cmp_lamp_off.png");
    off->setPosition(lampOn->getPosition());
    // User data 1 means the lamp is off and may be tapped; the tap reaction sets 0 and
    // animationOfObjectCallback2 sets 1 again.
    off->setUserData(1);
    addChild(off.get(), 0);
    lampOff = off.get();
    // Both puddles stay in the scene all the time, fully transparent between flashes; flashPuddle
    // moves and reuses them instead of creating new sprites.
    for (mz::Sprite** puddle : {&puddle1, &puddle2}) {
        auto s = mz::Sprite::createWithSpriteFrameName(puddle == &puddle1 ? "cmp_puddle_1.png"
                                                                          : "cmp_puddle_2.png");
        s->setPosition(0, 0);
        s->setOpacity(0);
        addChild(s.get(), 0);
        *puddle = s.get();
    }
}

void HomeScene::loadSoundEffects() {
    movingSoundName = kMovingLoops[0];
    birdMovingSoundName = kMovingLoops[1];
    spiderMovingSoundName = kMovingLoops[2];
}

// Ties each animal's tag to its own goal, so a bee touching the web or the nest triggers none of
// these callbacks. Without a level there is nothing to register with.
void HomeScene::setupCollisionHandling() {
    if (!level) return;
    level->enableCollisionHandling();
    level->registerBeginOrEndCollisionCallback(ContactTag::player, ContactTag::goal, this,
                                               &HomeScene::isBeeFinished);
    level->registerBeginOrEndCollisionCallback(ContactTag::secondCharacter, ContactTag::secondGoal, this,
                                               &HomeScene::isBirdFinished);
    level->registerBeginOrEndCollisionCallback(ContactTag::thirdCharacter, ContactTag::thirdGoal, this,
                                               &HomeScene::isSpiderFinished);
}

void HomeScene::setupSchedules() {
    // A flash lasts 2 s, so neither puddle is started again while it is still fading. The two can
    // overlap each other: puddle 1 starts at 4 s and is still fading when puddle 2 starts at 5 s,
    // which is why they share the last position.
    schedule(&HomeScene::animationOfPuddle1, kPuddle1Interval);
    schedule(&HomeScene::animationOfPuddle2, kPuddle2Interval);
}

// ---------------------------------------------------------------- picking and dragging

bool HomeScene::touchBegan(mz::Touch* touch) {
    animationOfObject(convertTouchToNodeSpace(touch));  // also for a second finger during a drag
    return MultiCharacterMaze::touchBegan(touch);
}

void HomeScene::characterPicked(int character) {
    const int i = indexOf(character);
    const std::string& loop = i == 0 ? movingSoundName : i == 1 ? birdMovingSoundName : spiderMovingSoundName;
    // The id is kept because touchEnded needs it to pause the sound, and stopLoops to stop the
    // bird's and the spider's.
    loopIdOf(character) = playSoundEffect(loop, true);
}

// Cancelling comes here too.
void HomeScene::touchEnded(mz::Touch* touch) {
    // All three loops are paused without asking which animal was held. The ids stay stored, so
    // that stopLoops can still end the paused sounds later.
    MultiCharacterMaze::touchEnded(touch);
    pauseEffect(movingEffectId);
    pauseEffect(birdLoopId);
    pauseEffect(spiderLoopId);
}

void HomeScene::setPlayersToBeStaticBody() {
    setCharactersToBeStaticBody();
}

// ---------------------------------------------------------------- arrival

void HomeScene::isBeeFinished(mz::LevelContactInfo* info) {
    arrived(kBee, info);
}
void HomeScene::isBirdFinished(mz::LevelContactInfo* info) {
    arrived(kBird, info);
}
void HomeScene::isSpiderFinished(mz::LevelContactInfo* info) {
    arrived(kSpider, info);
}

// The moving loop goes on until the finger is lifted.
void HomeScene::characterArrived(int character) {
    getCharacterSprite(character)->runAction(CodingHelper::getFinishingAction());
}

// Overload without contact info; the using declaration in the class keeps the BaseMaze version
// callable beside it.
void HomeScene::isGameFinished() {
    finishWhenAllArrived();
}

void HomeScene::isGameFinishedCallback() {
    showCongratulation();
}

// ---------------------------------------------------------------- puddles and lamp

mz::Vec2 HomeScene::puddleSpot(const std::vector<std::string>& table, std::uint32_t random, mz::Vec2 last) {
    // An empty table, as onExit leaves it, gives back the last spot and avoids a modulo by zero.
    if (table.empty()) return last;
    const std::size_t count = table.size();
    // With six entries, random 8 gives index 2, {279, 160}. If that was the last spot, index 5,
    // {279, 59}, is used instead; random 11 gives index 5 and, on a repeat, falls back to index 0.
    // A table of one entry can only repeat itself.
    std::size_t index = random % count;
    mz::Vec2 p;
    mz::Value::parsePoint(table[index], p);
    // Exact comparison of floats works here because both points were parsed from the same strings.
    if (p.x == last.x && p.y == last.y) {
        index = index != count - 1 ? count - 1 : 0;
        mz::Value::parsePoint(table[index], p);
    }
    return p;
}

void HomeScene::flashPuddle(mz::Sprite* puddle) {
    if (!puddle) return;
    const mz::Vec2 p = puddleSpot(puddlePositions, mz::crand::arc4random(), lastPuddlePosition);
    // The previous flash left the puddle at scale 1.2 and opacity 0, so both are reset before it
    // shows again.
    puddle->setScale(0.5f);
    puddle->setOpacity(255);
    puddle->setPosition(framePosition(p));
    // Stored as the table gives it, before framePosition converts it; puddleSpot compares it with
    // table values, and a converted point would not match them.
    lastPuddlePosition = p;
    // The two actions run side by side: the puddle grows from 0.5 to 1.2 in the first second and
    // goes on fading for one more.
    puddle->runAction(mz::ScaleTo::create(1, 1.2f));
    puddle->runAction(mz::FadeOut::create(2));
}

void HomeScene::animationOfPuddle1(float) {
    flashPuddle(puddle1);
}
void HomeScene::animationOfPuddle2(float) {
    flashPuddle(puddle2);
}

void HomeScene::animationOfObject(mz::Vec2 point) {
    // The lamp is the only decoration that answers; its user data is 0 while it is lit.
    const TapReactionTable taps = {
        {{lampOff},
         [this] { return lampOff->getUserData() != 1; },
         kLampSound,
         [this] {
             // Cleared before anything runs, so a second tap during the 4 s of light is ignored
             // and cannot start a second switch-off.
             lampOff->setUserData(0);
             runAction(mz::Sequence::create({mz::CallFunc::create([this] { animationOfObjectCallback1(); }),
                                             mz::DelayTime::create(kLampLit), mz::CallFunc::create([this] {
                                                 animationOfObjectCallback2();
                                             })}));
         }},
    };
    taps.react(point);
}

void HomeScene::animationOfObjectCallback1() {
    if (!lampOff || !lampOn) return;
    // The two sequences mirror each other, so exactly one picture is visible at each step: lit at
    // 0 s, dark at 0.1 s, lit from 0.2 s on. The sprites share one position and look like a single
    // flickering lamp.
    lampOff->runAction(
        mz::Sequence::create({mz::Hide::create(), mz::DelayTime::create(kFlicker), mz::Show::create(),
                              mz::DelayTime::create(kFlicker), mz::Hide::create()}));
    lampOn->runAction(
        mz::Sequence::create({mz::Show::create(), mz::DelayTime::create(kFlicker), mz::Hide::create(),
                              mz::DelayTime::create(kFlicker), mz::Show::create()}));
}

// Restores the state set up in loadGraphicsResources and makes the lamp tappable again.
void HomeScene::animationOfObjectCallback2() {
    if (!lampOff || !lampOn) return;
    lampOff->setVisible(true);
    lampOn->setVisible(false);
    lampOff->setUserData(1);
}

// ---------------------------------------------------------------- leaving

void HomeScene::stopLoops() {
    // The core stops only the bee's loop (its own); the bird's and the spider's would loop on.
    stopSound(birdLoopId);
    stopSound(spiderLoopId);
    birdLoopId = spiderLoopId = -1;
}

void HomeScene::onExit() {
    puddlePositions.clear();
    stopLoops();
    // These are plain pointers to child sprites. Once they are null, a late puddle timer or lamp
    // callback returns at its null check.
    lampOn = lampOff = puddle1 = puddle2 = nullptr;
    MultiCharacterMaze::onExit();
}
