#pragma once
// Place 19, the kitchen: three animals wait at their plates and the child drags the fish to the
// cat, the cheese to the mouse and the meat to the dog, in any order and switching at will. The
// place is finished when all three have been served; each animal has its own hint route.

#include <string>

#include "Classes/maze/MultiCharacterMaze.h"
#include "Classes/maze/PlaceScene.h"
#include "platform/scene/Scene.h"

class FoodScene : public PlaceScene<FoodScene, MultiCharacterMaze> {
public:
    // Character numbers (kNone: none picked yet).
    static constexpr int kCat = 2;
    static constexpr int kMouse = 3;
    static constexpr int kDog = 4;
    // An item's size from its first pick-up on.
    static constexpr float kPickedScale = 0.8f;

    void initializeViews() override;
    void loadGraphicsResources() override;
    void setupCollisionHandling() override;
    void onExit() override;

    // Arrival of an item at its animal (contact callbacks of the pairs 1/2, 3/4, 5/6).
    void isCatFinished(mz::LevelContactInfo* info);
    void isMouseFinished(mz::LevelContactInfo* info);
    void isDogFinished(mz::LevelContactInfo* info);
    // Every item still to be delivered stops moving: only the dragged one may move.
    void setPlayerToBeStaticBody();
    // Finishes the place once all three items are delivered.
    using BaseMaze::isGameFinished;
    void isGameFinished();
    void isGameFinishedCallback();

    // For tests and tools.
    mz::Sprite* getItem(int character) const { return getCharacterSprite(character); }
    b2Body* getItemBody(int character) const { return getCharacterBody(character); }
    mz::Sprite* getQuestion(int character) const;
    static std::string hintPathFor(int character);

protected:
    friend class SceneFactory;
    FoodScene();

    void characterPicked(int character) override;
    void characterArrived(int character) override;

private:
    mz::Sprite* questions[kCharacterCount] = {};
};
