// The sound helpers: what reaches the player for each switch setting.

#include <gtest/gtest.h>

#include "Classes/app/GameSound.h"
#include "Classes/app/Settings.h"
#include "platform/audio/RecordingSoundPlayer.h"
#include "tests/game/GameTestSupport.h"

namespace {

using AudioHelpersTest = gametest::GameFixture;

// Reduces the record to call names, so one comparison with a list checks order and count together
// and also catches extra calls.
std::vector<std::string> callNames(const mz::RecordingSoundPlayer& p) {
    std::vector<std::string> out;
    for (const auto& c : p.calls()) out.push_back(c.call);
    return out;
}

TEST_F(AudioHelpersTest, EffectsPlayFromTheSoundFolderWhenTheSwitchIsOn) {
    int once = playSoundEffect("sfx_a.mp3");
    int looped = playSoundEffect("sfx_b.mp3", true);
    // An ASSERT, because the lines below index into the list and would read past its end if a call
    // were absent.
    ASSERT_EQ(sound().calls().size(), 2u);
    EXPECT_EQ(sound().calls()[0].call, "playEffect");
    EXPECT_EQ(sound().calls()[0].path, "iphone5/Lite/en.lproj/SoundEffects/sfx_a.mp3");
    EXPECT_FALSE(sound().calls()[0].loop);
    EXPECT_EQ(sound().calls()[1].path, "iphone5/Lite/en.lproj/SoundEffects/sfx_b.mp3");
    EXPECT_TRUE(sound().calls()[1].loop);
    // Real ids are above 0, which keeps them distinct from the -1 that stands for nothing played.
    EXPECT_GT(once, 0);
    EXPECT_EQ(looped, static_cast<int>(sound().calls()[1].id));
    EXPECT_NE(once, looped);

    pauseEffect(looped);
    resumeEffect(looped);
    stopSound(looped);
    EXPECT_EQ(callNames(sound()), (std::vector<std::string>{"playEffect", "playEffect", "pauseEffect",
                                                            "resumeEffect", "stopEffect"}));
    // Index 4 is the stop, after two plays, a pause and a resume; it must carry the looped
    // effect's id, not the first one's.
    EXPECT_EQ(sound().calls()[4].id, static_cast<unsigned>(looped));
}

// With the switch off the play helper returns -1 without reaching the player, and callers may hand
// that id on without checking it.
TEST_F(AudioHelpersTest, SoundSwitchOffPlaysNothingAndTheIdIsSafeToStop) {
    global_voice = 0;
    int id = playSoundEffect("sfx_engine.mp3", true);
    EXPECT_EQ(id, -1);
    EXPECT_EQ(playSoundEffect("sfx_a.mp3"), -1);
    stopSound(id);
    pauseEffect(id);
    EXPECT_TRUE(sound().calls().empty());

    // Even if the switch comes back on before the stop, the -1 never reaches the player.
    global_voice = 1;
    // With the switch at 1 the sound gate no longer hides the call, so this shows that the id
    // itself is checked. Passed on as unsigned, -1 would become a huge id.
    stopSound(id);
    pauseEffect(id);
    resumeEffect(id);
    EXPECT_TRUE(sound().calls().empty());
}

// The helpers compare with exactly 1 rather than testing for non-zero: 2 and -1 would count as
// true in a plain condition, yet they must silence effects and music just as 0 does.
TEST_F(AudioHelpersTest, OnlyTheValueOneCountsAsOn) {
    for (int off : {0, 2, -1}) {
        global_voice = off;
        global_backgroundmusic = off;
        EXPECT_EQ(playSoundEffect("a.mp3"), -1);
        playMusic("m.mp3", true);
    }
    EXPECT_TRUE(sound().calls().empty());
}

TEST_F(AudioHelpersTest, StopAndPauseAreGatedBySoundSwitchResumeIsNot) {
    int id = playSoundEffect("sfx_engine.mp3", true);
    global_voice = 0;
    // The id is a real one here, so the switch alone holds back the pause and the stop, and the
    // record still shows just the first playEffect.
    pauseEffect(id);
    stopSound(id);
    EXPECT_EQ(callNames(sound()), (std::vector<std::string>{"playEffect"}));
    // Resume looks at the id but not at the switch, so it gets through while the sound is off.
    resumeEffect(id);
    EXPECT_EQ(callNames(sound()), (std::vector<std::string>{"playEffect", "resumeEffect"}));
}

TEST_F(AudioHelpersTest, MusicObeysItsSwitchButStopDoesNot) {
    std::filesystem::path root = useOwnAssets();
    writeFile(root / "iphone5/Lite/en.lproj/SoundEffects/sfx_title_music_loop.mp3", "x");
    // The player keeps an asset root separate from the one useOwnAssets sets, so both are pointed
    // at the folder holding the written track.
    sound().setAssetRoot(root.string());
    global_backgroundmusic = 0;
    playMusic("sfx_title_music_loop.mp3", true);
    playMusic("sfx_title_music_loop.mp3");
    EXPECT_TRUE(sound().calls().empty());

    global_backgroundmusic = 1;
    playMusic("sfx_title_music_loop.mp3", true);
    ASSERT_EQ(sound().calls().size(), 1u);
    EXPECT_EQ(sound().calls()[0].call, "playBackgroundMusic");
    EXPECT_EQ(sound().calls()[0].path, "iphone5/Lite/en.lproj/SoundEffects/sfx_title_music_loop.mp3");
    EXPECT_TRUE(sound().calls()[0].loop);
    EXPECT_TRUE(isBackgroundMusicPlaying());

    global_backgroundmusic = 0;
    // Stopping ignores the switch; otherwise music started while it was on could not be ended
    // after it was turned off.
    stopMusic();
    EXPECT_EQ(sound().calls().back().call, "stopBackgroundMusic");
    EXPECT_FALSE(isBackgroundMusicPlaying());

    global_backgroundmusic = 1;
    // Without a second argument the music plays once. No such file is written, as the check looks
    // just at the recorded call.
    playMusic("once.mp3");
    EXPECT_FALSE(sound().calls().back().loop);
}

TEST_F(AudioHelpersTest, UngatedHelpersPlayWhateverTheSwitches) {
    global_backgroundmusic = 0;
    global_voice = 0;
    // Takes no arguments: the track is fixed and looped, and it starts although the music switch
    // is 0.
    playBackgroundMusic();
    ASSERT_EQ(sound().calls().size(), 1u);
    EXPECT_EQ(sound().calls()[0].path, "iphone5/Lite/en.lproj/SoundEffects/bg_music.mp3");
    EXPECT_TRUE(sound().calls()[0].loop);

    useOwnAssets();
    // Even with language 5 set and a fresh, empty asset root, the voice path comes out under
    // en.lproj.
    global_language = 5;
    int id = playVoice("hello.mp3");
    EXPECT_GT(id, 0);
    EXPECT_EQ(sound().calls().back().call, "playEffect");
    EXPECT_EQ(sound().calls().back().path, "iphone5/Lite/en.lproj/VoiceOvers/hello.mp3");
    EXPECT_FALSE(sound().calls().back().loop);
}

}  // namespace
