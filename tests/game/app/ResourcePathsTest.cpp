// Device classes chosen at start, and the paths of every kind of data file.

#include <gtest/gtest.h>

#include <cstdio>

#include "Classes/app/ResourcePaths.h"
#include "Classes/app/Settings.h"
#include "platform/director/Director.h"
#include "tests/game/GameTestSupport.h"

namespace {

using mz::ResolutionPolicy;
using mz::TargetPlatform;

// Platform and frame size are the input of one case; the remaining fields are what
// setResourcesPath() must derive from them. The fields are filled by position in the value list
// below, so a new field in the middle shifts the meaning of every row.
struct DeviceRow {
    TargetPlatform platform;
    float width, height;
    const char* logText;  // null: nothing logged after the screen length
    const char* directory;
    float canvasW, canvasH;
    ResolutionPolicy policy;
    float scale;
};

// GoogleTest prints a failing parameter through this operator and would otherwise dump the raw
// bytes of the struct. It is found by argument-dependent lookup, so it has to stay in the same
// namespace as DeviceRow.
std::ostream& operator<<(std::ostream& os, const DeviceRow& r) {
    return os << "platform " << static_cast<int>(r.platform) << " " << r.width << "x" << r.height;
}

// WithParamInterface only adds GetParam(); the test base and the shared game set-up come from
// GameFixture.
class DeviceClassTest : public gametest::GameFixture, public ::testing::WithParamInterface<DeviceRow> {};

// Runs once per row. An Ipad of 2001x1500 lies just above the strict 2000 limit and gets "ipadhd"
// at scale 2, while 2000x1500 gets "ipad" at scale 1 on the same 1024x768 canvas.
TEST_P(DeviceClassTest, ChoosesDirectoryCanvasPolicyAndScale) {
    const DeviceRow& row = GetParam();
    // Platform and frame size must both be in place before setResourcesPath() runs, because its
    // choice depends on them.
    mz::Application::shared().setTargetPlatform(row.platform);
    mz::Director& d = mz::Director::shared();
    d.setFrameSize({row.width, row.height});
    // The log is compared as a whole at the end, so lines left by the set-up have to go first.
    clearLog();

    setResourcesPath();

    EXPECT_EQ(targetPlatform, static_cast<int>(row.platform));
    EXPECT_EQ(mz::FileUtils::shared().resourceDirectory(), row.directory);
    EXPECT_EQ(d.getWinSize().width, row.canvasW);
    EXPECT_EQ(d.getWinSize().height, row.canvasH);
    EXPECT_EQ(d.getResolutionPolicy(), row.policy);
    // Exact float comparison works here because the canvas sizes and scales are small whole
    // numbers, which a float holds without rounding.
    EXPECT_EQ(d.getContentScaleFactor(), row.scale);

    // The longer side counts whatever the orientation: 768x1024 gives "length of screen is :
    // 1024.000000", since %f writes six decimals. That is 33 characters, well within the buffer.
    char lengthLine[64];
    std::snprintf(lengthLine, sizeof lengthLine, "length of screen is : %f", std::max(row.width, row.height));
    std::vector<std::string> expected{lengthLine};
    // Without a log text the length line must be the sole output, so an unexpected extra line
    // fails the row too.
    if (row.logText) expected.push_back(row.logText);
    EXPECT_EQ(logLines(), expected);
}

// Every row, and each strict boundary (2000, 1000, 900) with its neighbours.
INSTANTIATE_TEST_SUITE_P(AllRows, DeviceClassTest,
                         ::testing::Values(DeviceRow{TargetPlatform::Ipad, 2048, 1536, "retina ipad",
                                                     "ipadhd", 1024, 768, ResolutionPolicy::NoBorder, 2},
                                           DeviceRow{TargetPlatform::Ipad, 2001, 1500, "retina ipad",
                                                     "ipadhd", 1024, 768, ResolutionPolicy::NoBorder, 2},
                                           DeviceRow{TargetPlatform::Ipad, 2000, 1500, "old ipad", "ipad",
                                                     1024, 768, ResolutionPolicy::NoBorder, 1},
                                           DeviceRow{TargetPlatform::Ipad, 768, 1024, "old ipad", "ipad",
                                                     1024, 768, ResolutionPolicy::NoBorder, 1},
                                           DeviceRow{TargetPlatform::Iphone, 1136, 640, " iphone 5 ",
                                                     "iphone5", 568, 320, ResolutionPolicy::NoBorder, 2},
                                           DeviceRow{TargetPlatform::Iphone, 640, 1136, " iphone 5 ",
                                                     "iphone5", 568, 320, ResolutionPolicy::NoBorder, 2},
                                           DeviceRow{TargetPlatform::Iphone, 1001, 600, " iphone 5 ",
                                                     "iphone5", 568, 320, ResolutionPolicy::NoBorder, 2},
                                           DeviceRow{TargetPlatform::Iphone, 1000, 600, "retina iphone",
                                                     "iphonehd", 480, 320, ResolutionPolicy::NoBorder, 2},
                                           DeviceRow{TargetPlatform::Iphone, 960, 640, "retina iphone",
                                                     "iphonehd", 480, 320, ResolutionPolicy::NoBorder, 2},
                                           DeviceRow{TargetPlatform::Iphone, 901, 600, "retina iphone",
                                                     "iphonehd", 480, 320, ResolutionPolicy::NoBorder, 2},
                                           DeviceRow{TargetPlatform::Iphone, 900, 600, "old iphone", "iphone",
                                                     480, 320, ResolutionPolicy::NoBorder, 1},
                                           DeviceRow{TargetPlatform::Iphone, 480, 320, "old iphone", "iphone",
                                                     480, 320, ResolutionPolicy::NoBorder, 1},
                                           DeviceRow{TargetPlatform::Linux, 1136, 640, nullptr, "iphone5",
                                                     568, 320, ResolutionPolicy::ShowAll, 2},
                                           DeviceRow{TargetPlatform::Linux, 2048, 1536, nullptr, "iphone5",
                                                     568, 320, ResolutionPolicy::ShowAll, 2},
                                           DeviceRow{TargetPlatform::Linux, 480, 320, nullptr, "iphone5", 568,
                                                     320, ResolutionPolicy::ShowAll, 2},
                                           DeviceRow{TargetPlatform::Android, 1920, 1080, nullptr, "iphone5",
                                                     568, 320, ResolutionPolicy::ShowAll, 2},
                                           DeviceRow{TargetPlatform::Android, 800, 480, nullptr, "iphone5",
                                                     568, 320, ResolutionPolicy::ShowAll, 2}));

// ---------------------------------------------------------------- paths

class ResourcePathsTest : public gametest::GameFixture {
protected:
    // The base set-up runs first, then the asset tree is replaced by one whose contents are known.
    // The files hold a single "x" because the tests compare path strings and depend on whether a
    // file exists, not on what is in it.
    void SetUp() override {
        GameFixture::SetUp();
        root = useOwnAssets();
        // Present in both languages, so a German result shows that the current language is
        // preferred over English.
        writeFile(root / "iphone5/Lite/de.lproj/Textures/both.png", "x");
        writeFile(root / "iphone5/Lite/en.lproj/Textures/both.png", "x");
        // Has no German counterpart, which forces the fallback and its log line.
        writeFile(root / "iphone5/Lite/en.lproj/Textures/english_only.png", "x");
        writeFile(root / "iphone5/Lite/de.lproj/Translations/table.plist", "x");
        writeFile(root / "iphone5/Lite/de.lproj/VoiceOvers/hello.mp3", "x");
        // Directly under the asset root: the existence test looks there after the resource directory.
        writeFile(root / "Lite/de.lproj/Textures/at_root.png", "x");
        // Index 5 selects de.lproj, the folder most of the files above were put in.
        global_language = 5;
        clearLog();
    }
    std::filesystem::path root;
};

// The three getters share one signature, so a plain function pointer lets a single loop drive
// them.
struct LocalisedRow {
    std::string (*function)(const std::string&);
    const char* name;
    const char* expected;
    const char* logLine;  // null: nothing logged
};

// For "english_only.png" the German path is tried and not found, that German path is logged, and
// the English path is returned. The voice-over getter puts "iphone5/" before its result, yet its
// log line names the path without that prefix.
TEST_F(ResourcePathsTest, LocalisedKindsFallBackToEnglishWithTheirLogLine) {
    const LocalisedRow rows[] = {
        {getTexturePath, "both.png", "Lite/de.lproj/Textures/both.png", nullptr},
        {getTexturePath, "at_root.png", "Lite/de.lproj/Textures/at_root.png", nullptr},
        {getTexturePath, "english_only.png", "Lite/en.lproj/Textures/english_only.png",
         "Android Textures File [[ Lite/de.lproj/Textures/english_only.png ]] not found!"},
        // Missing in English too: the English path is handed on untested.
        {getTexturePath, "nowhere.png", "Lite/en.lproj/Textures/nowhere.png",
         "Android Textures File [[ Lite/de.lproj/Textures/nowhere.png ]] not found!"},
        {getTranslationPath, "table.plist", "Lite/de.lproj/Translations/table.plist", nullptr},
        {getTranslationPath, "other.plist", "Lite/en.lproj/Translations/other.plist",
         "Android Translation File [[ Lite/de.lproj/Translations/other.plist ]] not found!"},
        {getVoiceOverPath, "hello.mp3", "iphone5/Lite/de.lproj/VoiceOvers/hello.mp3", nullptr},
        {getVoiceOverPath, "bye.mp3", "iphone5/Lite/en.lproj/VoiceOvers/bye.mp3",
         "File [[ Lite/de.lproj/VoiceOvers/bye.mp3 ]] not found!"},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        // Log lines pile up between calls; without this a row would also see the messages of the
        // rows before it.
        clearLog();
        EXPECT_EQ(row.function(row.name), row.expected);
        std::vector<std::string> expectedLog;
        if (row.logLine) expectedLog.push_back(row.logLine);
        EXPECT_EQ(logLines(), expectedLog);
    }
}

// Runs indices inside the language table and two outside it (22 and -1). SetUp creates none of the
// requested files, so the empty log at the end also shows that these getters report nothing when a
// file is missing.
TEST_F(ResourcePathsTest, UnlocalisedKindsIgnoreTheLanguage) {
    for (int language : {0, 5, 7, 21, 22, -1}) {
        SCOPED_TRACE(language);
        global_language = language;
        // Sound effects carry the resource directory in front, whereas game data and particle
        // effects do not, and the version path has no language folder either.
        EXPECT_EQ(getSoundEffectPath("bg_music.mp3"), "iphone5/Lite/en.lproj/SoundEffects/bg_music.mp3");
        EXPECT_EQ(getGameDataPath("SceneExitPosition.plist"),
                  "Lite/en.lproj/GameData/SceneExitPosition.plist");
        EXPECT_EQ(getParticleEffectPath("par_exhaust.plist"),
                  "Lite/en.lproj/ParticleEffects/par_exhaust.plist");
        EXPECT_EQ(getVersionPath("x.png"), "Lite/x.png");
    }
    EXPECT_TRUE(logLines().empty());
}

// The index is changed between calls with no reload in between, so a folder name cached at start
// would fail here.
TEST_F(ResourcePathsTest, LanguageFolderFollowsTheCurrentIndexAtEveryCall) {
    // No a.png exists in the test tree: localise() builds the path without looking for the file
    // and without falling back.
    EXPECT_EQ(localise("a.png"), "Lite/de.lproj/a.png");
    global_language = 6;
    EXPECT_EQ(localise("a.png"), "Lite/zh-Hans.lproj/a.png");
    global_language = 22;  // outside the table: English
    EXPECT_EQ(localise("a.png"), "Lite/en.lproj/a.png");
    global_language = -3;
    EXPECT_EQ(getTexturePath("english_only.png"), "Lite/en.lproj/Textures/english_only.png");
}

// The file hello.mp3 exists in German alone and missing.mp3 nowhere, so both the direct hit and
// the fallback must keep the prefix.
TEST_F(ResourcePathsTest, VoiceOverPathAlwaysStartsWithTheSoundFolder) {
    for (int language : {0, 5, 9})
        for (const char* name : {"hello.mp3", "missing.mp3"}) {
            global_language = language;
            // Calling rfind with position 0 can match at the very start or not at all, so a result
            // of 0 means "starts with" and a mismatch gives npos.
            EXPECT_EQ(getVoiceOverPath(name).rfind("iphone5/Lite/", 0), 0u) << language << " " << name;
        }
}

}  // namespace
