// The keys kept between runs, and loading them into the global settings.

#include <gtest/gtest.h>

#include "Classes/app/GameResources.h"
#include "platform/data/UserDefault.h"
#include "tests/game/GameTestSupport.h"

namespace {

class StoredSettingsTest : public gametest::GameFixture {
protected:
    // The shared instance that the game functions use, so a value set here is what
    // loadGlobalSettings reads.
    mz::UserDefault& store() { return mz::UserDefault::shared(); }
    // What a restart would read: the file on disk, not the values in memory.
    std::unique_ptr<mz::UserDefault> reopened() {
        // A second object on the same file, filled only by load(). A value that was set but not
        // flushed is therefore absent from it.
        auto s = std::make_unique<mz::UserDefault>(storeFile().string());
        s->load();
        return s;
    }
};

// The spelling is fixed because the keys outlive a run: a renamed key would read as absent and the
// stored progress or setting would be lost.
TEST_F(StoredSettingsTest, KeyNames) {
    EXPECT_EQ(finishedKey("01_race"), "is_01_race_finished");
    EXPECT_EQ(finishedKey("20_ant"), "is_20_ant_finished");
    for (int r = 1; r <= 4; ++r) EXPECT_EQ(autoMapPlayedKey(r), "is_played_auto_map_" + std::to_string(r));
    EXPECT_STREQ(kKeyBackgroundMusic, "global_backgroundmusic");
    EXPECT_STREQ(kKeyVoice, "global_voice");
    EXPECT_STREQ(kKeyHint, "global_hint");
    EXPECT_STREQ(kKeyLanguage, "global_language");
}

TEST_F(StoredSettingsTest, FinishAndDriveKeysAreBoolsFlushedAtOnce) {
    EXPECT_FALSE(isSceneFinished("11_ambulance"));
    EXPECT_FALSE(isAutoMapPlayed(3));
    setSceneFinished("11_ambulance");
    setAutoMapPlayed(3);
    EXPECT_TRUE(isSceneFinished("11_ambulance"));
    // The neighbouring place and the neighbouring map must stay false, which shows that each has a
    // key of its own.
    EXPECT_FALSE(isSceneFinished("12_waterfall"));
    EXPECT_TRUE(isAutoMapPlayed(3));
    EXPECT_FALSE(isAutoMapPlayed(2));

    // The test never flushes, so finding the values on disk proves that the setters do.
    auto disk = reopened();
    EXPECT_TRUE(disk->getBoolForKey("is_11_ambulance_finished"));
    EXPECT_TRUE(disk->getBoolForKey("is_played_auto_map_3"));
}

TEST_F(StoredSettingsTest, FreshInstallKeepsDefaultsAndStoresTheDeviceLanguageUnflushed) {
    // With no language stored, the load asks the host, so the host must be installed first.
    // "zh-Hant" becomes index 7.
    installHost(std::string("zh-Hant"));
    loadGlobalSettings();
    EXPECT_EQ(global_backgroundmusic, 1);
    EXPECT_EQ(global_voice, 1);
    EXPECT_EQ(global_hint, 1);
    EXPECT_EQ(global_language, 7);
    EXPECT_EQ(store().getIntegerForKey("global_language", -1), 7);
    // Only the language is written on a first start; an absent switch keeps its value in the
    // global and gets no key.
    EXPECT_FALSE(store().hasKey("global_voice"));
    EXPECT_EQ(reopened()->getIntegerForKey("global_language", -1), -1)
        << "the first-start write is not flushed";

    // Later set-ups read the stored language and do not ask the device again.
    installHost(std::string("de"));
    // Forgets the question asked by the first load, so that the check below sees only the second
    // one.
    hostCalls.clear();
    loadGlobalSettings();
    EXPECT_EQ(global_language, 7);
    EXPECT_TRUE(callsOf("getCurrentLanguage").empty());
}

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

// A missing key is no reason to reset a switch to 1. The language is stored beforehand so that the
// load has no need of the device.
TEST_F(StoredSettingsTest, AbsentSwitchesKeepTheirCurrentValue) {
    global_hint = 0;
    store().setIntegerForKey("global_language", 0);
    loadGlobalSettings();
    EXPECT_EQ(global_hint, 0);
    EXPECT_EQ(global_voice, 1);
}

// The language is repaired in the store as well as in the global: 99 is replaced by 4, the index
// for "fr". The switches 7 and -5 both become 0.
TEST_F(StoredSettingsTest, DamagedValuesAreRepaired) {
    installHost(std::string("fr"));
    store().setIntegerForKey("global_language", 99);
    store().setIntegerForKey("global_voice", 7);
    store().setIntegerForKey("global_hint", -5);
    loadGlobalSettings();
    EXPECT_EQ(global_language, 4) << "a language outside the table is taken from the device";
    EXPECT_EQ(store().getIntegerForKey("global_language", -1), 4);
    EXPECT_EQ(global_voice, 0) << "only 1 counts as on";
    EXPECT_EQ(global_hint, 0);
    EXPECT_TRUE(logged("global_language"));
}

TEST_F(StoredSettingsTest, SwitchToggle) {
    EXPECT_EQ(toggledSwitch(1), 0);
    EXPECT_EQ(toggledSwitch(0), 1);
    EXPECT_EQ(toggledSwitch(toggledSwitch(1)), 1);
}

}  // namespace
