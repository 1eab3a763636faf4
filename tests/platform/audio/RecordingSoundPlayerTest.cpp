/*
 * Checks a sound player that records the calls made to it and works out from a clock which effects
 * are still active. The fixture gives it a temporary asset root and a clock that reads the field
 * now, so a test moves time simply by setting that field. The id returned by playEffect ties later
 * pause, resume and stop calls to one effect, while background music has no id of its own.
 */
#include <gtest/gtest.h>

#include <set>

#include "platform/audio/RecordingSoundPlayer.h"
#include "tests/platform/audio/AudioTestSupport.h"

namespace mz {
namespace {

class RecordingSoundPlayerTest : public ::testing::Test {
protected:
    void SetUp() override {
        // One byte is enough, since this player needs the files to exist but not to hold real
        // sound.
        assets.writeBytes("fx/a.wav", "x");
        assets.writeBytes("fx/b.wav", "x");
        assets.writeBytes("music/one.mp3", "x");
        assets.writeBytes("music/two.mp3", "x");
        player.setAssetRoot(assets.path());
        // The clock reads the field at each call, so a new value counts from the next call on.
        player.setClock([this] { return now; });
    }

    test::TempAssetRoot assets;
    RecordingSoundPlayer player;
    double now = 0.0;
};

// One case for the test below. checkAt is in seconds after the effect starts, not a clock reading.
struct LengthCase {
    bool loop;
    double onceLength;
    double checkAt;
    bool active;
};

class RecordingEffectLength : public RecordingSoundPlayerTest,
                              public ::testing::WithParamInterface<LengthCase> {};

TEST_P(RecordingEffectLength, LoopsStayOnceEffectsEnd) {
    const LengthCase& c = GetParam();
    player.setOnceEffectLength(c.onceLength);
    // Starting at 10 rather than 0 shows that the length counts from the start of the effect:
    // measured from zero, a 1 s effect would already be over.
    now = 10.0;
    unsigned id = player.playEffect("fx/a.wav", c.loop);
    now = 10.0 + c.checkAt;
    EXPECT_EQ(player.isEffectActive(id), c.active);
    EXPECT_EQ(player.isEffectPlaying(id), c.active);
    // An effect that has run out must leave the list by itself, without a stop call.
    EXPECT_EQ(player.activeEffects().size(), c.active ? 1u : 0u);
}

// A loop ignores the length, even after 1000 s. A single play of length 0 is over at once, and one
// of length 1 is already over at exactly 1 s, so the end itself no longer counts as active.
INSTANTIATE_TEST_SUITE_P(Cases, RecordingEffectLength,
                         ::testing::Values(LengthCase{true, 0.0, 0.0, true},
                                           LengthCase{true, 0.0, 1000.0, true},
                                           LengthCase{false, 0.0, 0.0, false},
                                           LengthCase{false, 1.0, 0.5, true},
                                           LengthCase{false, 1.0, 1.0, false}));

TEST_F(RecordingSoundPlayerTest, PauseResumeStopAffectOnlyThatId) {
    unsigned a = player.playEffect("fx/a.wav", true);
    unsigned b = player.playEffect("fx/b.wav", true);

    player.pauseEffect(a);
    // A paused effect is not playing but still active, so it can be resumed.
    EXPECT_TRUE(player.isEffectPaused(a));
    EXPECT_FALSE(player.isEffectPlaying(a));
    EXPECT_TRUE(player.isEffectActive(a));
    EXPECT_TRUE(player.isEffectPlaying(b));

    player.resumeEffect(a);
    EXPECT_TRUE(player.isEffectPlaying(a));

    player.stopEffect(a);
    EXPECT_FALSE(player.isEffectActive(a));
    EXPECT_TRUE(player.isEffectPlaying(b));
    player.resumeEffect(a);  // a stopped id cannot come back
    EXPECT_FALSE(player.isEffectActive(a));

    // The first effect has been stopped by now, so the calls for all effects act on the second one
    // alone.
    player.pauseAllEffects();
    EXPECT_TRUE(player.isEffectPaused(b));
    player.resumeAllEffects();
    EXPECT_TRUE(player.isEffectPlaying(b));
    player.stopAllEffects();
    EXPECT_TRUE(player.activeEffects().empty());
}

TEST_F(RecordingSoundPlayerTest, PausedOnceEffectKeepsItsRemainingLength) {
    player.setOnceEffectLength(1.0);
    unsigned id = player.playEffect("fx/a.wav");
    // 0.25 s of the 1 s has been played, so 0.75 s is left. The wait until 50 doesn't count, and
    // after the resume the effect ends at 50.75. Quarters are exact in binary, so the check right
    // on the end is not blurred by rounding.
    now = 0.25;
    player.pauseEffect(id);
    now = 50.0;
    EXPECT_TRUE(player.isEffectActive(id));
    player.resumeEffect(id);
    now = 50.7;
    EXPECT_TRUE(player.isEffectPlaying(id));
    now = 50.75;
    EXPECT_FALSE(player.isEffectActive(id));
}

TEST_F(RecordingSoundPlayerTest, UnknownIdsAreIgnoredButRecorded) {
    unsigned live = player.playEffect("fx/a.wav", true);
    // 0 lies below the first id, live + 1 has not been handed out yet, and 999 is far from both.
    for (unsigned unknown : {0u, live + 1, 999u}) {
        player.pauseEffect(unknown);
        player.resumeEffect(unknown);
        player.stopEffect(unknown);
    }
    EXPECT_TRUE(player.isEffectPlaying(live));
    EXPECT_EQ(player.activeEffects(), std::vector<unsigned>{live});
    // One play and three calls for each of the three unknown ids.
    ASSERT_EQ(player.calls().size(), 10u);
    EXPECT_EQ(player.calls().back().call, "stopEffect");
    EXPECT_EQ(player.calls().back().id, 999u);
    // An unknown id belongs to no effect, so there is no path to record.
    EXPECT_EQ(player.calls().back().path, "");
}

TEST_F(RecordingSoundPlayerTest, IdsStartAtOneAndAreNeverReused) {
    std::set<unsigned> seen;
    unsigned last = 0;
    // Files that play are mixed with a missing one and one outside the root, because a failed play
    // must use up an id as well.
    const char* paths[] = {"fx/a.wav", "fx/missing.wav", "../escape.wav", "fx/b.wav"};
    for (int i = 0; i < 40; ++i) {
        unsigned id = player.playEffect(paths[i % 4], i % 3 == 0);
        if (i == 0) {
            EXPECT_EQ(id, 1u);
        }
        EXPECT_GT(id, last);
        EXPECT_TRUE(seen.insert(id).second);
        last = id;
        // Stopping and unloading in between gives the player chances to hand out a freed id again,
        // which the two checks above would catch.
        if (i % 2) player.stopEffect(id);
        if (i % 5 == 0) player.stopAllEffects();
        if (i % 7 == 0) player.unloadEffect(paths[i % 4]);
    }
}

TEST_F(RecordingSoundPlayerTest, MissingOrEscapingFileLogsAndGivesAnInactiveId) {
    struct Case {
        const char* path;
        const char* logText;
    } cases[] = {
        {"fx/missing.wav", "missing sound file"},
        {"../outside.wav", "leaves the asset root"},
        {"fx/../../outside.wav", "leaves the asset root"},
    };
    // A real file one level above the root: escaping must be refused even though it exists.
    test::TempAssetRoot outer;
    outer.writeBytes("outside.wav", "x");
    outer.writeBytes("inner/fx/a.wav", "x");
    // With the root one level down, both escaping paths lead to the real outside.wav, so the
    // refusal can't be put down to a missing file.
    player.setAssetRoot(outer.path() + "/inner");
    for (const Case& c : cases) {
        SCOPED_TRACE(c.path);
        // A new capture for each case, so a line from the case before can't satisfy this one.
        test::LogCapture logs;
        unsigned id = player.playEffect(c.path, true);
        EXPECT_GT(id, 0u);
        EXPECT_TRUE(logs.contains(c.logText));
        EXPECT_FALSE(player.isEffectActive(id));
        player.stopEffect(id);
        // Stopping an id that never became active has no effect on the sound state but is still
        // recorded.
        EXPECT_EQ(player.calls().back().call, "stopEffect");
    }
    // The counterpart: a good file under the same root plays and logs nothing.
    test::LogCapture logs;
    EXPECT_TRUE(player.isEffectActive(player.playEffect("fx/a.wav", true)));
    EXPECT_TRUE(logs.lines().empty());
}

TEST_F(RecordingSoundPlayerTest, MusicStateFollowsCalls) {
    player.pauseBackgroundMusic();  // nothing plays: stays stopped
    player.resumeBackgroundMusic();
    EXPECT_FALSE(player.isBackgroundMusicPlaying());

    player.playBackgroundMusic("music/one.mp3", true);
    EXPECT_TRUE(player.isBackgroundMusicPlaying());
    player.pauseBackgroundMusic();
    EXPECT_FALSE(player.isBackgroundMusicPlaying());
    EXPECT_TRUE(player.isBackgroundMusicPaused());
    player.resumeBackgroundMusic();
    EXPECT_TRUE(player.isBackgroundMusicPlaying());

    player.playBackgroundMusic("music/two.mp3", false);  // replaces
    EXPECT_EQ(player.backgroundMusicPath(), "music/two.mp3");
    EXPECT_TRUE(player.isBackgroundMusicPlaying());
    player.stopBackgroundMusic();
    EXPECT_FALSE(player.isBackgroundMusicPlaying());

    test::LogCapture logs;
    // Nothing is playing at this point, and a file that isn't there must leave it so and log a
    // line.
    player.playBackgroundMusic("music/missing.mp3", true);
    EXPECT_FALSE(player.isBackgroundMusicPlaying());
    EXPECT_TRUE(logs.contains("missing sound file"));
}

TEST_F(RecordingSoundPlayerTest, RecordsTimesPathsAndTellsTheListener) {
    std::vector<SoundCall> heard;
    player.setListener([&](const SoundCall& c) { heard.push_back(c); });
    now = 1.5;
    player.playBackgroundMusic("music/one.mp3", true);
    now = 2.0;
    unsigned id = player.playEffect("fx/a.wav", true);
    now = 2.5;
    player.pauseEffect(id);
    player.pauseBackgroundMusic();

    // The pause calls carry the path and loop flag of the sound they act on, though the caller
    // passed only an id or nothing. Music calls have id 0, which can't be taken for an effect,
    // since effect ids start at 1.
    struct Expected {
        double time;
        const char* call;
        const char* path;
        bool loop;
        unsigned id;
    } expected[] = {
        {1.5, "playBackgroundMusic", "music/one.mp3", true, 0},
        {2.0, "playEffect", "fx/a.wav", true, id},
        {2.5, "pauseEffect", "fx/a.wav", true, id},
        {2.5, "pauseBackgroundMusic", "music/one.mp3", true, 0},
    };
    // These must stop the test on failure, as the loop below indexes both lists by the expected
    // count.
    ASSERT_EQ(player.calls().size(), std::size(expected));
    ASSERT_EQ(heard.size(), std::size(expected));
    for (size_t i = 0; i < std::size(expected); ++i) {
        SCOPED_TRACE(i);
        // The stored record and what the listener heard have to agree field by field, so both go
        // through the same checks.
        for (const SoundCall* c : std::vector<const SoundCall*>{&player.calls()[i], &heard[i]}) {
            EXPECT_DOUBLE_EQ(c->time, expected[i].time);
            EXPECT_EQ(c->call, expected[i].call);
            EXPECT_EQ(c->path, expected[i].path);
            EXPECT_EQ(c->loop, expected[i].loop);
            EXPECT_EQ(c->id, expected[i].id);
        }
    }
}

TEST_F(RecordingSoundPlayerTest, UnloadStopsThatFileOnlyAndVolumesClamp) {
    unsigned a = player.playEffect("fx/a.wav", true);
    unsigned b = player.playEffect("fx/b.wav", true);
    // Unloading goes by path and also ends an effect of that file that is still looping.
    player.unloadEffect("fx/a.wav");
    EXPECT_FALSE(player.isEffectActive(a));
    EXPECT_TRUE(player.isEffectActive(b));

    // Volumes are held between 0 and 1: 2 becomes 1, -1 becomes 0, and 0.25 passes unchanged.
    player.setEffectsVolume(2.0f);
    EXPECT_FLOAT_EQ(player.getEffectsVolume(), 1.0f);
    player.setBackgroundMusicVolume(-1.0f);
    EXPECT_FLOAT_EQ(player.getBackgroundMusicVolume(), 0.0f);
    player.setBackgroundMusicVolume(0.25f);
    EXPECT_FLOAT_EQ(player.getBackgroundMusicVolume(), 0.25f);
}

}  // namespace
}  // namespace mz
