// The settings screen: main panel layout and switches, the language panel's grid and choice,
// the feedback mail, the way back and the store, on a private asset tree with a few languages.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <filesystem>
#include <map>
#include <string>
#include <vector>

#include "Classes/app/GameSound.h"
#include "Classes/app/HostCalls.h"
#include "Classes/app/Languages.h"
#include "Classes/app/PlayRecord.h"
#include "Classes/app/Settings.h"
#include "Classes/app/StringTranslator.h"
#include "Classes/screens/SettingScene.h"
#include "Classes/screens/TitleScreen.h"
#include "platform/audio/RecordingSoundPlayer.h"
#include "platform/data/PropertyList.h"
#include "platform/data/UserDefault.h"
#include "platform/director/Director.h"
#include "platform/render/Image.h"
#include "platform/render/SpriteFrame.h"
#include "platform/render/SpriteFrameCache.h"
#include "platform/render/Texture2D.h"
#include "platform/render/TextureCache.h"
#include "platform/scene/Menu.h"
#include "platform/scene/MenuItemSprite.h"
#include "platform/scene/MenuItemToggle.h"
#include "platform/scene/Scene.h"
#include "platform/scene/Sprite.h"
#include "platform/text/FontRegistry.h"
#include "platform/text/Label.h"
#include "tests/game/GameTestSupport.h"

namespace {

namespace fs = std::filesystem;

// Languages that get their own words and texts in the private tree; the rest fall back to English.
const std::vector<std::string> kOwnLanguages = {"en", "ja", "de", "id"};

// Each language in kOwnLanguages gets a table holding these six keys, so a text the screen looks
// up outside this list would have no entry in the private tables. Add a key here when a test needs
// another text.
const char* const kTextKeys[] = {"LANGUAGES_SELECTION", "MUSIC_SWITCH",   "SOUND_SWITCH",
                                 "HINT_BUTTON",         "LANGUAGE_TITLE", "FEEDBACK_EMAIL_SUBJECT_FREE"};

// The language code is part of the value, so a test can tell which table a text came from:
// textFor("de", "MUSIC_SWITCH") is "de:MUSIC_SWITCH", while a language that falls back shows
// "en:MUSIC_SWITCH".
std::string textFor(const std::string& code, const std::string& key) {
    return code + ":" + key;
}

class SettingSceneTest : public gametest::GameFixture {
protected:
    // The order matters: the private root comes first because the sheets and tables are written
    // below it, and the translator is updated once the tables are on disk. The steps that touch
    // process-wide state (font language, store observer, parents' corner) are undone in TearDown.
    void SetUp() override {
        GameFixture::SetUp();
        root = useOwnAssets();
        std::vector<std::string> sheet = {"bg_settings.png",
                                          "bg_settings_panel.png",
                                          "bg_language_panel.png",
                                          "btn_language_selection_unpressed.png",
                                          "btn_language_selection_pressed.png",
                                          "btn_mail_pressed.png",
                                          "cmp_back_unpressed.png",
                                          "cmp_back_pressed.png",
                                          "cmp_settings_icon_language.png",
                                          "cmp_settings_icon_music.png",
                                          "cmp_settings_icon_sound.png",
                                          "cmp_settings_icon_hint.png"};
        // Two button frames per language join the twelve shared ones. With 22 languages that makes
        // 12 + 44 = 56 names, all in one sheet.
        for (int i = 0; i < kLanguageCount; ++i) {
            sheet.push_back("btn_" + getLanguageInitial(i) + "_pressed.png");
            sheet.push_back("btn_" + getLanguageInitial(i) + "_unpressed.png");
        }
        // The picture sheet is written for English alone, while the label sheet below is written
        // once per language in kOwnLanguages. Buttons therefore resolve to the English folder in
        // any language, and the labels are what reveal the language in use.
        writeSheet("en", SettingScene::kSheetFile, sheet);
        for (const auto& code : kOwnLanguages) {
            writeSheet(code, SettingScene::kLabelSheetFile,
                       {"lbl_setting.png", "lbl_language.png", "lbl_on.png", "lbl_off.png"});
            mz::Value table = mz::Value::dictionary();
            // The values carry their language code, so the four tables share their keys but no
            // value.
            for (const char* key : kTextKeys) table.set(key, textFor(code, key));
            fs::path p = folder(code) / "Translations" / StringTranslator::kTableFile;
            fs::create_directories(p.parent_path());
            ASSERT_TRUE(mz::PropertyList::writeFile(p.string(), table));
        }
        sound().setAssetRoot(root.string());
        // The title music is placed in the English folder; the music switch test expects exactly
        // this path when the music starts again.
        writeFile(root / "iphone5/Lite/en.lproj/SoundEffects" / SettingScene::kTitleMusic, "ID3");
        StringTranslator::updateST();
        // Choosing a language changes the preferred language of the shared font registry, which
        // outlives the test. The value is kept here so TearDown can put it back.
        previousFontLanguage = mz::FontRegistry::shared().preferredLanguage();
        // Counts flushes of the shared store, which lets the tests tell a value that was merely
        // set from one that was flushed. The lambda holds a pointer to this fixture, so it has to
        // be removed before the fixture is destroyed.
        mz::UserDefault::shared().setObserver({}, [this] { ++flushes; });
        // The feedback mail as it is in a build without the parents' corner (straight to the
        // host); the gate in front of it has its own tests.
        PlayRecord::setEnabledForTesting(false);
        // Log lines from the setup are dropped, so a later logged() check sees what the test
        // itself caused.
        clearLog();
    }
    // Undoes the changes made to shared state, then hands over to the base fixture last, mirroring
    // SetUp, where the base runs first.
    void TearDown() override {
        PlayRecord::setEnabledForTesting(MAZEGAME_PARENTS_CORNER != 0);
        // The observer set in SetUp captures this fixture; left in place, a flush in a later test
        // would call into a destroyed object.
        mz::UserDefault::shared().setObserver({}, {});
        mz::FontRegistry::shared().setPreferredLanguage(previousFontLanguage);
        GameFixture::TearDown();
    }

    fs::path folder(const std::string& code) const { return root / "iphone5/Lite" / (code + ".lproj"); }

