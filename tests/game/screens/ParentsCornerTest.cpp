// The parents' corner and the play record under it: the places' marks, counts and days follow
// the store (also an old or damaged one), the reset (only after its question) and the unlocking
// change exactly the progress keys and the corner's own and are flushed, the switches and the
// language use the settings' keys, and the week's play time on the simulated clock.

#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "Classes/app/Languages.h"
#include "Classes/app/PlaceRegistry.h"
#include "Classes/app/PlayRecord.h"
#include "Classes/app/ProgressKeys.h"
#include "Classes/app/Settings.h"
#include "Classes/app/StringTranslator.h"
#include "Classes/game/AppDelegate.h"
#include "Classes/screens/ParentsCorner.h"
#include "platform/audio/RecordingSoundPlayer.h"
#include "platform/base/Random.h"
#include "platform/data/UserDefault.h"
#include "platform/director/Director.h"
#include "platform/scene/Menu.h"
#include "platform/scene/MenuItemToggle.h"
#include "platform/scene/Scene.h"
#include "platform/scene/Sprite.h"
#include "platform/text/Label.h"
#include "tests/game/GameTestSupport.h"

namespace {

// 2026-12-24 12:00 UTC, a Thursday; its week starts on Monday 2026-12-21.
constexpr std::time_t kThursday = 1798113600;

// The finished flag of every registered place plus the four auto-map flags, for regions 1 to 4.
// The tests put these into a std::set, so the order here does not matter.
std::vector<std::string> progressKeys() {
    std::vector<std::string> keys;
    for (const std::string& k : PlaceRegistry::sceneKeys()) keys.push_back(finishedKey(k));
    for (int r = 1; r <= 4; ++r) keys.push_back(autoMapPlayedKey(r));
    return keys;
}

// The two keys the play record adds for each place, its count and its last day. They are kept
// apart from progressKeys() because the reset writes both groups while the unlocking writes only
// the first.
std::vector<std::string> cornerPlaceKeys() {
    std::vector<std::string> keys;
    for (const std::string& k : PlaceRegistry::sceneKeys()) {
        keys.push_back(PlayRecord::finishesKey(k));
        keys.push_back(PlayRecord::lastPlayedKey(k));
    }
    return keys;
}

// ---- dates and weeks

TEST(PlayRecordDaysTest, DaysAndMondays) {
    // A day is one int of the form year * 10000 + month * 100 + day, so 24 December 2026 is
    // 20261224 and later days compare greater.
    struct Case {
        int day, monday;
        const char* text;
    };
    // A Monday is its own week's start, and a Sunday goes back six days (27 to 21 December). The
    // others cross a border on the way back: 1 January 2027 into the old year, 1 March 2024 over
    // the leap day to 26 February, and 1 January 1970 to a date before the epoch.
    for (const Case& c : {Case{20261224, 20261221, "2026-12-24"}, Case{20261221, 20261221, "2026-12-21"},
                          Case{20261227, 20261221, "2026-12-27"}, Case{20270101, 20261228, "2027-01-01"},
                          Case{20240301, 20240226, "2024-03-01"}, Case{19700101, 19691229, "1970-01-01"}}) {
        EXPECT_TRUE(PlayRecord::isDay(c.day)) << c.day;
        EXPECT_EQ(PlayRecord::mondayOf(c.day), c.monday) << c.day;
        EXPECT_EQ(PlayRecord::dayText(c.day), c.text);
    }
    // Zero, a negative, month 13, 30 February, day 0, too few digits and too many digits. The last
    // one still fits an int, so it is the date check that must turn it down and not an overflow.
    for (int bad : {0, -5, 20261340, 20260230, 20261200, 123, 2026122412})
        EXPECT_FALSE(PlayRecord::isDay(bad)) << bad;
    // A number that is no day gives an empty text and Monday 0 instead of some nearby date, so a
    // damaged value cannot pass for a real one.
    EXPECT_EQ(PlayRecord::dayText(20261340), "");
    EXPECT_EQ(PlayRecord::mondayOf(20261340), 0);
}

// Runs each test at a fixed moment, Thursday noon, with an observer on the shared store that notes
// each key written and counts the flushes. Tests clear those notes just before the step they
// examine, so that their own preparation is not counted.
class ParentsCornerTest : public gametest::GameFixture {
protected:
    void SetUp() override {
        GameFixture::SetUp();
        PlayRecord::setEnabledForTesting(true);
        // GTEST_SKIP returns from SetUp and the test body is not run, but TearDown still is. That
        // is why the play record can be switched on above this line and is put back all the same.
        if (resourcesRoot().empty()) GTEST_SKIP() << "the generated Resources tree is not built";
        StringTranslator::updateST();
        mz::Random::shared().setClock(kThursday);
        // The callbacks capture this while the store is shared and outlives the fixture, so
        // TearDown has to take them out again.
        mz::UserDefault::shared().setObserver(
            [this](const std::string& key, const mz::Value&) { sets.insert(key); }, [this] { ++flushes; });
    }
    void TearDown() override {
        // Empty callbacks replace the ones pointing into this fixture before it is destroyed; a
        // later write to the shared store would otherwise call into a dead object.
        mz::UserDefault::shared().setObserver({}, {});
        mz::Random::shared().setClock(0);
        // Goes back to what the build was configured with, not simply to false, so tests that
        // follow see the setting their build has.
        PlayRecord::setEnabledForTesting(MAZEGAME_PARENTS_CORNER != 0);
        GameFixture::TearDown();
    }

