// The headless binary end to end: scripts in, exit status and JSON-lines events out.

#include <gtest/gtest.h>

#include <unistd.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "Classes/app/PlaceRegistry.h"
#include "platform/render/Image.h"
#include "tests/host/desktop/HostRun.h"

namespace mazegame::test {
namespace {

namespace fs = std::filesystem;

// Drives the host binary from outside: the fixture's script() feeds a text script to standard
// input through HostRun, and the tests judge the exit status, the error text and the event lines
// parsed from standard output. SetUp gives each test an empty directory of its own, and the store
// file lies directly in it, so values saved by one run are still there for the next run of the
// same test. Tests that need a first start again, or that compare two runs, therefore remove
// UserDefault.xml in between. Expected times and frame counts follow from a fixed step of 1/60 s,
// so 0.5 s of script is 30 frames.
class Headless : public ::testing::Test {
protected:
    // The process id in the path keeps test processes running at the same time apart, and the
    // suite and test names separate the tests within one process. Removing the directory first
    // clears what a killed run with a reused id may have left.
    void SetUp() override {
        const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
        std::string name = std::string(info->test_suite_name()) + "." + info->name();
        // Parameterized tests have slashes in their names, which would otherwise turn into nested
        // directories.
        for (char& c : name)
            if (c == '/') c = '_';
        dir = fs::temp_directory_path() / ("mazegame-host-" + std::to_string(::getpid())) / name;
        fs::remove_all(dir);
        fs::create_directories(dir);
    }
    // The error_code overload does not throw when the removal fails, so a leftover file cannot
    // fail a test that has already passed.
    void TearDown() override {
        std::error_code ec;
        fs::remove_all(dir, ec);
    }

    // A headless run of `script` from standard input with events on standard output.
    HostRun script(const std::string& text, std::vector<std::string> extra = {}) {
        // HostRun needs to be told about GL separately from the arguments. The search is for an
        // element that is exactly "gl", so the option and its value must be passed as two strings,
        // as in {"--renderer", "gl"}.
        bool gl = std::find(extra.begin(), extra.end(), "gl") != extra.end();
        std::vector<std::string> args = {"--headless",
                                         "--resources",
                                         resourcesFor(dir).string(),
                                         "--store",
                                         (dir / "UserDefault.xml").string(),
                                         "--script",
                                         "-",
                                         "--events",
                                         "-"};
        args.insert(args.end(), extra.begin(), extra.end());
        // The counter goes up before use, so the first run gets "run1" and later runs of the same
        // test do not share a working directory.
        return HostRun::run(args, text, dir / ("run" + std::to_string(++runs)), gl);
    }

