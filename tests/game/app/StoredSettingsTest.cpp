// The keys kept between runs, and loading them into the global settings.

#include <gtest/gtest.h>

#include <limits>
#include <set>
#include <string>

#include "Classes/app/HostCalls.h"
#include "Classes/app/Languages.h"
#include "Classes/app/PlayRecord.h"
#include "Classes/app/ProgressKeys.h"
#include "Classes/app/ResourcePaths.h"
#include "Classes/app/Settings.h"
#include "Classes/screens/SettingScene.h"
#include "Classes/screens/SettingSwitches.h"
#include "platform/data/UserDefault.h"
#include "platform/scene/Menu.h"
#include "platform/scene/MenuItemToggle.h"
#include "platform/scene/Scene.h"
#include "tests/game/GameTestSupport.h"

namespace {

// Tests act on the shared store that the game functions use, and call reopened() when it matters
// whether a value has been written to disk.
class StoredSettingsTest : public gametest::GameFixture {
protected:
    mz::UserDefault& store() { return mz::UserDefault::shared(); }
    // What a restart would read: the file on disk, not the values in memory.
    std::unique_ptr<mz::UserDefault> reopened() {
        auto s = std::make_unique<mz::UserDefault>(storeFile().string());
        s->load();
        return s;
    }
};

// The names are spelled out because they are the format of saved data: after a rename, progress
// and settings stored under the old key would no longer be found.
TEST_F(StoredSettingsTest, KeyNames) {
    EXPECT_EQ(finishedKey("01_race"), "is_01_race_finished");
    EXPECT_EQ(finishedKey("20_ant"), "is_20_ant_finished");
    for (int r = 1; r <= 4; ++r) EXPECT_EQ(autoMapPlayedKey(r), "is_played_auto_map_" + std::to_string(r));
    EXPECT_STREQ(kKeyBackgroundMusic, "global_backgroundmusic");
    EXPECT_STREQ(kKeyVoice, "global_voice");
    EXPECT_STREQ(kKeyHint, "global_hint");
    EXPECT_STREQ(kKeyLanguage, "global_language");
}

// Each setter is checked against a neighbouring key as well, so a key built without the scene name
// or the region number would show up as a second true value.
TEST_F(StoredSettingsTest, FinishAndDriveKeysAreBoolsFlushedAtOnce) {
    EXPECT_FALSE(isSceneFinished("11_ambulance"));
    EXPECT_FALSE(isAutoMapPlayed(3));
    setSceneFinished("11_ambulance");
    setAutoMapPlayed(3);
    EXPECT_TRUE(isSceneFinished("11_ambulance"));
    EXPECT_FALSE(isSceneFinished("12_waterfall"));
    EXPECT_TRUE(isAutoMapPlayed(3));
    EXPECT_FALSE(isAutoMapPlayed(2));

    // Nothing here asks for a flush, so finding the values in a freshly loaded store proves that
    // the setters wrote them out themselves.
    auto disk = reopened();
    EXPECT_TRUE(disk->getBoolForKey("is_11_ambulance_finished"));
    EXPECT_TRUE(disk->getBoolForKey("is_played_auto_map_3"));
}

// With an empty store the device language "zh-Hant" is translated to index 7 and put into the
// store, while the three switches stay at 1.
TEST_F(StoredSettingsTest, FreshInstallKeepsDefaultsAndStoresTheDeviceLanguageUnflushed) {
    installHost(std::string("zh-Hant"));
    loadGlobalSettings();
    EXPECT_EQ(global_backgroundmusic, 1);
    EXPECT_EQ(global_voice, 1);
    EXPECT_EQ(global_hint, 1);
    EXPECT_EQ(global_language, 7);
    EXPECT_EQ(store().getIntegerForKey("global_language", -1), 7);
    // The default of a switch lives in its global alone; loading does not create the missing key.
    EXPECT_FALSE(store().hasKey("global_voice"));
    EXPECT_EQ(reopened()->getIntegerForKey("global_language", -1), -1)
        << "the first-start write is not flushed";

    // Later set-ups read the stored language and do not ask the device again.
    installHost(std::string("de"));
    // Forgets the calls recorded so far, so the check below sees just the second load. Had the
    // device been asked again, "de" would have changed the index to 5.
    hostCalls.clear();
    loadGlobalSettings();
    EXPECT_EQ(global_language, 7);
    EXPECT_TRUE(callsOf("getCurrentLanguage").empty());
}

// The values differ from the defaults, so a global that was not loaded would stand out. Index 21
// is the last one inside the language table.
TEST_F(StoredSettingsTest, StoredValuesReachTheGlobals) {
    store().setIntegerForKey("global_backgroundmusic", 0);
    store().setIntegerForKey("global_voice", 0);
    store().setIntegerForKey("global_hint", 0);
    store().setIntegerForKey("global_language", 21);
    loadGlobalSettings();
    EXPECT_EQ(global_backgroundmusic, 0);
    EXPECT_EQ(global_voice, 0);
    EXPECT_EQ(global_hint, 0);
    EXPECT_EQ(global_language, 21);
    EXPECT_TRUE(callsOf("getCurrentLanguage").empty());
}

// The hint is set to 0 beforehand to tell "left alone" from "reset to the default 1". A language
// is stored so that the device is not asked.
TEST_F(StoredSettingsTest, AbsentSwitchesKeepTheirCurrentValue) {
    global_hint = 0;
    store().setIntegerForKey("global_language", 0);
    loadGlobalSettings();
    EXPECT_EQ(global_hint, 0);
    EXPECT_EQ(global_voice, 1);
}

// Any stored value but -1 goes into its global unchanged, and nothing is written back: a
// stored 2 is "on" for the hint switch, and a language outside the table reads as English.
TEST_F(StoredSettingsTest, StoredValuesAreTakenAsTheyAre) {
    // The pointer names the global that the key must reach; it is read after loading, not when the
    // table is built.
    struct Case {
        const char* key;
        int stored;
        int* global;
    };
    const Case cases[] = {
        {kKeyHint, 2, &global_hint},
        {kKeyHint, -5, &global_hint},
        {kKeyVoice, 7, &global_voice},
        {kKeyVoice, 2, &global_voice},
        {kKeyBackgroundMusic, 3, &global_backgroundmusic},
        {kKeyLanguage, 99, &global_language},
        {kKeyLanguage, -3, &global_language},
        {kKeyLanguage, kLanguageCount, &global_language},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.key) + " = " + std::to_string(c.stored));
        // Puts the globals back, so a value left by the previous case cannot make this one pass.
        gametest::resetGlobals();
        installHost(std::string("fr"));
        hostCalls.clear();
        for (const char* k : {kKeyBackgroundMusic, kKeyVoice, kKeyHint}) store().removeKey(k);
        // The order matters: the plain language goes in first and the case's own value second. The
        // other way round, a language case such as 99 would be overwritten by 0.
        store().setIntegerForKey(kKeyLanguage, 0);
        store().setIntegerForKey(c.key, c.stored);
        std::set<std::string> written;
        // Installed after the preparing writes, so it records just what loadGlobalSettings()
        // stores.
        store().setObserver([&](const std::string& key, const mz::Value&) { written.insert(key); }, {});
        loadGlobalSettings();
        // The observer holds a reference to the local set, which ends with this pass of the loop,
        // so it must be removed before then.
        store().setObserver({}, {});
        EXPECT_EQ(*c.global, c.stored);
        EXPECT_EQ(store().getIntegerForKey(c.key, -1), c.stored);
        EXPECT_TRUE(written.empty()) << "nothing is written back";
        EXPECT_TRUE(callsOf("getCurrentLanguage").empty()) << "a stored language is not asked of the device";
    }
    // The language outside the table reads its files and texts in English.
    global_language = 99;
    EXPECT_EQ(getLanguageInitial(global_language), "en");
    EXPECT_EQ(getTexturePath("scene_title-hd.plist"), "Lite/en.lproj/Textures/scene_title-hd.plist");
}

