/*
 * Builds one of three panels over a shared backdrop and back button, and holds the tap handlers
 * that serve them. The panel is chosen by number in init; moving to another one replaces the whole
 * scene. Settings and progress live outside the layer: after a change, showOption and showProgress
 * read them again instead of keeping copies here. The layer holds plain pointers to children that
 * the scene tree owns. They stay null when a piece could not be made, so they are tested before
 * use, and menu_ must be set before a button can be found by its tag.
 */
#include "Classes/screens/ParentsCorner.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <vector>

#include "Classes/app/Languages.h"
#include "Classes/app/ResourcePaths.h"
#include "Classes/app/Settings.h"
#include "Classes/app/StringTranslator.h"
#include "Classes/framework/BackMenu.h"
#include "Classes/framework/CodingHelper.h"
#include "Classes/framework/SceneFactory.h"
#include "Classes/framework/SceneLinks.h"
#include "Classes/framework/SceneRegistry.h"
#include "Classes/screens/ParentsBackground.h"
#include "Classes/screens/SettingScene.h"
#include "platform/base/Log.h"
#include "platform/data/UserDefault.h"
#include "platform/director/Director.h"
#include "platform/render/SpriteFrameCache.h"
#include "platform/scene/Layer.h"
#include "platform/scene/Menu.h"
#include "platform/scene/MenuItemImage.h"
#include "platform/scene/MenuItemToggle.h"
#include "platform/scene/Scene.h"
#include "platform/scene/Sprite.h"
#include "platform/text/FontRegistry.h"
#include "platform/text/Label.h"

namespace {

constexpr const char* kFont = "Arial";
const mz::Color3B kHeadingColour{44, 79, 140};
const mz::Color3B kTextColour{58, 64, 84};
// Darker than a plain grey: small text stays over 4.5 : 1 on the cream panel.
const mz::Color3B kQuietColour{66, 72, 90};
const mz::Color3B kButtonTextColour{255, 255, 255};

// The places: five columns (a region's five places) by four rows (the regions, in map order) on
// the places panel at the left.
constexpr int kColumns = 5;
// Each cell: the place's own character (42 points) with its finished star at the top right, the
// finish count at its lower right and the day it was last played below; the rows are placed so
// that the top and bottom ones keep clear of the panel's edges.
constexpr float kGridCentreX = 204, kGridCentreY = 132.5f;
constexpr float kPlacesPanelY = 136;
constexpr float kCellWidth = 76, kCellHeight = 62;
constexpr float kPictureRise = 8, kPictureShift = 5;
// The heading and the week's play time over the places, and the options button at their right.
constexpr float kHeadingX = 188, kHeadingWidth = 220;
constexpr float kOptionsButtonX = 350, kOptionsButtonY = 293;

// The column at the right: switches, language, reset, unlock, the finished count.
constexpr float kSideX = 485;
constexpr float kSwitchStep = 52;
constexpr float kSwitchY = 268, kSwitchNameY = 226, kLanguageLabelY = 207, kLanguageY = 176, kResetY = 126,
                kUnlockY = 76, kStatusY = 44, kSummaryY = 22;

constexpr unsigned kStateOn = SettingSwitches::kStateOn;
constexpr unsigned kStateOff = SettingSwitches::kStateOff;

// The search goes on behind the text just put in, so a replacement that contains the pattern is
// not replaced again. The pattern must not be empty: that matches everywhere and the loop would
// not end.
std::string replaceAll(std::string text, const std::string& from, const std::string& to) {
    for (std::size_t at = text.find(from); at != std::string::npos; at = text.find(from, at + to.size()))
        text.replace(at, from.size(), to);
    return text;
}

// A width of 0 means one unwrapped line; a positive width wraps the words there and centres the
// lines. The result is empty when the label could not be made, so callers test it before use.
mz::RefPtr<mz::Label> textLabel(const std::string& text, float size, const mz::Color3B& colour,
                                const mz::Vec2& position, float width = 0) {
    auto label = width > 0 ? mz::Label::create(text, kFont, size, {width, 0}, mz::TextHAlignment::Center)
                           : mz::Label::create(text, kFont, size);
    if (!label) return {};
    label->setColor(colour);
    label->setAnchorPoint({0.5f, 0.5f});
    label->setPosition(position);
    return label;
}

// One line of words scaled down, when it must, to `width`.
void scaleToWidth(mz::Label* label, float width) {
    // This only shrinks: words 275 wide for a room of 220 get 220 / 275 = 0.8, while narrower or
    // empty ones go back to scale 1.
    const float w = label->getContentSize().width;
    label->setScale(w > width ? width / w : 1.0f);
}

// A button picture with its words written over it in the current language.
mz::RefPtr<mz::MenuItemImage> wordButton(const std::string& picture, const std::string& key, float size,
                                         mz::MenuItem::Callback callback) {
    auto button = mz::MenuItemImage::create(picture + ".png", picture + "_pressed.png", std::move(callback));
    if (!button) return {};
    // The words become a child of the button, so their position is relative to it and they move
    // with it. They wrap 12 points short of its width. If they cannot be made, the plain button is
    // still returned.
    mz::Size s = button->getContentSize();
    if (auto words = textLabel(StringTranslator::dataForKey(key), size, kButtonTextColour,
                               {s.width * 0.5f, s.height * 0.55f}, s.width - 12))
        button->addChild(words.get(), 1);
    return button;
}

// Words fitted into a box: wrapped at `width`, and scaled down as a whole when they still stand
// higher than `height` (a long word in a narrow box is scaled to the width too).
mz::RefPtr<mz::Label> fittedLabel(const std::string& text, float size, const mz::Color3B& colour,
                                  const mz::Vec2& position, float width, float height,
                                  mz::TextHAlignment align = mz::TextHAlignment::Center) {
    auto label = mz::Label::create(text, kFont, size, {width, 0}, align);
    if (!label) return {};
    label->setColor(colour);
    // Left-aligned text is anchored at its left edge, so shrinking it leaves that edge on the
    // given x; centred text shrinks around its middle.
    label->setAnchorPoint({align == mz::TextHAlignment::Left ? 0.0f : 0.5f, 0.5f});
    label->setPosition(position);
    const mz::Size s = label->getContentSize();
    float scale = 1;
    // The height is fitted first, then the width as it stands after that scale. Text of 200 x 50
    // in a box of 140 x 40 gets 0.8 from the height, is then still 160 wide, and ends at 140 / 200
    // = 0.7. The second scale is the smaller one, so the height still fits.
    if (s.height > height) scale = height / s.height;
    if (s.width * scale > width) scale = width / s.width;
    label->setScale(scale);
    return label;
}

// Callers give the picture for on or chosen first and the other one second; the state constants
// must match that order. When either picture is missing there is no button at all, rather than a
// toggle with one state.
mz::RefPtr<mz::MenuItemToggle> twoStateButton(const std::string& state0, const std::string& state1,
                                              mz::MenuItem::Callback callback) {
    auto first = mz::MenuItemImage::create(state0, std::string());
    auto second = mz::MenuItemImage::create(state1, std::string());
    if (!first || !second) return {};
    return mz::MenuItemToggle::create(std::move(callback), {first.get(), second.get()});
}

}  // namespace