    fs::path dir;
    int runs = 0;
};

// Parses "HostProbeLayer touchBegan X Y" log lines of one phase.
std::vector<std::pair<float, float>> probeTouches(const HostRun& r, const std::string& phase) {
    // The search starts and stops at position 0, so the prefix has to open the line. Its trailing
    // space keeps out a phase that is logged without coordinates, and a line where two numbers
    // cannot be read is dropped rather than reported as 0, 0.
    std::vector<std::pair<float, float>> out;
    std::string prefix = "HostProbeLayer " + phase + " ";
    for (const auto& t : r.logTexts()) {
        if (t.rfind(prefix, 0) != 0) continue;
        float x = 0, y = 0;
        if (std::sscanf(t.c_str() + prefix.size(), "%f %f", &x, &y) == 2) out.emplace_back(x, y);
    }
    return out;
}

TEST_F(Headless, ScriptWithEveryCommandParsesAndRuns) {
    const char* text =
        "# every command once; comments and blank lines are skipped\n"
        "\n"
        "wait 0.5          # 30 frames\n"
        "frames 3\n"
        "scene HostProbeLayer\n"
        "frames 1\n"
        "tap 100 100       # 1 frame\n"
        "down 10 10\n"
        "move 20 20\n"
        "up 30 30\n"
        "down 10 10\n"
        "cancel\n"
        "drag 10 10 200 200 0.25          # 15 frames\n"
        "path 0.5 10 10 100 10 100 100    # 30 frames\n"
        "hint\n"
        "background\n"
        "wait 0.1          # 6 frames\n"
        "foreground\n"
        "contextlost\n"
        "surface 1000 700\n"
        "language ja\n"
        "tree\n"
        "scene FakeScene   # a game scene from the registry: it hands over to the title\n"
        "frames 2\n"
        "quit\n"
        "wait 5            # after quit: never runs\n";
    HostRun r = script(text);
    ASSERT_EQ(r.status, 0) << r.err;
    ASSERT_TRUE(r.parseError.empty()) << r.parseError;

    auto stats = r.of("stats");
    ASSERT_EQ(stats.size(), 1u);
    EXPECT_EQ((*stats[0])["frames"].number, 30 + 3 + 1 + 1 + 15 + 30 + 6 + 2);
    EXPECT_EQ(&r.events.back(), stats[0]) << "stats is the last line";

    // Each command left its trace.
    EXPECT_EQ(probeTouches(r, "touchBegan").size(), 5u);  // tap, down (up), down (cancel), drag, path
    EXPECT_EQ(probeTouches(r, "touchEnded").size(), 4u);  // tap, up, drag, path
    EXPECT_EQ(probeTouches(r, "touchCancelled").size(), 0u);
    bool cancelled = false, hintLogged = false;
    for (const auto& t : r.logTexts()) {
        cancelled |= t == "HostProbeLayer touchCancelled";
        hintLogged |= t.find("hint: the running scene has no hint route") != std::string::npos;
    }
    EXPECT_TRUE(cancelled);
    EXPECT_TRUE(hintLogged);
    auto notifications = r.of("notification");
    ASSERT_EQ(notifications.size(), 1u);
    EXPECT_EQ((*notifications[0])["name"].string, "event_come_to_foreground");

    auto trees = r.of("tree");
    ASSERT_EQ(trees.size(), 1u);
    const JsonValue& nodes = (*trees[0])["nodes"];
    ASSERT_EQ(nodes.array.size(), 1u);
    const JsonValue& root = nodes.array[0];
    EXPECT_EQ(root["class"].string, "Scene");
    ASSERT_EQ(root["children"].array.size(), 1u);
    const JsonValue& layer = root["children"].array[0];
    EXPECT_EQ(layer["class"].string, "HostProbeLayer");
    for (const char* field : {"name", "tag", "x", "y", "visible", "children"})
        EXPECT_TRUE(layer.has(field)) << field;
    ASSERT_EQ(layer["children"].array.size(), 2u);
    const JsonValue& square = layer["children"].array[1];
    EXPECT_EQ(square["class"].string, "LayerColor");
    EXPECT_EQ(square["x"].number, 264);
    EXPECT_EQ(square["y"].number, 140);
    EXPECT_EQ(square["visible"].type, JsonValue::Type::Bool);
    // Drawing nodes say where their own pixels are, in canvas points.
    ASSERT_TRUE(square.has("box"));
    std::vector<double> box;
    for (const auto& v : square["box"].array) box.push_back(v.number);
    EXPECT_EQ(box, (std::vector<double>{264, 140, 304, 180}));
    EXPECT_FALSE(layer.has("box")) << "a plain layer draws nothing itself";

    std::vector<std::string> scenes;
    for (const auto* e : r.of("scene")) scenes.push_back((*e)["class"].string);
    ASSERT_EQ(scenes.size(), 4u);  // title, probe, FakeScene, title again
    EXPECT_EQ(scenes[1], "HostProbeLayer");
    EXPECT_EQ(scenes[2], "FakeScene");
    EXPECT_EQ(scenes[3], scenes[0]);
}

// The drag lasts 0.1 s, or 6 frames, and covers 60 points on each axis, so each frame adds 10 and
// the first move lands on (20, 30). The path lasts 0.05 s, or 3 frames.
TEST_F(Headless, DragAndPathMoveOncePerFrameAndEndAtTheLastPoint) {
    HostRun r = script("scene HostProbeLayer\nframes 1\ndrag 10 20 70 80 0.1\npath 0.05 0 0 30 0 30 40\n");
    ASSERT_EQ(r.status, 0) << r.err;
    auto moves = probeTouches(r, "touchMoved");
    ASSERT_EQ(moves.size(), 6u + 3u);
    EXPECT_NEAR(moves[0].first, 20, 0.01);  // 1/6 of the way
    EXPECT_NEAR(moves[0].second, 30, 0.01);
    EXPECT_NEAR(moves[5].first, 70, 0.01);
    EXPECT_NEAR(moves[5].second, 80, 0.01);
    // The path is 70 points long; each of its 3 frames covers a third of the length.
    EXPECT_NEAR(moves[6].first, 23.33, 0.02);
    // The second path move is at 2/3 of 70 points, 46.67 along. The first leg uses up 30 of them,
    // which leaves 16.67 on the second leg at x = 30. Speed is thus even over the whole length,
    // not per leg.
    EXPECT_NEAR(moves[6].second, 0, 0.01);
    EXPECT_NEAR(moves[7].first, 30, 0.01);
    EXPECT_NEAR(moves[7].second, 16.67, 0.02);
    EXPECT_NEAR(moves[8].second, 40, 0.01);
    // The ends arrive in script order, the drag's first and then the path's, each at the last
    // point given.
    auto ends = probeTouches(r, "touchEnded");
    ASSERT_EQ(ends.size(), 2u);
    EXPECT_NEAR(ends[0].first, 70, 0.01);
    EXPECT_NEAR(ends[1].second, 40, 0.01);
}

TEST_F(Headless, MalformedLineExitsNonZeroNamingTheLine) {
    struct Case {
        const char* script;
        int line;
    };
    // Besides wrong argument counts and unknown names, the table has numbers that a plain strtod
    // would take, such as nan and 0x10, and a path whose last point has an x but no y.
    const Case cases[] = {
        {"wait\n", 1},
        {"frames 3\n\ntap 1\n", 3},
        {"# comment\nwait 1 # trailing comment\ntap 1 2 3\n", 3},
        {"jump 1 2\n", 1},
        {"frames -1\n", 1},
        {"frames 1.5\n", 1},
        {"wait abc\n", 1},
        {"wait nan\n", 1},
        {"wait 0x10\n", 1},
        {"frames 1\npath 1 2 3\n", 2},
        {"path 1 0 0 10 10 20\n", 1},
        {"surface 0 100\n", 1},
        {"drag 1 2 3 4\n", 1},
        {"cancel 1\n", 1},
        {"scene\n", 1},
        {"scene NoSuchScene\n", 1},
        {"language\n", 1},
        {"wait 1\nscreenshot\n", 2},
        {"wait 1\nscreenshot shot.png\n", 2},  // needs --renderer gl
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.script);
        HostRun r = script(c.script);
        EXPECT_NE(r.status, 0);
        EXPECT_NE(r.err.find("line " + std::to_string(c.line) + ":"), std::string::npos) << r.err;
        EXPECT_TRUE(r.out.empty()) << "nothing runs before the whole script parsed: " << r.out;
    }
}

TEST_F(Headless, BadOptionsAndMissingResourcesExitNonZero) {
    HostRun missing = HostRun::run({"--headless", "--resources", (dir / "nowhere").string(), "--store",
                                    (dir / "s.xml").string(), "--script", "-", "--events", "-"},
                                   "quit\n", dir / "missing");
    EXPECT_NE(missing.status, 0);
    EXPECT_NE(missing.err.find("resources"), std::string::npos) << missing.err;
    EXPECT_TRUE(missing.out.empty());

    for (std::vector<std::string> extra : {std::vector<std::string>{"--renderer", "vulkan"},
                                           {"--seed", "-3"},
                                           {"--surface", "100"},
                                           {"--window", "800"},
                                           {"--window", "10x10"},
                                           {"--window", "800x450x2"},
                                           {"--bogus"}}) {
        HostRun r = script("quit\n", extra);
        EXPECT_NE(r.status, 0) << extra[0];
        EXPECT_TRUE(r.out.empty()) << extra[0];
    }
}

// --version and --help answer without starting anything; the help names every option the
// parser takes.
TEST_F(Headless, VersionAndHelpAnswerAndExit) {
    HostRun version = HostRun::run({"--version"}, "", dir / "version");
    EXPECT_EQ(version.status, 0);
    EXPECT_EQ(version.out.rfind("mazegame ", 0), 0u) << version.out;
    HostRun help = HostRun::run({"--help"}, "", dir / "help");
    EXPECT_EQ(help.status, 0);
    for (const char* option :
         {"--language", "--store", "--resources", "--seed", "--fullscreen", "--window", "--headless",
          "--script", "--events", "--renderer", "--surface", "--version", "--places", "F11", "Escape"})
        EXPECT_NE(help.out.find(option), std::string::npos) << option;
}

// The game binary registers every place this test binary does (both link the game library whole;
// a place whose registration the linker dropped would be missing from one of them).
TEST_F(Headless, PlacesListsEveryRegisteredPlace) {
    HostRun run = HostRun::run({"--places"}, "", dir / "places");
    EXPECT_EQ(run.status, 0);
    std::vector<std::string> expected;
    for (const PlaceEntry& p : PlaceRegistry::places())
        expected.push_back(std::to_string(p.number) + " " + p.key + " " + p.sceneClass + " " +
                           p.congratulationClass);
    EXPECT_FALSE(expected.empty());
    EXPECT_EQ(run.lines, expected);
}

// Escape is the running screen's back button: it leaves the settings, a place and the parents'
// gate as their back buttons do, and on the title (which has none) it does nothing.
TEST_F(Headless, EscapePressesTheScreensBackButton) {
    fs::path res = resourcesFor(dir);
    if (!fs::exists(res / "iphone5/Lite/en.lproj/GameData/level_11_ambulance.plhs"))
        GTEST_SKIP() << "no generated level documents in " << res;
    struct Case {
        const char* scene;
        const char* expectedNext;  // the scene class after Escape; null: none
    } cases[] = {{"SettingScene", "TitleScreen"},
                 {"AmbulanceScene 11_ambulance", "SelectionScene"},
                 {"ParentalGate corner", "TitleScreen"},
                 {"TitleScreen", nullptr}};
    for (const Case& c : cases) {
        HostRun r = script(std::string("scene ") + c.scene + "\nwait 1\nkey escape\nwait 2\n");
        ASSERT_EQ(r.status, 0) << c.scene << r.err;
        std::vector<std::string> scenes;
        for (const auto* e : r.of("scene")) scenes.push_back((*e)["class"].string);
        ASSERT_GE(scenes.size(), 2u) << c.scene;  // the first title, then the scripted scene
        std::vector<std::string> after(scenes.begin() + 2, scenes.end());
        if (c.expectedNext)
            EXPECT_EQ(after, std::vector<std::string>{c.expectedNext}) << c.scene;
        else
            EXPECT_TRUE(after.empty()) << c.scene;
    }
}

// Canvas points go out as frame pixels through the letterboxing and come back as the same
// canvas points at the layer, whatever the surface's shape.
TEST_F(Headless, TapReachesTheLayerAtTheCanvasPointAfterLetterboxing) {
    struct Surface {
        int w, h;
    };
    // The canvas is 568 x 320 points. The first surface fits it exactly at scale 2. The square one
    // scales by 1.76 and gets bars above and below, and 2400 x 640 keeps scale 2 with bars of 632
    // pixels at the left and right. The last has odd sizes, where rounding the offsets would show.
    const Surface surfaces[] = {{1136, 640}, {1000, 1000}, {2400, 640}, {301, 97}};
    // Points one unit inside two opposite corners reveal a shifted or flipped axis, which the
    // centre alone would hide. The fractional point shows that coordinates are not cut to whole
    // numbers on the way.
    const std::pair<float, float> points[] = {{284, 160}, {1, 1}, {567, 319}, {100.5f, 250.25f}};
    for (const auto& s : surfaces) {
        SCOPED_TRACE(testing::Message() << s.w << "x" << s.h);
        std::string text = "scene HostProbeLayer\nframes 1\n";
        for (const auto& [x, y] : points) text += "tap " + std::to_string(x) + " " + std::to_string(y) + "\n";
        HostRun r = script(text, {"--surface", std::to_string(s.w), std::to_string(s.h)});
        ASSERT_EQ(r.status, 0) << r.err;
        auto began = probeTouches(r, "touchBegan");
        // Must be an assertion that stops the test, since the loop below indexes points by the
        // number of touches seen.
        ASSERT_EQ(began.size(), std::size(points));
        for (std::size_t i = 0; i < began.size(); ++i) {
            EXPECT_NEAR(began[i].first, points[i].first, 0.01);
            EXPECT_NEAR(began[i].second, points[i].second, 0.01);
        }
    }
    // A surface change in the middle of a run re-fits the canvas for the touches after it.
    HostRun r = script("scene HostProbeLayer\nframes 1\nsurface 500 900\ntap 400 30\n");
    ASSERT_EQ(r.status, 0) << r.err;
    // At 500 x 900 the canvas scales by 0.88 and sits between bars of about 309 pixels, so a tap
    // still mapped with the starting surface would miss (400, 30) by far.
    auto began = probeTouches(r, "touchBegan");
    ASSERT_EQ(began.size(), 1u);
    EXPECT_NEAR(began[0].first, 400, 0.01);
    EXPECT_NEAR(began[0].second, 30, 0.01);
}

TEST_F(Headless, BackgroundAndForegroundReachTheLifecycleHooks) {
    // On the title: music pauses and resumes, and coming back rebuilds the title through FakeScene.
    HostRun title = script("frames 2\nbackground\nwait 1\nforeground\nframes 3\n");
    ASSERT_EQ(title.status, 0) << title.err;
    ASSERT_TRUE(title.parseError.empty()) << title.parseError;
    // Only pause and resume are kept from the music events, since other music actions would make
    // the exact comparison below depend on what the title plays.
    std::vector<std::string> sequence;
    for (const auto& e : title.events) {
        const std::string& ev = e["ev"].string;
        const std::string& action = e["action"].string;
        if (ev == "music" && (action == "pause" || action == "resume")) sequence.push_back("music " + action);
        if (ev == "scene") sequence.push_back("scene " + e["class"].string);
    }
    ASSERT_FALSE(sequence.empty());
    const std::string first = sequence[0];  // the title, whatever its class
    const std::vector<std::string> expected = {first, "music pause", "music resume", "scene FakeScene",
                                               first};
    // Comparing the whole list also fixes the order: the music resumes before the scene changes,
    // and no further scene follows the rebuilt title.
    EXPECT_EQ(sequence, expected);

    // On any other scene the same scene goes on.
    HostRun probe = script("scene HostProbeLayer\nframes 1\nbackground\nwait 1\nforeground\nframes 2\n");
    ASSERT_EQ(probe.status, 0) << probe.err;
    // These count over the whole run, so a second pause or resume fails just as a missing one
    // does.
    int scenesAfterStart = 0, pauses = 0, resumes = 0;
    for (const auto& e : probe.events) {
        if (e["ev"].string == "scene") ++scenesAfterStart;
        if (e["ev"].string != "music") continue;
        pauses += e["action"].string == "pause";
        resumes += e["action"].string == "resume";
    }
    EXPECT_EQ(scenesAfterStart, 2);  // the title at start, then the probe; no rebuild
    EXPECT_EQ(pauses, 1);
    EXPECT_EQ(resumes, 1);
}

// The first start stores the language without a flush; a kill after the app went to the
// background (or after it quit) must not lose it.
TEST_F(Headless, UnsavedValuesAreWrittenOnBackgroundAndOnQuit) {
    // Flush times are the frames run so far divided by 60: 2 frames give 0.0333 s and 4 give
    // 0.0667 s. The first script runs on for 3 frames after going to the background and then ends,
    // yet exactly one flush is expected.
    struct Case {
        const char* script;
        double flushAt;  // simulated seconds of the expected flush
    } cases[] = {
        {"frames 2\nbackground\nframes 3\n", 2.0 / 60},
        {"frames 4\nquit\n", 4.0 / 60},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.script);
        // Makes the run a first start again. With the file of the previous case in place, the
        // language would already be stored and the run might have nothing to save.
        fs::remove(dir / "UserDefault.xml");
        HostRun r = script(c.script);
        ASSERT_EQ(r.status, 0) << r.err;
        auto stored = r.of("store");
        ASSERT_FALSE(stored.empty());
        auto flushes = r.of("flush");
        ASSERT_EQ(flushes.size(), 1u);
        EXPECT_NEAR((*flushes[0])["t"].number, c.flushAt, 1e-6);
        std::ifstream in(dir / "UserDefault.xml");
        // The extra parentheses around the first iterator keep this from being parsed as a
        // function declaration.
        std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
        EXPECT_NE(text.find("global_language"), std::string::npos);
    }
}

