/*
 * Builds the settings screen as one of two panels, picked by the mode passed to init: the main
 * panel with its language button, switches and mail button, or the panel of language buttons.
 * Moving between the panels replaces the whole scene, so the words and switch pictures are built
 * anew from the global settings on every visit. Picking a language stays on its panel: onLanguage
 * stores the index, refreshes the string table and font preference, then reloads the word pictures
 * and rebuilds the title. The sprite sheets must be in the frame cache before a picture is made
 * from them. Stored values are flushed when the screen exits.
 */
#include "Classes/screens/SettingScene.h"

#include <cstdlib>
#include <vector>

#include "Classes/app/Languages.h"
#include "Classes/app/ResourcePaths.h"
#include "Classes/app/Settings.h"
#include "Classes/app/StringTranslator.h"
#include "Classes/framework/BackMenu.h"
#include "Classes/framework/SceneFactory.h"
#include "Classes/framework/SceneLinks.h"
#include "Classes/framework/SceneRegistry.h"
#include "Classes/screens/ParentalGate.h"
#include "platform/base/Log.h"
#include "platform/data/UserDefault.h"
#include "platform/director/Director.h"
#include "platform/render/SpriteFrameCache.h"
#include "platform/scene/Menu.h"
#include "platform/scene/MenuItemImage.h"
#include "platform/scene/MenuItemToggle.h"
#include "platform/scene/Scene.h"
#include "platform/scene/Sprite.h"
#include "platform/text/FontRegistry.h"
#include "platform/text/Label.h"

namespace {

constexpr const char* kFont = "Arial";
constexpr float kFontSize = 22;
// The two longest language names need a smaller size to fit on the language button.
constexpr float kSmallFontSize = 16;
// Dark ink on the cream panel: well over the 4.5 : 1 contrast that small text needs.
const mz::Color3B kLabelColour{30, 58, 104};

// Layout of the main panel around the point P.
constexpr float kSwitchColumn = 130;  // right of P
// Label and icon columns are distances to the left, so they are subtracted from P.x, while the
// switch and language button columns are added.
constexpr float kLabelColumn = 168;   // left of P: after the row's icon
constexpr float kIconColumn = 196;    // left of P, the icon's centre
constexpr float kRowStep = 50;
constexpr float kLanguageRow = kRowStep + 12;     // above P
constexpr float kLanguageButtonColumn = 80 - 25;  // right of P
// The panel picture stands this far below P: its rows then keep clear of its edges.
constexpr float kPanelDrop = 19;
// Room between a label and the button of its row, and inside the language button.
constexpr float kLabelGap = 8;
constexpr float kButtonPadding = 10;
// Ends the room for a switch row's words at the switch's left edge, 130 - 38 = 92 right of P. A
// wider switch picture needs a larger value here, or long words run under it.
constexpr float kSwitchHalfWidth = 38;

// Picture indices shared by the switches and the language buttons, so each twoStateButton call has
// to pass its two pictures in the order these constants number them.
constexpr unsigned kStateOn = SettingSwitches::kStateOn;
constexpr unsigned kStateOff = SettingSwitches::kStateOff;

// languageButtonPosition derives row and column from this, and its special case for row 2 depends
// on it as well.
constexpr int kButtonsPerRow = 8;

// Gives null when the sender is not a toggle, which onLanguage tests before using it.
mz::MenuItemToggle* asToggle(mz::Ref* sender) {
    return dynamic_cast<mz::MenuItemToggle*>(sender);
}

// A switch or language button: two single-picture states.
mz::RefPtr<mz::MenuItemToggle> twoStateButton(const std::string& state0, const std::string& state1,
                                              mz::MenuItem::Callback callback) {
    // The local references keep both items alive while their raw pointers are handed to the
    // toggle. If either picture cannot be made the result is empty, and the callers leave that
    // button out.
    auto first = mz::MenuItemImage::create(state0, std::string());
    auto second = mz::MenuItemImage::create(state1, std::string());
    if (!first || !second) return {};
    return mz::MenuItemToggle::create(std::move(callback), {first.get(), second.get()});
}

// Long words of some languages are scaled down to the room they have; never up.
void fitWidth(mz::Node* node, float width) {
    // For example, a label 280 wide with room for 252 is scaled to 0.9, while one 200 wide keeps
    // its size. The test for w > 0 also keeps the division away from zero.
    const float w = node->getContentSize().width;
    if (w > width && w > 0) node->setScale(width / w);
}

// The anchor is the middle of the left edge, so position is where the words begin. Text scaled
// down by fitWidth therefore still lines up with the other rows.
mz::RefPtr<mz::Label> panelLabel(const std::string& key, const mz::Vec2& position, float width) {
    auto label = mz::Label::create(StringTranslator::dataForKey(key), kFont, kFontSize);
    if (!label) return {};
    label->setColor(kLabelColour);
    label->setAnchorPoint({0, 0.5f});
    label->setPosition(position);
    fitWidth(label.get(), width);
    return label;
}

}  // namespace

