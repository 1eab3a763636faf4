#pragma once
// The parents' corner, reached through the parental gate from the title's parent button. The
// main panel shows the twenty places in map order with their finished marks, how often each was
// finished and when it was last played, and the play time of this week; it holds the music,
// sound and hint switches and the language (the same stored keys as the settings), the progress
// reset (after a second question) and the unlocking of every place. The language panel lists
// the languages. Changes of the switches and the language are flushed when the corner leaves;
// the reset and the unlocking are flushed at once.

#include <string>
#include <vector>

#include "Classes/app/ParentsOptions.h"
#include "Classes/app/PlayRecord.h"
#include "Classes/screens/SettingSwitches.h"
#include "platform/base/Geometry.h"
#include "platform/base/RefPtr.h"
#include "platform/scene/Layer.h"

namespace mz {
class Label;
class Menu;
class MenuItem;
class Node;
class Scene;
class Sprite;
}  // namespace mz

class SceneFactory;

class ParentsCorner : public mz::Layer {
public:
    static constexpr int kMainPanel = 0;
    static constexpr int kLanguagePanel = 1;
    static constexpr int kOptionsPanel = 2;
    static constexpr const char* kSheetFile = "parents-hd.plist";
    // The map's place signs, shown as the places' pictures.
    static constexpr const char* kPlaceSheetFile = "scene_selection_menu-hd.plist";
    // The settings' language buttons.
    static constexpr const char* kLanguageSheetFile = "newSettings_update-hd.plist";
    static constexpr const char* kTitleMusic = SettingSwitches::kTitleMusic;

    // Menu item tags of the main panel (the language buttons are tagged with their index).
    static constexpr int kTagMusicSwitch = 2;
    static constexpr int kTagSoundSwitch = 3;
    static constexpr int kTagHintSwitch = 4;
    static constexpr int kTagLanguageButton = 5;
    static constexpr int kTagReset = 6;
    static constexpr int kTagUnlock = 7;
    static constexpr int kTagOptionsButton = 8;
    // The options panel's buttons: this plus the option's number (ParentsOptions::Option).
    static constexpr int kTagFirstOption = 20;

    // The rows of the options panel, in order: down the left column, then the right one.
    struct OptionRow {
        ParentsOptions::Option option;
        const char* label;  // translation key
    };
    static const std::vector<OptionRow>& optionRows();
    // The text an option's button shows for a value ("On", "75 %", "30 min"), current language.
    static std::string optionValueText(ParentsOptions::Option option, int value);

    static mz::RefPtr<ParentsCorner> create(int panel);
    static mz::RefPtr<mz::Scene> scene(int panel);

    using mz::Layer::init;
    bool init(int panel);

    void onBackButton(mz::Ref* sender);
    void onBackgroundMusicButton(mz::Ref* sender);
    void onVoiceButton(mz::Ref* sender);
    void onHintButton(mz::Ref* sender);
    void onLanguageChanger(mz::Ref* sender);
    void onLanguage(mz::Ref* sender);
    // Asks the second question; only its yes resets.
    void onReset(mz::Ref* sender);
    void onResetConfirmed(mz::Ref* sender);
    void onResetCancelled(mz::Ref* sender);
    void onUnlock(mz::Ref* sender);
    void onOptions(mz::Ref* sender);
    // An option's button: the option's next value.
    void onOption(mz::Ref* sender);

    void onExit() override;
    const char* className() const override { return "ParentsCorner"; }

    // "1 h 05 min" in the current language.
    static std::string playTimeText(int seconds);

    // For tests and tools.
    int panel() const { return panel_; }
    mz::Menu* menu() const { return menu_; }
    mz::Menu* languageMenu() const { return languageMenu_; }
    mz::MenuItem* backButton() const { return backButton_; }
    mz::MenuItem* item(int tag) const;
    mz::MenuItem* optionButton(ParentsOptions::Option option) const;
    mz::Label* optionValueLabel(ParentsOptions::Option option) const;
    mz::Node* confirmation() const { return confirmation_; }
    mz::MenuItem* confirmYes() const { return confirmYes_; }
    mz::MenuItem* confirmNo() const { return confirmNo_; }
    mz::Label* weekLabel() const { return weekLabel_; }
    mz::Label* statusLabel() const { return statusLabel_; }
    mz::Label* summaryLabel() const { return summaryLabel_; }
    // The cells of the places, in map order: picture, finished mark (shown only when finished),
    // count and day labels.
    struct Cell {
        std::string sceneKey;
        mz::Sprite* picture = nullptr;
        mz::Sprite* glow = nullptr;  // behind the picture, shown only when finished
        mz::Sprite* mark = nullptr;
        mz::Label* count = nullptr;
        mz::Label* day = nullptr;
    };
    const std::vector<Cell>& cells() const { return cells_; }
    // The centre of a place's cell on the canvas.
    static mz::Vec2 cellCentre(int index);

protected:
    ParentsCorner() = default;
    friend class SceneFactory;

private:
    void initMainPanel();
    void initLanguagePanel();
    void initOptionsPanel();
    // Shows an option's value on its button (words and colour).
    void showOption(ParentsOptions::Option option);
    void buildPlaces();
    // Shows the store's progress in the cells (after set-up, a reset and the unlocking).
    void showProgress();
    void buildSideColumn();
    void buildConfirmation();
    void showConfirmation(bool shown);

    mz::Size winSize_;
    int panel_ = kMainPanel;
    std::vector<Cell> cells_;  // one per registered place, in map order

    // Children, held by the tree.
    mz::Menu* menu_ = nullptr;
    mz::Menu* backMenu_ = nullptr;
    mz::Menu* languageMenu_ = nullptr;
    mz::MenuItem* backButton_ = nullptr;
    mz::Node* confirmation_ = nullptr;
    mz::Menu* confirmationMenu_ = nullptr;
    mz::MenuItem* confirmYes_ = nullptr;
    mz::MenuItem* confirmNo_ = nullptr;
    mz::Label* weekLabel_ = nullptr;
    mz::Label* statusLabel_ = nullptr;
    mz::Label* summaryLabel_ = nullptr;
    mz::Label* heading_ = nullptr;
};