TEST_F(Headless, EventsAreJsonLinesWithNonDecreasingTime) {
    HostRun r = script(
        "wait 0.2\nscene HostProbeLayer\ntap 5 5\ndrag 1 1 9 9 0.1\nbackground\nforeground\n"
        "contextlost\ntree\nwait 0.3\n");
    ASSERT_EQ(r.status, 0) << r.err;
    ASSERT_TRUE(r.parseError.empty()) << r.parseError;
    // One parsed event per output line, so stray text between the events would be noticed.
    ASSERT_EQ(r.events.size(), r.lines.size());
    ASSERT_GT(r.events.size(), 5u);
    double last = 0;
    for (const auto& e : r.events) {
        ASSERT_EQ(e.type, JsonValue::Type::Object);
        // The parsed object keeps its members in written order, so this checks that "t" comes
        // first and "ev" second. An object with fewer than two members yields an empty string and
        // fails instead of being indexed out of range.
        ASSERT_EQ(e.object.size() >= 2 ? e.object[0].first + "," + e.object[1].first : "", "t,ev");
        ASSERT_EQ(e["t"].type, JsonValue::Type::Number);
        ASSERT_EQ(e["ev"].type, JsonValue::Type::String);
        // Equal times are allowed, because several events can fall in the same frame.
        EXPECT_GE(e["t"].number, last);
        last = e["t"].number;
    }
    // The end of a script without quit reports stats too; time is frames of 1/60 s.
    const JsonValue& stats = r.events.back();
    ASSERT_EQ(stats["ev"].string, "stats");
    EXPECT_NEAR(stats["t"].number, stats["frames"].number / 60.0, 1e-6);
    for (const char* f : {"frames", "frame_ms_mean", "frame_ms_p99", "draw_calls_max", "peak_rss_mb"})
        EXPECT_EQ(stats[f].type, JsonValue::Type::Number) << f;
    EXPECT_GE(stats["draw_calls_max"].number, 1);  // the probe's colour layers
    EXPECT_GT(stats["peak_rss_mb"].number, 1);
    // Frame times are measured and differ between machines, so they only get a lower bound.
    EXPECT_GE(stats["frame_ms_mean"].number, 0);
    EXPECT_GE(stats["frame_ms_p99"].number, 0);
}