mz::RefPtr<ParentsCorner> ParentsCorner::create(int panel) {
    return SceneFactory::createLayer<ParentsCorner>(panel);
}

mz::RefPtr<mz::Scene> ParentsCorner::scene(int panel) {
    return SceneFactory::sceneWith<ParentsCorner>(panel);
}

// Returns false when the backdrop or the back button cannot be made; other pictures and labels
// that fail are left out one by one.
bool ParentsCorner::init(int panel) {
    if (!mz::Layer::init()) return false;
    mz::SpriteFrameCache& frames = mz::SpriteFrameCache::shared();
    // The three sheets are loaded before anything is built, because the pictures are then looked
    // up by frame name alone.
    frames.addSpriteFramesWithFile(getTexturePath(kSheetFile));
    frames.addSpriteFramesWithFile(getTexturePath(kPlaceSheetFile));
    frames.addSpriteFramesWithFile(getTexturePath(kLanguageSheetFile));
    winSize_ = mz::Director::shared().getWinSize();
    const float H = winSize_.height;
    if (!ParentsBackground::add(this, winSize_)) return false;

    BackMenu::Parts back =
        BackMenu::add(this, "cmp_parents_back.png", "cmp_parents_back_pressed.png", {34, H - 25},
                      mz::MenuItem::bind(this, &ParentsCorner::onBackButton));
    if (!back) return false;
    backButton_ = back.button;
    backMenu_ = back.menu;

    // The number is kept before the panel is built, because optionButton reads it while the
    // options panel fills its buttons. A number that is neither the language nor the options panel
    // builds the main one.
    panel_ = panel;
    if (panel_ == kLanguagePanel)
        initLanguagePanel();
    else if (panel_ == kOptionsPanel)
        initOptionsPanel();
    else
        initMainPanel();
    return true;
}

