#pragma once
// What a scene shows, as a composition test sees it: every drawn thing with its role, its picture
// name, its opaque box on the canvas and its place in the drawing order, plus the wall bodies of a
// level. A decoration is one child of the stage node with everything under it (a spectator with
// its arms), a character likewise (a car with its wheels); hint pieces count one by one.

#include <box2d/box2d.h>

#include <optional>
#include <string>
#include <vector>

#include "platform/base/Geometry.h"

namespace mz {
class LevelLoader;
class Node;
}  // namespace mz

namespace mz::test {

class CompositionSnapshot {
public:
    enum class Role { backdrop, button, character, goal, hintPiece, decoration };

    struct Item {
        Role role;
        std::string name;  // the picture (sprite frame) that names it, else the node's class
        Rect box;          // canvas points of its drawn pixels
        int order;         // position in the drawing order: higher is drawn later, on top
        const Node* node;
    };
    struct Wall {
        Rect box;
        const Node* owner;  // the level sprite of a body with a picture, else null
    };

    // The shown children of `stage` (the main layer) sorted into roles. Characters and goals are
    // the level's sprites with tags 1, 3, 5 and 2, 4, 6; the menu (tag `menuTag`) holds the
    // buttons; hint overlays are found by class; pictures named "bg_..." or lying over nearly the
    // whole canvas are the backdrop.
    // Particles (smoke, fireworks) are passing effects and are left out.
    static CompositionSnapshot of(const Node* stage, const LevelLoader* level, int menuTag);

    // The static and kinematic non-sensor bodies of the world that are not characters, goals or
    // the level's canvas boundaries, as axis-aligned canvas rectangles.
    void addWallsOf(b2World* world, const LevelLoader* level);

    const std::vector<Item>& items() const { return items_; }
    const std::vector<Wall>& walls() const { return walls_; }
    std::vector<const Item*> withRole(Role role) const;

    // The drawn box of a node and everything under it, on the canvas; none when nothing shows.
    static std::optional<Rect> subtreeBox(const Node* node);
    // The frame name of the node or of the first sprite under it, else its class.
    static std::string pictureName(const Node* node);

private:
    std::vector<Item> items_;
    std::vector<Wall> walls_;
};

const char* roleName(CompositionSnapshot::Role role);

}  // namespace mz::test