TEST_F(Headless, SameSeedSameEvents) {
    const char* text = "wait 0.5\nscene HostProbeLayer\ntap 10 10\nwait 0.5\n";
    HostRun a = script(text, {"--seed", "42"});
    // Without this the second run would start from the values the first one stored and could
    // report different events, even with the same seed.
    fs::remove(dir / "UserDefault.xml");
    HostRun b = script(text, {"--seed", "42"});
    ASSERT_EQ(a.status, 0) << a.err;
    ASSERT_EQ(b.status, 0) << b.err;
    ASSERT_EQ(a.lines.size(), b.lines.size());
    // The last line holds measured times and memory, which differ from run to run. Writing i + 1 <
    // size rather than i < size - 1 avoids the unsigned wrap-around when there are no lines.
    for (std::size_t i = 0; i + 1 < a.lines.size(); ++i) EXPECT_EQ(a.lines[i], b.lines[i]);  // all but stats
}

TEST_F(Headless, DeviceLanguageAndStoreAreReported) {
    HostRun r = script("frames 1\n", {"--language", "ja"});
    ASSERT_EQ(r.status, 0) << r.err;
    // Flags are set inside the loop and checked after it, so an event that never came fails the
    // test instead of skipping its checks.
    bool asked = false, stored = false;
    for (const auto& e : r.events) {
        if (e["ev"].string == "host" && e["call"].string == "getCurrentLanguage") {
            asked = true;
            EXPECT_TRUE(e["args"].array.empty());
        }
        if (e["ev"].string == "store" && e["key"].string == "global_language") {
            stored = true;
            EXPECT_EQ(e["value"].number, 1);  // "ja"
        }
    }
    EXPECT_TRUE(asked);
    EXPECT_TRUE(stored);
}

