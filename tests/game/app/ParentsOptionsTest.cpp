// The parents' options as the store holds them: each key read back as its value, its default
// when absent, and its default with one log line when the stored value is damaged or out of its
// range; the corner's presses go round the values.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Classes/app/ParentsOptions.h"
#include "platform/audio/RecordingSoundPlayer.h"
#include "platform/data/UserDefault.h"
#include "tests/support/DirectorFixture.h"

namespace mz::test {
namespace {

using Option = ParentsOptions::Option;

// Tests how the parents' options pass between the store, the values held in memory and the sound
// player. load() reads the stored keys, value() and the named getters give the result, set()
// checks and stores a new value, and nextValue() gives the one after a press. The options are
// static state shared by all tests, so the fixture resets them before and after each one. Damage
// shows up in two ways, as a default value and as a log line, and both are checked.
class ParentsOptionsTest : public DirectorFixture {
protected:
    void SetUp() override {
        DirectorFixture::SetUp();
        ParentsOptions::resetForTesting();
    }
    void TearDown() override {
        ParentsOptions::resetForTesting();
        DirectorFixture::TearDown();
    }
    int optionLogLines() const {
        // Counts just the lines that name the options, so log lines from elsewhere don't disturb
        // the expected 0 or 1.
        int n = 0;
        for (const std::string& line : logLines()) n += line.find("ParentsOptions") != std::string::npos;
        return n;
    }
};

TEST_F(ParentsOptionsTest, StoredValuesAreReadBackOrFallBackWithALogLine) {
    struct Case {
        Option option;
        const char* key;
        const char* text;  // nullptr: not stored; texts of digits are stored as whole numbers
        int expected;
        bool logged;
    };
    // The rows cover the edges of each range. Volumes take 0 to 100, so 0 is kept while 101 and -1
    // fall back to 100; the minutes take a fixed set, so 45 is kept while 15 gives 0.
    const std::vector<Case> cases = {
        {Option::leftHanded, "parents_left_handed", nullptr, 0, false},
        {Option::leftHanded, "parents_left_handed", "1", 1, false},
        {Option::leftHanded, "parents_left_handed", "2", 0, true},
        {Option::gentleDrag, "parents_gentle_drag", "yes", 0, true},
        {Option::calm, "parents_calm", "1", 1, false},
        {Option::musicVolume, "parents_music_volume", nullptr, 100, false},
        {Option::musicVolume, "parents_music_volume", "0", 0, false},
        {Option::musicVolume, "parents_music_volume", "101", 100, true},
        {Option::effectsVolume, "parents_effects_volume", "-1", 100, true},
        {Option::effectsVolume, "parents_effects_volume", "55", 55, false},
        {Option::effectsVolume, "parents_effects_volume", "", 100, false},  // an empty text is no value
        {Option::dailyMinutes, "parents_daily_minutes", "45", 45, false},
        {Option::dailyMinutes, "parents_daily_minutes", "15", 0, true},
        {Option::dailyMinutes, "parents_daily_minutes", "60.5", 0, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.key) + " = " + (c.text ? c.text : "(none)"));
        UserDefault& store = UserDefault::shared();
        store.removeKey(c.key);
        if (c.text) {
            const std::string t = c.text;
            // Chooses the stored type by the characters: "-1" and "101" go in as whole numbers,
            // while "yes", "60.5" and the empty text stay texts. The test for empty is needed
            // because an empty text has no wrong character either, and std::stoi would throw on
            // it.
            if (!t.empty() && t.find_first_not_of("-0123456789") == std::string::npos)
                store.setIntegerForKey(c.key, std::stoi(t));
            else
                store.setStringForKey(c.key, t);
        }
        clearLog();
        ParentsOptions::load();
        EXPECT_EQ(ParentsOptions::value(c.option), c.expected);
        EXPECT_EQ(optionLogLines(), c.logged ? 1 : 0);
        // Read again (the title reads the settings at every visit): no second line.
        clearLog();
        ParentsOptions::load();
        EXPECT_EQ(optionLogLines(), 0);
        // Removes the value and the loaded state, so the next row starts from defaults and its own
        // log line is not held back by this one.
        store.removeKey(c.key);
        ParentsOptions::resetForTesting();
    }
}

TEST_F(ParentsOptionsTest, SetStoresOnlyValuesTheOptionCanTake) {
    EXPECT_TRUE(ParentsOptions::set(Option::dailyMinutes, 30));
    EXPECT_EQ(UserDefault::shared().getIntegerForKey("parents_daily_minutes", -1), 30);
    // 25 lies between two allowed values, 20 and 30, and is refused rather than rounded. The 30
    // stored before must survive.
    EXPECT_FALSE(ParentsOptions::set(Option::dailyMinutes, 25));
    EXPECT_FALSE(ParentsOptions::set(Option::musicVolume, 120));
    EXPECT_EQ(ParentsOptions::dailyMinutes(), 30);
    EXPECT_EQ(ParentsOptions::musicVolume(), 100);
}

TEST_F(ParentsOptionsTest, PressesGoRoundTheValues) {
    struct Case {
        Option option;
        std::vector<int> round;
    };
    const std::vector<Case> cases = {
        {Option::calm, {0, 1, 0}},
        {Option::effectsVolume, {100, 75, 50, 25, 0, 100}},
        {Option::dailyMinutes, {0, 10, 20, 30, 45, 60, 0}},
    };
    for (const Case& c : cases)
        for (std::size_t i = 0; i + 1 < c.round.size(); ++i)
            EXPECT_EQ(ParentsOptions::nextValue(c.option, c.round[i]), c.round[i + 1]);
    // A damaged value moves on to a real one.
    EXPECT_EQ(ParentsOptions::nextValue(Option::dailyMinutes, 15), 20);
}

TEST_F(ParentsOptionsTest, TheVolumesReachTheSoundPlayerOnlyWhenTheyChange) {
    sound().clearCalls();
    ParentsOptions::load();
    EXPECT_TRUE(sound().calls().empty()) << "full volume is what the player has already";
    // Options hold percent and the player takes a fraction, so 40 becomes 0.4 and 75 becomes 0.75.
    // set() passes the volume on by itself, with no load() in between.
    ASSERT_TRUE(ParentsOptions::set(Option::musicVolume, 40));
    ASSERT_TRUE(ParentsOptions::set(Option::effectsVolume, 75));
    EXPECT_FLOAT_EQ(sound().getBackgroundMusicVolume(), 0.4f);
    EXPECT_FLOAT_EQ(sound().getEffectsVolume(), 0.75f);
}

}  // namespace
}  // namespace mz::test
