// Tap reactions a child can see, measured on GL frames of the real game: every decoration of
// every place is tapped in turn; one whose tap starts a sound, or whose picture changes though no
// sound starts, is a tap reaction, and at its peak it must change at least 15 % of the
// decoration's box. Each place runs twice with the same seed,
// once with the taps and once without, and the frames of the two runs are compared, so what
// moves by itself (a drifting balloon, a turning wheel) does not count. Reactions still too
// small are listed in tests/host/desktop/tap_reactions_known.txt, one a line with its reason.

#include <gtest/gtest.h>

#include <unistd.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <memory>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "Classes/app/PlaceRegistry.h"
#include "platform/render/Image.h"
#include "tests/host/desktop/HostRun.h"

namespace mazegame::test {
namespace {

namespace fs = std::filesystem;

constexpr float kShareAtPeak = 0.15f;  // of the box's pixels, at the reaction's peak
constexpr int kChannelStep = 24;       // a pixel counts as changed beyond this difference
constexpr float kFirstTap = 1.0f;      // seconds after the scene starts
constexpr float kBetweenTaps = 3.5f;   // each reaction runs out before the next tap
constexpr float kSoundWindow = 0.25f;  // a reaction's sound starts this soon after its tap
constexpr float kSilentSeen = 0.03f;   // a silent tap whose picture changes more is a reaction
const float kLooks[] = {0.1f, 0.2f, 0.3f, 0.45f, 0.6f, 0.8f, 1.0f, 1.3f, 1.7f};  // after the tap

struct Box {
    float x0, y0, x1, y1;
    float cx() const { return (x0 + x1) / 2; }
    float cy() const { return (y0 + y1) / 2; }
};

struct Decoration {
    std::string picture;
    Box box;
    float tapX = 0, tapY = 0;  // a point of its box that no other picture's box holds
};

bool holds(const Box& b, float x, float y) {
    return b.x0 <= x && x <= b.x1 && b.y0 <= y && y <= b.y1;
}

// The tap point of each decoration: the point of a grid over its box nearest the middle that
// lies in no other box (the first picture hit takes a tap), else its middle.
void chooseTapPoints(std::vector<Decoration>& decorations, const std::vector<Box>& others) {
    for (Decoration& d : decorations) {
        d.tapX = d.box.cx();
        d.tapY = d.box.cy();
        float best = 1e9f;
        for (int i = 1; i < 10; ++i)
            for (int j = 1; j < 10; ++j) {
                const float x = d.box.x0 + (d.box.x1 - d.box.x0) * i / 10;
                const float y = d.box.y0 + (d.box.y1 - d.box.y0) * j / 10;
                bool free = true;
                for (const Decoration& o : decorations)
                    if (&o != &d && holds(o.box, x, y)) free = false;
                for (const Box& o : others)
                    if (holds(o, x, y)) free = false;
                const float far = std::hypot(x - d.box.cx(), y - d.box.cy());
                if (free && far < best) {
                    best = far;
                    d.tapX = x;
                    d.tapY = y;
                }
            }
    }
}

bool excluded(const std::string& picture, int tag) {
    return picture.rfind("bg_", 0) == 0 || (tag >= 1 && tag <= 6) || tag == 101;
}

std::string pictureOf(const JsonValue& node) {
    if (node.has("frame") && !node["frame"].string.empty()) return node["frame"].string;
    for (const JsonValue& child : node["children"].array) {
        std::string inner = pictureOf(child);
        if (!inner.empty()) return inner;
    }
    return "";
}

bool boxOf(const JsonValue& node, Box& out, bool& any) {
    if (node.has("visible") && !node["visible"].boolean) return any;
    if (node["class"].string == "ParticleSystem") return any;
    if (node.has("box") && node["box"].array.size() == 4) {
        const auto& b = node["box"].array;
        Box own{static_cast<float>(b[0].number), static_cast<float>(b[1].number),
                static_cast<float>(b[2].number), static_cast<float>(b[3].number)};
        out = any ? Box{std::min(out.x0, own.x0), std::min(out.y0, own.y0), std::max(out.x1, own.x1),
                        std::max(out.y1, own.y1)}
                  : own;
        any = true;
    }
    for (const JsonValue& child : node["children"].array) boxOf(child, out, any);
    return any;
}

// The decorations of the main layer in a tree event: its shown children that draw, leaving out
// the backdrop, the menu, the hint overlay, the characters and goals, and anything over nearly
// the whole canvas.
std::vector<Decoration> decorationsOf(const JsonValue& tree) {
    std::vector<Decoration> out;
    std::vector<Box> figures;  // characters and goals, which a tap must not hit either
    const auto& roots = tree["nodes"].array;
    if (roots.empty() || roots[0]["children"].array.empty()) return out;
    const JsonValue& layer = roots[0]["children"].array[0];
    for (const JsonValue& child : layer["children"].array) {
        if (child.has("visible") && !child["visible"].boolean) continue;
        const std::string cls = child["class"].string;
        if (cls == "PathLayer" || cls == "ParticleSystem" || cls == "LayerColor") continue;
        const std::string picture = pictureOf(child);
        const int tag = static_cast<int>(child["tag"].number);
        Box box{};
        bool any = false;
        if (!boxOf(child, box, any)) continue;
        if (tag >= 1 && tag <= 6) figures.push_back(box);
        if (picture.empty() || excluded(picture, tag)) continue;
        if (box.x1 - box.x0 > 0.95f * 568 && box.y1 - box.y0 > 0.95f * 320) continue;
        if (box.x1 - box.x0 < 4 || box.y1 - box.y0 < 4) continue;
        if (box.cx() < 0 || box.cx() > 568 || box.cy() < 0 || box.cy() > 320) continue;
        out.push_back({picture, box});
    }
    chooseTapPoints(out, figures);
    return out;
}

// Share of the box's pixels that differ between two screenshots (568 x 320, one pixel a point).
float changedShare(const fs::path& a, const fs::path& b, const Box& box) {
    mz::Image ia, ib;
    if (!ia.initWithPngFile(a.string(), false) || !ib.initWithPngFile(b.string(), false)) return -1;
    if (ia.width() != ib.width() || ia.height() != ib.height()) return -1;
    const int w = ia.width(), h = ia.height();
    const float scale = static_cast<float>(w) / 568;
    const int x0 = std::clamp(static_cast<int>(box.x0 * scale), 0, w),
              x1 = std::clamp(static_cast<int>(box.x1 * scale), 0, w);
    const int r0 = std::clamp(static_cast<int>(h - box.y1 * scale), 0, h),
              r1 = std::clamp(static_cast<int>(h - box.y0 * scale), 0, h);
    long changed = 0, all = 0;
    for (int r = r0; r < r1; ++r)
        for (int x = x0; x < x1; ++x) {
            const std::size_t i = (static_cast<std::size_t>(r) * w + x) * 4;
            int d = 0;
            for (int c = 0; c < 3; ++c) d = std::max(d, std::abs(ia.pixels()[i + c] - ib.pixels()[i + c]));
            changed += d > kChannelStep;
            ++all;
        }
    return all ? static_cast<float>(changed) / all : -1;
}

std::string knownFile() {
    const char* src = std::getenv("MAZEGAME_SOURCE_DIR");
    return std::string(src ? src : ".") + "/tests/host/desktop/tap_reactions_known.txt";
}

// "<scene key> <picture> : reason" lines.
std::set<std::string> knownReactions() {
    std::set<std::string> out;
    std::ifstream in(knownFile());
    for (std::string line; std::getline(in, line);) {
        if (line.empty() || line[0] == '#') continue;
        std::istringstream words(line.substr(0, line.find(" : ")));
        std::string key, picture;
        if (words >> key >> picture) out.insert(key + " " + picture);
    }
    return out;
}

class TapReactionTest : public ::testing::TestWithParam<PlaceEntry> {
protected:
    void SetUp() override {
        scratch = std::make_unique<ScratchFolder>("taps", GetParam().key);
        dir = scratch->dir;
        res = scratch->res;
    }
    void TearDown() override { scratch.reset(); }