// A whole maze through the host: `hint` drags the character along the maze's own route, the
// level runtime reports the goal contact, the finish is stored, the congratulation follows and
// hands over to the map with the place's key.
TEST_F(Headless, HintDragsThroughAMazeToItsCongratulation) {
    fs::path res = resourcesFor(dir);
    // The level documents are generated, so a checkout without them skips the test instead of
    // failing it.
    if (!fs::exists(res / "iphone5/Lite/en.lproj/GameData/level_11_ambulance.plhs"))
        GTEST_SKIP() << "no generated level documents in " << res;
    HostRun r = script("scene AmbulanceScene 11_ambulance\nwait 1\nhint\nwait 8\n", {"--seed", "3"});
    ASSERT_EQ(r.status, 0) << r.err;
    ASSERT_TRUE(r.parseError.empty()) << r.parseError;
    // Reduces the events to the few steps that matter, in order, so unrelated events between them
    // do not disturb the comparison.
    std::vector<std::string> trace;
    for (const auto& e : r.events) {
        const std::string& ev = e["ev"].string;
        if (ev == "scene") trace.push_back("scene " + e["class"].string + " " + e["key"].string);
        if (ev == "contact" && e["a"].number == 1 && e["b"].number == 2) trace.push_back("goal");
        if (ev == "store" && e["key"].string == "is_11_ambulance_finished") trace.push_back("finished");
        if (ev == "flush") trace.push_back("flush");
    }
    // Drops the starting title and the maze scene, which is checked separately. The min keeps the
    // iterator inside a trace shorter than two entries, since the size is asserted only on the
    // next line.
    std::vector<std::string> tail(trace.begin() + std::min<std::size_t>(trace.size(), 2), trace.end());
    ASSERT_GE(trace.size(), 2u);
    EXPECT_EQ(trace[1], "scene AmbulanceScene 11_ambulance");
    const std::vector<std::string> expected = {"goal", "finished", "flush",
                                               "scene AmbulanceCongratulation 11_ambulance",
                                               "scene SelectionScene 11_ambulance"};
    EXPECT_EQ(tail, expected);
}