// The options panel: two columns of rows, each the option's name at the left and its button.
constexpr float kOptionColumnX[] = {28, 298};
// The first and last rows of a full column stand at these heights and the others are spread
// between them: four rows give a step of (222 - 54) / 3 = 56.
constexpr float kOptionTopY = 222, kOptionBottomY = 54;
// Two columns of four make room for eight options; initOptionsPanel leaves out rows beyond that,
// so a ninth needs a larger value here.
constexpr std::size_t kMostOptionRows = 4;
constexpr float kOptionNameWidth = 140;
constexpr float kOptionButtonX = 196;  // the button's centre, from the column's left
constexpr float kOptionsPanelY = 140;

// ---- main panel

mz::Vec2 ParentsCorner::cellCentre(int index) {
    // Places fill a row from left to right, then the next row down. Column 2 is the middle one,
    // and 1.5 puts the grid's centre between rows 1 and 2. Index 0 is at (52, 225.5), index 7
    // (column 2, row 1) at (204, 163.5) and index 19 at (356, 39.5).
    int column = index % kColumns, row = index / kColumns;
    return {kGridCentreX + kCellWidth * (static_cast<float>(column) - 2),
            kGridCentreY + kCellHeight * (1.5f - static_cast<float>(row))};
}

void ParentsCorner::initMainPanel() {
    const float H = winSize_.height;
    if (auto heading = textLabel(StringTranslator::dataForKey("PARENTS_CORNER_TITLE"), 19, kHeadingColour,
                                 {kHeadingX, H - 16})) {
        scaleToWidth(heading.get(), kHeadingWidth);
        heading_ = heading.get();
        addChild(heading_, 2);
    }
    // The play time is stored before the week's seconds are read for the label, so the order of
    // these two calls must stay.
    PlayRecord::storePlayTime();
    std::string week = replaceAll(StringTranslator::dataForKey("PARENTS_WEEK_TIME"), "{1}",
                                  playTimeText(PlayRecord::secondsThisWeek()));
    if (auto label = textLabel(week, 12, kTextColour, {kHeadingX, H - 40})) {
        scaleToWidth(label.get(), kHeadingWidth);
        weekLabel_ = label.get();
        addChild(weekLabel_, 2);
    }
    if (auto panel = mz::Sprite::createWithSpriteFrameName("bg_parents_places_panel.png")) {
        panel->setPosition({kGridCentreX, kPlacesPanelY});
        addChild(panel.get(), 0);
    }
    if (auto panel = mz::Sprite::createWithSpriteFrameName("bg_parents_side_panel.png")) {
        panel->setPosition({kSideX, H * 0.5f});
        addChild(panel.get(), 0);
    }
    // The progress is written into the cells and the summary label, so both builders must run
    // before showProgress. The confirmation lies over the rest at z-order 10.
    buildPlaces();
    buildSideColumn();
    showProgress();
    buildConfirmation();
}

void ParentsCorner::buildPlaces() {
    const std::vector<PlayRecord::Place> places = PlayRecord::places();
    // The cells get their full number before the loop takes references to them; growing the vector
    // inside the loop would break those references. A picture that cannot be made leaves its
    // pointer null, which showProgress tests.
    cells_.assign(places.size(), Cell{});
    for (int i = 0; i < static_cast<int>(places.size()); ++i) {
        Cell& cell = cells_[static_cast<std::size_t>(i)];
        cell.sceneKey = places[i].sceneKey;
        const mz::Vec2 c = cellCentre(i);
        // Glow and picture share a centre and a z-order; the glow is added first so that it is
        // drawn behind.
        if (auto glow = mz::Sprite::createWithSpriteFrameName("cmp_parents_finished_glow.png")) {
            glow->setPosition({c.x - kPictureShift, c.y + kPictureRise});
            cell.glow = glow.get();
            addChild(cell.glow, 1);
        }
        if (auto picture =
                mz::Sprite::createWithSpriteFrameName("cmp_parents_place_" + cell.sceneKey + ".png")) {
            picture->setPosition({c.x - kPictureShift, c.y + kPictureRise});
            cell.picture = picture.get();
            addChild(cell.picture, 1);
        }
        if (auto mark = mz::Sprite::createWithSpriteFrameName("cmp_parents_finished.png")) {
            mark->setPosition({c.x + 17, c.y + 25});
            cell.mark = mark.get();
            addChild(cell.mark, 2);
        }
        if (auto count = textLabel("", 11, kTextColour, {c.x + 18, c.y - 3})) {
            count->setAnchorPoint({0, 0.5f});  // from the picture's right edge to the cell's
            cell.count = count.get();
            addChild(cell.count, 2);
        }
        if (auto day = textLabel("", 9, kQuietColour, {c.x, c.y - 22})) {
            cell.day = day.get();
            addChild(cell.day, 2);
        }
    }
}

