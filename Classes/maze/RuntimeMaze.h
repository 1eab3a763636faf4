#pragma once
// A visit of a place that draws a new maze: opens the place's level without its fixed walls,
// sensor areas and hint routes, then, once the place has laid out its pictures, draws a new maze
// from the place's description clear of them and of the buttons, adds its walls and sensor
// areas to the level, draws the walls in the place's style over the background's open form and
// hands the hint routes to the overlay. Whatever is missing (description, pictures, a maze that
// fits) gives a log line and the place's fixed maze.

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "level/GeneratedMaze.h"
#include "level/LevelDocument.h"
#include "level/MazeDescription.h"
#include "level/MazeGenerator.h"
#include "platform/base/RefPtr.h"

namespace mz {
class LevelLoader;
class Node;
}  // namespace mz

class RuntimeMaze {
public:
    // This visit's new maze, or none when the place keeps its fixed one (the setting is off, the
    // place is listed as fixed, or its description cannot be read).
    static std::unique_ptr<RuntimeMaze> forVisit(const std::string& sceneKey);
    // The same with a chosen variant and seed (tests and the benchmark).
    static std::unique_ptr<RuntimeMaze> forVisit(const std::string& sceneKey, mz::MazeVariant variant,
                                                 std::uint32_t seed);

    // The sheet with the open background and the wall picture, and the frame names in it.
    static std::string sheetFile(const std::string& sceneKey);
    static std::string wallFrame(const std::string& sceneKey);
    static std::string openFrame(const std::string& frameName);

    // The level document without the fixed maze; none (with a log line) when it cannot be read.
    mz::RefPtr<mz::LevelLoader> openLevel(const std::string& fileName);
    // Lays the maze round the pictures under `layer` (the place's own layer, holding the level's
    // sprites). False when the fixed maze was put back instead.
    bool lay(mz::Node* layer, mz::LevelLoader* level);

    mz::MazeVariant variant() const { return variant_; }
    const mz::MazeDescription& description() const { return description_; }
    std::uint32_t seed() const { return seed_; }
    // The maze laid, once `lay` succeeded.
    const mz::GeneratedMaze* maze() const { return maze_ ? &*maze_ : nullptr; }
    // The boxes the walls kept clear of (canvas points).
    const std::vector<mz::Rect>& clearBoxes() const { return clear_; }

private:
    RuntimeMaze(std::string key, mz::MazeDescription description, mz::MazeVariant variant,
                std::uint32_t seed);
    std::vector<mz::Rect> picturesOf(mz::Node* layer, mz::LevelLoader* level) const;
    void putBackFixedMaze(mz::LevelLoader* level, const char* why);

    std::string key_;
    mz::MazeDescription description_;
    mz::MazeVariant variant_;
    std::uint32_t seed_;
    std::vector<mz::LevelObjectDesc> fixedMaze_;  // what openLevel left out
    std::vector<mz::Rect> clear_;
    std::optional<mz::GeneratedMaze> maze_;
};