mz::RefPtr<mz::Scene> SettingScene::scene(int mode) {
    mz::log("%s", __PRETTY_FUNCTION__);
    // Through create, so both trace lines are written.
    return SceneFactory::wrap(create(mode));
}

mz::RefPtr<SettingScene> SettingScene::create(int mode) {
    mz::log("static SettingScene* SettingScene::create(int)");
    return SceneFactory::createLayer<SettingScene>(mode);
}

bool SettingScene::init(int mode) {
    if (!mz::Layer::init()) return false;

    // Both sheets are loaded first because the background, back button and panels below are made
    // from frame names.
    mz::SpriteFrameCache& frames = mz::SpriteFrameCache::shared();
    frames.addSpriteFramesWithFile(getTexturePath(kSheetFile));
    loadLabelSheet();
    winSize_ = mz::Director::shared().getWinSize();
    // Labels made from here on shape Han characters in the chosen language's regional style.
    mz::FontRegistry::shared().setPreferredLanguage(getLanguageInitial(global_language));

    const float W = winSize_.width, H = winSize_.height;
    auto background = mz::Sprite::createWithSpriteFrameName("bg_settings.png");
    // A missing background or back button makes init fail, whereas the panels' own pictures are
    // simply left out when they cannot be made.
    if (!background) return false;
    background->setPosition({W * 0.5f, H * 0.5f});
    addChild(background.get(), -1);

    BackMenu::Parts back =
        BackMenu::add(this, "cmp_back_unpressed.png", "cmp_back_pressed.png", {W * 0.08f, H * 0.9f},
                      mz::MenuItem::bind(this, &SettingScene::onBackButton));
    if (!back) return false;
    backButton_ = back.button;

    // Any mode other than kMainPanel shows the language panel. onBackButton makes the same test,
    // so the two must stay in step.
    mode_ = mode;
    if (mode_ != kMainPanel)
        initLangSetting();
    else
        initMainSetting();
    return true;
}

// The path is remembered because it depends on the current language: once global_language has
// changed, getTexturePath no longer gives the path these frames came from.
void SettingScene::loadLabelSheet() {
    labelSheetPath_ = getTexturePath(kLabelSheetFile);
    mz::SpriteFrameCache::shared().addSpriteFramesWithFile(labelSheetPath_);
}

void SettingScene::reloadLabelSheet() {
    // The words were loaded from the previous language's folder: drop exactly those frames (and
    // the new language's, should they be cached from an earlier visit) so the fresh load
    // replaces them.
    mz::SpriteFrameCache& frames = mz::SpriteFrameCache::shared();
    // Has to be asked after global_language has changed, as onLanguage does; labelSheetPath_ still
    // names the sheet loaded before.
    std::string fresh = getTexturePath(kLabelSheetFile);
    frames.removeSpriteFramesFromFile(labelSheetPath_);
    // When the same language is picked again both paths are equal, and the frames have already
    // been dropped by the line above.
    if (fresh != labelSheetPath_) frames.removeSpriteFramesFromFile(fresh);
    labelSheetPath_ = fresh;
    frames.addSpriteFramesWithFile(labelSheetPath_);
}