// In a real place every sprite names its frame, and its box is the picture's visible part: inside
// its untrimmed quad, none for a see-through tap area or a hidden sprite.
TEST_F(Headless, TreeGivesEachSpriteItsFrameAndVisibleBox) {
    fs::path res = resourcesFor(dir);
    if (!fs::exists(res / "iphone5/Lite/en.lproj/GameData/level_11_ambulance.plhs"))
        GTEST_SKIP() << "no generated level documents in " << res;
    HostRun r = script("scene AmbulanceScene 11_ambulance\nframes 2\ntree\n");
    ASSERT_EQ(r.status, 0) << r.err;
    auto trees = r.of("tree");
    ASSERT_EQ(trees.size(), 1u);
    std::map<std::string, std::vector<const JsonValue*>> byFrame;
    std::function<void(const JsonValue&)> walk = [&](const JsonValue& n) {
        if (n["class"].string == "Sprite") {
            EXPECT_TRUE(n.has("frame")) << n["name"].string;
            byFrame[n["frame"].string].push_back(&n);
        }
        for (const auto& c : n["children"].array) walk(c);
    };
    for (const auto& n : (*trees[0])["nodes"].array) walk(n);

    auto boxOf = [](const JsonValue& n) {
        std::vector<double> b;
        for (const auto& v : n["box"].array) b.push_back(v.number);
        return b;
    };
    ASSERT_EQ(byFrame["bg_scene_11_ambulance.png"].size(), 1u);
    EXPECT_EQ(boxOf(*byFrame["bg_scene_11_ambulance.png"][0]), (std::vector<double>{0, 0, 568, 320}));
    ASSERT_EQ(byFrame["cmp_scene_11_goal.png"].size(), 1u);
    std::vector<double> goal = boxOf(*byFrame["cmp_scene_11_goal.png"][0]);
    ASSERT_EQ(goal.size(), 4u);
    EXPECT_LT(goal[0], goal[2]);
    EXPECT_LT(goal[1], goal[3]);
    EXPECT_GE(goal[0], 0);
    EXPECT_LE(goal[2], 568);
    for (const JsonValue* area : byFrame["cmp_transparency.png"])
        EXPECT_FALSE(area->has("box")) << "see-through";
    // The ambulance shows one of its three views; the hidden two have no box.
    int shown = 0;
    for (const char* view : {"cmp_ambulance_side.png", "cmp_ambulance_front.png", "cmp_ambulance_back.png"}) {
        ASSERT_EQ(byFrame[view].size(), 1u) << view;
        shown += byFrame[view][0]->has("box");
    }
    EXPECT_EQ(shown, 1);
}