// Reads each place afresh from the play record by its key, so it can be called again whenever the
// record changes. It hides glow and mark as well as showing them, which a reset relies on.
void ParentsCorner::showProgress() {
    const std::string finishes = StringTranslator::dataForKey("PARENTS_FINISHES");
    const std::string never = StringTranslator::dataForKey("PARENTS_NEVER_PLAYED");
    int finished = 0;
    for (Cell& cell : cells_) {
        if (cell.sceneKey.empty()) continue;
        const PlayRecord::Place p = PlayRecord::place(cell.sceneKey);
        finished += p.finished ? 1 : 0;
        if (cell.glow) cell.glow->setVisible(p.finished);
        if (cell.mark) cell.mark->setVisible(p.finished);
        if (cell.count) {
            cell.count->setString(replaceAll(finishes, "{1}", std::to_string(p.finishes)));
            // The cell reaches 38 points right of its centre and the count starts at 18, which
            // leaves 20: a text 25 wide is scaled to 0.8.
            const float width = cell.count->getContentSize().width, room = kCellWidth / 2 - 18;
            cell.count->setScale(width > room ? room / width : 1.0f);
        }
        if (cell.day) cell.day->setString(p.lastPlayedDay ? PlayRecord::dayText(p.lastPlayedDay) : never);
    }
    if (summaryLabel_)
        summaryLabel_->setString(std::to_string(finished) + " / " + std::to_string(cells_.size()));
}

void ParentsCorner::buildSideColumn() {
    // The menu is made from plain pointers, so the second list owns the items until the menu has
    // taken them; without it each button would lose its last owner at the end of its own block.
    std::vector<mz::MenuItem*> items;
    std::vector<mz::RefPtr<mz::MenuItem>> keep;  // until the menu holds them

    struct Switch {
        int tag;
        int value;
        void (ParentsCorner::*action)(mz::Ref*);
        const char* picture;
        const char* label;
    };
    const Switch switches[] = {
        {kTagMusicSwitch, global_backgroundmusic, &ParentsCorner::onBackgroundMusicButton,
         "btn_parents_music", "MUSIC_SWITCH"},
        {kTagSoundSwitch, global_voice, &ParentsCorner::onVoiceButton, "btn_parents_sound", "SOUND_SWITCH"},
        {kTagHintSwitch, global_hint, &ParentsCorner::onHintButton, "btn_parents_hint", "HINT_BUTTON"},
    };
    float x = kSideX - kSwitchStep;
    for (const Switch& s : switches) {
        auto button = twoStateButton(std::string(s.picture) + "_on.png", std::string(s.picture) + "_off.png",
                                     mz::MenuItem::bind(this, s.action));
        if (button) {
            button->setTag(s.tag);
            button->setPosition({x, kSwitchY});
            button->setSelectedIndex(SettingSwitches::stateOf(s.value));
            items.push_back(button.get());
            keep.push_back(button);
        }
        // One line under its switch; a long word is scaled down to the switch's room.
        if (auto label =
                textLabel(StringTranslator::dataForKey(s.label), 9, kTextColour, {x, kSwitchNameY})) {
            const float width = label->getContentSize().width, room = kSwitchStep - 4;
            if (width > room) label->setScale(room / width);
            addChild(label.get(), 2);
        }
        x += kSwitchStep;
    }

    if (auto label = textLabel(StringTranslator::dataForKey("LANGUAGES_SELECTION"), 11, kTextColour,
                               {kSideX, kLanguageLabelY}))
        addChild(label.get(), 2);
    if (auto language = wordButton("btn_parents_language", "LANGUAGE_TITLE", 14,
                                   mz::MenuItem::bind(this, &ParentsCorner::onLanguageChanger))) {
        language->setTag(kTagLanguageButton);
        language->setPosition({kSideX, kLanguageY});
        items.push_back(language.get());
        keep.push_back(language);
    }
    if (auto reset = wordButton("btn_parents_reset", "PARENTS_RESET", 12,
                                mz::MenuItem::bind(this, &ParentsCorner::onReset))) {
        reset->setTag(kTagReset);
        reset->setPosition({kSideX, kResetY});
        items.push_back(reset.get());
        keep.push_back(reset);
    }
    if (auto unlock = wordButton("btn_parents_unlock", "PARENTS_UNLOCK", 12,
                                 mz::MenuItem::bind(this, &ParentsCorner::onUnlock))) {
        unlock->setTag(kTagUnlock);
        unlock->setPosition({kSideX, kUnlockY});
        items.push_back(unlock.get());
        keep.push_back(unlock);
    }
    // The options for play, at the top right of the places beside the heading.
    if (auto options = wordButton("btn_parents_options", "PARENTS_OPTIONS", 12,
                                  mz::MenuItem::bind(this, &ParentsCorner::onOptions))) {
        options->setTag(kTagOptionsButton);
        options->setPosition({kOptionsButtonX, kOptionsButtonY});
        items.push_back(options.get());
        keep.push_back(options);
    }
    auto menu = mz::Menu::create(items);
    if (menu) {
        menu->setPosition({0, 0});
        menu_ = menu.get();
        addChild(menu_, 4);
    }
    if (auto status = textLabel("", 10, kTextColour, {kSideX, kStatusY}, 146)) {
        statusLabel_ = status.get();
        addChild(statusLabel_, 2);
    }
    // How many places are finished: a star and the count, readable in every language.
    if (auto star = mz::Sprite::createWithSpriteFrameName("cmp_parents_finished.png")) {
        star->setPosition({kSideX - 26, kSummaryY});
        addChild(star.get(), 2);
    }
    if (auto summary = textLabel("", 14, kTextColour, {kSideX + 12, kSummaryY})) {
        summaryLabel_ = summary.get();
        addChild(summaryLabel_, 2);
    }
}