    HostRun script(const std::string& text, const std::string& name) {
        std::vector<std::string> args = {
            "--headless", "--resources", res.string(), "--store",   (dir / (name + ".xml")).string(),
            "--script",   "-",           "--events",   "-",         "--seed",
            "7",          "--renderer",  "gl",         "--surface", "568",
            "320"};
        return HostRun::run(args, text, dir / name, true);
    }
    std::string start() const {
        return std::string("scene ") + GetParam().sceneClass + " " + GetParam().key + "\nwait " +
               std::to_string(kFirstTap) + "\n";
    }
    fs::path shot(const std::string& run, std::size_t i, std::size_t k) const {
        return dir / (run + "_" + std::to_string(i) + "_" + std::to_string(k) + ".png");
    }
    // The script of one run: each decoration's turn (tapped or not), with its screenshots.
    std::string turns(const std::vector<Decoration>& decorations, const std::string& run, bool taps) const {
        std::ostringstream s;
        s << start();
        for (std::size_t i = 0; i < decorations.size(); ++i) {
            if (taps)
                s << "tap " << decorations[i].tapX << " " << decorations[i].tapY << "\n";
            else
                s << "tree\n";  // where each picture is at its turn (some drift)
            float at = 0;
            for (std::size_t k = 0; k < std::size(kLooks); ++k) {
                s << "wait " << kLooks[k] - at << "\nscreenshot " << shot(run, i, k).string() << "\n";
                at = kLooks[k];
            }
            s << "wait " << kBetweenTaps - at << "\n";
        }
        s << "quit\n";
        return s.str();
    }
    // The sounds started once in [from, to) seconds of a run (a loop is a character's moving
    // sound: the tap grabbed a character).
    static std::multiset<std::string> soundsBetween(const HostRun& r, double from, double to) {
        std::multiset<std::string> out;
        for (const JsonValue* e : r.of("effect"))
            if ((*e)["action"].string == "play" && !(*e)["loop"].boolean && (*e)["t"].number >= from - 1e-6 &&
                (*e)["t"].number < to)
                out.insert((*e)["path"].string);
        return out;
    }