// The orchard and the funfair shuffle with generators of their own: a seeded run through both
// (apples, the finish, the fireworks) repeats line for line, and the shuffles take nothing from the
// run's seed, so what follows them repeats too.
TEST_F(Headless, SeededRunThroughTheShufflingPlacesRepeats) {
    fs::path res = resourcesFor(dir);
    if (!fs::exists(res / "iphone5/Lite/en.lproj/GameData/level_09_orchard.plhs"))
        GTEST_SKIP() << "no generated level documents in " << res;
    // The orchard comes twice: its second tree is taken after the funfair has run, so anything the
    // earlier places drew from the shared seed differently would show there.
    const char* text =
        "scene OrchardScene 09_orchard\nwait 1\ntree\nhint\nwait 3\n"
        "scene FunfairScene 03_funfair\nwait 1\nhint\nwait 0.5\ntree\nwait 4\n"
        "scene OrchardScene 09_orchard\nwait 1\ntree\n";
    HostRun a = script(text, {"--seed", "5"});
    // The finished marks of the first run would otherwise be present when the second starts.
    fs::remove(dir / "UserDefault.xml");
    HostRun b = script(text, {"--seed", "5"});
    ASSERT_EQ(a.status, 0) << a.err;
    ASSERT_EQ(b.status, 0) << b.err;
    EXPECT_EQ(a.of("tree").size(), 3u);
    // Looking at run a is enough, because the loop at the end requires run b to match it line by
    // line.
    std::vector<std::string> stored;
    for (const auto* e : a.of("store")) stored.push_back((*e)["key"].string);
    EXPECT_NE(std::find(stored.begin(), stored.end(), "is_09_orchard_finished"), stored.end());
    EXPECT_NE(std::find(stored.begin(), stored.end(), "is_03_funfair_finished"), stored.end());
    ASSERT_EQ(a.lines.size(), b.lines.size());
    for (std::size_t i = 0; i + 1 < a.lines.size(); ++i) EXPECT_EQ(a.lines[i], b.lines[i]);  // all but stats
}