    // Shows the corner through the director as the game does and lets one frame pass before asking
    // which scene runs. The result is null when no scene was made or something else is showing, so
    // callers assert on it first.
    ParentsCorner* open(int panel = ParentsCorner::kMainPanel) {
        auto scene = ParentsCorner::scene(panel);
        EXPECT_TRUE(scene);
        if (!scene) return nullptr;
        run(scene.get());
        frames(1);
        return running();
    }
    // A screen is the first child of its scene. The cast gives null when that child is another
    // screen, which makes this also a check that the corner is what is running.
    ParentsCorner* running() {
        mz::Scene* s = mz::Director::shared().getRunningScene();
        return s && s->getChildrenCount() ? dynamic_cast<ParentsCorner*>(s->getChildren().front()) : nullptr;
    }
    // Compares by class name, so a test can tell which screen followed without including its
    // header; the text is empty when no scene with a child runs.
    std::string runningClass() {
        mz::Scene* s = mz::Director::shared().getRunningScene();
        return s && s->getChildrenCount() ? s->getChildren().front()->className() : "";
    }
    // The middle of the node in its own coordinates, turned into world coordinates, so that tap()
    // hits it however deeply the node is nested.
    static mz::Vec2 centreOf(mz::Node* n) {
        mz::Size s = n->getContentSize();
        return n->convertToWorldSpace({s.width / 2, s.height / 2});
    }
    // Opens the store anew on the same file, so values that were set but not flushed do not count
    // as saved. The notes are cleared afterwards, and the observer from SetUp goes on recording;
    // AnOldStoreReadsAsNothingRecorded relies on both.
    void resetStore() {
        mz::UserDefault::setStoreFile(storeFile().string());
        sets.clear();
        flushes = 0;
    }

