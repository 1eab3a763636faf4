#pragma once
// Common base of the places where three characters are dragged to their own goals in any order:
// picking among them, static bodies between drags, arrival per character, release from physics
// after the step, one hint overlay per character and the finish once all three have arrived.

#include <string>
#include <vector>

#include "Classes/maze/BaseMaze.h"

class MultiCharacterMaze : public BaseMaze {
public:
    // Character numbers (0: none picked yet); the three characters are 2, 3 and 4.
    static constexpr int kNone = 0;
    static constexpr int kFirstCharacter = 2;
    static constexpr int kLastCharacter = 4;
    static constexpr int kCharacterCount = kLastCharacter - kFirstCharacter + 1;
    // Hint overlays are kept under this plus the character number: the bare numbers are the
    // tags of level sprites that are children of this layer too (goals and characters).
    static constexpr int kHintTagBase = 200;

    // What the shared logic needs to know of one character; a place gives three, in the order
    // of the character numbers.
    struct CharacterSpec {
        const char* uniqueName;  // of its sprite in the level
        int tagA, tagB;          // the contact pair of the character and its goal
        const char* successSound;
        const char* hintPath;
    };

    void initializeViews() override;
    void loadLevelObjects() override;
    void afterStep() override;
    void hintButtonClicked() override;
    bool touchBegan(mz::Touch* touch) override;
    void touchMoved(mz::Touch* touch) override;
    void touchEnded(mz::Touch* touch) override;
    void touchCancelled(mz::Touch* touch) override;
    void onExit() override;

    // HintDriver: the route of the current character (the first one's before any pick), or of
    // the first character still on its way when that one has arrived.
    std::vector<mz::Vec2> hintPointsForDrag() const override;

    // For tests and tools.
    int getCurrentCharacter() const { return currentCharacter; }
    int getPreviousCharacter() const { return previousCharacter; }
    mz::Sprite* getCharacterSprite(int character) const;
    b2Body* getCharacterBody(int character) const;
    bool isReleased(int character) const;

protected:
    // specs: the three characters; kind and outcome name a missing one in the log line
    // ("<class>: level ... has no <kind> \"<name>\" with a body; it cannot <outcome>").
    MultiCharacterMaze(const CharacterSpec* specs, const char* kind, const char* outcome);

    // Index 0..2 of a character number, -1 for any other number.
    static int indexOf(int character);
    // The hint path name of a character in a place's three specs (the first one's for any other
    // number).
    static std::string hintPathIn(const CharacterSpec* table, int character);
    std::string hintPathOf(int character) const { return hintPathIn(specs, character); }

    // Place reactions: a character has just been picked (current character set, joint made);
    // a character has just arrived (delivered, success sound played), before the finish check.
    virtual void characterPicked(int /*character*/) {}
    virtual void characterArrived(int /*character*/) {}

    // Every character still on its way stops moving: only the dragged one may move.
    void setCharactersToBeStaticBody();
    // Arrival of a character at its goal (the contact callbacks forward here).
    void arrived(int character, mz::LevelContactInfo* info);
    void removeHintOverlays();
    // Finishes the place once all three characters have arrived, and only once.
    void finishWhenAllArrived();
    // Replaces the place by its congratulation scene.
    void showCongratulation();

    struct Character {
        mz::Sprite* sprite = nullptr;
        b2Body* body = nullptr;
        bool released = false;
    };
    Character* characterOf(int character);
    const Character* characterOf(int character) const;

    Character characters[kCharacterCount];
    int currentCharacter = kNone;
    int previousCharacter = kNone;

private:
    const CharacterSpec* specs;
    const char* missingKind;
    const char* missingOutcome;
};
