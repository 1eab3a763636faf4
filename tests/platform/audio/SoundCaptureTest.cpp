// The game's own sounds through the real player, as a device plays them: SDL's disk driver with
// no pacing mixes as fast as it can, and the mixer's post-mix hook captures every mixed frame.
// Each looping effect must repeat with no gap and no step at its seam larger than twice the
// ordinary steps around it; every sound must decode to the length its encoder wrote down (no
// decoder delay left in front, no tail dropped).
#include <SDL.h>
#include <SDL_mixer.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <condition_variable>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <mutex>
#include <sstream>
#include <string>
#include <vector>

#include "platform/audio/SdlSoundPlayer.h"
#include "tests/platform/audio/AudioTestSupport.h"

namespace mz {
namespace {

namespace fs = std::filesystem;

struct ListedSound {
    std::string name;
    bool loop = false;
    bool music = false;
};

fs::path soundFolder() {
    const char* res = std::getenv("MAZEGAME_RESOURCES_DIR");
    if (!res || !*res) return {};
    fs::path p = fs::path(res) / "iphone5" / "Lite" / "en.lproj" / "SoundEffects";
    return fs::is_directory(p) ? p : fs::path();
}

std::vector<ListedSound> soundList() {
    std::vector<ListedSound> out;
    // the sound list as the build assembles it (the places' sections written in)
    const char* lists = std::getenv("MAZEGAME_ASSET_LISTS_DIR");
    std::ifstream in(fs::path(lists ? lists : ".") / "sounds" / "sounds.txt");
    std::string line;
    while (std::getline(in, line)) {
        std::istringstream words(line);
        ListedSound s;
        std::string recipe, word;
        if (!(words >> s.name >> recipe) || s.name[0] == '#') continue;
        s.music = recipe == "music";
        while (words >> word)
            if (word == "loop") s.loop = true;
        out.push_back(s);
    }
    return out;
}

// The length the encoder wrote into the file's LAME tag: frames x 1152 less its delay and padding.
// 0 when the file has no such tag.
long taggedLength(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    std::string data((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    std::size_t at = 0;
    if (data.rfind("ID3", 0) == 0 && data.size() > 10) {
        at =
            10 + ((static_cast<std::size_t>(data[6] & 0x7f) << 21) |
                  (static_cast<std::size_t>(data[7] & 0x7f) << 14) |
                  (static_cast<std::size_t>(data[8] & 0x7f) << 7) | static_cast<std::size_t>(data[9] & 0x7f));
    }
    std::size_t tag = data.find("Info", at);
    if (tag == std::string::npos || tag > at + 64) tag = data.find("Xing", at);
    if (tag == std::string::npos || tag > at + 64 || tag + 120 + 24 > data.size()) return 0;
    auto byte = [&](std::size_t i) { return static_cast<unsigned>(static_cast<unsigned char>(data[i])); };
    unsigned flags = byte(tag + 7);
    if (!(flags & 1)) return 0;
    long frames = static_cast<long>((byte(tag + 8) << 24) | (byte(tag + 9) << 16) | (byte(tag + 10) << 8) |
                                    byte(tag + 11));
    std::size_t lame = tag + 8 + ((flags & 1) ? 4 : 0) + ((flags & 2) ? 4 : 0) + ((flags & 4) ? 100 : 0) +
                       ((flags & 8) ? 4 : 0);
    if (data.compare(lame, 4, "LAME") != 0) return 0;
    unsigned delay = (byte(lame + 21) << 4) | (byte(lame + 22) >> 4);
    unsigned padding = ((byte(lame + 22) & 0x0f) << 8) | byte(lame + 23);
    return frames * 1152 - static_cast<long>(delay) - static_cast<long>(padding);
}

// Mixed frames (left channel, 16 bit) captured from the mixer's post-mix hook.
struct Capture {
    std::mutex lock;
    std::condition_variable enough;
    std::vector<std::int16_t> left;
    // Frames wanted after the first sound: the driver mixes silence until the effect starts.
    std::size_t wanted = 0;
    std::size_t firstSound = SIZE_MAX;

    bool full() const { return firstSound != SIZE_MAX && left.size() >= firstSound + wanted; }

    static void hook(void* self, Uint8* stream, int len) {
        auto* c = static_cast<Capture*>(self);
        const auto* s = reinterpret_cast<const std::int16_t*>(stream);
        std::lock_guard<std::mutex> g(c->lock);
        for (int i = 0; i + 1 < len / 2; i += 2) {
            if (s[i] != 0 && c->firstSound == SIZE_MAX) c->firstSound = c->left.size();
            c->left.push_back(s[i]);
        }
        if (c->full()) c->enough.notify_all();
    }
};

// The step at a seam against the 95th percentile of the steps within 10 ms either side, floored
// at 60 dB below the sound's peak (the figure the resource checker uses on the decoded files).
double seamStep(const std::vector<std::int16_t>& x, std::size_t seam, double peak) {
    const std::size_t k = 441;
    std::vector<double> steps;
    for (std::size_t i = seam - k; i < seam + k; ++i)
        if (i != seam) steps.push_back(std::abs(double(x[i]) - double(x[i - 1])));
    std::sort(steps.begin(), steps.end());
    double ordinary = std::max(steps[steps.size() * 95 / 100], 1e-3 * peak);
    return std::abs(double(x[seam]) - double(x[seam - 1])) / ordinary;
}

class SoundCaptureTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        setenv("SDL_AUDIODRIVER", "disk", 1);
        setenv("SDL_DISKAUDIODELAY", "0", 1);
    }
    static void TearDownTestSuite() {
        setenv("SDL_AUDIODRIVER", "dummy", 1);
        unsetenv("SDL_DISKAUDIODELAY");
        unsetenv("SDL_DISKAUDIOFILE");
    }
    void SetUp() override {
        folder = soundFolder();
        if (folder.empty()) GTEST_SKIP() << "the Resources tree has not been generated";
        setenv("SDL_DISKAUDIOFILE", (fs::path(scratch.path()) / "mixed.raw").c_str(), 1);
    }

    fs::path folder;
    test::TempAssetRoot scratch;
};

TEST_F(SoundCaptureTest, EverySoundDecodesToTheLengthItsEncoderWrote) {
    SdlSoundPlayer player;
    ASSERT_TRUE(player.open());
    ASSERT_EQ(player.driverName(), "disk");
    int rate = 0, channels = 0;
    Uint16 format = 0;
    Mix_QuerySpec(&rate, &format, &channels);
    ASSERT_EQ(rate, 44100);
    std::vector<ListedSound> sounds = soundList();
    ASSERT_GT(sounds.size(), 100u);
    for (const ListedSound& s : sounds) {
        SCOPED_TRACE(s.name);
        fs::path file = folder / s.name;
        long expected = taggedLength(file);
        ASSERT_GT(expected, 0) << "no encoder tag";
        Mix_Chunk* chunk = Mix_LoadWAV(file.c_str());
        ASSERT_NE(chunk, nullptr) << Mix_GetError();
        EXPECT_EQ(static_cast<long>(chunk->alen) / (2 * channels), expected);
        Mix_FreeChunk(chunk);
    }
}

// Plays one listed loop through the real player (an effect, or a tune as looping background music)
// and checks that `reps` repetitions are the decoded file back to back, with no step at a seam.
void checkLoop(const fs::path& folder, const ListedSound& s, std::size_t reps) {
    Capture capture;
    std::vector<std::int16_t> reference;  // the loop as the mixer decodes it, left channel
    {
        SdlSoundPlayer player;
        player.setAssetRoot(folder.string());
        ASSERT_TRUE(player.open());
        Mix_Chunk* chunk = Mix_LoadWAV((folder / s.name).c_str());
        ASSERT_NE(chunk, nullptr) << Mix_GetError();
        const auto* pcm = reinterpret_cast<const std::int16_t*>(chunk->abuf);
        for (Uint32 i = 0; i + 1 < chunk->alen / 2; i += 2) reference.push_back(pcm[i]);
        Mix_FreeChunk(chunk);
        capture.wanted = reference.size() * (reps + 1) + 8192;
        Mix_SetPostMix(&Capture::hook, &capture);
        if (s.music)
            player.playBackgroundMusic(s.name, true);
        else
            player.playEffect(s.name, true);
        {
            std::unique_lock<std::mutex> g(capture.lock);
            ASSERT_TRUE(
                capture.enough.wait_for(g, std::chrono::seconds(120), [&] { return capture.full(); }));
        }
        Mix_SetPostMix(nullptr, nullptr);
    }
    const std::size_t n = reference.size();
    ASSERT_GT(n, 4410u);
    const std::vector<std::int16_t>& out = capture.left;
    // Where the sound starts in the mixed output: its first audible frames, matched exactly.
    std::size_t first = 0;
    while (first < n && std::abs(reference[first]) < 64) ++first;
    ASSERT_LT(first, n);
    std::size_t start = out.size();
    for (std::size_t at = std::max(first, capture.firstSound); at + 256 < out.size() && start == out.size();
         ++at)
        if (std::equal(reference.begin() + first, reference.begin() + first + 256, out.begin() + at))
            start = at - first;
    ASSERT_LT(start + reps * n + 441, out.size()) << "the sound never appeared in the mixed output";
    // No gap: the repetitions are the file's frames, back to back, one after the other.
    // The music stream's decoder rounds a sample now and then by one step differently from the
    // chunk loader (inaudible, and no gap); effects are the chunk itself and match exactly.
    const int tolerance = s.music ? 2 : 0;
    auto near = [tolerance](std::int16_t a, std::int16_t b) {
        return std::abs(int(a) - int(b)) <= tolerance;
    };
    for (std::size_t rep = 0; rep < reps; ++rep)
        ASSERT_TRUE(std::equal(reference.begin(), reference.end(), out.begin() + start + rep * n, near))
            << "repetition " << rep << " is not the loop as decoded";
    double peak = 0;
    for (std::int16_t v : reference) peak = std::max(peak, std::abs(double(v)));
    for (std::size_t rep = 1; rep < reps; ++rep)
        EXPECT_LE(seamStep(out, start + rep * n, peak), 2.0) << "seam " << rep;
}

TEST_F(SoundCaptureTest, LoopingEffectsRepeatWithoutGapOrStepAtTheSeam) {
    int checked = 0;
    for (const ListedSound& s : soundList()) {
        if (!s.loop || s.music) continue;
        SCOPED_TRACE(s.name);
        checkLoop(folder, s, 3);
        ++checked;
    }
    EXPECT_GT(checked, 20);
}

// The tunes loop in the mixer's music stream (decoded as it plays, rewound at the end), not as
// chunks: the second pass must follow the first with no gap either.
TEST_F(SoundCaptureTest, TunesLoopAsBackgroundMusicWithoutGapOrStep) {
    int checked = 0;
    for (const ListedSound& s : soundList()) {
        if (!s.music) continue;
        SCOPED_TRACE(s.name);
        checkLoop(folder, s, 2);
        ++checked;
    }
    EXPECT_GT(checked, 20);
}

}  // namespace
}  // namespace mz
