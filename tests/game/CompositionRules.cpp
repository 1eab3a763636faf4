/*
 * Reads a text file of exceptions and checks a snapshot of a scene against the composition rules,
 * giving each broken rule as a name with a readable sentence. fromFile sorts the lines it can
 * parse into three sets: known scopes, scopes with known taps, and exceptions to single rules,
 * each joined into one string key. check walks the snapshot's items and walls and asks excepts
 * before most rules. It does not ask isKnown or areTapsKnown, so weighing a fault as known is left
 * to the caller. The lookups share scopesOf, which widens a scope to its wildcard forms.
 */
#include "tests/game/CompositionRules.h"

#include <algorithm>
#include <cstdio>
#include <fstream>
#include <sstream>

#include "platform/scene/Node.h"

namespace mz::test {
namespace {

using Item = CompositionSnapshot::Item;
constexpr float kRounding = 0.01f;
using Role = CompositionSnapshot::Role;

struct Overlap {
    float w = 0, h = 0;
    float area() const { return w * h; }
};

// Boxes that only touch, or are apart in one direction, give an empty overlap, so area() never
// multiplies two negative lengths into a positive one.
Overlap overlapOf(const Rect& a, const Rect& b) {
    const float w = std::min(a.maxX(), b.maxX()) - std::max(a.minX(), b.minX());
    const float h = std::min(a.maxY(), b.maxY()) - std::max(a.minY(), b.minY());
    if (w <= 0 || h <= 0) return {};
    return {w, h};
}

// Prints the two corners, not origin and size, in whole points: a fault of less than a point may
// not show in the numbers.
std::string boxText(const Rect& r) {
    char buf[96];
    std::snprintf(buf, sizeof buf, "[%.0f, %.0f, %.0f, %.0f]", r.minX(), r.minY(), r.maxX(), r.maxY());
    return buf;
}

// A node counts as under itself. The walk follows live parent pointers, so the snapshot's nodes
// must still exist when the rules are checked.
bool isUnder(const Node* node, const Node* ancestor) {
    for (const Node* n = node; n; n = n->getParent())
        if (n == ancestor) return true;
    return false;
}

}  // namespace

// An unreadable file or a malformed line does not stop the caller: it becomes an entry in
// problems_, and the remaining lines still count.
CompositionRules CompositionRules::fromFile(const std::string& path) {
    CompositionRules rules;
    std::ifstream in(path);
    if (!in) {
        rules.problems_.push_back("cannot read " + path);
        return rules;
    }
    static const std::set<std::string> kRules = {"known", "taps", "backdrop", "part",
                                                 "edge",  "wall", "corner",   "together"};
    std::string line;
    int number = 0;
    while (std::getline(in, line)) {
        ++number;
        if (line.empty() || line[0] == '#') continue;
        // The separator needs both spaces, so a colon inside a word does not end the rule. Without
        // one, substr takes the whole line and hasReason turns it down.
        const std::size_t colon = line.find(" : ");
        std::istringstream words(line.substr(0, colon));
        std::vector<std::string> w;
        for (std::string word; words >> word;) w.push_back(word);
        const bool hasReason = colon != std::string::npos && line.size() > colon + 3;
        // The rule fixes the word count: "07_pyramid known" has two words, "03_funfair edge
        // cmp_balloon.png" three, and "together" four, as it names a pair.
        const bool wholeScope = w.size() >= 2 && (w[1] == "known" || w[1] == "taps");
        if (w.size() < 2 || !kRules.count(w[1]) || !hasReason || wholeScope != (w.size() == 2) ||
            (w[1] == "together") != (w.size() == 4) || w.size() > 4) {
            rules.problems_.push_back(path + ":" + std::to_string(number) + ": not a rule line: " + line);
            continue;
        }
        // Words are joined again with single spaces, so extra blanks in the file do not matter to
        // the exact match in excepts.
        if (w[1] == "known")
            rules.known_.insert(w[0]);
        else if (w[1] == "taps")
            rules.tapsKnown_.insert(w[0]);
        else
            rules.listed_.insert(w[0] + " " + w[1] + " " + w[2] + (w.size() == 4 ? " " + w[3] : ""));
    }
    return rules;
}

std::vector<std::string> CompositionRules::scopesOf(const std::string& scope) {
    std::vector<std::string> out = {scope, "*"};
    if (const std::size_t slash = scope.find('/'); slash != std::string::npos)
        out.push_back(std::string("*").append(scope, slash));  // "*/congratulation": every congratulation
    return out;
}

// A pair is looked up in both orders, since check meets the two pictures in drawing-tree order and
// the file may name them either way. With b empty the key ends after a.
bool CompositionRules::excepts(const std::string& scope, const std::string& rule, const std::string& a,
                               const std::string& b) const {
    for (const std::string& s : scopesOf(scope)) {
        if (listed_.count(s + " " + rule + " " + a + (b.empty() ? "" : " " + b))) return true;
        if (!b.empty() && listed_.count(s + " " + rule + " " + b + " " + a)) return true;
    }
    return false;
}

bool CompositionRules::isKnown(const std::string& scope) const {
    for (const std::string& s : scopesOf(scope))
        if (known_.count(s)) return true;
    return false;
}

bool CompositionRules::areTapsKnown(const std::string& scope) const {
    for (const std::string& s : scopesOf(scope))
        if (tapsKnown_.count(s)) return true;
    return false;
}

std::vector<CompositionRules::Fault> CompositionRules::check(const CompositionSnapshot& snap,
                                                             const Scope& scope) const {
    std::vector<Fault> faults;
    auto fault = [&](const char* rule, const std::string& text) { faults.push_back({rule, text}); };
    const std::string& s = scope.name;

    // The pictures as the rules see them: listed backdrops and character parts step aside.
    std::vector<const Item*> decorations, figures, pieces, all;
    for (const Item& item : snap.items()) {
        if (item.role == Role::backdrop || item.role == Role::button) continue;
        // A decoration listed as backdrop or part is left out of `all` too, so it is also free of
        // the corner rule, not just of the decoration rules.
        if (item.role == Role::decoration &&
            (excepts(s, "backdrop", item.name) || excepts(s, "part", item.name)))
            continue;
        all.push_back(&item);
        if (item.role == Role::decoration) decorations.push_back(&item);
        if (item.role == Role::character || item.role == Role::goal) figures.push_back(&item);
        if (item.role == Role::hintPiece) pieces.push_back(&item);
    }

    if (scope.walls)
        for (const Item* d : decorations) {
            if (excepts(s, "wall", d->name)) continue;
            for (const CompositionSnapshot::Wall& wall : snap.walls()) {
                // A wall body belonging to the decoration itself, or to a node above or below it,
                // is its own shape and no crossing. Walls without an owner are always tested.
                if (wall.owner && (isUnder(wall.owner, d->node) || isUnder(d->node, wall.owner))) continue;
                const Overlap o = overlapOf(d->box, wall.box);
                // The overlap must exceed the tolerance both ways: a box 100 wide sunk 1.5 into a
                // floor passes, one sunk 3 is a fault. One wall per decoration is reported.
                if (o.w > kWallTolerance && o.h > kWallTolerance) {
                    fault("wall", d->name + " " + boxText(d->box) + " crosses the wall " + boxText(wall.box));
                    break;
                }
            }
        }

    const Rect& c = scope.canvas;
    for (const Item* d : decorations) {
        if (excepts(s, "edge", d->name)) continue;
        const Rect& b = d->box;
        if (b.minX() >= c.maxX() || b.maxX() <= c.minX() || b.minY() >= c.maxY() || b.maxY() <= c.minY())
            continue;  // wholly beyond the edge (a cloud waiting to drift in): nothing of it shows
        // With the canvas ending at 568, a right side at 568.8 passes and one at 569.5 is cut.
        if (b.minX() < c.minX() - kEdgeTolerance || b.minY() < c.minY() - kEdgeTolerance ||
            b.maxX() > c.maxX() + kEdgeTolerance || b.maxY() > c.maxY() + kEdgeTolerance)
            fault("edge", d->name + " " + boxText(b) + " is cut by the canvas edge");
    }

    if (scope.buttonCorners) {
        // Both squares lie on the canvas's minY side; on the default canvas they span x 0 to 56
        // and 512 to 568.
        const Rect corners[] = {Rect(c.minX(), c.minY(), kCorner, kCorner),
                                Rect(c.maxX() - kCorner, c.minY(), kCorner, kCorner)};
        // Unlike the wall and edge rules, this one also covers characters, goals and hint pieces.
        for (const Item* item : all) {
            if (excepts(s, "corner", item->name)) continue;
            for (const Rect& corner : corners) {
                const Overlap o = overlapOf(item->box, corner);
                if (o.w > kEdgeTolerance && o.h > kEdgeTolerance) {
                    fault("corner", std::string(roleName(item->role)) + " " + item->name + " " +
                                        boxText(item->box) + " lies in the button corner " + boxText(corner));
                    break;
                }
            }
        }
    }

    for (std::size_t i = 0; i < decorations.size(); ++i)
        for (std::size_t j = i + 1; j < decorations.size(); ++j) {
            const Item* a = decorations[i];
            const Item* b = decorations[j];
            // Measured against the smaller box, so a small picture on a large one is not excused
            // by the large area. For 100 x 100 and 20 x 20 the limit is 40 square points: an
            // overlap of 5 x 10 is a fault. The exception is written "together", though the fault
            // is called "overlap".
            const float smaller =
                std::min(a->box.size.width * a->box.size.height, b->box.size.width * b->box.size.height);
            if (overlapOf(a->box, b->box).area() > kOverlapShare * smaller &&
                !excepts(s, "together", a->name, b->name))
                fault("overlap", a->name + " " + boxText(a->box) + " and " + b->name + " " + boxText(b->box) +
                                     " overlap by more than a tenth of the smaller");
        }

    // The star and size rules below consult no exceptions; a scope turns them off with
    // mazeFigures.
    if (!scope.mazeFigures) return faults;
    for (const Item* f : figures) {
        for (const Item* p : pieces) {
            const float pieceArea = p->box.size.width * p->box.size.height;
            // Only a piece drawn later than the figure can hide it; a piece underneath may overlap
            // freely.
            if (p->order > f->order && overlapOf(p->box, f->box).area() > kStarOverShare * pieceArea) {
                fault("star", std::string("a hint piece ") + boxText(p->box) + " is drawn over the " +
                                  roleName(f->role) + " " + f->name + " " + boxText(f->box));
                break;
            }
        }
        // A box is a transformed rectangle: a hundredth of a point off is rounding, not size.
        const float shortSide = std::min(f->box.size.width, f->box.size.height) + kRounding;
        if (f->role == Role::character && shortSide < kCharacterShortSide) {
            char side[32];
            // The rounding allowance is taken off again to show the measured side, with two
            // decimals because boxText would round 35.7 to 36.
            std::snprintf(side, sizeof side, " (%.2f)", shortSide - kRounding);
            fault("size", "character " + f->name + " " + boxText(f->box) +
                              " is under 36 pt on its short side" + side);
        }
        if (f->role == Role::goal && shortSide < kGoalShortSide)
            fault("size", "goal " + f->name + " " + boxText(f->box) + " is under 40 pt on its short side");
    }
    return faults;
}

}  // namespace mz::test
