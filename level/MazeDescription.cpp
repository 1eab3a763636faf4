/*
 * Turns a property list already read into a Value into a MazeDescription, or into nothing plus a
 * reason. The small readers at the top check type, count and finiteness, and fromValue strings
 * them together from the canvas down to the routes. Parts the maze cannot do without end the
 * reading at the first failure; optional ones fall back to a default or are dropped. Start and
 * goal cells are compared with the grid last, once every route is known.
 */
#include "level/MazeDescription.h"

#include <cmath>

namespace mz {

namespace {

// Null for a non-dictionary as well as for a missing key, so list entries of the wrong type simply
// fail the readers below.
const Value* member(const Value& dict, const char* key) {
    return dict.isDictionary() ? dict.find(key) : nullptr;
}

// The numbers of an array member; false when it is missing, not numbers or not `count` long.
bool numbers(const Value& dict, const char* key, std::size_t count, std::vector<float>& out) {
    const Value* v = member(dict, key);
    if (!v || !v->isArray() || v->asArray().size() != count) return false;
    // Callers reuse one vector for several keys. A bad item further on leaves it partly filled, so
    // its contents count only after a true result.
    out.clear();
    for (const Value& item : v->asArray()) {
        if (!item.isInteger() && !item.isReal()) return false;
        const float f = item.asFloat();
        // The bound also keeps the later casts of these numbers to int within range.
        if (!std::isfinite(f) || std::fabs(f) > 1.0e5f) return false;
        out.push_back(f);
    }
    return true;
}

float number(const Value& dict, const char* key, float def) {
    const Value* v = member(dict, key);
    if (!v || (!v->isInteger() && !v->isReal())) return def;
    const float f = v->asFloat(def);
    return std::isfinite(f) ? f : def;
}

std::string text(const Value& dict, const char* key, const std::string& def = "") {
    const Value* v = member(dict, key);
    return v && v->isString() ? v->asString() : def;
}

bool cell(const Value& dict, const char* key, MazeGrid::Cell& out) {
    std::vector<float> xy;
    if (!numbers(dict, key, 2, xy)) return false;
    // The cast drops fractions, so [2.7, 1] is column 2, row 1. The range is not checked here, as
    // the grid size is unknown.
    out = {static_cast<int>(xy[0]), static_cast<int>(xy[1])};
    return true;
}

bool figure(const Value* v, MazeDescription::Figure& out) {
    if (!v || !v->isDictionary()) return false;
    std::vector<float> size;
    out.uniqueName = text(*v, "unique_name");
    if (out.uniqueName.empty() || !numbers(*v, "size", 2, size)) return false;
    out.size = {size[0], size[1]};
    // Only the presence of "at" counts; its value is not read. It keeps mayWiden from choosing
    // wider cells.
    out.placedAt = member(*v, "at") != nullptr;
    return true;
}

// An unusable hint is no error: the route is kept and just gets no hint.
std::optional<MazeDescription::Hint> hint(const Value* v) {
    if (!v || !v->isDictionary()) return std::nullopt;
    MazeDescription::Hint h;
    h.name = text(*v, "name");
    h.prefix = text(*v, "prefix");
    if (h.name.empty() || h.prefix.empty()) return std::nullopt;
    h.spacing = number(*v, "spacing", 24);
    // Too small a spacing goes back to 24, not up to 4.
    if (h.spacing < 4) h.spacing = 24;
    if (const Value* c = member(*v, "centred")) h.centred = c->asBool();
    h.shownTwice = static_cast<int>(number(*v, "shown_twice", 0));
    std::vector<float> xy;
    if (numbers(*v, "offset", 2, xy)) h.offset = {xy[0], xy[1]};
    if (const Value* rows = member(*v, "offset_rows"); rows && rows->isArray())
        for (const Value& r : rows->asArray()) h.offsetRows.push_back(r.asInt());
    if (const Value* cells = member(*v, "cell_offsets"); cells && cells->isArray())
        for (const Value& c : cells->asArray()) {
            if (!c.isArray() || c.asArray().size() != 4) continue;
            const auto& a = c.asArray();
            // Column, row, then the shift in points: [3, 1, 0, 10] moves the hint in column 3, row
            // 1 down by 10.
            h.cellOffsets.push_back({{a[0].asInt(), a[1].asInt()}, Vec2(a[2].asFloat(), a[3].asFloat())});
        }
    return h;
}

}  // namespace

std::optional<MazeDescription> MazeDescription::fromValue(const Value& root, std::string& error) {
    if (!root.isDictionary()) {
        error = "not a dictionary";
        return std::nullopt;
    }
    MazeDescription d;
    d.sceneKey = text(root, "scene_key");
    std::vector<float> v;
    if (numbers(root, "canvas", 2, v)) d.canvas = {v[0], v[1]};
    if (!numbers(root, "area", 4, v) || v[2] <= 0 || v[3] <= 0) {
        error = "no area [x, y, w, h]";
        return std::nullopt;
    }
    // Width and height become the far corner: [10, 20, 300, 200] is stored as 10, 20, 310, 220.
    d.area = {v[0], v[1], v[0] + v[2], v[1] + v[3]};
    if (!numbers(root, "grid", 2, v) || v[0] < 1 || v[1] < 1 || v[0] > 64 || v[1] > 64) {
        error = "no grid [cols, rows] of 1 to 64 cells";
        return std::nullopt;
    }
    d.cols = static_cast<int>(v[0]);
    d.rows = static_cast<int>(v[1]);
    d.wall = number(root, "wall", 8);
    d.minCorridor = number(root, "min_corridor", 60);
    d.loops = static_cast<int>(number(root, "loops", 0));
    if (d.wall <= 0 || d.loops < 0 || d.loops > 1000) {
        error = "a wall thickness above 0 and 0 to 1000 loops";
        return std::nullopt;
    }
    const std::string corners = text(root, "menu_corners", "fill");
    if (corners != "fill" && corners != "close") {
        error = "menu corners \"" + corners + "\" are not laid at run time";
        return std::nullopt;
    }
    d.closeMenuCorners = corners == "close";
    // The key alone is enough to refuse the list, even with an empty value.
    if (member(root, "obstacles")) {
        error = "round obstacles are not laid at run time";
        return std::nullopt;
    }
    if (const Value* pics = member(root, "pictures"); pics && pics->isArray())
        for (const Value& p : pics->asArray()) {
            // One malformed picture refuses the whole description, while a malformed "keep_clear"
            // box is skipped.
            if (!numbers(p, "rect", 4, v)) {
                error = "a picture needs \"rect\": [x, y, w, h]";
                return std::nullopt;
            }
            d.pictures.push_back({text(p, "name", "picture"), {v[0], v[1], v[0] + v[2], v[1] + v[3]}});
        }
    if (const Value* boxes = member(root, "keep_clear"); boxes && boxes->isArray())
        for (const Value& b : boxes->asArray()) {
            if (!b.isArray() || b.asArray().size() != 4) continue;
            const auto& a = b.asArray();
            // These four are already two corners, not a corner and a size, and stay y up; the
            // generator flips them.
            d.keepClear.push_back({a[0].asFloat(), a[1].asFloat(), a[2].asFloat(), a[3].asFloat()});
        }
    if (const Value* side = member(root, "side_sensors"); side && side->isDictionary()) {
        // An empty dictionary is enough to switch the sensors on, with the defaults below.
        d.sideSensors = true;
        d.sideSensorTag = static_cast<int>(number(*side, "tag", 7));
        d.sideSensorPrefix = text(*side, "prefix", "side_area");
        d.sideSensorInset = number(*side, "inset", 4);
    }
    Route player;
    if (!cell(root, "start", player.start) || !cell(root, "goal", player.goal) ||
        !figure(member(root, "character"), player.character) ||
        !figure(member(root, "goal_object"), player.goalObject)) {
        error = "no start and goal cells with a character and a goal_object";
        return std::nullopt;
    }
    player.hint = hint(member(root, "hint"));
    // The player must go in first, and the others in list order: the generator takes earlier
    // characters to have reached their goals and later ones to be waiting at their starts.
    d.routes.push_back(player);
    if (const Value* more = member(root, "more_characters"); more && more->isArray())
        for (const Value& m : more->asArray()) {
            Route r;
            if (!cell(m, "start", r.start) || !cell(m, "goal", r.goal) ||
                !figure(member(m, "character"), r.character) ||
                !figure(member(m, "goal_object"), r.goalObject)) {
                error = "a further character needs start, goal, character and goal_object";
                return std::nullopt;
            }
            r.hint = hint(member(m, "hint"));
            d.routes.push_back(r);
        }
    // The generator clamps cells to its layout, so an outside cell would silently move to the
    // edge. With 8 columns, 0 to 7 pass and 8 is refused.
    for (const Route& r : d.routes)
        for (MazeGrid::Cell c : {r.start, r.goal})
            if (c.col < 0 || c.row < 0 || c.col >= d.cols || c.row >= d.rows) {
                error = "a start or goal cell outside the grid";
                return std::nullopt;
            }
    return d;
}

}  // namespace mz
