/*
 * Places three animals' question pictures and plates in the kitchen and ties three contact pairs
 * to the delivery of three items. Picking, dragging and counting arrivals live in
 * MultiCharacterMaze; this class supplies the tables and the reactions it is called back for. A
 * contact goes through one of three thin callbacks into arrived with the animal's number, and
 * characterArrived then plays the visible part. The row order cat, mouse, dog is shared state: the
 * same index picks the plate data and the question sprite.
 */
#include "Classes/places/FoodScene.h"

#include "Classes/app/PlaceRegistry.h"
#include "Classes/congratulations/FoodCongratulation.h"
#include "Classes/framework/SceneFactory.h"
#include "Classes/maze/ContactTag.h"
#include "level/LevelLoader.h"
#include "platform/actions/Actions.h"
#include "platform/render/SpriteFrameCache.h"
#include "platform/scene/Sprite.h"

namespace {

// Seconds shared by the fading question and the gliding item, so both end together.
constexpr float kArrivalTime = 0.5f;

// Fish to the cat, cheese to the mouse, meat to the dog.
const MultiCharacterMaze::CharacterSpec kItems[3] = {
    {"cmp_fish", 1, 2, "sfx_scene_19_food_cat_success.mp3", "scene_19_cat_path"},
    {"cmp_cheese", 3, 4, "sfx_scene_19_food_mouse_success.mp3", "scene_19_mouse_path"},
    {"cmp_meat", 5, 6, "sfx_scene_19_food_dog_success.mp3", "scene_19_dog_path"},
};

// The animals' pictures and where a served item comes to rest (frame positions).
struct Plate {
    const char* question;
    mz::Vec2 questionAt;
    const char* plate;
    mz::Vec2 plateAt;
    mz::Vec2 restAt;
};

// Rows stand in the order cat, mouse, dog and are read with the index that indexOf gives, so a
// reordered row would send an item to the wrong plate.
const Plate kPlates[3] = {
    {"cmp_cat_question.png", {418, 206}, "cmp_plate_cat.png", {418, 228}, {420, 200}},
    {"cmp_mouse_question.png", {418, 132}, "cmp_plate_mouse.png", {418, 147}, {417, 128}},
    // The dog sits 16 frame points left of the others: at x 417 its plate reached under the
    // hint button.
    {"cmp_dog_question.png", {402, 46}, "cmp_plate_dog.png", {401, 59}, {406, 44}},
};

}  // namespace

MZ_REGISTER_PLACE(FoodScene, FoodCongratulation,
                  {.key = "19_food",
                   .music = "sfx_scene_19_food_background_loop.mp3",
                   .movingLoop = "sfx_generic_moving.mp3",
                   .finish = PlaceFinish::ownSequence});

FoodScene::FoodScene() : PlaceScene(kItems, "item", "be served") {}

std::string FoodScene::hintPathFor(int character) {
    return hintPathIn(kItems, character);
}

// Gives null for a number without a row, and also before the pictures are loaded or after onExit.
mz::Sprite* FoodScene::getQuestion(int character) const {
    const int i = indexOf(character);
    return i < 0 ? nullptr : questions[i];
}

// ---------------------------------------------------------------- set-up

void FoodScene::initializeViews() {
    // These values are in place before the base set-up starts. The two hint names stay empty
    // because the route depends on the animal, see hintPathFor.
    for (mz::Sprite*& q : questions) q = nullptr;
    backgroundFrameName = "bg_scene_19.png";
    hintPathName = "";
    hintPiecePrefix = "";
    MultiCharacterMaze::initializeViews();
}

void FoodScene::loadGraphicsResources() {
    BaseMaze::loadGraphicsResources();
    for (int i = 0; i < 3; ++i) {
        auto question = mz::Sprite::createWithSpriteFrameName(kPlates[i].question);
        question->setPosition(framePosition(kPlates[i].questionAt));
        addChild(question.get(), 1);
        // A plain pointer: the scene owns the sprite as its parent, and onExit clears the entry.
        questions[i] = question.get();
    }
    for (const Plate& p : kPlates) {
        auto plate = mz::Sprite::createWithSpriteFrameName(p.plate);
        plate->setPosition(framePosition(p.plateAt));
        // One layer below the question pictures, so the animal shows above its plate.
        addChild(plate.get(), 0);
    }
}

// Gives every item its own callback, because the contact tags alone tell which animal was reached.
// Without a level there is nothing to register with.
void FoodScene::setupCollisionHandling() {
    if (!level) return;
    level->enableCollisionHandling();
    level->registerBeginOrEndCollisionCallback(ContactTag::player, ContactTag::goal, this,
                                               &FoodScene::isCatFinished);
    level->registerBeginOrEndCollisionCallback(ContactTag::secondCharacter, ContactTag::secondGoal, this,
                                               &FoodScene::isMouseFinished);
    level->registerBeginOrEndCollisionCallback(ContactTag::thirdCharacter, ContactTag::thirdGoal, this,
                                               &FoodScene::isDogFinished);
}

// ---------------------------------------------------------------- picking and arrival

void FoodScene::characterPicked(int character) {
    // Sets the size outright instead of multiplying it, so a second pick-up leaves it at 0.8 and
    // does not shrink it to 0.64.
    if (mz::Sprite* item = getCharacterSprite(character)) item->setScale(kPickedScale);
}

void FoodScene::setPlayerToBeStaticBody() {
    setCharactersToBeStaticBody();
}

void FoodScene::isCatFinished(mz::LevelContactInfo* info) {
    arrived(kCat, info);
}
void FoodScene::isMouseFinished(mz::LevelContactInfo* info) {
    arrived(kMouse, info);
}
void FoodScene::isDogFinished(mz::LevelContactInfo* info) {
    arrived(kDog, info);
}

// Starts the fade and the glide side by side and returns at once. For the mouse, row 1 fades its
// question while the cheese moves to frame point (417, 128).
void FoodScene::characterArrived(int character) {
    const int i = indexOf(character);
    if (questions[i]) questions[i]->runAction(mz::FadeOut::create(kArrivalTime));
    getCharacterSprite(character)->runAction(
        mz::MoveTo::create(kArrivalTime, framePosition(kPlates[i].restAt)));
}

void FoodScene::isGameFinished() {
    finishWhenAllArrived();
}

void FoodScene::isGameFinishedCallback() {
    showCongratulation();
}

// ---------------------------------------------------------------- leaving

void FoodScene::onExit() {
    // Cleared before the base leaves the scene, so getQuestion gives null from here on.
    for (mz::Sprite*& q : questions) q = nullptr;
    MultiCharacterMaze::onExit();
}