    // A sheet of 20 x 20 point frames (40 px at scale 2) in rows of eight.
    void writeSheet(const std::string& code, const std::string& file, const std::vector<std::string>& names) {
        const int cell = 40, perRow = 8;
        // Rounds up to whole rows: 56 names give (56 + 7) / 8 = 7 rows and a picture of 320 x 280
        // pixels, while the four labels give one row, 320 x 40.
        int rows = (static_cast<int>(names.size()) + perRow - 1) / perRow;
        int w = cell * perRow, h = cell * rows;
        // Each pixel is opaque white, so the frames look alike. Tests tell them apart by frame and
        // by the path of the texture behind them, never by their pixels.
        std::vector<std::uint8_t> rgba(static_cast<std::size_t>(w * h * 4), 255);
        fs::path dir = folder(code) / "Textures";
        fs::create_directories(dir);
        // The picture takes the name of its list: "general_images-hd.plist" goes with
        // "general_images-hd.png" in the same folder. The list names it again under
        // textureFileName, so both must agree.
        std::string picture = fs::path(file).stem().string() + ".png";
        ASSERT_TRUE(mz::Image::writePng((dir / picture).string(), w, h, rgba.data()));
        std::string frames;
        for (std::size_t i = 0; i < names.size(); ++i) {
            // Index to cell, left to right and then down: frame 10 is column 2 of row 1, which
            // puts its corner at x = 80, y = 40.
            int x = static_cast<int>(i % perRow) * cell, y = static_cast<int>(i / perRow) * cell;
            frames += "<key>" + names[i] + "</key><dict><key>frame</key><string>{{" + std::to_string(x) +
                      "," + std::to_string(y) + "},{40,40}}</string><key>offset</key><string>{0,0}</string>" +
                      "<key>rotated</key><false/><key>sourceSize</key><string>{40,40}</string></dict>\n";
        }
        writeFile(dir / file,
                  "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<plist version=\"1.0\"><dict>\n"
                  "<key>frames</key><dict>\n" +
                      frames +
                      "</dict><key>metadata</key><dict><key>format</key><integer>2</integer>"
                      "<key>textureFileName</key><string>" +
                      picture + "</string></dict></dict></plist>\n");
    }

    // Runs a new settings scene in the given mode, steps one frame and returns its layer. The
    // pointer is not owning and is good while that scene lives. gtest's ASSERT macros need a void
    // function, so failure is reported with EXPECT and a null result, which the callers check.
    SettingScene* open(int mode) {
        auto scene = SettingScene::scene(mode);
        EXPECT_TRUE(scene);
        if (!scene) return nullptr;
        run(scene.get());
        frames(1);
        return layer();
    }
    // The settings layer of the running scene, or null when another scene runs.
    static SettingScene* layer() {
        mz::Scene* s = mz::Director::shared().getRunningScene();
        if (!s || s->getChildren().empty()) return nullptr;
        return dynamic_cast<SettingScene*>(s->getChildren().front());
    }
    // Names the first child of the running scene, or gives an empty string when there is no scene
    // or no child. It serves the case where layer() is null and the test wants to know which
    // screen took over.
    static const char* runningClass() {
        mz::Scene* s = mz::Director::shared().getRunningScene();
        if (!s || s->getChildren().empty()) return "";
        return s->getChildren().front()->className();
    }

    // The canvas point at the middle of an item.
    static mz::Vec2 centreOf(mz::Node* item) {
        // The box is handled in the coordinates of the item's parent, hence the conversion through
        // the parent. Going by the box and not by the position keeps the tap in the middle for
        // items anchored at an edge, such as the language button at {0, 0.5} or the mail button at
        // {1, 0}.
        mz::Rect r = item->boundingBox();
        return item->getParent()->convertToWorldSpace(
            {r.origin.x + r.size.width * 0.5f, r.origin.y + r.size.height * 0.5f});
    }
    // A null item is reported as a failure here, but the assertion leaves just this helper; the
    // calling test goes on with its next line.
    void tapItem(mz::Node* item) {
        ASSERT_NE(item, nullptr);
        tap(centreOf(item));
    }
    // Null when the menu is null, when no child has the tag or when that child is not a toggle, so
    // one null check in the caller covers the three cases.
    mz::MenuItemToggle* toggleWithTag(mz::Menu* menu, int tag) {
        return menu ? dynamic_cast<mz::MenuItemToggle*>(menu->getChildByTag(tag)) : nullptr;
    }
    // The picture file a toggle state shows.
    static std::string pictureOf(mz::MenuItemToggle* t, unsigned state) {
        // The toggle must not be null, and at() throws for a state the toggle does not have. An
        // item of another type or without a texture gives an empty string, in which no folder name
        // can be found.
        auto* item = dynamic_cast<mz::MenuItemSprite*>(t->getSubItems().at(state).get());
        auto* sprite = item ? dynamic_cast<mz::Sprite*>(item->getNormalImage()) : nullptr;
        return sprite && sprite->getTexture() ? sprite->getTexture()->sourcePath() : "";
    }
    // Whether a toggle state shows a frame of the cache.
    static bool shows(mz::MenuItemToggle* t, unsigned state, const std::string& frame) {
        auto* item = dynamic_cast<mz::MenuItemSprite*>(t->getSubItems().at(state).get());
        auto* sprite = item ? dynamic_cast<mz::Sprite*>(item->getNormalImage()) : nullptr;
        // The frame is looked up at the time of the call. After a language change the name leads
        // to the newly loaded frame, so the result says whether the toggle shows what the cache
        // holds now.
        mz::SpriteFrame* f = mz::SpriteFrameCache::shared().spriteFrameByName(frame);
        return sprite && f && sprite->isFrameDisplayed(f);
    }
    static std::string pictureOf(mz::Sprite* s) {
        return s && s->getTexture() ? s->getTexture()->sourcePath() : "";
    }
    std::vector<mz::Label*> labelsOf(mz::Node* parent) {
        std::vector<mz::Label*> out;
        // Looks at direct children only. Called on the settings layer it yields the row labels,
        // while the language name, a child of its button, has to be asked for with the button as
        // parent.
        for (mz::Node* n : parent->getChildren())
            if (auto* l = dynamic_cast<mz::Label*>(n)) out.push_back(l);
        return out;
    }
    std::vector<mz::SoundCall> musicCalls() const {
        std::vector<mz::SoundCall> out;
        // Both "playBackgroundMusic" and "stopBackgroundMusic" contain the searched text, so
        // effect calls drop out and the order of the music calls is kept. The cast is there
        // because sound() cannot be called on a const fixture.
        for (const auto& c : const_cast<SettingSceneTest*>(this)->sound().calls())
            if (c.call.find("BackgroundMusic") != std::string::npos) out.push_back(c);
        return out;
    }