// `hint` drives every character that still has a route, so one command finishes the places with
// two cars and with three characters as well: every arrival, the finish, the congratulation.
TEST_F(Headless, HintFinishesThePlacesWithSeveralCharacters) {
    fs::path res = resourcesFor(dir);
    if (!fs::exists(res / "iphone5/Lite/en.lproj/GameData/level_19_food.plhs"))
        GTEST_SKIP() << "no generated level documents in " << res;
    // Adding a place needs its scene, its key, one tag pair per character and the class of its
    // congratulation. The store name is built from the key, so "01_race" becomes
    // "is_01_race_finished".
    const struct {
        const char* scene;
        const char* key;
        std::vector<std::pair<int, int>> goals;  // the tag pairs of the arrivals
        const char* congratulation;
    } places[] = {
        {"RaceScene", "01_race", {{1, 2}, {3, 4}}, "RaceCongratulation"},
        {"FoodScene", "19_food", {{1, 2}, {3, 4}, {5, 6}}, "FoodCongratulation"},
        {"HomeScene", "14_home", {{1, 2}, {3, 4}, {5, 6}}, "HomeCongratulation"},
    };
    for (const auto& p : places) {
        SCOPED_TRACE(p.key);
        // Each place starts with no finished marks from the one before.
        fs::remove(dir / "UserDefault.xml");
        HostRun r = script(std::string("scene ") + p.scene + " " + p.key + "\nwait 1\nhint\nwait 2\n",
                           {"--seed", "4"});
        ASSERT_EQ(r.status, 0) << r.err;
        ASSERT_TRUE(r.parseError.empty()) << r.parseError;
        for (const auto& [a, b] : p.goals) {
            bool arrived = false;
            // Contacts are searched without regard to order, because the characters may arrive in
            // any sequence.
            for (const auto* e : r.of("contact")) arrived |= (*e)["a"].number == a && (*e)["b"].number == b;
            EXPECT_TRUE(arrived) << "tags " << a << " and " << b;
        }
        bool stored = false, congratulated = false;
        for (const auto* e : r.of("store"))
            stored |= (*e)["key"].string == std::string("is_") + p.key + "_finished";
        for (const auto* e : r.of("scene")) congratulated |= (*e)["class"].string == p.congratulation;
        EXPECT_TRUE(stored);
        EXPECT_TRUE(congratulated);
    }
}

// Reads the PNG back and checks the size and where the canvas landed in the surface.
TEST_F(Headless, ScreenshotWritesAPngOfTheSurfaceSize) {
    // The second name contains a space, so it also shows that screenshot takes the rest of the
    // line as the file name.
    fs::path shot1 = dir / "one.png", shot2 = dir / "two shot.png";
    HostRun r = script("scene HostProbeLayer\nframes 2\nscreenshot " + shot1.string() +
                           "\nsurface 300 200\nframes 1\nscreenshot " + shot2.string() + "\n",
                       {"--renderer", "gl", "--surface", "640", "360"});
    // Only a missing GL context skips the test; any other failure goes on to the assertion and is
    // reported.
    if (r.status != 0 && r.err.find("no OpenGL ES 2 context") != std::string::npos)
        GTEST_SKIP() << "no GL here: " << r.err;
    ASSERT_EQ(r.status, 0) << r.err;

    struct Expect {
        fs::path file;
        int w, h;
        int barX, barY;  // a pixel in a letterbox bar, or -1
    };
    // 300 x 200 fits the canvas at 0.528: 169 pixels high, bars of 15 pixels above and below.
    const Expect expects[] = {{shot1, 640, 360, -1, -1}, {shot2, 300, 200, 150, 3}};
    for (const auto& e : expects) {
        SCOPED_TRACE(e.file.string());
        mz::Image img;
        ASSERT_TRUE(img.initWithPngFile(e.file.string(), false));
        EXPECT_EQ(img.width(), e.w);
        EXPECT_EQ(img.height(), e.h);
        // Pixels are four bytes each, row by row, and the alpha is left out of the result. In the
        // 300 pixel wide image, (150, 3) starts at byte (3 * 300 + 150) * 4 = 4200.
        auto px = [&](int x, int y) {
            const auto* p = &img.pixels()[(static_cast<std::size_t>(y) * img.width() + x) * 4];
            return std::vector<int>{p[0], p[1], p[2]};
        };
        auto centre = px(e.w / 2, e.h / 2);  // the probe's yellow square
        // The colours may be off by 8 per channel, which leaves room for small differences between
        // GL drivers.
        EXPECT_NEAR(centre[0], 250, 8);
        EXPECT_NEAR(centre[1], 200, 8);
        EXPECT_NEAR(centre[2], 40, 8);
        if (e.barX >= 0) {
            EXPECT_EQ(px(e.barX, e.barY), (std::vector<int>{0, 0, 0}));
        }
        // Five pixels from the left edge at half height is inside the canvas in both shots,
        // because the bars of the second lie only above and below.
        auto inside = px(5, e.h / 2);  // the probe's blue background
        EXPECT_NEAR(inside[2], 160, 8);
    }
}

}  // namespace
}  // namespace mazegame::test
