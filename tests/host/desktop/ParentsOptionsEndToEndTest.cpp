// The parents' options through the headless binary, one store key at a time: a store written
// beforehand, a script, and what the game then does (where the buttons stand, whether a touch
// beside the character picks it up, how the screen changes scenes, how loud it plays, when it
// winds down to the rest picture and how a grown-up gets past it).

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "platform/data/UserDefault.h"
#include "platform/render/Image.h"
#include "tests/host/desktop/FlashCounter.h"
#include "tests/host/desktop/HostRun.h"

namespace mazegame::test {
namespace {

namespace fs = std::filesystem;

// The index is the digit, so a word found in the gate's instruction gives the key to tap.
const char* const kNumbers[] = {"zero", "one", "two",   "three", "four",
                                "five", "six", "seven", "eight", "nine"};

// Gives each test a scratch folder, writes stores into it and runs scripts against them. A test
// may use several stores and runs; the counters number their files and folders so that one does
// not overwrite another.
class OptionsHeadless : public ::testing::Test {
protected:
    void SetUp() override {
        scratch = std::make_unique<ScratchFolder>(
            "options", ::testing::UnitTest::GetInstance()->current_test_info()->name());
        dir = scratch->dir;
        res = scratch->res;
        // A skip here also skips the test's body, so the tests below can rely on the generated
        // pictures.
        if (!fs::exists(res / "iphone5/Lite/en.lproj/Textures/parents-hd.plist"))
            GTEST_SKIP() << "the generated pictures are not built";
    }
    void TearDown() override { scratch.reset(); }

    // A store holding these keys (whole numbers, or texts where a test writes a damaged value).
    // The film's frame i.
    fs::path shot(int i) const { return dir / std::string("f").append(std::to_string(i)).append(".png"); }
    // Writes a new store file at each call, so cases in a loop start apart from one another. The
    // language is set first, which lets an entry in keys replace it.
    fs::path storeWith(const std::map<std::string, std::string>& keys) {
        fs::path p = dir / std::string("store").append(std::to_string(++stores)).append(".xml");
        mz::UserDefault store(p.string());
        store.setIntegerForKey("global_language", 0);
        for (const auto& [key, value] : keys) {
            // Decides how a value is stored: "250" and "-5" go in as integers, even if out of
            // range for the option, while "loud" and an empty text go in as strings.
            const bool number = !value.empty() && value.find_first_not_of("-0123456789") == std::string::npos;
            if (number)
                store.setIntegerForKey(key, std::stoi(value));
            else
                store.setStringForKey(key, value);
        }
        // The child process reads the store from disk, so it has to be written out before the path
        // is handed over.
        EXPECT_TRUE(store.flush());
        return p;
    }
    // The script goes in on standard input and the events come back on standard output. The fixed
    // seed lets a second run meet the same gate as the first, and the 568 x 320 surface is what
    // the tap positions in the scripts are measured on.
    HostRun script(const std::string& text, const fs::path& store, bool gl = false) {
        std::vector<std::string> args = {"--headless", "--resources", res.string(), "--store", store.string(),
                                         "--script",   "-",           "--events",   "-",       "--seed",
                                         "11",         "--surface",   "568",        "320"};
        if (gl) {
            args.push_back("--renderer");
            args.push_back("gl");
        }
        // A GL run also passes gl as driverLeaks, which turns leak detection off for the child.
        return HostRun::run(args, text, dir / std::string("run").append(std::to_string(++runs)), gl);
    }

    // The canvas box of the first drawn sprite showing `frame`; empty when none.
    static std::vector<double> boxOf(const JsonValue& tree, const std::string& frame) {
        // The four numbers are used below as left, bottom, right and top. Once out is filled,
        // later sprites with the same frame are passed over, and callers check for a size of 4
        // before they index it.
        std::vector<double> out;
        walkTree(tree, [&](const JsonValue& n) {
            if (out.empty() && n["frame"].string == frame && n["box"].array.size() == 4)
                for (const JsonValue& v : n["box"].array) out.push_back(v.number);
        });
        return out;
    }
    // The log lines naming the options' keys.
    static std::vector<std::string> optionLogs(const HostRun& r) {
        // Tests use this both ways: an empty result shows that the stored values were accepted,
        // and a count shows how many were refused.
        std::vector<std::string> out;
        for (const std::string& t : r.logTexts())
            if (t.find("ParentsOptions") != std::string::npos || t.find("PlayTimeLimit") != std::string::npos)
                out.push_back(t);
        return out;
    }

