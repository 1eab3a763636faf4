/*
 * Checks what holds for a sound player without any audio device: which object
 * SoundPlayer::shared() returns, and how resolvePath turns an asset path into a file path. The
 * first test swaps the shared player in and out, and the parameterised one runs a table of paths
 * through a SilentSoundPlayer.
 */
#include <gtest/gtest.h>

#include <optional>

#include "platform/audio/RecordingSoundPlayer.h"
#include "platform/audio/SilentSoundPlayer.h"
#include "tests/platform/audio/AudioTestSupport.h"

namespace mz {
namespace {

TEST(SoundPlayerShared, SilentUntilInstalledAndAfterUninstall) {
    // The shared player is global state, so the test sets its starting point itself and uninstalls
    // its recorder at the end.
    SoundPlayer::install(nullptr);
    SoundPlayer& silent = SoundPlayer::shared();
    EXPECT_NE(dynamic_cast<SilentSoundPlayer*>(&silent), nullptr);
    unsigned a = silent.playEffect("whatever.mp3", true);
    unsigned b = silent.playEffect("whatever.mp3");
    EXPECT_GT(a, 0u);
    EXPECT_GT(b, a);
    silent.stopEffect(a);
    silent.stopEffect(12345);
    silent.playBackgroundMusic("bg.mp3", true);
    EXPECT_FALSE(silent.isBackgroundMusicPlaying());

    auto owned = std::make_unique<RecordingSoundPlayer>();
    // Taken before the move, because install() receives the ownership and leaves the unique_ptr
    // empty.
    RecordingSoundPlayer* recorder = owned.get();
    SoundPlayer::install(std::move(owned));
    EXPECT_EQ(&SoundPlayer::shared(), recorder);
    SoundPlayer::shared().stopBackgroundMusic();
    ASSERT_EQ(recorder->calls().size(), 1u);
    EXPECT_EQ(recorder->calls()[0].call, "stopBackgroundMusic");

    SoundPlayer::install(nullptr);
    // The same silent object comes back, so a reference obtained earlier still refers to the
    // shared player.
    EXPECT_EQ(&SoundPlayer::shared(), &silent);
}

struct ResolveCase {
    const char* root;
    const char* path;
    std::optional<std::string> expected;
};

class SoundPlayerResolve : public ::testing::TestWithParam<ResolveCase> {};

TEST_P(SoundPlayerResolve, ResolvesUnderRootOrRejects) {
    const ResolveCase& c = GetParam();
    SilentSoundPlayer player;
    player.setAssetRoot(c.root);
    test::LogCapture logs;
    EXPECT_EQ(player.resolvePath(c.path), c.expected);
    // A log line must appear exactly when the path is rejected.
    EXPECT_EQ(logs.lines().empty(), c.expected.has_value());
}

// Rejection depends on the depth reached: "x/../a.wav" goes to 1 and back to 0 and stays inside,
// while "x/../../a.wav" reaches -1 and is refused.
INSTANTIATE_TEST_SUITE_P(
    Paths, SoundPlayerResolve,
    ::testing::Values(ResolveCase{"/data", "iphone5/Lite/en.lproj/SoundEffects/bg_music.mp3",
                                  "/data/iphone5/Lite/en.lproj/SoundEffects/bg_music.mp3"},
                      ResolveCase{"/data/", "a.wav", "/data/a.wav"}, ResolveCase{"", "a.wav", "a.wav"},
                      ResolveCase{"/data", "/elsewhere/a.wav", "/elsewhere/a.wav"},
                      ResolveCase{"/data", "x/../a.wav", "/data/a.wav"},
                      ResolveCase{"/data", "./x/./a.wav", "/data/x/a.wav"},
                      ResolveCase{"/data", "../a.wav", std::nullopt},
                      ResolveCase{"/data", "x/../../a.wav", std::nullopt},
                      ResolveCase{"/data", "x/./../../etc/passwd", std::nullopt},
                      ResolveCase{"", "../a.wav", std::nullopt}, ResolveCase{"/data", "", std::nullopt}));

}  // namespace
}  // namespace mz
