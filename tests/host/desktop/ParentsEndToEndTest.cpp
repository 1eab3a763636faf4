// The parents' corner through the headless binary: from the title's parent button through the
// parental gate (its words read from the screen's tree, its keys tapped where they stand) into
// the corner, the progress reset there, back to the title and on to the map, which then shows
// no finished place; the host is asked for nothing on the way.

#include <gtest/gtest.h>

#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "Classes/app/PlaceRegistry.h"
#include "platform/data/UserDefault.h"
#include "tests/host/desktop/HostRun.h"

namespace mazegame::test {
namespace {

namespace fs = std::filesystem;

const char* const kNumbers[] = {"zero", "one", "two",   "three", "four",
                                "five", "six", "seven", "eight", "nine"};

// From the title (after its first frames) through the parent button into the gate.
const char* const kToTheGate = "frames 30\ntap 95 278\nframes 40\n";
// From the title to the map: the car's tap and its drive.
const char* const kToTheMap = "tap 284 88\nwait 2.5\nframes 30\ntree\nquit\n";

class ParentsHeadless : public ::testing::Test {
protected:
    void SetUp() override {
        scratch = std::make_unique<ScratchFolder>(
            "parents", ::testing::UnitTest::GetInstance()->current_test_info()->name());
        dir = scratch->dir;
        res = scratch->res;
#if !MAZEGAME_PARENTS_CORNER
        GTEST_SKIP() << "this build has no parents' corner";
#endif
        if (!fs::exists(res / "iphone5/Lite/en.lproj/Textures/parents-hd.plist"))
            GTEST_SKIP() << "the generated pictures are not built";
    }
    void TearDown() override {
        scratch.reset();
    }

    HostRun script(const std::string& text, const fs::path& store) {
        std::vector<std::string> args = {"--headless", "--resources", res.string(), "--store", store.string(),
                                         "--script",   "-",           "--events",   "-",       "--seed",
                                         "11",         "--surface",   "568",        "320"};
        return HostRun::run(args, text, dir / ("run" + std::to_string(++runs)));
    }
    // A store with every place finished and every drive played (as "unlock all" leaves it).
    fs::path storeWithEverything(const std::string& name) {
        fs::path p = dir / name;
        mz::UserDefault store(p.string());
        for (const std::string& k : PlaceRegistry::sceneKeys())
            store.setBoolForKey(std::string("is_") + k + "_finished", true);
        for (int r = 1; r <= 4; ++r) store.setBoolForKey("is_played_auto_map_" + std::to_string(r), true);
        store.setIntegerForKey("global_language", 0);
        EXPECT_TRUE(store.flush());
        return p;
    }

    static int countOf(const JsonValue& tree, const std::string& cls) {
        int n = 0;
        walkTree(tree, [&](const JsonValue& v) { n += v["class"].string == cls; });
        return n;
    }
    static std::vector<std::string> hostCalls(const HostRun& r) {
        std::vector<std::string> out;
        for (const JsonValue* e : r.of("host")) out.push_back((*e)["call"].string);
        return out;
    }