void ParentsCorner::buildConfirmation() {
    const float W = winSize_.width, H = winSize_.height;
    // A veil over the corner with the question on its own panel; hidden until reset is asked.
    // The veil is a sibling of the panel, so its see-through colour does not fade the question.
    auto group = mz::Node::create();
    if (!group) return;
    confirmation_ = group.get();
    confirmation_->setVisible(false);
    addChild(confirmation_, 10);
    if (auto veil = mz::LayerColor::create({20, 30, 60, 150}, W, H)) confirmation_->addChild(veil.get(), -1);

    if (auto panel = mz::Sprite::createWithSpriteFrameName("bg_parents_dialog.png")) {
        panel->setPosition({W * 0.5f, H * 0.5f});
        confirmation_->addChild(panel.get(), 0);
    }
    if (auto question = textLabel(StringTranslator::dataForKey("PARENTS_RESET_QUESTION"), 14, kTextColour,
                                  {W * 0.5f, H * 0.5f + 30}, 300))
        confirmation_->addChild(question.get(), 1);
    auto yes = wordButton("btn_parents_reset", "PARENTS_RESET_YES", 13,
                          mz::MenuItem::bind(this, &ParentsCorner::onResetConfirmed));
    auto no = wordButton("btn_parents_cancel", "PARENTS_CANCEL", 13,
                         mz::MenuItem::bind(this, &ParentsCorner::onResetCancelled));
    if (!yes || !no) return;
    yes->setPosition({W * 0.5f - 80, H * 0.5f - 42});
    no->setPosition({W * 0.5f + 80, H * 0.5f - 42});
    confirmYes_ = yes.get();
    confirmNo_ = no.get();
    auto menu = mz::Menu::create({yes.get(), no.get()});
    if (!menu) return;
    menu->setPosition({0, 0});
    confirmationMenu_ = menu.get();
    // Hiding alone is not relied on: the menu takes no touches until showConfirmation turns it on.
    confirmationMenu_->setTouchEnabled(false);
    confirmation_->addChild(confirmationMenu_, 2);
}

// The question's menu and the corner's two menus are switched in opposite ways, so only one side
// answers at a time. Without a confirmation node it returns first, and the corner's menus stay as
// they were.
void ParentsCorner::showConfirmation(bool shown) {
    if (!confirmation_) return;
    confirmation_->setVisible(shown);
    if (confirmationMenu_) confirmationMenu_->setTouchEnabled(shown);
    // While the question is asked nothing else of the corner reacts.
    if (menu_) menu_->setTouchEnabled(!shown);
    if (backMenu_) backMenu_->setTouchEnabled(!shown);
}

std::string ParentsCorner::playTimeText(int seconds) {
    // Negative time counts as none, and seconds short of a full minute are dropped. 3,900 seconds
    // are 65 minutes, so {1} becomes 1 and {2} becomes 05; 59 seconds give 0 and 00.
    if (seconds < 0) seconds = 0;
    int minutes = seconds / 60;
    std::string text = StringTranslator::dataForKey("PARENTS_HOURS_MINUTES");
    text = replaceAll(text, "{1}", std::to_string(minutes / 60));
    char mm[8];
    std::snprintf(mm, sizeof mm, "%02d", minutes % 60);
    return replaceAll(text, "{2}", mm);
}