// Places everything around P. The switches and the row labels come from two separate tables, so a
// change to a row's height must be made in both.
void SettingScene::initMainSetting() {
    const float W = winSize_.width, H = winSize_.height;
    const mz::Vec2 P{W * 0.5f, H * 0.45f};

    if (auto heading = mz::Sprite::createWithSpriteFrameName("lbl_setting.png")) {
        heading->setPosition({W * 0.5f, H * 0.84f});
        addChild(heading.get(), 4);
    }
    if (auto panel = mz::Sprite::createWithSpriteFrameName("bg_settings_panel.png")) {
        panel->setPosition({P.x, P.y - kPanelDrop});
        addChild(panel.get(), 3);
    }

    std::vector<mz::MenuItem*> items;
    std::vector<mz::RefPtr<mz::MenuItem>> keep;  // until the menu holds them

    auto language = mz::MenuItemImage::create("btn_language_selection_unpressed.png",
                                              "btn_language_selection_pressed.png", this,
                                              &SettingScene::onLanguageChanger);
    if (language) {
        language->setTag(kTagLanguageButton);
        language->setAnchorPoint({0, 0.5f});
        language->setPosition({P.x + kLanguageButtonColumn, P.y + kLanguageRow});
        // These are positions in the language list, so reordering the languages means changing
        // them too. fitWidth below still shrinks a name that is too wide at the chosen size.
        float size = (global_language == 19 || global_language == 20) ? kSmallFontSize : kFontSize;
        if (auto name = mz::Label::create(StringTranslator::dataForKey("LANGUAGE_TITLE"), kFont, size)) {
            mz::Size s = language->getContentSize();
            name->setAnchorPoint({0.5f, 0.5f});
            // Relative to the button, since the name is its child; it sits slightly above the
            // button's middle.
            name->setPosition({s.width * 0.5f, s.height * 0.55f});
            fitWidth(name.get(), s.width - 2 * kButtonPadding);
            language->addChild(name.get(), 1);
        }
        items.push_back(language.get());
        keep.push_back(language);
    }

    // Here row counts steps downwards from P: row 2 lies 100 below it. The value is the setting at
    // the time the panel is built and only picks the picture shown first.
    struct Switch {
        int tag;
        int value;
        void (SettingScene::*action)(mz::Ref*);
        float row;
    };
    const Switch switches[] = {
        {kTagMusicSwitch, global_backgroundmusic, &SettingScene::onBackgroundMusicButton, 0},
        {kTagSoundSwitch, global_voice, &SettingScene::onVoiceButton, 1},
        {kTagHintSwitch, global_hint, &SettingScene::onHintButton, 2},
    };
    for (const Switch& s : switches) {
        auto button = twoStateButton("lbl_on.png", "lbl_off.png", mz::MenuItem::bind(this, s.action));
        if (!button) continue;
        button->setTag(s.tag);
        button->setPosition({P.x + kSwitchColumn, P.y - kRowStep * s.row});
        button->setSelectedIndex(SettingSwitches::stateOf(s.value));
        items.push_back(button.get());
        keep.push_back(button);
    }

    auto mail =
        mz::MenuItemImage::create("btn_mail_pressed.png", std::string(), this, &SettingScene::onFeedBack);
    if (mail) {
        mail->setAnchorPoint({1, 0});
        mail->setPosition({W * 0.98f, H * 0.8f});
        items.push_back(mail.get());
        keep.push_back(mail);
    }

    // The menu stands at the layer's origin, so the item positions set above are also layer
    // positions.
    auto menu = mz::Menu::create(items);
    if (menu) {
        menu->setPosition({0, 0});
        addChild(menu.get(), 4);
        menu_ = menu.get();
    }

    // Each row: its icon, then its words up to the row's button.
    const float buttonLeft = P.x + kLanguageButtonColumn, switchLeft = P.x + kSwitchColumn - kSwitchHalfWidth;
    const float labelX = P.x - kLabelColumn;
    // In this table dy is a signed offset from P, and right is the x where the row's button
    // begins. The words get right - 8 - labelX: 55 - 8 + 168 = 215 points in the language row and
    // 92 - 8 + 168 = 252 in the switch rows.
    const struct {
        const char* key;
        const char* icon;
        float dy;
        float right;
    } rows[] = {
        {"LANGUAGES_SELECTION", "cmp_settings_icon_language.png", kLanguageRow, buttonLeft},
        {"MUSIC_SWITCH", "cmp_settings_icon_music.png", 0, switchLeft},
        {"SOUND_SWITCH", "cmp_settings_icon_sound.png", -kRowStep, switchLeft},
        {"HINT_BUTTON", "cmp_settings_icon_hint.png", -2 * kRowStep, switchLeft},
    };
    for (const auto& r : rows) {
        if (auto icon = mz::Sprite::createWithSpriteFrameName(r.icon)) {
            icon->setPosition({P.x - kIconColumn, P.y + r.dy});
            addChild(icon.get(), 4);
        }
        if (auto label = panelLabel(r.key, {labelX, P.y + r.dy}, r.right - kLabelGap - labelX))
            addChild(label.get(), 4);
    }
}

// Fixed points on a grid 60 wide and 71 high, filled from the top left. Index 9 is row 1, column
// 1, at (134, 129); index 16 starts row 2, moved one column in, at (134, 58). A full row runs from
// x 74 to 494, centred on 284.
mz::Vec2 SettingScene::languageButtonPosition(int index) {
    int row = index / kButtonsPerRow;
    int column = index % kButtonsPerRow;
    // The short last row is centred by starting one column in.
    if (row == 2) column += 1;
    return {74.0f + 60.0f * static_cast<float>(column), 200.0f - 71.0f * static_cast<float>(row)};
}