    std::unique_ptr<ScratchFolder> scratch;
    fs::path dir, res;
    int runs = 0;
};

TEST_F(ParentsHeadless, ParentButtonGateCornerResetLeavesTheMapWithoutFinishedPlaces) {
    // First run: read the gate's words and where its keys stand.
    fs::path store = storeWithEverything("first.xml");
    HostRun look = script(std::string(kToTheGate) + "tree\nquit\n", store);
    ASSERT_EQ(look.status, 0) << look.err;
    ASSERT_EQ(look.sceneClasses(), (std::vector<std::string>{"TitleScreen", "ParentalGate"}));
    const JsonValue* gate = look.lastTree();
    ASSERT_NE(gate, nullptr);
    std::string instruction;
    std::map<int, std::string> keyAt;  // digit -> "x y"
    walkTree(*gate, [&](const JsonValue& n) {
        const std::string& text = n["text"].string;
        if (text.rfind("Tap the numbers ", 0) == 0) instruction = text;
        if (n["class"].string == "MenuItemImage" && n["tag"].number >= 0 && n["tag"].number <= 9)
            keyAt[static_cast<int>(n["tag"].number)] = std::to_string(static_cast<int>(n["x"].number)) + " " +
                                                       std::to_string(static_cast<int>(n["y"].number));
    });
    ASSERT_FALSE(instruction.empty());
    ASSERT_EQ(keyAt.size(), 10u);
    // "Tap the numbers seven, two, five, one in order" -> 7 2 5 1, by the order of the words.
    std::vector<std::pair<std::size_t, int>> found;
    std::string words = instruction.substr(16);
    for (int d = 0; d < 10; ++d) {
        for (std::size_t at = words.find(kNumbers[d]); at != std::string::npos;
             at = words.find(kNumbers[d], at + 1)) {
            bool startsWord = at == 0 || words[at - 1] == ' ';
            std::size_t end = at + std::string(kNumbers[d]).size();
            bool endsWord = end == words.size() || words[end] == ',' || words[end] == ' ';
            if (startsWord && endsWord) found.push_back({at, d});
        }
    }
    std::sort(found.begin(), found.end());
    ASSERT_EQ(found.size(), 4u) << instruction;

    // Second run, same seed and store: the same gate, passed; the corner's reset; back to the
    // title and on to the map.
    std::string taps;
    for (const auto& [at, d] : found) taps += "tap " + keyAt[d] + "\nframes 2\n";
    HostRun run = script(
        std::string(kToTheGate) + taps +
            "frames 40\ntap 485 136\nframes 2\ntap 204 118\nframes 2\ntap 34 292\nframes 40\n" + kToTheMap,
        store);
    ASSERT_EQ(run.status, 0) << run.err;
    EXPECT_EQ(run.sceneClasses(), (std::vector<std::string>{"TitleScreen", "ParentalGate", "ParentsCorner",
                                                            "TitleScreen", "SelectionScene"}));
    for (const std::string& call : hostCalls(run))
        EXPECT_TRUE(call == "showAd" || call == "getCurrentLanguage") << call;

    // The reset set the 24 progress keys to false and flushed them before the corner was left.
    std::map<std::string, bool> setFalse;
    bool flushedAfterReset = false;
    for (const JsonValue& e : run.events) {
        if (e["ev"].string == "store" && e["value"].type == JsonValue::Type::Bool && !e["value"].boolean)
            setFalse[e["key"].string] = true;
        if (e["ev"].string == "flush" && setFalse.size() >= 24) flushedAfterReset = true;
    }
    for (const std::string& k : PlaceRegistry::sceneKeys())
        EXPECT_TRUE(setFalse.count(std::string("is_") + k + "_finished")) << k;
    for (int r = 1; r <= 4; ++r) EXPECT_TRUE(setFalse.count("is_played_auto_map_" + std::to_string(r)));
    EXPECT_TRUE(flushedAfterReset);
    mz::UserDefault onDisk(store.string());
    for (const std::string& k : PlaceRegistry::sceneKeys())
        EXPECT_FALSE(onDisk.getBoolForKey(std::string("is_") + k + "_finished", true));

    // The map after the reset is the map of a fresh store; the map of the finished store has the
    // finished places' stars on top.
    const JsonValue* mapAfterReset = run.lastTree();
    ASSERT_NE(mapAfterReset, nullptr);
    HostRun fresh = script(std::string("frames 30\n") + kToTheMap, dir / "fresh.xml");
    HostRun finished = script(std::string("frames 30\n") + kToTheMap, storeWithEverything("finished.xml"));
    ASSERT_EQ(fresh.status, 0) << fresh.err;
    ASSERT_EQ(finished.status, 0) << finished.err;
    ASSERT_NE(fresh.lastTree(), nullptr);
    ASSERT_NE(finished.lastTree(), nullptr);
    EXPECT_EQ(fresh.sceneClasses().back(), "SelectionScene");
    EXPECT_EQ(countOf(*mapAfterReset, "Sprite"), countOf(*fresh.lastTree(), "Sprite"));
    // Twenty stars more, the four roadblocks gone.
    EXPECT_EQ(countOf(*finished.lastTree(), "Sprite"), countOf(*fresh.lastTree(), "Sprite") + 20 - 4);
}

// The gate in front of the store page: failing it (three wrong keys) goes back to the title
// without a host call.
TEST_F(ParentsHeadless, WrongKeysCloseTheGateWithoutAHostCall) {
    fs::path store = dir / "store.xml";
    HostRun look = script(std::string("frames 30\ntap 17 85\nframes 40\ntree\nquit\n"), store);
    ASSERT_EQ(look.status, 0) << look.err;
    ASSERT_EQ(look.sceneClasses(), (std::vector<std::string>{"TitleScreen", "ParentalGate"}));
    std::string instruction;
    std::map<int, std::string> keyAt;
    walkTree(*look.lastTree(), [&](const JsonValue& n) {
        if (n["text"].string.rfind("Tap the numbers ", 0) == 0) instruction = n["text"].string;
        if (n["class"].string == "MenuItemImage" && n["tag"].number >= 0 && n["tag"].number <= 9)
            keyAt[static_cast<int>(n["tag"].number)] = std::to_string(static_cast<int>(n["x"].number)) + " " +
                                                       std::to_string(static_cast<int>(n["y"].number));
    });
    int wrong = -1;
    for (int d = 0; d < 10 && wrong < 0; ++d)
        if (instruction.find(std::string(" ") + kNumbers[d]) == std::string::npos) wrong = d;
    ASSERT_GE(wrong, 0);
    std::string taps;
    for (int i = 0; i < 3; ++i) taps += "tap " + keyAt[wrong] + "\nframes 2\n";
    HostRun run =
        script(std::string("frames 30\ntap 17 85\nframes 40\n") + taps + "frames 30\nquit\n", store);
    ASSERT_EQ(run.status, 0) << run.err;
    EXPECT_EQ(run.sceneClasses(), (std::vector<std::string>{"TitleScreen", "ParentalGate", "TitleScreen"}));
    for (const std::string& call : hostCalls(run)) EXPECT_NE(call, "openURL");
}

// A place played and finished in the host (dragged along its hint route) shows in the corner:
// one finish, played today, the others untouched.
TEST_F(ParentsHeadless, AFinishedPlaceShowsInTheCorner) {
    if (!fs::exists(res / "iphone5/Lite/en.lproj/GameData/level_11_ambulance.plhs"))
        GTEST_SKIP() << "no generated level documents";
    fs::path store = dir / "store.xml";
    HostRun play = script("scene AmbulanceScene 11_ambulance\nwait 1\nhint\nwait 3\nquit\n", store);
    ASSERT_EQ(play.status, 0) << play.err;
    std::vector<std::string> trace;
    for (const JsonValue& e : play.events) {
        const std::string& key = e["key"].string;
        if (e["ev"].string == "store" && key.rfind("parents_", 0) == 0)
            trace.push_back(key + "=" + std::to_string(static_cast<long long>(e["value"].number)));
        if (e["ev"].string == "store" && key == "is_11_ambulance_finished") trace.push_back(key);
        if (e["ev"].string == "flush" && !trace.empty() && trace.back() != "flush") trace.push_back("flush");
    }
    // The headless clock stands at the start of 1970 (local time).
    ASSERT_GE(trace.size(), 4u);
    EXPECT_EQ(trace[0].rfind("parents_last_played_11_ambulance=19", 0), 0u) << trace[0];
    EXPECT_EQ(
        std::vector<std::string>(trace.begin() + 1, trace.begin() + 4),
        (std::vector<std::string>{"is_11_ambulance_finished", "parents_finishes_11_ambulance=1", "flush"}));

    HostRun look = script("scene ParentsCorner 0\nframes 5\ntree\nquit\n", store);
    ASSERT_EQ(look.status, 0) << look.err;
    int once = 0, never = 0;
    walkTree(*look.lastTree(), [&](const JsonValue& n) {
        once += n["text"].string == "×1";
        never += n["text"].string == "not yet";
    });
    EXPECT_EQ(once, 1);
    EXPECT_EQ(never, 19);
}

// The title as the build setting makes it, through the binary: with the corner the parent button
// shows and more apps opens the gate; without it (MAZEGAME_PARENTS_CORNER=OFF) the parent button
// stays hidden and does nothing, and more apps asks the host at once, as before.
TEST(ParentsSettingHeadless, TitleFollowsTheBuildSetting) {
    fs::path dir = fs::temp_directory_path() / ("mazegame-parents-setting-" + std::to_string(::getpid()));
    fs::remove_all(dir);
    fs::create_directories(dir);
    fs::path res = resourcesFor(dir);
    if (!fs::exists(res / "iphone5/Lite/en.lproj/Textures/general_images-hd.plist"))
        GTEST_SKIP() << "the generated pictures are not built";
    std::vector<std::string> args = {
        "--headless", "--resources", res.string(), "--store", (dir / "s.xml").string(),
        "--script",   "-",           "--events",   "-",       "--surface",
        "568",        "320"};
    HostRun r = HostRun::run(args, "frames 30\ntree\ntap 95 278\nframes 40\ntap 17 85\nframes 40\nquit\n",
                             dir / "run");
    ASSERT_EQ(r.status, 0) << r.err;
    // The parent button: the menu's first item.
    bool parentShown = false, found = false;
    std::function<void(const JsonValue&)> find = [&](const JsonValue& n) {
        if (n.type == JsonValue::Type::Array) {
            for (const JsonValue& c : n.array) find(c);
            return;
        }
        if (!found && n["class"].string == "MenuItemImage" && static_cast<int>(n["x"].number) == 94 &&
            static_cast<int>(n["y"].number) == 278) {
            found = true;
            parentShown = n["visible"].boolean;
        }
        for (const JsonValue& c : n["children"].array) find(c);
    };
    ASSERT_FALSE(r.of("tree").empty());
    find((*r.of("tree").front())["nodes"]);
    ASSERT_TRUE(found);
    std::vector<std::string> scenes, calls;
    for (const JsonValue* e : r.of("scene")) scenes.push_back((*e)["class"].string);
    for (const JsonValue* e : r.of("host")) calls.push_back((*e)["call"].string);
#if MAZEGAME_PARENTS_CORNER
    EXPECT_TRUE(parentShown);
    // The parent button's gate, its back arrow is not tapped: the more-apps tap lands on the gate.
    EXPECT_EQ(scenes, (std::vector<std::string>{"TitleScreen", "ParentalGate"}));
    EXPECT_EQ(std::count(calls.begin(), calls.end(), "openURL"), 0);
#else
    EXPECT_FALSE(parentShown);
    EXPECT_EQ(scenes, (std::vector<std::string>{"TitleScreen"}));
    EXPECT_EQ(calls, (std::vector<std::string>{"getCurrentLanguage", "showAd", "openURL"}));
#endif
    std::error_code ec;
    fs::remove_all(dir, ec);
}

}  // namespace
}  // namespace mazegame::test