    // Top of the private asset tree that SetUp fills; folder() builds the language folders below
    // it.
    fs::path root;
    // Number of flushes of the shared store since SetUp, or since a test last set it back to zero.
    int flushes = 0;
    std::string previousFontLanguage;
};

// "/<code>.lproj/", the part of a path that names the language folder.
std::string folderOf(const std::string& code) {
    // The leading slash makes the match start at a folder name: "/id.lproj/" cannot match a folder
    // whose longer name merely ends in "id.lproj".
    std::string part(1, '/');
    part.append(code).append(".lproj/");
    return part;
}

bool near(mz::Vec2 a, mz::Vec2 b) {
    // Positions come from float products such as 320 * 0.9f, so they are compared with a tolerance
    // of a hundredth of a point on each axis instead of for equality.
    return std::abs(a.x - b.x) < 0.01f && std::abs(a.y - b.y) < 0.01f;
}

// ---------------------------------------------------------------- main panel

TEST_F(SettingSceneTest, MainPanelLayoutAndTexts) {
    SettingScene* s = open(SettingScene::kMainPanel);
    ASSERT_NE(s, nullptr);
    EXPECT_TRUE(logged("static SettingScene* SettingScene::create(int)"));
    EXPECT_TRUE(logged("SettingScene::scene(int)"));
    EXPECT_EQ(s->mode(), 0);
    // The expected values are fractions of a 568 x 320 canvas: the back button belongs at about
    // (45.4, 288), and the mail button further down at about (556.6, 256).
    EXPECT_TRUE(near(s->backButton()->getPosition(), {568 * 0.08f, 320 * 0.9f}));
    EXPECT_EQ(s->backButton()->getParent()->getZOrder(), 4);

    mz::Menu* menu = s->menu();
    ASSERT_NE(menu, nullptr);
    EXPECT_EQ(menu->getZOrder(), 4);
    EXPECT_TRUE(near(menu->getPosition(), {0, 0}));
    // Language button, three switches and the mail button, in this order.
    const auto& items = menu->getChildren();
    ASSERT_EQ(items.size(), 5u);
    // Rows are measured from this point, whose x is half of the canvas width. The offsets put the
    // language row at y = 206, music at 144, sound at 94 and hint at 44.
    const mz::Vec2 P{284, 144};
    const struct {
        int tag;
        mz::Vec2 position;
        mz::Vec2 anchor;
    } expected[] = {
        {SettingScene::kTagLanguageButton, {P.x + 55, P.y + 62}, {0, 0.5f}},
        {SettingScene::kTagMusicSwitch, {P.x + 130, P.y}, {0.5f, 0.5f}},
        {SettingScene::kTagSoundSwitch, {P.x + 130, P.y - 50}, {0.5f, 0.5f}},
        {SettingScene::kTagHintSwitch, {P.x + 130, P.y - 100}, {0.5f, 0.5f}},
    };
    // Covers the four tagged items; the mail button at index 4 is checked by position and anchor
    // after the loop. The index also fixes the order of the children, on which the tests that take
    // the last child as the mail button rely.
    for (std::size_t i = 0; i < 4; ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(items[i]->getTag(), expected[i].tag);
        EXPECT_TRUE(near(items[i]->getPosition(), expected[i].position));
        EXPECT_TRUE(near(items[i]->getAnchorPoint(), expected[i].anchor));
    }
    EXPECT_TRUE(near(items[4]->getPosition(), {568 * 0.98f, 320 * 0.8f}));
    EXPECT_TRUE(near(items[4]->getAnchorPoint(), {1, 0}));

    // The language name sits on the button in the current language.
    auto names = labelsOf(items[0]);
    ASSERT_EQ(names.size(), 1u);
    EXPECT_EQ(names[0]->getString(), textFor("en", "LANGUAGE_TITLE"));
    EXPECT_EQ(names[0]->getFontSize(), 22);
    EXPECT_EQ(names[0]->getZOrder(), 1);
    EXPECT_TRUE(near(names[0]->getPosition(), {10, 11}));  // mid-height of the 20 x 20 button's face

    // The four row labels.
    std::map<std::string, mz::Label*> byText;
    // Collects the row labels by text, so the checks below do not depend on the order in which the
    // layer added them.
    for (mz::Label* l : labelsOf(s)) byText[l->getString()] = l;
    const struct {
        const char* key;
        float y;
    } rows[] = {{"LANGUAGES_SELECTION", P.y + 62},
                {"MUSIC_SWITCH", P.y},
                {"SOUND_SWITCH", P.y - 50},
                {"HINT_BUTTON", P.y - 100}};
    for (const auto& r : rows) {
        SCOPED_TRACE(r.key);
        // Operator [] inserts a null pointer for a text that no label shows, so an absent label
        // ends in the assertion on the next line and not in a crash.
        mz::Label* l = byText[textFor("en", r.key)];
        ASSERT_NE(l, nullptr);
        EXPECT_TRUE(near(l->getPosition(), {P.x - 168, r.y})) << "after the row's icon";
        EXPECT_TRUE(near(l->getAnchorPoint(), {0, 0.5f}));
        EXPECT_EQ(l->getFontName(), "Arial");
        EXPECT_EQ(l->getFontSize(), 22);
        EXPECT_EQ(l->getZOrder(), 4);
        EXPECT_EQ(l->getColor(), (mz::Color3B{30, 58, 104})) << "dark ink, readable on the cream panel";
    }
    // Each row starts with its icon, for a child who cannot read: globe, note, speaker, bulb.
    const char* icons[] = {"cmp_settings_icon_language.png", "cmp_settings_icon_music.png",
                           "cmp_settings_icon_sound.png", "cmp_settings_icon_hint.png"};
    for (std::size_t i = 0; i < 4; ++i) {
        SCOPED_TRACE(icons[i]);
        mz::Sprite* icon = nullptr;
        // Icons carry no tag that the test could use, so each is found by the frame it displays.
        // The icon list runs parallel to rows: icon i sits at x = 88 on the height of row i, 28
        // points left of its label at x = 116.
        for (mz::Node* child : s->getChildren())
            if (auto* sprite = dynamic_cast<mz::Sprite*>(child);
                sprite &&
                sprite->isFrameDisplayed(mz::SpriteFrameCache::shared().spriteFrameByName(icons[i])))
                icon = sprite;
        ASSERT_NE(icon, nullptr);
        EXPECT_TRUE(near(icon->getPosition(), {P.x - 196, rows[i].y}));
    }
}

TEST_F(SettingSceneTest, LanguageNameIsSmallerForIndonesianAndMalay) {
    for (int index = 0; index < kLanguageCount; ++index) {
        SCOPED_TRACE(index);
        // The index has to be set and the translator updated before the screen opens, since the
        // button's name label is made with the screen.
        global_language = index;
        StringTranslator::updateST();
        SettingScene* s = open(SettingScene::kMainPanel);
        ASSERT_NE(s, nullptr);
        auto names = labelsOf(s->menu()->getChildByTag(SettingScene::kTagLanguageButton));
        ASSERT_EQ(names.size(), 1u);
        // Indices 19 and 20 are the two languages of the test's name. Their button text is 16
        // high, the other languages keep 22.
        EXPECT_EQ(names[0]->getFontSize(), (index == 19 || index == 20) ? 16 : 22);
        // Ends the running scene, so the next pass opens its screen in a fresh state.
        mz::Director::shared().end();
    }
}

// Ties a switch to the global it sets and to the key it is stored under, so one test body can
// serve the three switches.
struct SwitchCase {
    const char* name;
    int tag;
    // Points at the game's own global, so the tests can both preset it and read what a tap made of
    // it.
    int* global;
    const char* key;
};

// The position in this table is the bit number used in SwitchesShowTheirGlobals: music is bit 0,
// sound bit 1, hint bit 2.
const SwitchCase kSwitches[] = {
    {"music", SettingScene::kTagMusicSwitch, &global_backgroundmusic, kKeyBackgroundMusic},
    {"sound", SettingScene::kTagSoundSwitch, &global_voice, kKeyVoice},
    {"hint", SettingScene::kTagHintSwitch, &global_hint, kKeyHint},
};

TEST_F(SettingSceneTest, SwitchesShowTheirGlobals) {
    for (int bits = 0; bits < 8; ++bits) {
        SCOPED_TRACE(bits);
        // Runs through the eight combinations of three switches. For bits = 5 (binary 101) music
        // and hint are on and sound is off, so a switch wired to the wrong global shows up in some
        // pass.
        for (int i = 0; i < 3; ++i) *kSwitches[i].global = (bits >> i) & 1;
        SettingScene* s = open(SettingScene::kMainPanel);
        ASSERT_NE(s, nullptr);
        for (int i = 0; i < 3; ++i) {
            auto* t = toggleWithTag(s->menu(), kSwitches[i].tag);
            ASSERT_NE(t, nullptr);
            // State 0 of a toggle is "on" and state 1 is "off", so the selected index is the
            // inverse of the global: a global of 1 selects index 0.
            EXPECT_EQ(t->getSelectedIndex(), ((bits >> i) & 1) ? 0u : 1u) << kSwitches[i].name;
            EXPECT_TRUE(shows(t, 0, "lbl_on.png"));
            EXPECT_TRUE(shows(t, 1, "lbl_off.png"));
        }
        mz::Director::shared().end();
    }
}

TEST_F(SettingSceneTest, EachSwitchSetsItsGlobalAndStoredKey) {
    for (const SwitchCase& c : kSwitches) {
        SCOPED_TRACE(c.name);
        // Each pass starts from the default globals, in which the three switches are on. The
        // expectations rest on this: the first tap gives 0, the second gives 1, and the other two
        // globals stay at 1.
        gametest::resetGlobals();
        SettingScene* s = open(SettingScene::kMainPanel);
        ASSERT_NE(s, nullptr);
        auto* t = toggleWithTag(s->menu(), c.tag);
        ASSERT_NE(t, nullptr);
        // Taken after the screen has opened, so sounds caused by opening it are not counted
        // against the switch.
        std::size_t before = sound().calls().size();

        tapItem(t);
        EXPECT_EQ(*c.global, 0);
        EXPECT_EQ(t->getSelectedIndex(), 1u);  // "lbl_off.png"
        // The default of -1 separates a key that was never written from a stored 0, which is the
        // value expected here.
        EXPECT_EQ(mz::UserDefault::shared().getIntegerForKey(c.key, -1), 0);
        tapItem(t);
        EXPECT_EQ(*c.global, 1);
        EXPECT_EQ(t->getSelectedIndex(), 0u);
        EXPECT_EQ(mz::UserDefault::shared().getIntegerForKey(c.key, -1), 1);

        // The other switches are left alone.
        for (const SwitchCase& other : kSwitches) {
            if (other.tag == c.tag) continue;
            EXPECT_EQ(*other.global, 1) << other.name;
            // Checks that no entry was written for the other switches, not even one with an
            // unchanged value. This works in later passes because the keys are removed at the end
            // of each pass.
            EXPECT_FALSE(mz::UserDefault::shared().hasKey(other.key)) << other.name;
        }
        // Only the music switch touches what plays.
        if (c.tag != SettingScene::kTagMusicSwitch) {
            EXPECT_EQ(sound().calls().size(), before);
        }
        // Written at once, flushed only when the screen leaves.
        EXPECT_EQ(flushes, 0);
        // Ending the director makes the screen leave, which is where the single flush comes from,
        // although the switch was tapped twice.
        mz::Director::shared().end();
        EXPECT_EQ(flushes, 1);
        flushes = 0;
        // Clears the stored keys for the next pass; otherwise the hasKey check would find the
        // entry of the switch tested before.
        for (const SwitchCase& k : kSwitches) mz::UserDefault::shared().removeKey(k.key);
    }
}

TEST_F(SettingSceneTest, MusicSwitchStopsAndRestartsTheTitleMusic) {
    // The music must be running before the screen opens, or the first tap would have nothing to
    // stop.
    playMusic(SettingScene::kTitleMusic, true);
    SettingScene* s = open(SettingScene::kMainPanel);
    ASSERT_NE(s, nullptr);
    auto* music = toggleWithTag(s->menu(), SettingScene::kTagMusicSwitch);
    ASSERT_NE(music, nullptr);
    const std::string path = "iphone5/Lite/en.lproj/SoundEffects/sfx_title_music_loop.mp3";

    // Counts after the music was started and the screen opened, so each tap below has to add
    // exactly one music call: one stop, then one start.
    std::size_t before = musicCalls().size();
    tapItem(music);
    auto calls = musicCalls();
    ASSERT_EQ(calls.size(), before + 1);
    EXPECT_EQ(calls.back().call, "stopBackgroundMusic");
    EXPECT_FALSE(sound().isBackgroundMusicPlaying());

    tapItem(music);
    calls = musicCalls();
    ASSERT_EQ(calls.size(), before + 2);
    EXPECT_EQ(calls.back().call, "playBackgroundMusic");
    EXPECT_EQ(calls.back().path, path);
    EXPECT_TRUE(calls.back().loop);
    EXPECT_TRUE(sound().isBackgroundMusicPlaying());
}

TEST_F(SettingSceneTest, SoundSwitchMutesLaterEffectsOnly) {
    // A looping effect is started while sound is on; a handle of 0 or more means it plays. The
    // muted call further down returns -1 and adds no call to the player.
    ASSERT_GE(playSoundEffect("engine.mp3", true), 0);
    SettingScene* s = open(SettingScene::kMainPanel);
    ASSERT_NE(s, nullptr);
    std::size_t before = sound().calls().size();
    tapItem(toggleWithTag(s->menu(), SettingScene::kTagSoundSwitch));
    // The running effect is not stopped; the next one is not played.
    EXPECT_EQ(sound().calls().size(), before);
    EXPECT_EQ(playSoundEffect("tap.mp3"), -1);
    EXPECT_EQ(sound().calls().size(), before);
    tapItem(toggleWithTag(s->menu(), SettingScene::kTagSoundSwitch));
    EXPECT_GE(playSoundEffect("tap.mp3"), 0);
}

TEST_F(SettingSceneTest, FeedbackSendsOneMailWithTheSubjectAsData) {
    // A subject with characters a shell or an address would treat specially reaches the host as is.
    const std::string subject = "Feedback & \"more\"?subject=x; $(touch pwned) <a@b> %20 'q' \\ \n tail";
    mz::Value table = mz::Value::dictionary();
    // The table file is written anew as a whole, so the other keys have to be put in again; the
    // special subject then replaces the ordinary one.
    for (const char* key : kTextKeys) table.set(key, textFor("en", key));
    table.set("FEEDBACK_EMAIL_SUBJECT_FREE", subject);
    ASSERT_TRUE(mz::PropertyList::writeFile(
        (folder("en") / "Translations" / StringTranslator::kTableFile).string(), table));
    // The table on disk has changed since SetUp, so the translator must read it again before the
    // screen is used.
    StringTranslator::updateST();

    SettingScene* s = open(SettingScene::kMainPanel);
    ASSERT_NE(s, nullptr);
    // Forgets host calls made before the tap, so that exactly one call can be expected. The mail
    // button is the last child of the menu.
    hostCalls.clear();
    tapItem(s->menu()->getChildren().back());
    ASSERT_EQ(hostCalls.size(), 1u);
    EXPECT_EQ(hostCalls[0].method, "sendEmail");
    ASSERT_EQ(hostCalls[0].args.size(), 1u);
    EXPECT_EQ(hostCalls[0].args[0], subject);
}

TEST_F(SettingSceneTest, LanguageButtonOpensTheLanguagePanel) {
    SettingScene* s = open(SettingScene::kMainPanel);
    ASSERT_NE(s, nullptr);
    tapItem(s->menu()->getChildByTag(SettingScene::kTagLanguageButton));
    frames(1);
    SettingScene* next = layer();
    ASSERT_NE(next, nullptr);
    EXPECT_NE(next, s);
    EXPECT_NE(next->mode(), 0);
    EXPECT_NE(next->languageMenu(), nullptr);
    EXPECT_EQ(flushes, 1);  // the main panel flushed as it left
}

TEST_F(SettingSceneTest, BackFromTheMainPanelGoesToTheTitleAndFlushes) {
    SettingScene* s = open(SettingScene::kMainPanel);
    ASSERT_NE(s, nullptr);
    // Turns the hint switch from 1 to 0, which gives the flush a value that differs from the
    // default.
    tapItem(toggleWithTag(s->menu(), SettingScene::kTagHintSwitch));
    tapItem(s->backButton());
    frames(1);
    // The running scene now belongs to the title, so its first child is not a SettingScene and the
    // cast in layer() yields null.
    EXPECT_EQ(layer(), nullptr);
    EXPECT_STREQ(runningClass(), "TitleScreen");
    EXPECT_EQ(flushes, 1);
    // What was flushed is what a fresh store reads back.
    mz::UserDefault fresh(storeFile().string());
    EXPECT_EQ(fresh.getIntegerForKey(kKeyHint, -1), 0);
}

// ---------------------------------------------------------------- language panel

TEST_F(SettingSceneTest, LanguagePanelGridAndCurrentMark) {
    // Index 7 is the last button of the first row. Choosing something other than 0 shows that the
    // mark follows the global and is not simply on the first button.
    global_language = 7;
    StringTranslator::updateST();
    SettingScene* s = open(SettingScene::kLanguagePanel);
    ASSERT_NE(s, nullptr);
    ASSERT_NE(s->languageTitle(), nullptr);
    EXPECT_TRUE(near(s->languageTitle()->getPosition(), {284, 320 * 0.83f}));
    EXPECT_EQ(s->languageTitle()->getZOrder(), 5);
    mz::Menu* menu = s->languageMenu();
    ASSERT_NE(menu, nullptr);
    EXPECT_EQ(menu->getZOrder(), 4);
    ASSERT_EQ(menu->getChildren().size(), 22u);
    for (int i = 0; i < kLanguageCount; ++i) {
        SCOPED_TRACE(i);
        auto* t = toggleWithTag(menu, i);
        ASSERT_NE(t, nullptr);
        // Eight buttons per row, and the last row, with six, is shifted one column to the right.
        // Index 16 gives row 2, column 1 and so (134, 58); index 21 gives column 6 and so (434,
        // 58).
        int row = i / 8, column = i % 8 + (row == 2 ? 1 : 0);
        EXPECT_TRUE(near(t->getPosition(), {74.0f + 60.0f * column, 200.0f - 71.0f * row}));
        EXPECT_TRUE(near(t->getPosition(), SettingScene::languageButtonPosition(i)));
        // For language buttons state 0 is the pressed picture and state 1 the unpressed one, so
        // exactly the current language has index 0.
        EXPECT_EQ(t->getSelectedIndex(), i == 7 ? 0u : 1u);
        EXPECT_EQ(t->getSubItemCount(), 2u);
        EXPECT_EQ(t->getZOrder(), 0);
    }
    // Corner cases of the grid as the layout describes them.
    EXPECT_TRUE(near(SettingScene::languageButtonPosition(7), {494, 200}));
    EXPECT_TRUE(near(SettingScene::languageButtonPosition(8), {74, 129}));
    EXPECT_TRUE(near(SettingScene::languageButtonPosition(16), {134, 58}));
    EXPECT_TRUE(near(SettingScene::languageButtonPosition(21), {434, 58}));
    // The buttons show the pictures named after their folder code.
    for (int i = 0; i < kLanguageCount; ++i) {
        // The language's folder code is also part of its frame names, so a table entry out of step
        // with the pictures fails here with the code printed.
        std::string code = getLanguageInitial(i);
        EXPECT_TRUE(shows(toggleWithTag(menu, i), 0, "btn_" + code + "_pressed.png")) << code;
        EXPECT_TRUE(shows(toggleWithTag(menu, i), 1, "btn_" + code + "_unpressed.png")) << code;
    }
}

// Runs the test below once per language index, each time with a new fixture, so one choice cannot
// influence the next.
class LanguageChoice : public SettingSceneTest, public ::testing::WithParamInterface<int> {};

TEST_P(LanguageChoice, TapSetsIndexStoresItAndReloadsTheWords) {
    const int index = GetParam();
    const std::string code = getLanguageInitial(index);
    // True for the four languages with a label sheet and table of their own. For the others the
    // test expects words and pictures from the English folder.
    const bool own = std::find(kOwnLanguages.begin(), kOwnLanguages.end(), code) != kOwnLanguages.end();
    SettingScene* s = open(SettingScene::kLanguagePanel);
    ASSERT_NE(s, nullptr);
    mz::Sprite* oldTitle = s->languageTitle();
    ASSERT_NE(oldTitle, nullptr);
    EXPECT_NE(pictureOf(oldTitle).find("/en.lproj/Textures/"), std::string::npos);
    // Drops what opening the panel logged, so the fallback message can come only from the tap.
    clearLog();

    tapItem(toggleWithTag(s->languageMenu(), index));

    EXPECT_EQ(global_language, index);
    EXPECT_EQ(mz::UserDefault::shared().getIntegerForKey(kKeyLanguage, -1), index);
    // The toggles behave as a group: the chosen one ends pressed and the others unpressed,
    // including the button of the language that was current before.
    for (int i = 0; i < kLanguageCount; ++i)
        EXPECT_EQ(toggleWithTag(s->languageMenu(), i)->getSelectedIndex(), i == index ? 0u : 1u) << i;
    // The heading is a new sprite from the chosen language's words (or the English ones).
    mz::Sprite* title = s->languageTitle();
    ASSERT_NE(title, nullptr);
    EXPECT_EQ(title->getParent(), s);
    EXPECT_EQ(title->getZOrder(), 5);
    EXPECT_TRUE(near(title->getPosition(), {284, 320 * 0.83f}));
    // For index 5 this is "/de.lproj/Textures/"; for a language without its own sheet it is
    // "/en.lproj/Textures/", whatever the chosen index.
    const std::string folderPart = folderOf(own ? code : "en") + "Textures/";
    EXPECT_NE(pictureOf(title).find(folderPart), std::string::npos) << pictureOf(title);
    const std::string fallback =
        "Android Textures File [[ Lite/" + code + ".lproj/Textures/setting_scene_lbl-hd.plist ]] not found!";
    // Checked in both directions: the message has to appear when the language has no label sheet
    // and must not appear when it has one.
    EXPECT_EQ(logged(fallback), !own);
    // The frame cache now serves that language's words to everything made later.
    auto* on = mz::SpriteFrameCache::shared().spriteFrameByName("lbl_on.png");
    ASSERT_NE(on, nullptr);
    EXPECT_NE(on->getTexture()->sourcePath().find(folderPart), std::string::npos);
    // Texts follow the language (English where it has no table).
    EXPECT_EQ(StringTranslator::dataForKey("MUSIC_SWITCH"), textFor(own ? code : "en", "MUSIC_SWITCH"));
    // The font preference takes the chosen code itself, even where texts and pictures fall back to
    // English.
    EXPECT_EQ(mz::FontRegistry::shared().preferredLanguage(), code);
    EXPECT_EQ(flushes, 0);
}

INSTANTIATE_TEST_SUITE_P(EveryLanguage, LanguageChoice, ::testing::Range(0, kLanguageCount),
                         [](const ::testing::TestParamInfo<int>& info) {
                             std::string code = getLanguageInitial(info.param);
                             // gtest allows only letters, digits and underscores in these names,
                             // so hyphens are taken out of the code. The index in front keeps the
                             // names distinct: index 5 becomes "5_de".
                             code.erase(std::remove(code.begin(), code.end(), '-'), code.end());
                             return std::to_string(info.param) + "_" + code;
                         });

TEST_F(SettingSceneTest, ChoosingTheCurrentLanguageKeepsItPressed) {
    global_language = 1;
    StringTranslator::updateST();
    SettingScene* s = open(SettingScene::kLanguagePanel);
    ASSERT_NE(s, nullptr);
    // Removes any stored language so that the check after the tap proves a write, even though the
    // index does not change.
    mz::UserDefault::shared().removeKey(kKeyLanguage);
    auto* ja = toggleWithTag(s->languageMenu(), 1);
    tapItem(ja);
    // A tap flips a toggle, as the switch tests show, so the pressed button would end in state 1
    // if the screen did not set it back to 0.
    EXPECT_EQ(ja->getSelectedIndex(), 0u);
    EXPECT_EQ(global_language, 1);
    EXPECT_EQ(mz::UserDefault::shared().getIntegerForKey(kKeyLanguage, -1), 1);  // rewritten
    EXPECT_NE(pictureOf(s->languageTitle()).find("/ja.lproj/"), std::string::npos);
}

TEST_F(SettingSceneTest, SwitchingBackAndForthAlwaysShowsTheLatestLanguage) {
    SettingScene* s = open(SettingScene::kLanguagePanel);
    ASSERT_NE(s, nullptr);
    // Languages come up again after others were shown, so sheets that were loaded before are used
    // once more. Each of these indices has its own label sheet, so its own folder is expected each
    // time.
    const int order[] = {1, 5, 0, 1, 19, 1, 0};  // ja, de, en, ja, id, ja, en
    for (int index : order) {
        SCOPED_TRACE(index);
        tapItem(toggleWithTag(s->languageMenu(), index));
        std::string want = folderOf(getLanguageInitial(index));
        EXPECT_NE(pictureOf(s->languageTitle()).find(want), std::string::npos)
            << pictureOf(s->languageTitle());
        // The label sheets use the same frame names, so a new choice has to replace the frames of
        // the previous language; a frame kept from before would still lead to the old folder.
        auto* f = mz::SpriteFrameCache::shared().spriteFrameByName("lbl_setting.png");
        ASSERT_NE(f, nullptr);
        EXPECT_NE(f->getTexture()->sourcePath().find(want), std::string::npos);
    }
    // Exactly one heading is on the screen.
    int headings = 0;
    // The heading is the child at z order 5. Seven choices each made a new one, so a count above
    // one would mean that an old heading was left on the layer.
    for (mz::Node* n : s->getChildren())
        if (n->getZOrder() == 5) ++headings;
    EXPECT_EQ(headings, 1);
}

TEST_F(SettingSceneTest, StoredLanguageOutsideTheTableMarksNoButtonAndStillChooses) {
    global_language = 57;  // a damaged store that reached the global
    SettingScene* s = open(SettingScene::kLanguagePanel);
    ASSERT_NE(s, nullptr);
    // Since 57 matches no button index, each toggle is expected in state 1, the unpressed picture.
    for (int i = 0; i < kLanguageCount; ++i)
        EXPECT_EQ(toggleWithTag(s->languageMenu(), i)->getSelectedIndex(), 1u);
    tapItem(toggleWithTag(s->languageMenu(), 5));
    EXPECT_EQ(global_language, 5);
    EXPECT_EQ(toggleWithTag(s->languageMenu(), 5)->getSelectedIndex(), 0u);
}

TEST_F(SettingSceneTest, BackFromTheLanguagePanelShowsTheMainPanelInTheNewLanguage) {
    SettingScene* s = open(SettingScene::kLanguagePanel);
    ASSERT_NE(s, nullptr);
    tapItem(toggleWithTag(s->languageMenu(), 5));  // de
    tapItem(s->backButton());
    frames(1);
    // The choice was stored at the tap but flushed when the language panel left, which is the one
    // flush counted here.
    EXPECT_EQ(flushes, 1);
    mz::UserDefault fresh(storeFile().string());
    EXPECT_EQ(fresh.getIntegerForKey(kKeyLanguage, -1), 5);

    SettingScene* main = layer();
    ASSERT_NE(main, nullptr);
    EXPECT_EQ(main->mode(), 0);
    std::vector<std::string> texts;
    // The texts are collected and then searched, so the check holds whatever order the labels were
    // added in.
    for (mz::Label* l : labelsOf(main)) texts.push_back(l->getString());
    for (const char* key : {"LANGUAGES_SELECTION", "MUSIC_SWITCH", "SOUND_SWITCH", "HINT_BUTTON"})
        EXPECT_NE(std::find(texts.begin(), texts.end(), textFor("de", key)), texts.end()) << key;
    auto names = labelsOf(main->menu()->getChildByTag(SettingScene::kTagLanguageButton));
    ASSERT_EQ(names.size(), 1u);
    EXPECT_EQ(names[0]->getString(), textFor("de", "LANGUAGE_TITLE"));
    auto* music = toggleWithTag(main->menu(), SettingScene::kTagMusicSwitch);
    // The "on" picture comes from the German label sheet, which shows that the new main panel was
    // built from the reloaded frames and not only from the new texts.
    EXPECT_NE(pictureOf(music, 0).find("/de.lproj/"), std::string::npos) << pictureOf(music, 0);
    hostCalls.clear();
    tapItem(main->menu()->getChildren().back());
    ASSERT_EQ(callsOf("sendEmail").size(), 1u);
    EXPECT_EQ(callsOf("sendEmail")[0].args.at(0), textFor("de", "FEEDBACK_EMAIL_SUBJECT_FREE"));
}

TEST_F(SettingSceneTest, ScreensLeaveNothingBehind) {
    // One full round: choose Japanese, go back to the main panel, open the language panel again
    // and end. The assertions inside leave only the lambda, which is allowed because it returns
    // nothing.
    auto cycle = [this] {
        SettingScene* s = open(SettingScene::kLanguagePanel);
        ASSERT_NE(s, nullptr);
        tapItem(toggleWithTag(s->languageMenu(), 1));
        tapItem(s->backButton());
        frames(1);
        ASSERT_NE(layer(), nullptr);
        tapItem(layer()->menu()->getChildByTag(SettingScene::kTagLanguageButton));
        frames(1);
        mz::Director::shared().end();
        // Frames and textures held by the caches count as live objects too. They are emptied after
        // the director has ended, when the scene no longer needs them, so what remains in the
        // count is what a screen failed to release.
        mz::SpriteFrameCache::shared().removeSpriteFrames();
        mz::TextureCache::shared().removeAllTextures();
    };
    cycle();  // shared glyph pages and the like come to stay on the first run
    // Measured after a complete first round; the second round has to return to exactly this
    // number.
    long before = mz::Ref::liveObjects();
    cycle();
    EXPECT_EQ(mz::Ref::liveObjects(), before);
}

// ---------------------------------------------------------------- the whole way, on the null renderer

class SettingsFlowTest : public SettingSceneTest {
protected:
    void SetUp() override {
        SettingSceneTest::SetUp();
        // The button that leads to the settings has its pictures in the English folder alone,
        // while the title's label gets a sheet in English and one in Japanese, the two languages
        // these tests switch between.
        writeSheet("en", "general_images-hd.plist", {"btn_setting_unpressed.png", "btn_setting_pressed.png"});
        for (const char* code : {"en", "ja"})
            writeSheet(code, "lng_scene_title_sprite-hd.plist", {"lbl_title.png", "lbl_title_mask.png"});
    }
    static TitleScreen* title() {
        mz::Scene* s = mz::Director::shared().getRunningScene();
        // The title layer is found by its tag. Null means that no scene runs or that the running
        // one is not the title, so the tests can use it to see where they are.
        return s ? dynamic_cast<TitleScreen*>(s->getChildByTag(TitleScreen::kLayerTag)) : nullptr;
    }
};

TEST_F(SettingsFlowTest, JapaneseChosenInTheSettingsReachesTheTitleAndSurvivesARestart) {
    mz::UserDefault::shared().setIntegerForKey(kKeyLanguage, 0);
    // The scene returned here is a temporary that is released at the end of the statement; it
    // lives on because the director holds the running scene.
    run(TitleScreen::scene().get());
    frames(1);
    ASSERT_NE(title(), nullptr);
    EXPECT_NE(pictureOf(title()->getTitle()).find("/en.lproj/"), std::string::npos);

    tapItem(title()->getSettingButton());
    // A tap only asks for the next scene, and the change happens as time advances. layer() and
    // title() are therefore asked again after each step instead of keeping a pointer to a screen
    // that has gone.
    advance(1);
    ASSERT_NE(layer(), nullptr);
    EXPECT_EQ(layer()->mode(), 0);
    tapItem(layer()->menu()->getChildByTag(SettingScene::kTagLanguageButton));
    advance(1);
    ASSERT_NE(layer(), nullptr);
    ASSERT_NE(layer()->mode(), 0);
    tapItem(toggleWithTag(layer()->languageMenu(), 1));
    tapItem(layer()->backButton());
    advance(1);
    ASSERT_NE(layer(), nullptr);
    EXPECT_EQ(layer()->mode(), 0);
    tapItem(layer()->backButton());
    advance(1);

    ASSERT_NE(title(), nullptr);
    EXPECT_EQ(global_language, 1);
    EXPECT_NE(pictureOf(title()->getTitle()).find("/ja.lproj/Textures/lng_scene_title_sprite-hd"),
              std::string::npos)
        << pictureOf(title()->getTitle());

    // A restart: fresh globals and caches, the same store file.
    mz::Director::shared().end();
    mz::SpriteFrameCache::shared().removeSpriteFrames();
    mz::TextureCache::shared().removeAllTextures();
    // The language global goes back to its default here, so the value 1 found after the title has
    // started can only have been read from the store file.
    gametest::resetGlobals();
    // Opens the same file again as the shared store, before the title scene is created, since the
    // title takes its language from there.
    mz::UserDefault::setStoreFile(storeFile().string());
    run(TitleScreen::scene().get());
    frames(1);
    ASSERT_NE(title(), nullptr);
    EXPECT_EQ(global_language, 1);
    EXPECT_NE(pictureOf(title()->getTitle()).find("/ja.lproj/"), std::string::npos);
    EXPECT_TRUE(callsOf("getCurrentLanguage").empty());  // the stored choice, not the device's
}

// Back to the title and the language button in the same frame: the language panel wins and the
// title built for the back press never comes on stage. Its copy of the word sheet must not cost a
// later title its label once the language has gone to Japanese and back.
TEST_F(SettingsFlowTest, TitleBuiltInTheFrameOfALanguageChoiceKeepsLaterTitlesWhole) {
    mz::UserDefault::shared().setIntegerForKey(kKeyLanguage, 0);
    run(TitleScreen::scene().get());
    frames(1);
    // Expects the title to be running and ends on the main panel of the settings.
    auto toSettings = [this] {
        tapItem(title()->getSettingButton());
        advance(1);
        ASSERT_NE(layer(), nullptr);
    };
    // Expects the language panel to be running. The first press of the back button leads to the
    // main panel, the second to the title, with the layer looked up anew after each change.
    auto chooseAndGoBack = [this](int language) {
        ASSERT_NE(layer(), nullptr);
        ASSERT_NE(layer()->mode(), 0);
        tapItem(toggleWithTag(layer()->languageMenu(), language));
        tapItem(layer()->backButton());
        advance(1);
        tapItem(layer()->backButton());
        advance(1);
        ASSERT_NE(title(), nullptr);
    };
    toSettings();
    // Fetched before the back button is tapped. The settings scene keeps running until time
    // advances, so the button can still be tapped afterwards in the same frame.
    mz::Node* languageButton = layer()->menu()->getChildByTag(SettingScene::kTagLanguageButton);
    tapItem(layer()->backButton());
    tapItem(languageButton);
    advance(1);
    // Its first assertions also prove the outcome of the two taps: had the title or the main panel
    // come up, there would be no layer or its mode would be 0.
    chooseAndGoBack(1);
    EXPECT_NE(pictureOf(title()->getTitle()).find("/ja.lproj/"), std::string::npos);

    toSettings();
    tapItem(layer()->menu()->getChildByTag(SettingScene::kTagLanguageButton));
    advance(1);
    // From here on the log covers only the return to English, so a "not found" line would belong
    // to the title built last.
    clearLog();
    chooseAndGoBack(0);
    EXPECT_NE(pictureOf(title()->getTitle()).find("/en.lproj/Textures/lng_scene_title_sprite-hd"),
              std::string::npos)
        << "the title label: " << pictureOf(title()->getTitle());
    // The path check above shows that the label uses the English sheet; these two make sure that
    // neither the label nor its mask was looked up in vain along the way.
    EXPECT_FALSE(logged("\"lbl_title.png\" not found"));
    EXPECT_FALSE(logged("\"lbl_title_mask.png\" not found"));
}

}  // namespace