// Searches the current panel's menu only, and tags mean different things on each panel: 2 is the
// music switch on the main panel but the language with index 2 on the language panel. Null when
// there is no menu or no such item.
mz::MenuItem* ParentsCorner::item(int tag) const {
    if (!menu_) return nullptr;
    return dynamic_cast<mz::MenuItem*>(menu_->getChildByTag(tag));
}

// ---- language panel

void ParentsCorner::initLanguagePanel() {
    const float W = winSize_.width, H = winSize_.height;
    if (auto heading = textLabel(StringTranslator::dataForKey("LANGUAGES_SELECTION"), 19, kHeadingColour,
                                 {W * 0.5f, H - 24})) {
        heading_ = heading.get();
        addChild(heading_, 2);
    }
    if (auto panel = mz::Sprite::createWithSpriteFrameName("bg_language_panel.png")) {
        panel->setPosition({W * 0.5f, H * 0.45f});
        addChild(panel.get(), 0);
    }
    std::vector<mz::MenuItem*> items;
    std::vector<mz::RefPtr<mz::MenuItem>> keep;
    for (int i = 0; i < kLanguageCount; ++i) {
        std::string code = getLanguageInitial(i);
        auto button = twoStateButton("btn_" + code + "_pressed.png", "btn_" + code + "_unpressed.png",
                                     mz::MenuItem::bind(this, &ParentsCorner::onLanguage));
        // A language without its pictures is left out; the rest keep their places and tags, since
        // both come from the index and not from the order in the list.
        if (!button) continue;
        button->setTag(i);
        button->setPosition(SettingScene::languageButtonPosition(i));
        button->setSelectedIndex(i == global_language ? kStateOn : kStateOff);
        items.push_back(button.get());
        keep.push_back(button);
    }
    auto menu = mz::Menu::create(items);
    if (!menu) return;
    menu->setPosition({0, 0});
    languageMenu_ = menu.get();
    menu_ = languageMenu_;
    addChild(languageMenu_, 4);
}

// ---- options panel

const std::vector<ParentsCorner::OptionRow>& ParentsCorner::optionRows() {
    using Option = ParentsOptions::Option;
    // Built once and kept, so the returned reference stays valid. The order here sets only the
    // place on the panel; a button's tag comes from the option's own number, so moving a row does
    // not change what its button does.
    static const std::vector<OptionRow> rows = {
        {Option::leftHanded, "PARENTS_LEFT_HANDED"},
        {Option::gentleDrag, "PARENTS_GENTLE_DRAG"},
        {Option::calm, "PARENTS_CALM"},
        {Option::musicVolume, "PARENTS_MUSIC_VOLUME"},
        {Option::effectsVolume, "PARENTS_EFFECTS_VOLUME"},
        {Option::dailyMinutes, "PARENTS_DAILY_TIME"},
        {Option::newMazes, "PARENTS_NEW_MAZES"},
    };
    return rows;
}

std::string ParentsCorner::optionValueText(ParentsOptions::Option option, int value) {
    // The order of the tests matters. The new mazes have named kinds and are handled first,
    // whatever their spec says. Then options with steps read as minutes, with 0 as off; a highest
    // value of 1 means on or off; the rest are percentages, so 75 becomes "75 %".
    const ParentsOptions::Spec& spec = ParentsOptions::spec(option);
    if (option == ParentsOptions::Option::newMazes) {
        static const char* const kKinds[] = {"PARENTS_OFF", "PARENTS_NEW_MAZES_SMALL",
                                             "PARENTS_NEW_MAZES_DESIGNED", "PARENTS_NEW_MAZES_TRICKY"};
        return StringTranslator::dataForKey(kKinds[value >= 0 && value <= 3 ? value : 0]);
    }
    if (spec.stepCount > 0) {
        if (value == 0) return StringTranslator::dataForKey("PARENTS_OFF");
        return replaceAll(StringTranslator::dataForKey("PARENTS_MINUTES"), "{1}", std::to_string(value));
    }
    if (spec.high == 1) return StringTranslator::dataForKey(value ? "PARENTS_ON" : "PARENTS_OFF");
    return std::to_string(value) + " %";
}

