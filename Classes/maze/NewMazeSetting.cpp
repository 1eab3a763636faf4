/*
 * Decides whether a place opens with a new maze, of which variant and from which seed. forPlace
 * asks the table of fixed places first and reads the stored setting only for a place not listed
 * there. An empty result means the fixed maze, whether the cause is the table, the setting being
 * off or a bad stored value.
 */
#include "Classes/maze/NewMazeSetting.h"

#include <cstring>

#include "platform/base/Log.h"
#include "platform/base/Random.h"
#include "platform/data/UserDefault.h"

namespace {
// Being optional, it lets 0 serve as a real test seed, distinct from none set.
std::optional<std::uint32_t> g_testSeed;
}  // namespace

std::optional<mz::MazeVariant> NewMazeSetting::stored() {
    // With nothing stored the default is kOff, so new mazes have to be switched on.
    const int v = mz::UserDefault::shared().getIntegerForKey(kKey, kOff);
    if (v == kOff) return std::nullopt;
    // This range check guards the cast below: a stored 7 is logged and treated as off.
    if (v < kOff || v > kHighest) {
        mz::log("NewMazeSetting: stored %s = %d is not 0 to 3; the places keep their fixed mazes", kKey, v);
        return std::nullopt;
    }
    return static_cast<mz::MazeVariant>(v);
}

const std::vector<NewMazeSetting::FixedPlace>& NewMazeSetting::fixedPlaces() {
    static const std::vector<FixedPlace> kFixed = {
        {"04_space", "its walls are the drawn frame picture the astronaut floats in, not bars of a grid"},
        {"06_snail",
         "the stretching snail carries the maze bars in its own picture and stretches along the "
         "fixed corridors"},
        {"09_orchard",
         "its apples fall from the trees onto the corridors while the character goes; the walls of a new "
         "maze are laid round the pictures as the place opens, not round where the apples land"},
        {"13_snow",
         "the bridge's posts, its under and over sensors and the moving ice blocks sit on the fixed "
         "corridors"},
        {"14_home",
         "its three figures are dragged one after another round each other's places; in some new mazes "
         "one still gets in another's way (7 of 50 seeds)"},
        {"16_pipe",
         "the crocodile is as wide as the corridors and gets caught at the turns of some new mazes "
         "(8 of 50 seeds)"},
        {"17_phone",
         "the bridges light up at chosen pieces of the fixed hint route, and the moving blocks run "
         "along its corridors"},
        {"19_food",
         "its three animals are dragged one after another round each other's places; in many new mazes "
         "one still gets in another's way (25 of 50 seeds)"},
    };
    return kFixed;
}

const char* NewMazeSetting::fixedReason(const std::string& sceneKey) {
    // Keys must match exactly; null means the place is not fixed, which is how forPlace uses it.
    for (const FixedPlace& f : fixedPlaces())
        if (sceneKey == f.sceneKey) return f.reason;
    return nullptr;
}

std::optional<mz::MazeVariant> NewMazeSetting::forPlace(const std::string& sceneKey) {
    // With variant 2 stored, "06_snail" still gets none, while an unlisted place gets variant 2.
    if (fixedReason(sceneKey)) return std::nullopt;
    return stored();
}

std::uint32_t NewMazeSetting::seedForVisit() {
    // A test seed is not used up: each visit gets the same one until setSeedForTesting is given an
    // empty value.
    if (g_testSeed) return *g_testSeed;
    return mz::Random::shared().nextU32();
}

void NewMazeSetting::setSeedForTesting(std::optional<std::uint32_t> seed) {
    g_testSeed = seed;
}