    std::unique_ptr<ScratchFolder> scratch;
    fs::path dir, res;
    int runs = 0, stores = 0;
};

// ---- the corner's options panel

TEST_F(OptionsHeadless, TheCornerStepsEachOptionThroughItsValuesAndStoresIt) {
    // The options button beside the heading, then presses on four of the options' buttons (four
    // rows on the left, three on the right).
    HostRun r = script(
        "scene ParentsCorner 0\nframes 30\ntap 350 293\nframes 30\n"
        "tap 224 110\nframes 2\ntap 224 54\nframes 2\ntap 224 54\nframes 2\n"
        "tap 494 166\nframes 2\ntap 494 166\nframes 2\ntap 494 110\nframes 2\ntap 494 110\nframes 2\n"
        "tap 34 295\nframes 30\nquit\n",
        storeWith({}));
    ASSERT_EQ(r.status, 0) << r.err;
    // The seven presses on options start no scene. The corner starts once by the scene command,
    // once for the options panel and once more on the way back from it.
    EXPECT_EQ(r.sceneClasses(),
              (std::vector<std::string>{"TitleScreen", "ParentsCorner", "ParentsCorner", "ParentsCorner"}));
    std::vector<std::string> stored;
    // Keys with "week" in them are left out, as they do not belong to the options pressed here.
    for (const JsonValue* e : r.of("store"))
        if ((*e)["key"].string.rfind("parents_", 0) == 0 &&
            (*e)["key"].string.find("week") == std::string::npos)
            stored.push_back((*e)["key"].string + "=" +
                             std::to_string(static_cast<int>((*e)["value"].number)));
    // One entry for each press, in order. With nothing stored, the music steps down from full
    // volume to 75 and then 50, while the daily minutes step up from off to 10 and then 20.
    EXPECT_EQ(stored, (std::vector<std::string>{"parents_calm=1", "parents_music_volume=75",
                                                "parents_music_volume=50", "parents_daily_minutes=10",
                                                "parents_daily_minutes=20", "parents_new_mazes=1",
                                                "parents_new_mazes=2"}));
    EXPECT_FALSE(r.of("flush").empty());
}

// ---- left hand

TEST_F(OptionsHeadless, LeftHandedSwapsTheBackAndHintCornersAndTheBackKeyStillLeaves) {
    // An option that was never stored has to behave like a stored "0", so both stand as cases with
    // the same expected layout.
    struct Case {
        const char* stored;  // nullptr: never stored
        bool backAtLeft;
    };
    for (const Case& c : {Case{nullptr, true}, Case{"0", true}, Case{"1", false}}) {
        SCOPED_TRACE(c.stored ? c.stored : "not stored");
        std::map<std::string, std::string> keys;
        if (c.stored) keys["parents_left_handed"] = c.stored;
        HostRun r =
            script("scene SpaceScene\nframes 30\ntree\nkey escape\nframes 60\nquit\n", storeWith(keys));
        ASSERT_EQ(r.status, 0) << r.err;
        ASSERT_NE(r.lastTree(), nullptr);
        const std::vector<double> back = boxOf(*r.lastTree(), "cmp_back_unpressed.png");
        const std::vector<double> hint = boxOf(*r.lastTree(), "cmp_hint_unpressed.png");
        ASSERT_EQ(back.size(), 4u);
        ASSERT_EQ(hint.size(), 4u);
        // Each lies in a lower corner, the two in opposite ones.
        EXPECT_LT(back[1], 4);
        // The second number of a box is its lower edge, so under 4 means the button sits at the
        // bottom of the canvas.
        EXPECT_LT(hint[1], 4);
        // Comparing with the flag checks both layouts in one line: the button must be at the left
        // when backAtLeft is set and must not be there otherwise.
        EXPECT_EQ(back[2] < 60, c.backAtLeft) << back[0] << ".." << back[2];
        // 508 is the canvas width less the same 60: 568 - 60. The hint is at the right exactly
        // when back is at the left.
        EXPECT_EQ(hint[0] > 508, c.backAtLeft) << hint[0] << ".." << hint[2];
        // The escape key leads to the map in each of the cases, wherever the back button stands.
        EXPECT_EQ(r.sceneClasses().back(), "SelectionScene");
        EXPECT_TRUE(optionLogs(r).empty());
    }
}

// ---- gentle drag

TEST_F(OptionsHeadless, GentleDragPicksTheCharacterUpFromBesideIt) {
    // Where the rocket stands, from a first look.
    HostRun look = script("scene SpaceScene\nframes 30\ntree\nquit\n", storeWith({}));
    // The rocket's place is read from a run of its own, so the touch below follows the picture if
    // the level is laid out anew.
    ASSERT_EQ(look.status, 0) << look.err;
    const std::vector<double> rocket = boxOf(*look.lastTree(), "cmp_space_rocket.png");
    ASSERT_EQ(rocket.size(), 4u);
    // The centre serves twice: the touch is placed from it, and the rocket's later height is
    // compared with it.
    const double cx = (rocket[0] + rocket[2]) / 2, cy = (rocket[1] + rocket[3]) / 2;
    // Beside the picture by 0.7 of its width from its centre: out of the plain reach, within 1.5 x.
    const int x = static_cast<int>(cx + 0.7 * (rocket[2] - rocket[0])), y = static_cast<int>(cy);
    // With a rocket 40 wide centred at x 100, the touch falls at 128: past the picture's edge at
    // 120, yet inside 130, which is 1.5 times the half width of 20.
    const std::string at = std::to_string(x).append(" ").append(std::to_string(y));
    const std::string above = std::to_string(x).append(" ").append(std::to_string(y + 50));
    // The tree is taken while the finger is still down, 60 frames after the move, so it shows
    // where the held rocket came to rest and not what happens on release.
    const std::string drag = std::string("scene SpaceScene\nframes 30\ndown ")
                                 .append(at)
                                 .append("\nframes 2\nmove ")
                                 .append(above)
                                 .append("\nframes 60\ntree\nup ")
                                 .append(above)
                                 .append("\nframes 2\nquit\n");
    for (const char* stored : {"0", "1"}) {
        SCOPED_TRACE(stored);
        HostRun r = script(drag, storeWith({{"parents_gentle_drag", stored}}));
        ASSERT_EQ(r.status, 0) << r.err;
        const std::vector<double> after = boxOf(*r.lastTree(), "cmp_space_rocket.png");
        ASSERT_EQ(after.size(), 4u);
        // The change in the height of the rocket's centre. The finger goes up by 50, so the 20
        // asked for below leaves room for a rocket that trails behind or is stopped on its way,
        // while 1 allows for rounding.
        const double moved = (after[1] + after[3]) / 2 - cy;
        if (std::string(stored) == "1")
            EXPECT_GT(moved, 20) << "the rocket follows the finger that took it from beside it";
        else
            EXPECT_LT(std::abs(moved), 1) << "a touch beside the rocket does not take it";
    }
}

// ---- calm

TEST_F(OptionsHeadless, CalmModeChangesScenesWithoutAFlash) {
    // The back button's fade from the place to the map, filmed frame by frame on GL.
    for (const char* stored : {"0", "1"}) {
        // Both modes are filmed. The plain one is the control: if its flash did not show up in the
        // pictures, the calm result would prove nothing.
        SCOPED_TRACE(stored);
        std::string text = "scene SpaceScene\nframes 30\ntap 24 24\n";
        // A picture is taken before each single frame, starting right after the tap, so the film
        // runs from the place through the fade to the map.
        const int frames = 40;
        for (int i = 0; i < frames; ++i)
            text.append("screenshot ").append(shot(i).string()).append("\nframes 1\n");
        text += "quit\n";
        HostRun r = script(text, storeWith({{"parents_calm", stored}}), true);
        // A machine without GL skips the test; any other failure still falls through to the
        // assertion below.
        if (r.status != 0 && r.err.find("no OpenGL ES 2 context") != std::string::npos)
            GTEST_SKIP() << "no GL here: " << r.err;
        ASSERT_EQ(r.status, 0) << r.err;
        EXPECT_EQ(r.sceneClasses().back(), "SelectionScene");
        // Indexed by region first and frame second, so each inner list is the brightness of one
        // region over time.
        std::vector<std::vector<double>> perRegion(FlashCounter::kRegions);
        for (int i = 0; i < frames; ++i) {
            mz::Image img;
            ASSERT_TRUE(img.initWithPngFile(shot(i).string(), false)) << shot(i);
            const auto l = FlashCounter::regionLuminance(img.pixels().data(), img.width(), img.height());
            for (int k = 0; k < FlashCounter::kRegions; ++k) perRegion[k].push_back(l[k]);
            // The second mode uses the same file names. Removing each picture once it is read
            // means a frame missing from that run fails to load instead of being read from the
            // first film.
            fs::remove(shot(i));
        }
        // A flash lifts the screen above where it started and where it ends; a cross-fade goes
        // straight from the one to the other. The flash rule's count says the same for regions.
        const std::vector<double>& whole = perRegion[0];
        // The brighter of the first and last frame is the reference, since the two scenes may
        // differ. For scenes at 0.5 and 0.7 it is 0.7: a calm change may peak at 0.72, and the
        // fade through white has to pass 0.8.
        const double ends = std::max(whole.front(), whole.back());
        const double peak = *std::max_element(whole.begin(), whole.end());
        // The worst region decides, so a flash confined to one part of the screen still counts.
        int most = 0;
        for (const auto& seq : perRegion)
            most = std::max(most, FlashCounter::mostInWindow(FlashCounter::transitions(seq), 60));
        if (std::string(stored) == "1") {
            EXPECT_LE(peak, ends + 0.02) << "the screen never lights up beyond the two scenes";
            // One change is allowed because the map may be brighter or darker than the place.
            // Going up and coming back would count as two.
            EXPECT_LE(most, 1) << "at most one steady change of brightness, never there and back";
        } else {
            EXPECT_GT(peak, ends + 0.1)
                << "the fade through white lights the screen up (else the film misses it)";
        }
    }
}

// Plays the funfair to its finish with the hint and counts the particle systems in four trees
// spaced a second apart, in both modes.
TEST_F(OptionsHeadless, CalmModeSetsOffAFewFireworksAtTheFunfairFinish) {
    std::map<std::string, int> mostFireworks;
    for (const char* stored : {"0", "1"}) {
        HostRun r = script(
            "scene FunfairScene\nframes 30\nhint\nframes 20\ntree\nwait 1\ntree\nwait 1\ntree\n"
            "wait 1\ntree\nquit\n",
            storeWith({{"parents_calm", stored}}));
        ASSERT_EQ(r.status, 0) << r.err;
        int most = 0;
        for (const JsonValue* tree : r.of("tree")) {
            int n = 0;
            walkTree((*tree)["nodes"],
                     [&](const JsonValue& node) { n += node["class"].string == "ParticleSystem"; });
            // The fireworks need not all be up at the same moment, so the fullest of the snapshots
            // stands for the run.
            most = std::max(most, n);
        }
        mostFireworks[stored] = most;
    }
    EXPECT_GE(mostFireworks["0"], 20);
    EXPECT_LE(mostFireworks["1"], 4);
    // The lower bound matters as much as the upper one: calm mode thins the fireworks out but
    // still shows some.
    EXPECT_GE(mostFireworks["1"], 2);
}

// ---- volumes

TEST_F(OptionsHeadless, VolumesScaleTheMusicAndEffectsAndDamagedValuesPlayAtFullVolume) {
    // The volumes are what the play events must carry, as a fraction of 1; logLines is the number
    // of damaged values, each of which is logged once.
    struct Case {
        std::map<std::string, std::string> keys;
        double music, effects;
        std::size_t logLines;
    };
    // A stored 40 plays at 0.4, and 0 is a proper setting that means silence. The text "loud", 250
    // and -5 are no valid percentages, so each falls back to 1.0 and adds a log line; a good value
    // beside a bad one still holds, as 25 does in the last case.
    const std::vector<Case> cases = {
        {{}, 1.0, 1.0, 0},
        {{{"parents_music_volume", "40"}, {"parents_effects_volume", "70"}}, 0.4, 0.7, 0},
        {{{"parents_music_volume", "0"}, {"parents_effects_volume", "100"}}, 0.0, 1.0, 0},
        {{{"parents_music_volume", "loud"}, {"parents_effects_volume", "250"}}, 1.0, 1.0, 2},
        {{{"parents_music_volume", "-5"}, {"parents_effects_volume", "25"}}, 1.0, 0.25, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::PrintToString(c.keys));
        // The title's music, then a place's moving sound.
        HostRun r =
            script("frames 30\nscene SpaceScene\nframes 30\ndown 177 45\nframes 10\nup 177 45\nquit\n",
                   storeWith(c.keys));
        ASSERT_EQ(r.status, 0) << r.err;
        std::vector<double> music, effects;
        for (const JsonValue* e : r.of("music"))
            if ((*e)["action"].string == "play") music.push_back((*e)["volume"].number);
        for (const JsonValue* e : r.of("effect"))
            if ((*e)["action"].string == "play") effects.push_back((*e)["volume"].number);
        // Without these two checks the loops below would pass on a run that played nothing. They
        // also mean that a volume of 0 still sends a play event, with volume 0.
        ASSERT_FALSE(music.empty());
        ASSERT_FALSE(effects.empty());
        for (double v : music) EXPECT_NEAR(v, c.music, 1e-6);
        for (double v : effects) EXPECT_NEAR(v, c.effects, 1e-6);
        EXPECT_EQ(optionLogs(r).size(), c.logLines) << testing::PrintToString(optionLogs(r));
    }
}

// The on and off switches come before the volumes: with both switched off, a volume of 100 must
// not bring the sound back.
TEST_F(OptionsHeadless, SwitchesStayOffWhateverTheVolume) {
    HostRun r = script("frames 30\nscene SpaceScene\nframes 30\ndown 177 45\nframes 10\nup 177 45\nquit\n",
                       storeWith({{"global_backgroundmusic", "0"},
                                  {"global_voice", "0"},
                                  {"parents_music_volume", "100"},
                                  {"parents_effects_volume", "100"}}));
    ASSERT_EQ(r.status, 0) << r.err;
    for (const JsonValue* e : r.of("effect")) EXPECT_NE((*e)["action"].string, "play");
    // For music the check is narrower than for effects: it looks for the title's track by its path
    // in every music event, whatever the action.
    for (const JsonValue* e : r.of("music"))
        EXPECT_EQ((*e)["path"].string.find("sfx_title_music"), std::string::npos);
}

// ---- daily play time

class DailyTimeHeadless : public OptionsHeadless {
protected:
    // Today's stored play time a little under ten minutes, the limit ten minutes.
    fs::path storeNearTheLimit(int secondsPlayed, const char* minutes = "10") {
        // The stored day matches the one the scripts set with their date command, written as a
        // single number. Under another date the stored seconds would belong to a past day and
        // count for nothing.
        return storeWith({{"parents_daily_minutes", minutes},
                          {"parents_play_day", "20270104"},
                          {"parents_play_day_seconds", std::to_string(secondsPlayed)}});
    }
};

TEST_F(DailyTimeHeadless, AtTheLimitTheMazeGoesToTheMapThenTheRestPicture) {
    // Ten minutes are 600 s, so 598 played leaves 2 s. The wait of 6 s leaves time for the map and
    // for the rest picture after it.
    HostRun r =
        script("date 2027-01-04\nframes 30\nscene SpaceScene\nwait 6\nquit\n", storeNearTheLimit(598));
    ASSERT_EQ(r.status, 0) << r.err;
    EXPECT_EQ(r.sceneClasses(),
              (std::vector<std::string>{"TitleScreen", "SpaceScene", "SelectionScene", "RestScene"}));
    // The map came at the limit (598 s + 2 s), not before.
    for (const JsonValue* e : r.of("scene")) {
        if ((*e)["class"].string == "SelectionScene") {
            // A map that came sooner would mean the limit was applied before the stored time was
            // used up.
            EXPECT_GT((*e)["t"].number, 2.0);
        }
    }
    EXPECT_TRUE(optionLogs(r).empty());
}

// A setting of "0" means no limit. With "20" the limit is 1200 s, and 598 plus the few seconds of
// this run stays far below it.
TEST_F(DailyTimeHeadless, OffOrUnderTheLimitNothingHappens) {
    for (const char* minutes : {"0", "20"}) {
        SCOPED_TRACE(minutes);
        HostRun r = script("date 2027-01-04\nframes 30\nscene SpaceScene\nwait 4\nquit\n",
                           storeNearTheLimit(598, minutes));
        ASSERT_EQ(r.status, 0) << r.err;
        EXPECT_EQ(r.sceneClasses(), (std::vector<std::string>{"TitleScreen", "SpaceScene"}));
    }
}

TEST_F(DailyTimeHeadless, OnlyTheForegroundCounts) {
    // A minute in the background, then the two seconds that were left.
    HostRun r = script(
        "date 2027-01-04\nframes 30\nscene SpaceScene\nframes 30\nbackground\nwait 60\n"
        "foreground\nwait 1\ntree\nwait 2\nquit\n",
        storeNearTheLimit(597));
    ASSERT_EQ(r.status, 0) << r.err;
    // 1 s in the foreground before the background, the other 2 s after it.
    const std::vector<std::string> scenes = r.sceneClasses();
    // Guards the index below. The count is left open at the top because the run ends close to the
    // limit, and the rest picture may or may not have started by then.
    ASSERT_GE(scenes.size(), 3u);
    EXPECT_EQ(scenes[2], "SelectionScene");
    for (const JsonValue* e : r.of("scene")) {
        if ((*e)["class"].string == "SelectionScene") {
            // 597 s played leaves 3 s: one before the background and two after it, so the map is
            // due near 1 + 60 + 2 = 63. If the minute in the background counted, the limit would
            // be long past on return and the map would come at about 61.
            EXPECT_GT((*e)["t"].number, 62.5);
        }
    }
}

TEST_F(DailyTimeHeadless, AStartOnAUsedUpDayRestsAtOnceAndTheNextDayEndsTheRest) {
    // 600 s is the limit itself, so the title gives way to the rest picture at once. The date
    // changes while the game runs, which has to end the rest without a restart.
    HostRun r = script("date 2027-01-04\nframes 60\ndate 2027-01-05\nwait 2\nquit\n", storeNearTheLimit(600));
    ASSERT_EQ(r.status, 0) << r.err;
    EXPECT_EQ(r.sceneClasses(), (std::vector<std::string>{"TitleScreen", "RestScene", "TitleScreen"}));
    // Yesterday's count is not today's: a new day starts from nothing.
    HostRun next = script("date 2027-01-05\nframes 60\nquit\n", storeNearTheLimit(600));
    EXPECT_EQ(next.sceneClasses(), (std::vector<std::string>{"TitleScreen"}));
}

// The first run measures when the hint finishes the maze. The second sets the stored time so that
// the limit falls just after that moment, which works because both runs use the same seed and the
// same steps up to the hint.
TEST_F(DailyTimeHeadless, AJustFinishedMazePlaysItsCongratulationFirst) {
    // How long the hint takes to the goal, with no limit.
    HostRun timing =
        script("date 2027-01-04\nframes 30\nscene SpaceScene\nframes 30\nhint\nquit\n", storeWith({}));
    ASSERT_EQ(timing.status, 0) << timing.err;
    double finishedAt = -1;
    // Keeps the time of the first write of the finished key; -1 stands for not seen yet, which the
    // assertion below catches.
    for (const JsonValue* e : timing.of("store"))
        if ((*e)["key"].string == "is_04_space_finished" && finishedAt < 0) finishedAt = (*e)["t"].number;
    ASSERT_GT(finishedAt, 0);
    // The limit falls 0.2 s after the finish, while the maze waits for its congratulation.
    // Counting starts with the first frame; the stored count is whole seconds.
    const int played = 600 - static_cast<int>(std::ceil(finishedAt + 0.1));
    HostRun r = script("date 2027-01-04\nframes 30\nscene SpaceScene\nframes 30\nhint\nwait 10\nquit\n",
                       storeNearTheLimit(played));
    ASSERT_EQ(r.status, 0) << r.err;
    // The limit waits for the congratulation and then takes the usual way by the map to the rest
    // picture.
    EXPECT_EQ(r.sceneClasses(), (std::vector<std::string>{"TitleScreen", "SpaceScene", "SpaceCongratulation",
                                                          "SelectionScene", "RestScene"}));
}

// A first run reads the gate's words and key positions, and a second one taps the answer. The gate
// is the same in both because the seed and the steps leading to it are the same.
TEST_F(DailyTimeHeadless, AGrownUpPassingTheGateLiftsTheLimitForTheDay) {
#if !MAZEGAME_PARENTS_CORNER
    GTEST_SKIP() << "this build has no parents' corner";
#endif
    const fs::path store = storeNearTheLimit(600);
    // Both runs begin with these steps. The 60 frames let the rest picture come up before the tap
    // that opens the gate from it.
    const std::string toTheGate = "date 2027-01-04\nframes 60\ntap 95 278\nframes 40\n";
    HostRun look = script(toTheGate + "tree\nquit\n", store);
    ASSERT_EQ(look.status, 0) << look.err;
    ASSERT_EQ(look.sceneClasses(), (std::vector<std::string>{"TitleScreen", "RestScene", "ParentalGate"}));
    std::string instruction;
    std::map<int, std::string> keyAt;
    walkTree(*look.lastTree(), [&](const JsonValue& n) {
        if (n["text"].string.rfind("Tap the numbers ", 0) == 0) instruction = n["text"].string;
        // A tag from 0 to 9 is taken as the key's digit, and the key's position is kept in the
        // form the tap command reads.
        if (n["class"].string == "MenuItemImage" && n["tag"].number >= 0 && n["tag"].number <= 9)
            keyAt[static_cast<int>(n["tag"].number)] =
                std::to_string(static_cast<int>(n["x"].number))
                    .append(" ")
                    .append(std::to_string(static_cast<int>(n["y"].number)));
    });
    ASSERT_FALSE(instruction.empty());
    std::vector<std::pair<std::size_t, int>> found;
    // 16 is the length of "Tap the numbers ", so the words begin with the first number.
    const std::string words = instruction.substr(16);
    // The search goes on after each hit, so a digit named twice is found twice. In "seven, two,
    // seven, one" the hits are 1 at 19, 2 at 7, and 7 at 0 and 12.
    for (int d = 0; d < 10; ++d)
        for (std::size_t at = words.find(kNumbers[d]); at != std::string::npos;
             at = words.find(kNumbers[d], at + 1)) {
            const std::size_t end = at + std::string(kNumbers[d]).size();
            // Takes whole words: "seven" inside "seventeen" is followed by a "t" and is passed
            // over.
            if ((at == 0 || words[at - 1] == ' ') &&
                (end == words.size() || words[end] == ',' || words[end] == ' '))
                found.push_back({at, d});
        }
    // The hits were gathered digit by digit; sorting by position restores the order of the
    // sentence. The example above becomes 7 2 7 1.
    std::sort(found.begin(), found.end());
    ASSERT_EQ(found.size(), 4u) << instruction;
    std::string taps;
    for (const auto& [at, d] : found) taps.append("tap ").append(keyAt[d]).append("\nframes 2\n");
    // Passed: the corner; back to the title, which now stays.
    HostRun r = script(toTheGate + taps + "frames 40\ntap 34 292\nwait 3\nquit\n", store);
    ASSERT_EQ(r.status, 0) << r.err;
    // The title is the last scene although 3 s more go by on a used-up day: no second RestScene
    // follows.
    EXPECT_EQ(r.sceneClasses(), (std::vector<std::string>{"TitleScreen", "RestScene", "ParentalGate",
                                                          "ParentsCorner", "TitleScreen"}));
    mz::UserDefault onDisk(store.string());
    // The lift is stored as the day it was given for, in the same form as the day of the play
    // time, and it has reached the disk by the time the run ends.
    EXPECT_EQ(onDisk.getIntegerForKey("parents_rest_lifted_day", 0), 20270104);
}

TEST_F(DailyTimeHeadless, ADamagedCountStartsTheDayAgainWithALogLine) {
    // 999999 s is more than a day holds, so it cannot be a real count. Taken at its word it would
    // bring the rest picture at once; counted from nothing, the few seconds of this run stay below
    // the limit.
    HostRun r =
        script("date 2027-01-04\nframes 30\nscene SpaceScene\nwait 3\nquit\n", storeNearTheLimit(999999));
    ASSERT_EQ(r.status, 0) << r.err;
    EXPECT_EQ(r.sceneClasses(), (std::vector<std::string>{"TitleScreen", "SpaceScene"}));
    // An assertion, since the next line reads the first entry. Exactly one line also shows that
    // the damaged count is reported once and not at every frame.
    ASSERT_EQ(optionLogs(r).size(), 1u);
    EXPECT_NE(optionLogs(r)[0].find("play time of today"), std::string::npos);
}

}  // namespace
}  // namespace mazegame::test