void ParentsCorner::initOptionsPanel() {
    const float W = winSize_.width, H = winSize_.height;
    if (auto heading = textLabel(StringTranslator::dataForKey("PARENTS_OPTIONS"), 19, kHeadingColour,
                                 {W * 0.5f, H - 24})) {
        heading_ = heading.get();
        addChild(heading_, 2);
    }
    if (auto panel = mz::Sprite::createWithSpriteFrameName("bg_parents_options_panel.png")) {
        panel->setPosition({W * 0.5f, kOptionsPanelY});
        addChild(panel.get(), 0);
    }
    std::vector<mz::MenuItem*> items;
    std::vector<mz::RefPtr<mz::MenuItem>> keep;
    const std::vector<OptionRow>& rows = optionRows();
    // Half the rows down each column (the left one takes an odd one), evenly spaced.
    const std::size_t perColumn = std::min(kMostOptionRows, (rows.size() + 1) / 2);
    // Seven rows give (7 + 1) / 2 = 4 to a column, four at the left and three at the right, with a
    // step of 56. A single row would divide by zero, hence the 0.
    const float step = perColumn > 1 ? (kOptionTopY - kOptionBottomY) / static_cast<float>(perColumn - 1) : 0;
    for (std::size_t i = 0; i < rows.size() && i < 2 * perColumn; ++i) {
        const float left = kOptionColumnX[i / perColumn];
        const float y = kOptionTopY - step * static_cast<float>(i % perColumn);
        if (auto name = fittedLabel(StringTranslator::dataForKey(rows[i].label), 13, kTextColour, {left, y},
                                    kOptionNameWidth, 40, mz::TextHAlignment::Left))
            addChild(name.get(), 2);
        auto button = twoStateButton("btn_parents_option_on.png", "btn_parents_option_off.png",
                                     mz::MenuItem::bind(this, &ParentsCorner::onOption));
        if (!button) continue;
        button->setTag(kTagFirstOption + static_cast<int>(rows[i].option));
        button->setPosition({left + kOptionButtonX, y});
        const mz::Size s = button->getContentSize();
        if (auto words = fittedLabel("", 13, kButtonTextColour, {s.width * 0.5f, s.height * 0.52f},
                                     s.width - 12, s.height - 6)) {
            // This tag equals the base of the button tags, but the label is looked up among its
            // button's children and not in the menu, so the two cannot be confused.
            words->setTag(kTagFirstOption);
            button->addChild(words.get(), 1);
        }
        items.push_back(button.get());
        keep.push_back(button);
    }
    auto menu = mz::Menu::create(items);
    if (!menu) return;
    menu->setPosition({0, 0});
    menu_ = menu.get();
    addChild(menu_, 4);
    // Comes after menu_ is set, because showOption finds each button through it; until then the
    // buttons carry no words.
    for (const OptionRow& row : rows) showOption(row.option);
}

mz::MenuItem* ParentsCorner::optionButton(ParentsOptions::Option option) const {
    return panel_ == kOptionsPanel ? item(kTagFirstOption + static_cast<int>(option)) : nullptr;
}

mz::Label* ParentsCorner::optionValueLabel(ParentsOptions::Option option) const {
    mz::MenuItem* button = optionButton(option);
    return button ? dynamic_cast<mz::Label*>(button->getChildByTag(kTagFirstOption)) : nullptr;
}

void ParentsCorner::showOption(ParentsOptions::Option option) {
    auto* button = dynamic_cast<mz::MenuItemToggle*>(optionButton(option));
    if (!button) return;
    const int value = ParentsOptions::value(option);
    // Grey when off (or silent), green otherwise.
    button->setSelectedIndex(value != 0 ? kStateOn : kStateOff);
    if (mz::Label* words = optionValueLabel(option)) {
        words->setScale(1);
        words->setString(optionValueText(option, value));
        const mz::Size s = button->getContentSize(), w = words->getContentSize();
        const float room = s.width - 12;
        // The scale is set anew from each text, so a short value after a long one returns to full
        // size. Twelve points of the button's width stay free.
        words->setScale(w.width > room ? room / w.width : 1.0f);
    }
}

void ParentsCorner::onOptions(mz::Ref*) {
    if (auto next = ParentsCorner::scene(kOptionsPanel)) mz::Director::shared().replaceScene(next);
}

