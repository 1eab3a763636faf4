// The settings screen through the headless binary: from the title into the settings, Japanese
// chosen on the language panel, back twice to the title, which then shows its Japanese title
// picture; a second run on the same store starts in Japanese without asking the device.

#include <gtest/gtest.h>

#include <unistd.h>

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

// Canvas points of the buttons on the way (surface 568 x 320, so one pixel per point).
constexpr const char* kTitleSettingsButton = "17 53";
constexpr const char* kLanguageButton = "414 206";  // the language button's middle
constexpr const char* kJapaneseButton = "134 200";
constexpr const char* kBackButton = "45 288";

class SettingsHeadless : public ::testing::Test {
protected:
    void SetUp() override {
        scratch = std::make_unique<ScratchFolder>(
            "settings", ::testing::UnitTest::GetInstance()->current_test_info()->name());
        dir = scratch->dir;
        res = scratch->res;
    }
    void TearDown() override { scratch.reset(); }
    bool haveArt() const {
        return fs::exists(res / "iphone5/Lite/en.lproj/Textures/newSettings_update-hd.plist") &&
               fs::exists(res / "iphone5/Lite/ja.lproj/Textures/lng_scene_title_sprite-hd.plist");
    }

    HostRun script(const std::string& text, const fs::path& store, const std::string& language,
                   const std::string& renderer = "gl") {
        std::vector<std::string> args = {
            "--headless", "--resources", res.string(), "--store",    store.string(), "--script",
            "-",          "--events",    "-",          "--language", language,       "--seed",
            "5",          "--renderer",  renderer,     "--surface",  "568",          "320"};
        return HostRun::run(args, text, dir / ("run" + std::to_string(++runs)));
    }

    // The title picture's area of a screenshot (the title at (284, 235), 360 x 110 points).
    static std::vector<int> titleArea(const fs::path& png) {
        mz::Image img;
        if (!img.initWithPngFile(png.string(), false)) return {};
        std::vector<int> out;
        for (int y = 320 - 290; y < 320 - 180; ++y)
            for (int x = 104; x < 464; ++x)
                for (int c = 0; c < 3; ++c)
                    out.push_back(img.pixels()[(static_cast<std::size_t>(y) * img.width() + x) * 4 + c]);
        return out;
    }
    static long difference(const std::vector<int>& a, const std::vector<int>& b) {
        long d = 0;
        for (std::size_t i = 0; i < a.size() && i < b.size(); ++i) d += std::abs(a[i] - b[i]);
        return d;
    }
    static std::vector<std::string> sceneClasses(const HostRun& r) {
        std::vector<std::string> out;
        for (const JsonValue* e : r.of("scene")) out.push_back((*e)["class"].string);
        return out;
    }

    std::unique_ptr<ScratchFolder> scratch;
    fs::path dir, res;
    int runs = 0;
};

TEST_F(SettingsHeadless, JapaneseChosenInTheSettingsShowsOnTheTitleAndSurvivesARestart) {
    if (!haveArt()) GTEST_SKIP() << "no generated pictures in " << res;
    const fs::path store = dir / "UserDefault.xml";

    // Each title screenshot is taken 1.5 s after the title was asked for, so the scrolling
    // stripe behind the letters stands about where it stood in the references.
    HostRun flow = script(std::string("wait 1\n") + "tap " + kTitleSettingsButton + "\nwait 1\n" + "tap " +
                              kLanguageButton + "\nwait 1\n" + "tap " + kJapaneseButton + "\nwait 0.5\n" +
                              "tap " + kBackButton + "\nwait 1\n" + "tap " + kBackButton + "\nwait 1.5\n" +
                              "screenshot " + (dir / "flow.png").string() + "\nquit\n",
                          store, "en");
    if (flow.status != 0 && flow.err.find("no OpenGL ES 2 context") != std::string::npos)
        GTEST_SKIP() << "no GL here: " << flow.err;
    ASSERT_EQ(flow.status, 0) << flow.err;
    ASSERT_TRUE(flow.parseError.empty()) << flow.parseError;

    const std::vector<std::string> expected = {"TitleScreen", "SettingScene", "SettingScene", "SettingScene",
                                               "TitleScreen"};
    EXPECT_EQ(sceneClasses(flow), expected);
    bool storedJapanese = false;
    for (const JsonValue* e : flow.of("store"))
        if ((*e)["key"].string == "global_language" && (*e)["value"].number == 1) storedJapanese = true;
    EXPECT_TRUE(storedJapanese);
    EXPECT_GE(flow.of("flush").size(), 3u);  // each settings panel flushes as it leaves

    // A restart on the same store: Japanese from the store, the device is not asked.
    HostRun again = script("wait 1.5\nscreenshot " + (dir / "again.png").string() + "\nquit\n", store, "en");
    ASSERT_EQ(again.status, 0) << again.err;
    for (const JsonValue* e : again.of("host")) EXPECT_NE((*e)["call"].string, "getCurrentLanguage");

    // References: a first start on an English and on a Japanese device.
    HostRun en =
        script("wait 1.5\nscreenshot " + (dir / "en.png").string() + "\nquit\n", dir / "en.xml", "en");
    HostRun ja =
        script("wait 1.5\nscreenshot " + (dir / "ja.png").string() + "\nquit\n", dir / "ja.xml", "ja");
    ASSERT_EQ(en.status, 0) << en.err;
    ASSERT_EQ(ja.status, 0) << ja.err;

    auto flowArea = titleArea(dir / "flow.png"), againArea = titleArea(dir / "again.png");
    auto enArea = titleArea(dir / "en.png"), jaArea = titleArea(dir / "ja.png");
    ASSERT_FALSE(flowArea.empty());
    ASSERT_EQ(flowArea.size(), jaArea.size());
    long apart = difference(enArea, jaArea);
    ASSERT_GT(apart, 0) << "the English and Japanese title pictures look the same";
    EXPECT_LT(difference(flowArea, jaArea) * 4, difference(flowArea, enArea));
    EXPECT_LT(difference(againArea, jaArea) * 4, difference(againArea, enArea));
}

// The settings scene can be started on its own by class name, in either panel.
TEST_F(SettingsHeadless, BothPanelsStartByName) {
    HostRun r = script("scene SettingScene\nframes 2\nscene SettingScene 1\nframes 2\nquit\n", dir / "s.xml",
                       "en", "null");
    ASSERT_EQ(r.status, 0) << r.err;
    auto classes = sceneClasses(r);
    ASSERT_GE(classes.size(), 3u);
    EXPECT_EQ(classes[classes.size() - 2], "SettingScene");
    EXPECT_EQ(classes.back(), "SettingScene");
    std::vector<std::string> logs = r.logTexts();
    int creates = 0;
    for (const auto& t : logs)
        if (t == "static SettingScene* SettingScene::create(int)") ++creates;
    EXPECT_EQ(creates, 2);
}

}  // namespace
}  // namespace mazegame::test
