#pragma once
// Place 19, the kitchen: three animals wait at their plates and the child drags the fish to the
// cat, the cheese to the mouse and the meat to the dog, in any order and switching at will. The
// place is finished when all three have been served; each animal has its own hint route.

#include <string>
#include <vector>

#include "Classes/BaseMaze.h"
#include "platform/scene/Scene.h"

class FoodScene : public BaseMaze {
public:
    // Character numbers (0: none picked yet).
    static constexpr int kNone = 0;
    static constexpr int kCat = 2;
    static constexpr int kMouse = 3;
    static constexpr int kDog = 4;
    // An item's size from its first pick-up on.
    static constexpr float kPickedScale = 0.8f;
    // Hint overlays are kept under this plus the character number: the bare numbers are the
    // tags of level sprites that are children of this layer too (goals and items).
    static constexpr int kHintTagBase = 200;

    static mz::RefPtr<FoodScene> create();
    static mz::RefPtr<mz::Scene> nodeWithScene();

    void initializeResources() override;
    void initializeViews() override;
    void loadLevelObjects() override;
    void loadGraphicsResources() override;
    void loadSoundEffects() override;
    void setupCollisionHandling() override;
    void afterStep() override;
    void hintButtonClicked() override;
    bool touchBegan(mz::Touch* touch) override;
    void touchMoved(mz::Touch* touch) override;
    void touchEnded(mz::Touch* touch) override;
    void touchCancelled(mz::Touch* touch) override;
    void onExit() override;
    const char* className() const override { return "FoodScene"; }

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

    // HintDriver: the route of the current character's item (the cat's before any pick), or of
    // the first item still to be delivered when that one has arrived.
    std::vector<mz::Vec2> hintPointsForDrag() const override;

    // For tests and tools.
    int getCurrentCharacter() const { return currentCharacter; }
    int getPreviousCharacter() const { return previousCharacter; }
    mz::Sprite* getItem(int character) const;
    b2Body* getItemBody(int character) const;
    mz::Sprite* getQuestion(int character) const;
    bool isReleased(int character) const;
    static std::string hintPathFor(int character);

protected:
    friend class SceneFactory;
    FoodScene() = default;

private:
    struct Item {
        mz::Sprite* sprite = nullptr;
        b2Body* body = nullptr;
        mz::Sprite* question = nullptr;
        bool released = false;
    };
    // 0 fish (cat), 1 cheese (mouse), 2 meat (dog).
    Item* itemOf(int character);
    const Item* itemOf(int character) const;
    void arrived(int character, mz::LevelContactInfo* info);
    void removeHintOverlays();

    Item items[3];
    int currentCharacter = kNone;
    int previousCharacter = kNone;
};
