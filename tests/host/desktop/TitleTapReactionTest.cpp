// The title's animals through the headless binary on GL: a tap on the monkey, the lion or the fox
// changes at least 15 % of the animal's box at the reaction's peak. The box is the one the
// `tree` event gives for the animal's drawn parts at rest; the pixels are the screenshots'.

#include <gtest/gtest.h>

#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "platform/render/Image.h"
#include "tests/host/desktop/HostRun.h"

namespace mazegame::test {
namespace {

namespace fs = std::filesystem;

constexpr double kMinChangedShare = 0.15;
constexpr int kShots = 12;             // one every 0.1 s over the 1.2 s of a reaction
constexpr int kChannelTolerance = 24;  // below this a pixel counts as unchanged

struct Box {
    double x0 = 1e9, y0 = 1e9, x1 = -1e9, y1 = -1e9;
    void add(const JsonValue& b) {
        if (b.array.size() != 4) return;
        x0 = std::min(x0, b.array[0].number);
        y0 = std::min(y0, b.array[1].number);
        x1 = std::max(x1, b.array[2].number);
        y1 = std::max(y1, b.array[3].number);
    }
    bool empty() const { return x1 <= x0 || y1 <= y0; }
};

// The node holding a sprite of that frame, searched through the tree.
const JsonValue* parentOfFrame(const JsonValue& node, const std::string& frame) {
    for (const JsonValue& child : node["children"].array) {
        if (child["frame"].string == frame) return &node;
        if (const JsonValue* found = parentOfFrame(child, frame)) return found;
    }
    return nullptr;
}

class TitleTapHeadless : public ::testing::Test {
protected:
    void SetUp() override {
        scratch = std::make_unique<ScratchFolder>(
            "title-tap", ::testing::UnitTest::GetInstance()->current_test_info()->name());
        dir = scratch->dir;
        res = scratch->res;
    }
    void TearDown() override { scratch.reset(); }
    std::unique_ptr<ScratchFolder> scratch;
    fs::path dir, res;
};

TEST_F(TitleTapHeadless, EachAnimalsReactionChangesFifteenPercentOfItsBoxOrMore) {
    if (!fs::exists(res / "iphone5/Lite/en.lproj/Textures/scene_title-hd.plist"))
        GTEST_SKIP() << "the generated Resources tree is not built";
    const struct {
        const char* animal;
        const char* body;  // the picture that names the animal's group
    } animals[] = {
        {"monkey", "cmp_title_monkey_car.png"}, {"lion", "cmp_title_lion.png"}, {"fox", "cmp_title_fox.png"}};
    for (const auto& a : animals) {
        SCOPED_TRACE(a.animal);
        // First the boxes at rest.
        const std::vector<std::string> args = {
            "--headless", "--resources", res.string(), "--store",   (dir / "store.xml").string(),
            "--script",   "-",           "--events",   "-",         "--seed",
            "3",          "--renderer",  "gl",         "--surface", "568",
            "320"};
        HostRun first =
            HostRun::run(args, "frames 30\ntree\n", dir / (std::string(a.animal) + "-tree"), true);
        if (first.status != 0 && first.err.find("no OpenGL ES 2 context") != std::string::npos)
            GTEST_SKIP() << "no GL here: " << first.err;
        ASSERT_EQ(first.status, 0) << first.err;
        const auto trees = first.of("tree");
        ASSERT_EQ(trees.size(), 1u);
        const JsonValue* group = nullptr;
        for (const JsonValue& root : (*trees[0])["nodes"].array)
            if (!group) group = parentOfFrame(root, a.body);
        ASSERT_NE(group, nullptr) << "no " << a.body << " in the tree";
        Box box;
        for (const JsonValue& part : (*group)["children"].array) box.add(part["box"]);
        ASSERT_FALSE(box.empty());

        // Then the same start, a tap on the animal's middle and the pictures of the reaction.
        std::string text = "frames 30\nscreenshot " + (dir / "rest.png").string() + "\n";
        text += "tap " + std::to_string(static_cast<int>((box.x0 + box.x1) / 2)) + " " +
                std::to_string(static_cast<int>(box.y0 + (box.y1 - box.y0) * 0.7)) + "\n";
        for (int i = 0; i < kShots; ++i)
            text += "wait 0.1\nscreenshot " + (dir / ("shot" + std::to_string(i) + ".png")).string() + "\n";
        HostRun run = HostRun::run(args, text, dir / a.animal, true);
        ASSERT_EQ(run.status, 0) << run.err;

        mz::Image rest;
        ASSERT_TRUE(rest.initWithPngFile((dir / "rest.png").string(), false));
        const int W = rest.width(), H = rest.height();
        const int x0 = std::max(0, static_cast<int>(box.x0)),
                  x1 = std::min(W, static_cast<int>(box.x1 + 0.999));
        const int y0 = std::max(0, static_cast<int>(box.y0)),
                  y1 = std::min(H, static_cast<int>(box.y1 + 0.999));
        const double area = static_cast<double>(x1 - x0) * (y1 - y0);
        ASSERT_GT(area, 0);
        double peak = 0;
        for (int i = 0; i < kShots; ++i) {
            mz::Image shot;
            ASSERT_TRUE(shot.initWithPngFile((dir / ("shot" + std::to_string(i) + ".png")).string(), false));
            int changed = 0;
            for (int y = y0; y < y1; ++y)
                for (int x = x0; x < x1; ++x) {
                    // Canvas y is up, the picture's rows go down.
                    const std::size_t at = (static_cast<std::size_t>(H - 1 - y) * W + x) * 4;
                    bool differs = false;
                    for (int c = 0; c < 3; ++c)
                        differs = differs ||
                                  std::abs(rest.pixels()[at + c] - shot.pixels()[at + c]) > kChannelTolerance;
                    changed += differs;
                }
            peak = std::max(peak, changed / area);
        }
        EXPECT_GE(peak, kMinChangedShare)
            << "at most " << peak * 100 << " % of the " << x1 - x0 << " x " << y1 - y0 << " box changes";
    }
}

}  // namespace
}  // namespace mazegame::test