void SettingScene::initLangSetting() {
    const float W = winSize_.width, H = winSize_.height;
    addLanguageTitle();
    if (auto panel = mz::Sprite::createWithSpriteFrameName("bg_language_panel.png")) {
        panel->setPosition({W * 0.5f, H * 0.45f});
        addChild(panel.get(), 3);
    }

    for (int i = 0; i < kLanguageCount; ++i) {
        std::string code = getLanguageInitial(i);
        auto button = twoStateButton("btn_" + code + "_pressed.png", "btn_" + code + "_unpressed.png",
                                     mz::MenuItem::bind(this, &SettingScene::onLanguage));
        if (!button) continue;
        // The tag carries the language index: onLanguage reads the choice from it and finds the
        // previously chosen button by it.
        button->setTag(i);
        button->setAnchorPoint({0.5f, 0.5f});
        button->setPosition(languageButtonPosition(i));
        button->setSelectedIndex(i == global_language ? kStateOn : kStateOff);
        // The first button that could be made creates the menu and later ones join it, so a
        // missing picture at the start of the list does no harm. Being in one menu lets onLanguage
        // reach the other buttons through the parent.
        if (!languageMenu_) {
            auto menu = mz::Menu::create({button.get()});
            if (!menu) return;
            menu->setPosition({0, 0});
            addChild(menu.get(), 4);
            languageMenu_ = menu.get();
            menu_ = languageMenu_;
        } else {
            languageMenu_->addChild(button.get(), 0);
        }
    }
}

// Kept apart from initLangSetting because onLanguage calls it again after a language change.
// Without the picture, languageTitle_ stays null.
void SettingScene::addLanguageTitle() {
    auto title = mz::Sprite::createWithSpriteFrameName("lbl_language.png");
    if (!title) return;
    title->setPosition({winSize_.width * 0.5f, winSize_.height * 0.83f});
    addChild(title.get(), 5);
    languageTitle_ = title.get();
}

// Back from the language panel builds a new main panel, whose words are then in the chosen
// language; back from the main panel goes to the title.
void SettingScene::onBackButton(mz::Ref*) {
    mz::RefPtr<mz::Scene> next = mode_ != kMainPanel ? SettingScene::scene(kMainPanel) : SceneLinks::title();
    if (next) mz::Director::shared().replaceScene(next);
}

void SettingScene::onLanguageChanger(mz::Ref*) {
    if (auto next = SettingScene::scene(kLanguagePanel)) mz::Director::shared().replaceScene(next);
}

void SettingScene::onBackgroundMusicButton(mz::Ref* sender) {
    SettingSwitches::toggleMusic(sender);
}

void SettingScene::onVoiceButton(mz::Ref* sender) {
    SettingSwitches::toggleVoice(sender);
}

void SettingScene::onHintButton(mz::Ref* sender) {
    SettingSwitches::toggleHint(sender);
}

void SettingScene::onFeedBack(mz::Ref*) {
    // Only the subject is sent (the host fills in the rest and builds any address), behind the
    // parental gate when the build has one.
    ParentalGate::ask(ParentalGate::Purpose::FeedbackMail);
}

void SettingScene::onLanguage(mz::Ref* sender) {
    auto* chosen = asToggle(sender);
    if (!chosen) return;
    // The old button goes off before the chosen one goes on. If the current language is picked
    // again both are the same button, and this order leaves it on.
    if (mz::Node* menu = chosen->getParent())
        if (auto* current = dynamic_cast<mz::MenuItemToggle*>(menu->getChildByTag(global_language)))
            current->setSelectedIndex(kStateOff);
    int index = chosen->getTag();
    if (index < 0 || index >= kLanguageCount) return;
    chosen->setSelectedIndex(kStateOn);

    // Must come before the steps below, since the font preference and the label sheet's path
    // follow from the new index.
    global_language = index;
    mz::UserDefault::shared().setIntegerForKey(kKeyLanguage, global_language);
    StringTranslator::updateST();
    mz::FontRegistry::shared().setPreferredLanguage(getLanguageInitial(global_language));

    // The old title shows a frame of the previous sheet, so it is removed before the reload and
    // made again afterwards. Clearing the pointer matters because the layer owned the sprite, and
    // addLanguageTitle may return without setting a new one.
    if (languageTitle_) {
        languageTitle_->removeFromParentAndCleanup(true);
        languageTitle_ = nullptr;
    }
    reloadLabelSheet();
    addLanguageTitle();
}

// Choices are set in UserDefault as they are made and written out here. Moving between the two
// panels replaces the scene, so it passes through here as well.
void SettingScene::onExit() {
    mz::Layer::onExit();
    mz::UserDefault::shared().flush();
}

// The registry passes the mode as text; atoi turns text that does not start with a number,
// including an empty one, into mode 0.
MZ_REGISTER_SCENE(SettingScene,
                  [](const std::string& mode) { return SettingScene::scene(std::atoi(mode.c_str())); });
