#pragma once
// The settings screen in one of two panels: the main panel (music, sound and hint switches, the
// language button, the feedback mail) or the language panel (one button per language). Every
// change goes to the store at once; the store is flushed when the screen leaves.

#include <string>

#include "Classes/screens/SettingSwitches.h"
#include "platform/base/Geometry.h"
#include "platform/base/RefPtr.h"
#include "platform/scene/Layer.h"

namespace mz {
class Menu;
class MenuItem;
class Scene;
class Sprite;
}  // namespace mz

class SceneFactory;

class SettingScene : public mz::Layer {
public:
    static constexpr int kMainPanel = 0;
    static constexpr int kLanguagePanel = 1;

    static constexpr const char* kSheetFile = "newSettings_update-hd.plist";
    // The words of the screen, drawn per language.
    static constexpr const char* kLabelSheetFile = "setting_scene_lbl-hd.plist";
    static constexpr const char* kTitleMusic = SettingSwitches::kTitleMusic;

    // Menu item tags of the main panel (the language buttons are tagged with their index).
    static constexpr int kTagLanguageButton = 1;
    static constexpr int kTagMusicSwitch = 2;
    static constexpr int kTagSoundSwitch = 3;
    static constexpr int kTagHintSwitch = 4;

    // A new scene holding a new settings layer; mode 0 is the main panel, anything else the
    // language panel.
    static mz::RefPtr<mz::Scene> scene(int mode);
    static mz::RefPtr<SettingScene> create(int mode);

    using mz::Layer::init;
    bool init(int mode);
    void initMainSetting();
    void initLangSetting();

    void onBackButton(mz::Ref* sender);
    void onLanguageChanger(mz::Ref* sender);
    void onBackgroundMusicButton(mz::Ref* sender);
    void onVoiceButton(mz::Ref* sender);
    void onHintButton(mz::Ref* sender);
    void onFeedBack(mz::Ref* sender);
    void onLanguage(mz::Ref* sender);

    void onExit() override;
    const char* className() const override { return "SettingScene"; }

    int mode() const { return mode_; }
    mz::MenuItem* backButton() const { return backButton_; }
    // The menu of the main panel's buttons, or the language buttons' menu; null before set-up.
    mz::Menu* menu() const { return menu_; }
    mz::Menu* languageMenu() const { return languageMenu_; }
    mz::Sprite* languageTitle() const { return languageTitle_; }

    // Grid position of a language button on the canvas.
    static mz::Vec2 languageButtonPosition(int index);

protected:
    SettingScene() = default;
    friend class SceneFactory;

private:
    void addLanguageTitle();
    void loadLabelSheet();
    void reloadLabelSheet();
    // The switch action shared by the three switches; returns the new value.

    mz::Size winSize_;
    int mode_ = kMainPanel;
    // Children (held by the tree).
    mz::MenuItem* backButton_ = nullptr;
    mz::Menu* menu_ = nullptr;
    mz::Menu* languageMenu_ = nullptr;
    mz::Sprite* languageTitle_ = nullptr;
    // Where the words were loaded from, so a language change removes exactly those frames.
    std::string labelSheetPath_;
};