    std::unique_ptr<ScratchFolder> scratch;
    fs::path dir, res;
};

TEST_P(TapReactionTest, EveryTapReactionChangesAFifthOfItsPicture) {
    if (!fs::exists(res / "iphone5/Lite/en.lproj/Textures"))
        GTEST_SKIP() << "no generated pictures in " << res;
    HostRun first = script(start() + "tree\nquit\n", "tree");
    if (first.status != 0 && first.err.find("no OpenGL ES 2 context") != std::string::npos)
        GTEST_SKIP() << "no GL here: " << first.err;
    ASSERT_EQ(first.status, 0) << first.err;
    ASSERT_EQ(first.of("tree").size(), 1u);
    std::vector<Decoration> decorations = decorationsOf(*first.of("tree")[0]);
    ASSERT_FALSE(decorations.empty());

    // The run without taps first: its trees give each picture's box at its own turn.
    HostRun still = script(turns(decorations, "still", false), "still");
    ASSERT_EQ(still.status, 0) << still.err;
    const std::vector<const JsonValue*> trees = still.of("tree");
    ASSERT_EQ(trees.size(), decorations.size());
    for (std::size_t i = 0; i < decorations.size(); ++i)
        for (const Decoration& now : decorationsOf(*trees[i]))
            if (now.picture == decorations[i].picture) {
                decorations[i] = now;
                break;
            }
    HostRun tapped = script(turns(decorations, "tapped", true), "tapped");
    ASSERT_EQ(tapped.status, 0) << tapped.err;

    // Each tap that starts a sound; a sound started from several pictures' turns is the reaction
    // of the one that changes most (the others' taps fell on its hit area).
    struct Reaction {
        std::string id, sound, line;
        float peak;
    };
    std::vector<Reaction> found;
    for (std::size_t i = 0; i < decorations.size(); ++i) {
        const Decoration& d = decorations[i];
        // The script's waits are whole frames, so the taps fall at fixed steps of the clock.
        const double tapAt = kFirstTap + i * kBetweenTaps;
        std::multiset<std::string> sounds = soundsBetween(tapped, tapAt - 0.02, tapAt + kSoundWindow);
        for (const std::string& s : soundsBetween(still, tapAt - 0.02, tapAt + kSoundWindow))
            if (auto it = sounds.find(s); it != sounds.end()) sounds.erase(it);
        float peak = 0;
        for (std::size_t k = 0; k < std::size(kLooks); ++k)
            peak = std::max(peak, changedShare(shot("tapped", i, k), shot("still", i, k), d.box));
        // A tap without a sound is a reaction when its picture changes all the same (a lighthouse's
        // beam), by more than the same box changes at the turns before and after (snow falling
        // differently once a reaction has drawn other random numbers); one that changes next to
        // nothing had nothing to react with.
        if (sounds.empty()) {
            float noise = 0;
            for (std::size_t other : {i - 1, i + 1})
                for (std::size_t k = 0; k < std::size(kLooks) && other < decorations.size(); ++k)
                    noise = std::max(noise,
                                     changedShare(shot("tapped", other, k), shot("still", other, k), d.box));
            if (peak - noise < kSilentSeen) continue;
        }
        const std::string id = std::string(GetParam().key) + " " + d.picture;
        const std::string sound =
            sounds.empty() ? "no sound, " + d.picture : fs::path(*sounds.begin()).filename().string();
        char line[320];
        std::snprintf(line, sizeof line, "%s (%s): %.1f %% of its box [%.0f, %.0f, %.0f, %.0f] at the peak",
                      id.c_str(), sound.c_str(), peak * 100, d.box.x0, d.box.y0, d.box.x1, d.box.y1);
        found.push_back({id, sound, line, peak});
    }
    const std::set<std::string> known = knownReactions();
    int reactions = 0;
    for (const Reaction& r : found) {
        bool strongest = true;
        for (const Reaction& o : found) strongest &= !(o.sound == r.sound && o.peak > r.peak);
        if (!strongest) {
            std::cout << "[another picture's reaction] " << r.line << "\n";
            continue;
        }
        ++reactions;
        if (known.count(r.id)) {
            std::cout << "[known] " << r.line << "\n";
            EXPECT_LT(r.peak, kShareAtPeak) << r.line << ": visible now, take it off " << knownFile();
        } else {
            std::cout << r.line << "\n";
            EXPECT_GE(r.peak, kShareAtPeak) << r.line;
        }
    }
    std::cout << GetParam().key << ": " << reactions << " tap reactions among " << decorations.size()
              << " decorations\n";
}

std::string nameOf(const ::testing::TestParamInfo<PlaceEntry>& info) {
    return info.param.sceneClass;
}

INSTANTIATE_TEST_SUITE_P(Catalogue, TapReactionTest, ::testing::ValuesIn(PlaceRegistry::places()), nameOf);

}  // namespace
}  // namespace mazegame::test