void ParentsCorner::onOption(mz::Ref* sender) {
    auto* button = dynamic_cast<mz::MenuItem*>(sender);
    if (!button) return;
    // The tag gives back the option's number, the reverse of initOptionsPanel. It is tested
    // against the number of options before the cast, so a foreign tag does nothing.
    const int number = button->getTag() - kTagFirstOption;
    if (number < 0 || number >= ParentsOptions::kOptionCount) return;
    const auto option = static_cast<ParentsOptions::Option>(number);
    // Stored first, then shown: showOption reads the value back and sets the picture from it, so
    // an option going from one non-zero value to another stays green whatever index the toggle
    // had.
    ParentsOptions::set(option, ParentsOptions::nextValue(option, ParentsOptions::value(option)));
    showOption(option);
}

// ---- buttons

void ParentsCorner::onBackButton(mz::Ref*) {
    // The two side panels lead back to the main one, and the main one to the title. The main panel
    // is built anew, which is how it picks up a changed language.
    mz::RefPtr<mz::Scene> next =
        panel_ != kMainPanel ? ParentsCorner::scene(kMainPanel) : SceneLinks::title();
    if (next) mz::Director::shared().replaceScene(next);
}

void ParentsCorner::onBackgroundMusicButton(mz::Ref* sender) {
    SettingSwitches::toggleMusic(sender);
}

void ParentsCorner::onVoiceButton(mz::Ref* sender) {
    SettingSwitches::toggleVoice(sender);
}

void ParentsCorner::onHintButton(mz::Ref* sender) {
    SettingSwitches::toggleHint(sender);
}

void ParentsCorner::onLanguageChanger(mz::Ref*) {
    if (auto next = ParentsCorner::scene(kLanguagePanel)) mz::Director::shared().replaceScene(next);
}

void ParentsCorner::onLanguage(mz::Ref* sender) {
    auto* chosen = dynamic_cast<mz::MenuItemToggle*>(sender);
    if (!chosen) return;
    int index = chosen->getTag();
    if (index < 0 || index >= kLanguageCount) return;
    // The old language's button is found through global_language, so this must happen before that
    // changes. Tapping the current language turns its button off and then on again, so it stays
    // chosen.
    if (languageMenu_)
        if (auto* current = dynamic_cast<mz::MenuItemToggle*>(languageMenu_->getChildByTag(global_language)))
            current->setSelectedIndex(kStateOff);
    chosen->setSelectedIndex(kStateOn);

    global_language = index;
    mz::UserDefault::shared().setIntegerForKey(kKeyLanguage, global_language);
    // The new index must be in place before the texts are updated, and the heading comes after
    // that, since it asks for its string in the new language.
    StringTranslator::updateST();
    mz::FontRegistry::shared().setPreferredLanguage(getLanguageInitial(global_language));
    if (heading_) heading_->setString(StringTranslator::dataForKey("LANGUAGES_SELECTION"));
}

void ParentsCorner::onReset(mz::Ref*) {
    showConfirmation(true);
}

void ParentsCorner::onResetCancelled(mz::Ref*) {
    showConfirmation(false);
}

void ParentsCorner::onResetConfirmed(mz::Ref*) {
    // The question closes first, which turns the corner's menus on again. The progress is shown
    // only after the clearing, since it must read the changed record.
    showConfirmation(false);
    CodingHelper::resetTheGame();
    PlayRecord::clearPlaces();
    mz::UserDefault::shared().flush();
    showProgress();
    if (statusLabel_) statusLabel_->setString(StringTranslator::dataForKey("PARENTS_RESET_DONE"));
}

void ParentsCorner::onUnlock(mz::Ref*) {
    // This acts at once, without a second question. The cells are filled again afterwards, so they
    // show the record as it then stands.
    CodingHelper::finishTheGame();
    mz::UserDefault::shared().flush();
    showProgress();
    if (statusLabel_) statusLabel_->setString(StringTranslator::dataForKey("PARENTS_UNLOCK_DONE"));
}

void ParentsCorner::onExit() {
    // The tree owns what these pointers name, so they are dropped when the layer leaves. From then
    // on item() finds nothing and showConfirmation returns at once. Nothing here fills them again;
    // going back builds a new corner.
    cells_.clear();
    menu_ = backMenu_ = languageMenu_ = confirmationMenu_ = nullptr;
    backButton_ = confirmYes_ = confirmNo_ = nullptr;
    confirmation_ = nullptr;
    weekLabel_ = statusLabel_ = heading_ = nullptr;
    mz::Layer::onExit();
    // The language handler only sets its key, so this flush is what writes the choice out.
    mz::UserDefault::shared().flush();
}

// The panel comes as text: "2" opens the options, and text that does not start with a number gives
// 0, the main panel.
MZ_REGISTER_SCENE(ParentsCorner,
                  [](const std::string& panel) { return ParentsCorner::scene(std::atoi(panel.c_str())); });
