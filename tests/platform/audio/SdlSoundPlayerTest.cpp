/*
 * Drives the sound player through its public calls and judges it by what it reports back: ids,
 * playing states, channel counts and log lines. The fixture gives each test a fresh player and a
 * fresh asset root with two effects, one tune and one undecodable file. Its tests cover effects by
 * id, music, refused files, the channel limit and requests made while the device is still opening.
 * The tests after them build their own players, because they depend on the driver setting in the
 * environment or on two players being alive together.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <set>

#include "platform/audio/SdlSoundPlayer.h"
#include "tests/platform/audio/AudioTestSupport.h"

namespace mz {
namespace {

// Runs on SDL's dummy driver, so no sound device is needed. Only looping effects are checked
// for being alive: once-effects end on the mixer's own clock.
class SdlSoundPlayerTest : public ::testing::Test {
protected:
    // SDL reads the variable when audio is initialised, so it has to be set before any test's
    // player opens the device.
    static void SetUpTestSuite() { setenv("SDL_AUDIODRIVER", "dummy", 1); }

    void SetUp() override {
        assets.writeMp3("fx/beep.mp3");
        assets.writeMp3("fx/boop.mp3", 5);
        assets.writeMp3("music/tune.mp3", 50);
        // Unlike the WAV, FLAC and Ogg data written further down, these bytes are expected to get
        // as far as the decoder and fail there.
        assets.writeBytes("fx/garbage.mp3", std::string(64, '\x7f'));
        player.setAssetRoot(assets.path());
    }

    // Declared before the player so that it is destroyed after it: the files stay on disk for as
    // long as the player lives.
    test::TempAssetRoot assets;
    SdlSoundPlayer player;
};

TEST_F(SdlSoundPlayerTest, LoopingEffectPausesResumesAndStopsById) {
    ASSERT_TRUE(player.open());
    EXPECT_EQ(player.driverName(), "dummy");
    EXPECT_GE(player.channelCount(), 32);

    unsigned a = player.playEffect("fx/beep.mp3", true);
    unsigned b = player.playEffect("fx/boop.mp3", true);
    // Ids count up from 1 in each player, and the tests below rely on that start.
    EXPECT_EQ(a, 1u);
    EXPECT_EQ(b, 2u);
    EXPECT_TRUE(player.isEffectPlaying(a));
    EXPECT_TRUE(player.isEffectPlaying(b));

    player.pauseEffect(a);
    EXPECT_FALSE(player.isEffectPlaying(a));
    EXPECT_TRUE(player.isEffectPlaying(b));
    player.resumeEffect(a);
    EXPECT_TRUE(player.isEffectPlaying(a));

    player.stopEffect(a);
    EXPECT_FALSE(player.isEffectPlaying(a));
    EXPECT_TRUE(player.isEffectPlaying(b));
    // Stopping an id twice, or naming one that was never handed out, must do nothing, least of all
    // to the other loop.
    player.stopEffect(a);
    player.stopEffect(4242);
    player.pauseEffect(4242);
    EXPECT_TRUE(player.isEffectPlaying(b));

    player.pauseAllEffects();
    EXPECT_FALSE(player.isEffectPlaying(b));
    player.resumeAllEffects();
    EXPECT_TRUE(player.isEffectPlaying(b));
    player.stopAllEffects();
    EXPECT_FALSE(player.isEffectPlaying(b));
}

TEST_F(SdlSoundPlayerTest, StaleIdDoesNotTouchTheSoundThatReusedItsChannel) {
    // There is no open() before this, so a play request on an unopened player has to be enough to
    // get sound.
    unsigned old = player.playEffect("fx/beep.mp3", true);
    player.stopEffect(old);
    unsigned fresh = player.playEffect("fx/beep.mp3", true);  // lands on the freed channel
    // Ids are not recycled with their channel. That is what lets the player tell the stopped sound
    // from the one now in its place.
    EXPECT_NE(fresh, old);
    player.pauseEffect(old);
    EXPECT_TRUE(player.isEffectPlaying(fresh));
    player.stopEffect(old);
    EXPECT_TRUE(player.isEffectPlaying(fresh));
}

TEST_F(SdlSoundPlayerTest, ManySimultaneousEffectsDoNotCutEachOther) {
    std::vector<unsigned> ids;
    // Seventy loops are more than the 32 channels the player is only sure to start with. Even
    // positions play boop and odd ones beep, which the check after the unload relies on.
    for (int i = 0; i < 70; ++i)
        ids.push_back(player.playEffect(i % 2 ? "fx/beep.mp3" : "fx/boop.mp3", true));
    EXPECT_GE(player.channelCount(), 70);
    EXPECT_EQ(std::set<unsigned>(ids.begin(), ids.end()).size(), ids.size());
    for (unsigned id : ids) EXPECT_TRUE(player.isEffectPlaying(id)) << id;

    // Unloading an effect also ends the loops that are playing it, while loops of the other file
    // go on.
    player.unloadEffect("fx/beep.mp3");
    for (size_t i = 0; i < ids.size(); ++i) EXPECT_EQ(player.isEffectPlaying(ids[i]), i % 2 == 0) << i;
    // Unloaded data is loaded again on the next play.
    EXPECT_TRUE(player.isEffectPlaying(player.playEffect("fx/beep.mp3", true)));
}

TEST_F(SdlSoundPlayerTest, MusicPlaysPausesResumesAndStops) {
    player.playBackgroundMusic("music/tune.mp3", true);
    EXPECT_TRUE(player.isBackgroundMusicPlaying());
    player.pauseBackgroundMusic();
    EXPECT_FALSE(player.isBackgroundMusicPlaying());
    // New music replaces the paused one and is heard at once.
    player.playBackgroundMusic("music/tune.mp3", true);
    EXPECT_TRUE(player.isBackgroundMusicPlaying());
    player.pauseBackgroundMusic();
    player.resumeBackgroundMusic();
    EXPECT_TRUE(player.isBackgroundMusicPlaying());
    player.stopBackgroundMusic();
    EXPECT_FALSE(player.isBackgroundMusicPlaying());
    player.playBackgroundMusic("music/tune.mp3", true);  // still loaded after stop
    EXPECT_TRUE(player.isBackgroundMusicPlaying());
}

// Each unusable file is asked for twice, as music and as an effect, and both must log the reason.
// An effect still gets an id above 0, and that id can be paused, resumed and stopped without harm.
TEST_F(SdlSoundPlayerTest, UnusableFilesLogAndStaySilent) {
    struct Case {
        const char* path;
        const char* logText;
    } cases[] = {
        {"iphone5/Lite/en.lproj/SoundEffects/bg_music.mp3", "missing sound file"},
        {"fx/garbage.mp3", "cannot decode"},
        {"../fx/beep.mp3", "leaves the asset root"},
        // the game's sounds are mp3 only; other formats never reach the mixer's decoders
        {"fx/real.wav", "not an mp3 file"},
        {"fx/flac.mp3", "not an mp3 file"},
        {"fx/ogg.mp3", "not an mp3 file"},
        {"fx/short.mp3", "not an mp3 file"},
    };
    assets.writeWav("fx/real.wav");
    assets.writeBytes("fx/flac.mp3", "fLaC" + std::string(200, '\0'));
    assets.writeBytes("fx/ogg.mp3", "OggS" + std::string(200, '\0'));
    assets.writeBytes("fx/short.mp3", "ID");
    // A tune is already playing when the first case runs, so a refused file must also end the
    // music before it instead of leaving the old tune on.
    player.playBackgroundMusic("music/tune.mp3", true);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.path);
        {
            // The block ends this capture before the next one begins; the destructor clears the
            // sink and would otherwise cut off the second capture.
            test::LogCapture logs;
            player.playBackgroundMusic(c.path, true);
            EXPECT_TRUE(logs.contains(c.logText));
            EXPECT_FALSE(player.isBackgroundMusicPlaying());
        }
        test::LogCapture logs;
        unsigned id = player.playEffect(c.path, true);
        EXPECT_GT(id, 0u);
        EXPECT_TRUE(logs.contains(c.logText));
        EXPECT_FALSE(player.isEffectPlaying(id));
        player.pauseEffect(id);
        player.resumeEffect(id);
        player.stopEffect(id);
    }
    // After all the refusals the same player still plays a good file.
    EXPECT_TRUE(player.isEffectPlaying(player.playEffect("fx/beep.mp3", true)));
}

// A refused file is logged once, and must not be taken for a full mixer (which once doubled the
// channels on every play).
TEST_F(SdlSoundPlayerTest, RefusedSoundLogsOnceAndDoesNotGrowTheMixer) {
    // Zero milliseconds leave a WAV of 44 header bytes and no samples.
    assets.writeWav("fx/empty.wav", 0);
    // Opened first so that the count taken next is that of a running mixer and not of an unopened
    // player.
    ASSERT_TRUE(player.open());
    int before = player.channelCount();
    test::LogCapture logs;
    for (int i = 0; i < 8; ++i) EXPECT_FALSE(player.isEffectPlaying(player.playEffect("fx/empty.wav")));
    EXPECT_EQ(player.channelCount(), before);
    long refusals = std::count_if(logs.lines().begin(), logs.lines().end(),
                                  [](const std::string& l) { return l.find("not an mp3 file") != l.npos; });
    // Eight plays of the same file, one line in the log.
    EXPECT_EQ(refusals, 1);
    EXPECT_TRUE(player.isEffectPlaying(player.playEffect("fx/beep.mp3", true)));
}

TEST_F(SdlSoundPlayerTest, ChannelsGrowOnlyUpToTheirLimit) {
    test::LogCapture logs;
    std::vector<unsigned> ids;
    // 300 requests against a limit of 256: positions 0 to 255 get a channel, and the other 44 are
    // turned away.
    for (int i = 0; i < 300; ++i) ids.push_back(player.playEffect("fx/beep.mp3", true));
    EXPECT_EQ(player.channelCount(), 256);
    EXPECT_TRUE(player.isEffectPlaying(ids[255]));
    EXPECT_FALSE(player.isEffectPlaying(ids[256]));
    long full = std::count_if(logs.lines().begin(), logs.lines().end(),
                              [](const std::string& l) { return l.find("channels are busy") != l.npos; });
    // The 44 refused plays share a single log line.
    EXPECT_EQ(full, 1);
    // A freed channel is used again.
    player.stopEffect(ids[0]);
    EXPECT_TRUE(player.isEffectPlaying(player.playEffect("fx/boop.mp3", true)));
}

// The window opens the device on a helper thread; what the game asks for meanwhile is kept and
// starts, paused where it was paused, once the device is taken over.
TEST_F(SdlSoundPlayerTest, SoundsRequestedWhileTheDeviceOpensStartOnceItIsOpen) {
    player.openInBackground();
    player.playBackgroundMusic("music/tune.mp3", true);
    player.pauseBackgroundMusic();
    unsigned kept = player.playEffect("fx/beep.mp3", true);
    unsigned pausedFx = player.playEffect("fx/boop.mp3", true);
    unsigned stopped = player.playEffect("fx/beep.mp3", true);
    player.pauseEffect(pausedFx);
    player.stopEffect(stopped);
    EXPECT_EQ(kept, 1u);
    EXPECT_EQ(stopped, 3u) << "ids are handed out at once";
    // Whether the helper thread is still busy here depends on timing, so the state in between is
    // checked only if it can be seen. The checks after open() must hold either way.
    if (player.isOpening()) {
        EXPECT_FALSE(player.isBackgroundMusicPlaying());
        // A kept request counts as playing before it can be heard, and a paused one does not, so
        // callers see the same answers as with an open device.
        EXPECT_TRUE(player.isEffectPlaying(kept));
        EXPECT_FALSE(player.isEffectPlaying(pausedFx));
    }

    ASSERT_TRUE(player.open());  // waits for the helper thread
    EXPECT_FALSE(player.isOpening());
    EXPECT_FALSE(player.isBackgroundMusicPlaying()) << "the music was paused before the device opened";
    player.resumeBackgroundMusic();
    EXPECT_TRUE(player.isBackgroundMusicPlaying()) << "and resumes where it should";
    EXPECT_TRUE(player.isEffectPlaying(kept));
    EXPECT_FALSE(player.isEffectPlaying(pausedFx));
    player.resumeEffect(pausedFx);
    EXPECT_TRUE(player.isEffectPlaying(pausedFx));
    EXPECT_FALSE(player.isEffectPlaying(stopped));
    // Three ids went out while the device was opening. The stopped request used up its number too,
    // so the next one is 4.
    EXPECT_EQ(player.playEffect("fx/beep.mp3"), 4u);
}

// A stop during opening has to drop the kept requests; otherwise they would start once the device
// is taken over.
TEST_F(SdlSoundPlayerTest, StoppedMusicAndEffectsWhileOpeningStaySilent) {
    player.openInBackground();
    player.playBackgroundMusic("music/tune.mp3", true);
    unsigned id = player.playEffect("fx/beep.mp3", true);
    player.stopBackgroundMusic();
    player.stopAllEffects();
    ASSERT_TRUE(player.open());
    EXPECT_FALSE(player.isBackgroundMusicPlaying());
    EXPECT_FALSE(player.isEffectPlaying(id));
}

// Without any sound output on the machine the dummy driver is chosen straight away instead of
// after the real drivers failed.
TEST(SdlSoundPlayerNoOutput, MachineWithoutSoundOutputGetsTheDummyDriverDirectly) {
    std::error_code ec;
    // With the error_code a missing /dev/snd gives an empty walk instead of an exception, and the
    // test goes on. Playback and capture nodes of ALSA both begin with pcmC, for example pcmC0D0p.
    for (const auto& entry : std::filesystem::directory_iterator("/dev/snd", ec))
        if (entry.path().filename().string().rfind("pcmC", 0) == 0)
            GTEST_SKIP() << "this machine has a sound device";
    if (std::getenv("PULSE_SERVER")) GTEST_SKIP() << "a sound server is configured";
    const char* driver = std::getenv("SDL_AUDIODRIVER");
    // Copied because the changes to the environment below may invalidate the pointer from getenv.
    // Afterwards the pointer only tells whether the variable was set.
    std::string savedDriver = driver ? driver : "";
    const char* run = std::getenv("XDG_RUNTIME_DIR");
    std::string savedRun = run ? run : "";
    test::TempAssetRoot empty;  // no sound server sockets in it
    // The fixture's tests force the dummy driver through this variable; it must be gone for the
    // player to choose by itself.
    unsetenv("SDL_AUDIODRIVER");
    setenv("XDG_RUNTIME_DIR", empty.path().c_str(), 1);
    {
        test::LogCapture logs;
        SdlSoundPlayer player;
        player.openInBackground();
        EXPECT_TRUE(player.open());
        EXPECT_EQ(player.driverName(), "dummy");
        // The driver name alone would not tell a direct choice from a fallback, as both end at
        // dummy. The missing log line does.
        EXPECT_FALSE(logs.contains("trying the dummy driver")) << "no real driver was tried first";
    }
    if (driver) setenv("SDL_AUDIODRIVER", savedDriver.c_str(), 1);
    if (run)
        setenv("XDG_RUNTIME_DIR", savedRun.c_str(), 1);
    else
        unsetenv("XDG_RUNTIME_DIR");
}

TEST(SdlSoundPlayerFallback, UnknownDriverFallsBackToDummy) {
    const char* before = std::getenv("SDL_AUDIODRIVER");
    std::string saved = before ? before : "";
    // SDL has no driver of this name, so the first attempt is bound to fail and the fallback must
    // step in.
    setenv("SDL_AUDIODRIVER", "no-such-driver", 1);
    {
        test::LogCapture logs;
        SdlSoundPlayer player;
        EXPECT_TRUE(player.open());
        EXPECT_EQ(player.driverName(), "dummy");
        EXPECT_TRUE(logs.contains("trying the dummy driver"));
    }
    if (before)
        setenv("SDL_AUDIODRIVER", saved.c_str(), 1);
    else
        unsetenv("SDL_AUDIODRIVER");
}

TEST(SdlSoundPlayerSecond, SecondInstanceStaysSilentWhileTheFirstHoldsTheDevice) {
    // Set here as well because this test does not use the fixture and may run on its own.
    setenv("SDL_AUDIODRIVER", "dummy", 1);
    test::TempAssetRoot assets;
    assets.writeMp3("beep.mp3");
    SdlSoundPlayer first;
    first.setAssetRoot(assets.path());
    ASSERT_TRUE(first.open());
    {
        test::LogCapture logs;
        SdlSoundPlayer second;
        second.setAssetRoot(assets.path());
        EXPECT_FALSE(second.open());
        EXPECT_TRUE(logs.contains("another player holds the audio device"));
        // A player that could not open still hands out ids from its own count, so game code need
        // not check for a device.
        unsigned id = second.playEffect("beep.mp3", true);
        EXPECT_EQ(id, 1u);
        second.stopEffect(id);
    }
    // The second one leaving must not close the first one's device.
    EXPECT_TRUE(first.isEffectPlaying(first.playEffect("beep.mp3", true)));
}

}  // namespace
}  // namespace mz
