// No full-screen (or quarter-screen) flash more often than three times a second in the festive
// scenes: the celebration with its fireworks, candles and confetti, and congratulations through
// their return to the map, filmed frame by frame on the simulated clock with GL screenshots. The
// counter itself is checked first on sequences with known flashes.

#include <gtest/gtest.h>

#include <unistd.h>

#include <cmath>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "platform/render/Image.h"
#include "tests/host/desktop/FlashCounter.h"
#include "tests/host/desktop/HostRun.h"

namespace mazegame::test {
namespace {

namespace fs = std::filesystem;

constexpr int kFps = 60;

// "f<i>.png", built by appending (GCC 12 misreads a chain of + here as an overlapping copy).
std::string shotName(int i) {
    std::string name = "f";
    name += std::to_string(i);
    name += ".png";
    return name;
}

// A luminance sequence of `seconds` at 60 frames a second from f(t).
template <typename F>
std::vector<double> sequence(double seconds, F f) {
    std::vector<double> out;
    for (int i = 0; i < static_cast<int>(seconds * kFps); ++i) out.push_back(f(i / double(kFps)));
    return out;
}

TEST(FlashCounterTest, CountsOpposingChangesAndOnlyThoseThatMatter) {
    struct Case {
        const char* what;
        std::vector<double> luminance;
        int mostPerSecond;  // changes in the busiest second
    };
    auto square = [](double hz, double lo, double hi) {
        return [=](double t) { return std::fmod(t * hz, 1.0) < 0.5 ? lo : hi; };
    };
    const std::vector<Case> cases = {
        {"steady", sequence(3, [](double) { return 0.4; }), 0},
        {"small flicker below the step", sequence(3, square(8, 0.40, 0.48)), 0},
        {"two flashes a second", sequence(3, square(2, 0.1, 0.6)), 4},
        {"five flashes a second", sequence(3, square(5, 0.1, 0.6)), 10},
        {"bright flicker above 0.8 is no flash", sequence(3, square(6, 0.82, 0.98)), 0},
        {"one slow fade through white and back",
         sequence(3, [](double t) { return 0.3 + 0.6 * std::sin(t); }), 1},
        {"a ramp counts once, not once per step", sequence(1, [](double t) { return 0.1 + 0.8 * t; }), 1},
    };
    for (const Case& c : cases) {
        const auto changes = FlashCounter::transitions(c.luminance);
        EXPECT_EQ(FlashCounter::mostInWindow(changes, kFps), c.mostPerSecond) << c.what;
    }
}

TEST(FlashCounterTest, RegionsAreTheWholeAndItsQuarters) {
    // A 4 x 2 frame, white on the left half, black on the right.
    std::vector<unsigned char> rgba;
    for (int y = 0; y < 2; ++y)
        for (int x = 0; x < 4; ++x)
            for (int c = 0; c < 4; ++c) rgba.push_back(c == 3 || x < 2 ? 255 : 0);
    const auto l = FlashCounter::regionLuminance(rgba.data(), 4, 2);
    ASSERT_EQ(l.size(), 5u);
    EXPECT_NEAR(l[0], 0.5, 1e-9);
    EXPECT_NEAR(l[1], 1.0, 1e-9);
    EXPECT_NEAR(l[2], 0.0, 1e-9);
    EXPECT_NEAR(l[3], 1.0, 1e-9);
    EXPECT_NEAR(l[4], 0.0, 1e-9);
}

class FlashHeadless : public ::testing::Test {
protected:
    void SetUp() override {
        scratch = std::make_unique<ScratchFolder>(
            "flash", ::testing::UnitTest::GetInstance()->current_test_info()->name());
        dir = scratch->dir;
        res = scratch->res;
    }
    void TearDown() override { scratch.reset(); }

    // Films `seconds` of the scene (one screenshot per frame) and returns, per region, the most
    // luminance changes in any one second; empty when GL is missing (the test then skips).
    std::vector<int> film(const std::string& sceneLine, double seconds, std::string& skip) {
        const int frames = static_cast<int>(seconds * kFps);
        std::string script = sceneLine + "\n";
        for (int i = 0; i < frames; ++i) {
            script += "screenshot ";
            script += (dir / shotName(i)).string();
            script += "\nframes 1\n";
        }
        script += "quit\n";
        HostRun r = HostRun::run(
            {"--headless", "--resources", res.string(), "--store", (dir / "s.xml").string(), "--script", "-",
             "--events", "-", "--seed", "3", "--renderer", "gl", "--surface", "284", "160"},
            script, dir / "run", true);
        if (r.status != 0 && r.err.find("no OpenGL ES 2 context") != std::string::npos) {
            skip = "no GL here: " + r.err;
            return {};
        }
        EXPECT_EQ(r.status, 0) << r.err;
        std::vector<std::vector<double>> perRegion(FlashCounter::kRegions);
        for (int i = 0; i < frames; ++i) {
            mz::Image img;
            const fs::path shot = dir / shotName(i);
            if (!img.initWithPngFile(shot.string(), false)) {
                ADD_FAILURE() << "no screenshot " << shot;
                return {};
            }
            const auto l = FlashCounter::regionLuminance(img.pixels().data(), img.width(), img.height());
            for (int k = 0; k < FlashCounter::kRegions; ++k) perRegion[k].push_back(l[k]);
            fs::remove(shot);
        }
        std::vector<int> most;
        for (const auto& seq : perRegion)
            most.push_back(FlashCounter::mostInWindow(FlashCounter::transitions(seq), kFps));
        return most;
    }

    std::unique_ptr<ScratchFolder> scratch;
    fs::path dir, res;
};

TEST_F(FlashHeadless, FestiveScenesNeverFlashMoreThanThreeTimesASecond) {
    if (!fs::exists(res / "iphone5/Lite/en.lproj/Textures/scene_21_celebration-hd.plist"))
        GTEST_SKIP() << "no generated pictures in " << res;
    struct Filmed {
        const char* scene;
        double seconds;
    };
    // The congratulations run through their fade into the map (4 s to 4.5 s).
    const Filmed scenes[] = {{"scene CelebrationScene", 5.0},
                             {"scene RaceCongratulation 01_race", 5.0},
                             {"scene WaterfallCongratulation 12_waterfall", 5.0}};
    const char* const regions[] = {"whole screen", "top left", "top right", "bottom left", "bottom right"};
    for (const Filmed& f : scenes) {
        std::string skip;
        const std::vector<int> most = film(f.scene, f.seconds, skip);
        if (!skip.empty()) GTEST_SKIP() << skip;
        ASSERT_EQ(most.size(), static_cast<std::size_t>(FlashCounter::kRegions)) << f.scene;
        for (int k = 0; k < FlashCounter::kRegions; ++k)
            EXPECT_LE(most[k], 6) << f.scene << ", " << regions[k] << ": more than three flashes in a second";
    }
}

}  // namespace
}  // namespace mazegame::test
