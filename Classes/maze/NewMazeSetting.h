#pragma once
// The parents' choice of new mazes, stored under "parents_new_mazes" (0 off, 1 small, 2 as
// designed, 3 tricky), the places that keep their fixed maze whatever it says (with the reason),
// and the seed of each visit.

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "Classes/app/ParentsOptions.h"
#include "level/MazeGenerator.h"

class NewMazeSetting {
public:
    static constexpr const char* kKey = ParentsOptions::kNewMazesKey;
    static constexpr int kOff = 0;
    static constexpr int kHighest = 3;

    struct FixedPlace {
        const char* sceneKey;
        const char* reason;
    };

    // The stored choice; none when it is off. A stored value outside 0..3 counts as off (with a
    // log line), so a damaged store never changes the game.
    static std::optional<mz::MazeVariant> stored();
    // Places whose own rules are laid on their fixed corridors, so a new maze would break them.
    static const std::vector<FixedPlace>& fixedPlaces();
    // The reason a place keeps its fixed maze, or null when it can draw new ones.
    static const char* fixedReason(const std::string& sceneKey);
    // The variant this visit of the place draws, or none for its fixed maze.
    static std::optional<mz::MazeVariant> forPlace(const std::string& sceneKey);

    // A new seed for every visit, drawn from the game's random source (a seeded run repeats
    // its mazes); a test can fix it.
    static std::uint32_t seedForVisit();
    static void setSeedForTesting(std::optional<std::uint32_t> seed);
};