// A stored 2 on the hint switch shows On in the settings, and a press toggles it to 1, still on.
TEST_F(StoredSettingsTest, AStoredTwoShowsOnAndTogglesToOne) {
    if (resourcesRoot().empty()) GTEST_SKIP() << "needs the generated Resources (the settings screen)";
    store().setIntegerForKey(kKeyLanguage, 0);
    store().setIntegerForKey(kKeyHint, 2);
    loadGlobalSettings();
    auto scene = SettingScene::scene(SettingScene::kMainPanel);
    ASSERT_TRUE(scene);
    run(scene.get());
    frames(1);
    // The settings layer is the first child of the scene, and the cast confirms it.
    auto* settings = dynamic_cast<SettingScene*>(scene->getChildren().front());
    ASSERT_NE(settings, nullptr);
    auto* hint =
        dynamic_cast<mz::MenuItemToggle*>(settings->menu()->getChildByTag(SettingScene::kTagHintSwitch));
    ASSERT_NE(hint, nullptr);
    EXPECT_EQ(hint->getSelectedIndex(), SettingSwitches::kStateOn);
    // The press computes (2 + 1) % 2 = 1, so the switch still shows On. It takes the second press,
    // from 1 to 0, to turn it off.
    hint->activate();
    EXPECT_EQ(global_hint, 1);
    EXPECT_EQ(hint->getSelectedIndex(), SettingSwitches::kStateOn);
    // Unlike loading, a press does write the new value to the store, which replaces the 2.
    EXPECT_EQ(store().getIntegerForKey(kKeyHint, -1), 1);
    hint->activate();
    EXPECT_EQ(global_hint, 0);
    EXPECT_EQ(hint->getSelectedIndex(), SettingSwitches::kStateOff);
}

// The result must be 0 or 1 for any int. A plain % in C++ gives -1 for -2 + 1, where 1 is
// expected, and adding one to the largest int would overflow; being odd, that value must give 0,
// and the smallest int, being even, gives 1.
TEST_F(StoredSettingsTest, SwitchToggleIsValuePlusOneModuloTwo) {
    struct Case {
        int value, toggled;
    };
    for (const Case& c :
         {Case{1, 0}, Case{0, 1}, Case{2, 1}, Case{3, 0}, Case{7, 0}, Case{-2, 1}, Case{-5, 0},
          Case{std::numeric_limits<int>::max(), 0}, Case{std::numeric_limits<int>::min(), 1}})
        EXPECT_EQ(toggledSwitch(c.value), c.toggled) << c.value;
    EXPECT_EQ(toggledSwitch(toggledSwitch(1)), 1);
}

}  // namespace
