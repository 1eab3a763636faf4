#pragma once
// The rules a scene's composition keeps, checked on one snapshot: decorations off the walls, off
// the canvas edge and off each other, nothing but the buttons in the button corners, hint pieces
// under the characters' faces and the goal, characters and goal large enough to read. The
// exceptions come from a data file, one a line: the scope (a scene key, "<key>/congratulation"
// or "map"; "*" and "*/congratulation" for all of them), the rule, the pictures it names, and after " : " the
// reason.
//
//   03_funfair edge cmp_balloon.png : the balloon drifts in from beyond the edge
//   01_race together cmp_box_front.png cmp_ostrich.png : the ostrich stands behind the stand
//   01_race part cmp_monkey_arm.png : the driver's arm, drawn over its car
//   02_dig backdrop cmp_wheat.png : the wheat field is the ground line above the tunnels
//   07_pyramid known : re-laying under way (faults are reported, not failed)

#include <map>
#include <set>
#include <string>
#include <vector>

#include "platform/base/Geometry.h"
#include "tests/game/CompositionSnapshot.h"

namespace mz::test {

class CompositionRules {
public:
    static constexpr float kWallTolerance = 2;      // points a decoration may reach into a wall
    static constexpr float kEdgeTolerance = 1;      // points a picture may reach past the canvas
    static constexpr float kCorner = 56;            // the button corners' size (48 + 8 margin)
    static constexpr float kOverlapShare = 0.10f;   // of the smaller decoration
    static constexpr float kStarOverShare = 0.10f;  // of a hint piece lying over a face or goal
    static constexpr float kCharacterShortSide = 36;
    static constexpr float kGoalShortSide = 40;

    struct Fault {
        std::string rule;
        std::string text;
    };
    // Which rules a scene keeps: a place keeps all of them; a congratulation and the map have no
    // hint and no characters of a maze, and the congratulation no walls or buttons.
    struct Scope {
        std::string name;  // scope of the exceptions
        bool walls = true;
        bool buttonCorners = true;
        bool mazeFigures = true;  // characters, goal and hint pieces
        Rect canvas{0, 0, 568, 320};
    };

    // Reads the exceptions file; a line it cannot read is kept in `problems`.
    static CompositionRules fromFile(const std::string& path);

    std::vector<Fault> check(const CompositionSnapshot& snap, const Scope& scope) const;

    // Whether the scope is listed as known to fail (its faults are reported, not failed).
    bool isKnown(const std::string& scope) const;
    // Whether the scope's tap reactions are listed as not composed yet: faults seen only while a
    // tap reaction runs are reported, not failed.
    bool areTapsKnown(const std::string& scope) const;
    // Whether a rule names these pictures for the scope.
    bool excepts(const std::string& scope, const std::string& rule, const std::string& a,
                 const std::string& b = "") const;
    const std::vector<std::string>& problems() const { return problems_; }

private:
    // The scope and the patterns that cover it: "*" (everything), "*/congratulation".
    static std::vector<std::string> scopesOf(const std::string& scope);

    std::set<std::string> known_;
    std::set<std::string> tapsKnown_;
    std::set<std::string> listed_;  // "scope rule a [b]"
    std::vector<std::string> problems_;
};

}  // namespace mz::test
