#pragma once
// Draws a new maze for a place from its description, seeded for one visit: the same seed gives
// the same maze. "small" lays fewer, wider cells where the place allows it and carves long
// corridors with few branches; "as designed" keeps the place's grid and loops; "tricky" carves
// from random cells, which leaves more dead ends. The maze keeps off the place's pictures
// (their cells are left out as one room), off the boxes it is given (no wall crosses them) and
// from under the menu buttons; each character's hint route solves it.

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "level/GeneratedMaze.h"
#include "level/MazeDescription.h"
#include "platform/base/Geometry.h"

namespace mz {

enum class MazeVariant { small = 1, designed = 2, tricky = 3 };

class MazeGenerator {
public:
    static constexpr float kMenuButton = 48;  // the back and hint buttons in the bottom corners
    static constexpr float kMenuMargin = 8;

    // `figures`: where the level document has the characters and goals (canvas points, y up),
    // by unique name; a route ends on its goal's centre. `clear`: canvas boxes no wall may cross
    // (the place's decorations). Empty, with the reason, when no maze can be laid.
    static std::optional<GeneratedMaze> generate(const MazeDescription& description, MazeVariant variant,
                                                 std::uint32_t seed,
                                                 const std::vector<std::pair<std::string, Vec2>>& figures,
                                                 const std::vector<Rect>& clear, std::string& error);
};

}  // namespace mz