    // The names of the keys written since the last clear. Being a set, it tells which keys were
    // touched but not how often.
    std::set<std::string> sets;
    int flushes = 0;
};

// What the store holds decides each cell: the mark, "×N", the day or "not yet".
TEST_F(ParentsCornerTest, CellsFollowTheStore) {
    struct Expect {
        bool finished;
        int count;
        int day;  // 0: never
    };
    struct Case {
        const char* name;
        std::function<void(mz::UserDefault&)> fill;
        std::map<int, Expect> cells;  // index -> expectation; the rest unfinished, 0, never
        Expect rest;
    };
    // The index of a cell is the number in its scene key less one: 01_race is cell 0, 11_ambulance
    // cell 10 and 12_waterfall cell 11.
    const std::vector<Case> cases = {
        {"empty store", [](mz::UserDefault&) {}, {}, {false, 0, 0}},
        {"some finished",
         [](mz::UserDefault& s) {
             // The keys are spelled out here instead of built with finishedKey() and its like, so
             // a change to how those build a name fails this test rather than losing sight of
             // values already saved.
             s.setBoolForKey("is_01_race_finished", true);
             s.setIntegerForKey("parents_finishes_01_race", 3);
             s.setIntegerForKey("parents_last_played_01_race", 20261222);
             s.setBoolForKey("is_11_ambulance_finished", true);
             s.setIntegerForKey("parents_finishes_11_ambulance", 1);
             s.setIntegerForKey("parents_last_played_11_ambulance", 20261224);
             s.setIntegerForKey("parents_last_played_12_waterfall", 20261101);  // played, not finished
         },
         {{0, {true, 3, 20261222}}, {10, {true, 1, 20261224}}, {11, {false, 0, 20261101}}},
         {false, 0, 0}},
        {"all finished (unlocked: no counts)",
         [](mz::UserDefault& s) {
             // Only the flags are set, so each cell must show its mark beside "×0" and "not yet":
             // the mark comes from the flag and is not worked out from the count.
             for (const std::string& k : PlaceRegistry::sceneKeys()) s.setBoolForKey(finishedKey(k), true);
         },
         {},
         {true, 0, 0}},
        {"damaged values",
         [](mz::UserDefault& s) {
             s.setStringForKey("is_01_race_finished", "yes");
             s.setStringForKey("parents_finishes_01_race", "many");
             // A negative count shows as 0, and a day in month 13 as never played; neither reaches
             // the screen as stored.
             s.setIntegerForKey("parents_finishes_02_dig", -4);
             s.setIntegerForKey("parents_last_played_02_dig", 20261340);
             s.setStringForKey("parents_last_played_03_funfair", "yesterday");
             s.setStringForKey("is_04_space_finished", "???");
             // The largest int is a possible count and is shown unchanged, whereas the negative
             // day beside it counts as never.
             s.setIntegerForKey("parents_finishes_05_garden", 2147483647);
             s.setIntegerForKey("parents_last_played_05_garden", -20261224);
         },
         {{0, {true, 0, 0}}, {4, {false, 2147483647, 0}}},
         {false, 0, 0}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The order matters: the old file goes first so that nothing of the previous case is read
        // back, then the case is filled in and flushed, and only then is the store opened again
        // from what was written.
        std::filesystem::remove(storeFile());
        resetStore();
        c.fill(mz::UserDefault::shared());
        mz::UserDefault::shared().flush();
        resetStore();  // read back from the file, as a new start would

        ParentsCorner* corner = open();
        ASSERT_NE(corner, nullptr);
        const auto& cells = corner->cells();
        ASSERT_EQ(cells.size(), PlaceRegistry::sceneKeys().size());
        for (int i = 0; i < static_cast<int>(cells.size()); ++i) {
            SCOPED_TRACE(i);
            // A place named in the case has its own expectation, every other one the shared rest,
            // so a value that leaks into a neighbouring cell is noticed too.
            auto it = c.cells.find(i);
            Expect e = it == c.cells.end() ? c.rest : it->second;
            const auto& cell = cells[static_cast<std::size_t>(i)];
            EXPECT_EQ(cell.sceneKey, PlaceRegistry::sceneKeys()[static_cast<std::size_t>(i)]);
            ASSERT_NE(cell.picture, nullptr);
            ASSERT_NE(cell.mark, nullptr);
            EXPECT_EQ(cell.mark->isVisible(), e.finished);
            EXPECT_EQ(cell.count->getString(), "×" + std::to_string(e.count));
            EXPECT_EQ(cell.day->getString(), e.day ? PlayRecord::dayText(e.day) : std::string("not yet"));
        }
        // Looking changes nothing in the store.
        EXPECT_TRUE(sets.empty()) << *sets.begin();
    }
}

// Checks the grid by neighbours instead of fixed coordinates: five places to a region, each right
// of the one before it and below the one five earlier. Place 5 starts the second row, so it is
// compared only with place 0 above it.
TEST_F(ParentsCornerTest, PlacesStandInMapOrderInsideThePanel) {
    ParentsCorner* corner = open();
    ASSERT_NE(corner, nullptr);
    for (int i = 0; i < static_cast<int>(PlaceRegistry::places().size()); ++i) {
        mz::Vec2 c = ParentsCorner::cellCentre(i);
        if (i % 5) {
            EXPECT_GT(c.x, ParentsCorner::cellCentre(i - 1).x);  // along a region
        }
        if (i >= 5) {
            // The canvas has its origin at the bottom, so a smaller y is further down.
            EXPECT_LT(c.y, ParentsCorner::cellCentre(i - 5).y);  // regions top down
        }
        // The rectangle is given as origin and size, so it reaches from x 8 to 400 and from y 4 to
        // 266.
        EXPECT_TRUE(mz::Rect(8, 4, 392, 262).containsPoint(c)) << i;
    }
    // Every button of the corner is a finger's size.
    for (mz::Node* item : corner->menu()->getChildren()) {
        EXPECT_GE(item->getContentSize().width, 44) << item->getTag();
        EXPECT_GE(item->getContentSize().height, 44) << item->getTag();
    }
}

// The reset asks first; only "yes" resets, and then exactly the 24 progress keys and the
// corner's own place keys change, and the store is flushed. The unlocking changes the 24 keys.
TEST_F(ParentsCornerTest, ResetAndUnlockChangeExactlyTheirKeysAndFlush) {
    // Every value starts different from what the reset writes, so a key it left out would still
    // hold true, 2 or 20261223.
    for (const std::string& k : PlaceRegistry::sceneKeys()) {
        mz::UserDefault::shared().setBoolForKey(finishedKey(k), true);
        mz::UserDefault::shared().setIntegerForKey(PlayRecord::finishesKey(k), 2);
        mz::UserDefault::shared().setIntegerForKey(PlayRecord::lastPlayedKey(k), 20261223);
    }
    // These three are the counter-check: a switch that is off and a week with 600 seconds must
    // come through the reset untouched.
    mz::UserDefault::shared().setIntegerForKey(kKeyHint, 0);
    mz::UserDefault::shared().setIntegerForKey(PlayRecord::kWeekStartKey, 20261221);
    mz::UserDefault::shared().setIntegerForKey(PlayRecord::kWeekSecondsKey, 600);
    mz::UserDefault::shared().flush();
    ParentsCorner* corner = open();
    ASSERT_NE(corner, nullptr);
    // Cleared after the corner is open, so that only what the taps below cause is compared.
    sets.clear();
    flushes = 0;

    // Asking, then cancelling, changes nothing.
    tap(centreOf(corner->item(ParentsCorner::kTagReset)));
    ASSERT_TRUE(corner->confirmation()->isVisible());
    // While asked, the rest of the corner does not react.
    tap(centreOf(corner->item(ParentsCorner::kTagUnlock)));
    tap(centreOf(corner->confirmNo()));
    EXPECT_FALSE(corner->confirmation()->isVisible());
    EXPECT_TRUE(sets.empty());
    EXPECT_EQ(flushes, 0);

    tap(centreOf(corner->item(ParentsCorner::kTagReset)));
    tap(centreOf(corner->confirmYes()));
    std::set<std::string> expected;
    for (const auto& k : progressKeys()) expected.insert(k);
    for (const auto& k : cornerPlaceKeys()) expected.insert(k);
    // Comparing whole sets works both ways: a key that was missed and a key that should not have
    // been touched both fail.
    EXPECT_EQ(sets, expected);
    EXPECT_GE(flushes, 1);
    {
        // A second store object on the same file sees what was really written to disk, not what
        // the shared one holds in memory.
        mz::UserDefault onDisk(storeFile().string());
        // The default is the opposite of what is expected, so a key missing from the file fails as
        // well; the -1 defaults below do the same for the numbers.
        for (const auto& k : progressKeys()) EXPECT_FALSE(onDisk.getBoolForKey(k, true)) << k;
        for (const auto& k : PlaceRegistry::sceneKeys()) {
            EXPECT_EQ(onDisk.getIntegerForKey(PlayRecord::finishesKey(k), -1), 0);
            EXPECT_EQ(PlayRecord::place(k).lastPlayedDay, 0);
        }
        EXPECT_EQ(onDisk.getIntegerForKey(kKeyHint, -1), 0) << "the switches are no progress";
        EXPECT_EQ(onDisk.getIntegerForKey(PlayRecord::kWeekSecondsKey, -1), 600) << "nor is the play time";
    }
    // The corner is still the one opened before the reset, so its cells have to be brought up to
    // date in place.
    for (const auto& cell : corner->cells()) {
        EXPECT_FALSE(cell.mark->isVisible());
        EXPECT_EQ(cell.count->getString(), "×0");
    }
    EXPECT_EQ(corner->statusLabel()->getString(), StringTranslator::dataForKey("PARENTS_RESET_DONE"));

    sets.clear();
    flushes = 0;
    tap(centreOf(corner->item(ParentsCorner::kTagUnlock)));
    // This time the corner's own place keys are left out: unlocking marks places as finished but
    // must not invent counts or days for them.
    expected.clear();
    for (const auto& k : progressKeys()) expected.insert(k);
    EXPECT_EQ(sets, expected);
    EXPECT_GE(flushes, 1);
    // Read from the file once more, now with false as the default, so an absent flag cannot pass
    // for an unlocked one.
    mz::UserDefault onDisk(storeFile().string());
    for (const auto& k : progressKeys()) EXPECT_TRUE(onDisk.getBoolForKey(k, false)) << k;
    for (const auto& cell : corner->cells()) EXPECT_TRUE(cell.mark->isVisible());
}

// A store from before the corner (only the game's own keys) reads as zero counts and no days,
// and finishing a place there starts its count at one without touching any other key.
TEST_F(ParentsCornerTest, AnOldStoreReadsAsNothingRecorded) {
    mz::UserDefault& store = mz::UserDefault::shared();
    store.setBoolForKey("is_01_race_finished", true);
    store.setBoolForKey("is_02_dig_finished", true);
    store.setBoolForKey("is_played_auto_map_1", false);
    store.setIntegerForKey(kKeyLanguage, 0);
    store.flush();
    // Reads the flushed keys back and clears the notes, so the check for an empty set further down
    // covers the reading alone.
    resetStore();
    for (const PlayRecord::Place& p : PlayRecord::places()) {
        EXPECT_EQ(p.finishes, 0) << p.sceneKey;
        EXPECT_EQ(p.lastPlayedDay, 0) << p.sceneKey;
    }
    EXPECT_TRUE(PlayRecord::place("01_race").finished);
    EXPECT_EQ(PlayRecord::secondsThisWeek(), 0);
    EXPECT_TRUE(sets.empty());

    setSceneFinished("02_dig");
    // Finishing writes the flag and the count but no last day, which is notePlayed()'s part. The
    // extra parentheses keep the macro from splitting the braced list at its comma.
    EXPECT_EQ((std::set<std::string>{"is_02_dig_finished", "parents_finishes_02_dig"}), sets);
    EXPECT_EQ(flushes, 1);
    mz::UserDefault onDisk(storeFile().string());
    EXPECT_EQ(onDisk.getIntegerForKey("parents_finishes_02_dig", -1), 1);
    EXPECT_TRUE(onDisk.getBoolForKey("is_01_race_finished", false));
}

TEST_F(ParentsCornerTest, FinishesCountUpAndPlayingSetsTheDay) {
    setSceneFinished("07_pyramid");
    // A place that is already finished is counted again, so the count follows the finishes and not
    // the change of the flag.
    setSceneFinished("07_pyramid");
    PlayRecord::notePlayed("07_pyramid");
    EXPECT_EQ(PlayRecord::place("07_pyramid").finishes, 2);
    EXPECT_EQ(PlayRecord::place("07_pyramid").lastPlayedDay, 20261224);
    // Three days after Thursday is Sunday 27 December; the newer day replaces the one stored
    // before.
    mz::Random::shared().setClock(kThursday + 3 * 86400);
    PlayRecord::notePlayed("07_pyramid");
    EXPECT_EQ(PlayRecord::place("07_pyramid").lastPlayedDay, 20261227);
    // A damaged count starts again from one.
    mz::UserDefault::shared().setIntegerForKey("parents_finishes_08_lost", -9);
    setSceneFinished("08_lost");
    EXPECT_EQ(PlayRecord::place("08_lost").finishes, 1);

    // Without the corner nothing of its own is written.
    PlayRecord::setEnabledForTesting(false);
    sets.clear();
    setSceneFinished("09_orchard");
    PlayRecord::notePlayed("09_orchard");
    EXPECT_EQ(sets, (std::set<std::string>{"is_09_orchard_finished"}));
}

// Play time counts the frames the director runs, on the simulated clock, and belongs to the
// week it was played in.
TEST_F(ParentsCornerTest, PlayTimeOfThisWeek) {
    PlayRecord::startPlayClock();
    PlayRecord::startPlayClock();  // one clock, not two
    advance(95);
    // A second clock running alongside would give about 190 here. The second of leeway allows for
    // time counted in whole frames.
    EXPECT_NEAR(PlayRecord::secondsThisWeek(), 95, 1);
    // Written every 30 s, not every frame.
    EXPECT_EQ(mz::UserDefault::shared().getIntegerForKey(PlayRecord::kWeekStartKey, 0), 20261221);
    // With a write every 30 s the last one falls at about 90 s, so the store may lag behind the 95
    // s played but by no more than one interval.
    int stored = mz::UserDefault::shared().getIntegerForKey(PlayRecord::kWeekSecondsKey, 0);
    EXPECT_GE(stored, 90);
    EXPECT_LE(stored, 95);
    // Going to the background writes what was gathered (the host then flushes the store), and
    // the paused director adds nothing while the app is away.
    AppDelegate app;
    app.applicationDidEnterBackground();
    // The five or so seconds gathered since the last regular write are now in the store too.
    EXPECT_NEAR(mz::UserDefault::shared().getIntegerForKey(PlayRecord::kWeekSecondsKey, 0), 95, 1);
    // Were these 50 s counted, the check after resume() would see about 145 instead of 95.
    advance(50);
    mz::Director::shared().resume();
    EXPECT_NEAR(PlayRecord::secondsThisWeek(), 95, 1);

    // Sunday evening still counts; the next Monday starts from zero.
    mz::Random::shared().setClock(kThursday + 3 * 86400 + 6 * 3600);
    PlayRecord::addPlayTime(60);
    EXPECT_NEAR(PlayRecord::secondsThisWeek(), 155, 1);
    // Stores what is gathered while the clock still stands in the old week, before it moves to
    // Monday 28 December.
    PlayRecord::storePlayTime();
    mz::Random::shared().setClock(kThursday + 4 * 86400);
    EXPECT_LT(PlayRecord::secondsThisWeek(), 1);
    PlayRecord::addPlayTime(120);
    EXPECT_NEAR(PlayRecord::secondsThisWeek(), 120, 2);
    // The stored week start moves on with the new seconds; the two belong together, since the
    // seconds mean nothing without the week they were played in.
    EXPECT_EQ(mz::UserDefault::shared().getIntegerForKey(PlayRecord::kWeekStartKey, 0), 20261228);

    EXPECT_EQ(ParentsCorner::playTimeText(0), "0 h 00 min");
    // Seconds left over are dropped, not rounded up: 11279 s is 3 h, 7 min and 59 s and shows as 7
    // minutes. Minutes always take two digits, hours do not.
    EXPECT_EQ(ParentsCorner::playTimeText(3 * 3600 + 7 * 60 + 59), "3 h 07 min");
}

// Only a value a week can hold is shown; anything else (a damaged store) reads as nothing
// played yet, and the next play time starts from it.
TEST_F(ParentsCornerTest, WeekPlayTimeShowsOnlyValuesInsideTheWeek) {
    struct Case {
        int stored;
        int shown;
    };
    // A full week, 604800 s, is the largest value accepted, and one second more already reads as
    // 0. The smallest int is written as a subtraction because 2147483648 does not fit an int
    // before the minus sign is applied.
    const Case cases[] = {
        {0, 0},  {95 * 60, 95 * 60},  {7 * 24 * 3600, 7 * 24 * 3600}, {7 * 24 * 3600 + 1, 0}, {2147483647, 0},
        {-1, 0}, {-2147483647 - 1, 0}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.stored);
        // The week must be the current one; with another Monday the seconds would read as 0
        // whatever their value, and the limits would not be tested.
        mz::UserDefault::shared().setIntegerForKey(PlayRecord::kWeekStartKey, 20261221);
        mz::UserDefault::shared().setIntegerForKey(PlayRecord::kWeekSecondsKey, c.stored);
        EXPECT_EQ(PlayRecord::secondsThisWeek(), c.shown);
        ParentsCorner* corner = open();
        ASSERT_NE(corner, nullptr);
        ASSERT_NE(corner->weekLabel(), nullptr);
        const std::string text = ParentsCorner::playTimeText(c.shown);
        EXPECT_NE(corner->weekLabel()->getString().find(text), std::string::npos)
            << corner->weekLabel()->getString() << " does not show " << text;
        PlayRecord::addPlayTime(60);
        // Adding starts from the value shown, not the one stored, and stops at a full week: 604801
        // reads as 0 and becomes 60, while 604800 stays 604800.
        EXPECT_EQ(PlayRecord::secondsThisWeek(), std::min(c.shown + 60, 7 * 24 * 3600));
    }
}

TEST_F(ParentsCornerTest, SwitchesUseTheSettingsKeysAndTheCornerFlushesOnLeaving) {
    ParentsCorner* corner = open();
    ASSERT_NE(corner, nullptr);
    // Ties each switch to the global the running game reads and to the key that keeps it, since a
    // tap has to change both.
    struct Case {
        int tag;
        int* global;
        const char* key;
    };
    for (const Case& c : {Case{ParentsCorner::kTagMusicSwitch, &global_backgroundmusic, kKeyBackgroundMusic},
                          Case{ParentsCorner::kTagSoundSwitch, &global_voice, kKeyVoice},
                          Case{ParentsCorner::kTagHintSwitch, &global_hint, kKeyHint}}) {
        SCOPED_TRACE(c.key);
        auto* button = dynamic_cast<mz::MenuItemToggle*>(corner->item(c.tag));
        ASSERT_NE(button, nullptr);
        // Index 0 is the switch's "on" picture and 1 its "off" picture, the reverse of the value
        // stored.
        EXPECT_EQ(button->getSelectedIndex(), 0u);
        tap(centreOf(button));
        EXPECT_EQ(*c.global, 0);
        EXPECT_EQ(button->getSelectedIndex(), 1u);
        EXPECT_EQ(mz::UserDefault::shared().getIntegerForKey(c.key, -1), 0);
        // The second tap checks the way back and also leaves the setting on, which the music check
        // after the loop needs: its first tap must be the one that switches off.
        tap(centreOf(button));
        EXPECT_EQ(*c.global, 1);
        EXPECT_EQ(mz::UserDefault::shared().getIntegerForKey(c.key, -1), 1);
    }
    // The music switch starts and stops the title music at once.
    sound().clearCalls();
    tap(centreOf(corner->item(ParentsCorner::kTagMusicSwitch)));
    // An assertion and not an expectation, because back() on an empty list is undefined.
    ASSERT_FALSE(sound().calls().empty());
    EXPECT_EQ(sound().calls().back().call, "stopBackgroundMusic");
    tap(centreOf(corner->item(ParentsCorner::kTagMusicSwitch)));
    EXPECT_EQ(sound().calls().back().call, "playBackgroundMusic");

    // Set to zero after the switches were used, so the flush counted below comes from leaving the
    // corner.
    flushes = 0;
    tap(centreOf(corner->backButton()));
    frames(1);
    EXPECT_EQ(runningClass(), "TitleScreen");
    EXPECT_GE(flushes, 1);
}

TEST_F(ParentsCornerTest, LanguagePanelChoosesTheLanguageWithTheSettingsKey) {
    ParentsCorner* corner = open();
    ASSERT_NE(corner, nullptr);
    tap(centreOf(corner->item(ParentsCorner::kTagLanguageButton)));
    frames(1);
    // The language panel is a corner of its own in a new scene, so the running one is fetched
    // again here, and once more after going back, instead of using the earlier pointer.
    ParentsCorner* languages = running();
    ASSERT_NE(languages, nullptr);
    EXPECT_EQ(languages->panel(), ParentsCorner::kLanguagePanel);
    ASSERT_EQ(languages->languageMenu()->getChildrenCount(), static_cast<std::size_t>(kLanguageCount));
    // The items are tagged with the language's index, the same number that goes into
    // global_language and the store.
    tap(centreOf(languages->languageMenu()->getChildByTag(5)));  // German
    EXPECT_EQ(global_language, 5);
    EXPECT_EQ(mz::UserDefault::shared().getIntegerForKey(kKeyLanguage, -1), 5);
    tap(centreOf(languages->backButton()));
    frames(1);
    corner = running();
    ASSERT_NE(corner, nullptr);
    EXPECT_EQ(corner->panel(), ParentsCorner::kMainPanel);
    // The first place was never played, so its day shows the German for "not yet": the main panel
    // was built with the language just chosen.
    EXPECT_EQ(corner->cells()[0].day->getString(), "noch nie");
    // The language is a global that outlives the fixture, so it goes back to 0 and the texts are
    // refreshed to match.
    global_language = 0;
    StringTranslator::updateST();
}

}  // namespace
