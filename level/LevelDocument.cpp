/*
 * Reads a Tiled map (TMX XML) into a LevelDocument whose positions are canvas points with y up.
 * LevelDocument::parse loads the XML and hands the root to a Reader, which fills the document in a
 * fixed order: map size first, because flipping y needs the height, then tilesets, because tile
 * objects look up their picture there, then the layers with their objects. Faults are graded: a
 * bad map refuses the whole document, a bad object is dropped with a log line, and a bad optional
 * property is logged and leaves its default. At the end the document is refused if too many
 * dynamic objects overlap at the start.
 */
#include "level/LevelDocument.h"

#include <pugixml.hpp>

#include <algorithm>
#include <cerrno>
#include <cmath>
#include <cstdlib>
#include <cstring>

#include "platform/base/Log.h"
#include "platform/data/NumberText.h"

namespace mz {

namespace {

// A tile object's gid carries flip flags in its top bits and the tile number below them:
// 0x80000005 is tile 5 mirrored horizontally. The mask clears all four top bits, so it must be
// applied before a tile lookup.
constexpr std::uint32_t kFlipH = 0x80000000u;
constexpr std::uint32_t kFlipV = 0x40000000u;
constexpr std::uint32_t kGidMask = 0x0FFFFFFFu;

// Strict number parsing: the whole text must be a finite number within the document limits.
// Tiled writes '.' as the decimal point whatever the C locale says, and so it is read.
bool parseNumber(const char* text, double& out) {
    double v = 0;
    if (!text || !realFromText(text, v)) return false;
    // The finite test is needed beside the limit: a NaN compares false with everything and would
    // pass the range check. On failure `out` keeps its value, and callers rely on that for their
    // defaults.
    if (!std::isfinite(v) || std::fabs(v) > LevelDocument::kMaxCoordinate) return false;
    out = v;
    return true;
}

// Takes decimal whole numbers only, with nothing after the digits: "12px" and "1.5" fail. `out` is
// untouched on failure, so a default set by the caller survives.
bool parseInt(const char* text, long long& out) {
    if (!text || !*text) return false;
    char* end = nullptr;
    // strtoll sets errno on overflow but never clears it, so an old ERANGE would otherwise refuse
    // a good number.
    errno = 0;
    long long v = std::strtoll(text, &end, 10);
    if (end == text || errno == ERANGE || *end != '\0') return false;
    out = v;
    return true;
}

// Exact, lower-case words only; "True" or "yes" is refused and leaves `out` as it was. The comma
// expressions assign the value and then return true.
bool parseBool(const std::string& text, bool& out) {
    if (text == "true" || text == "1") return out = true, true;
    if (text == "false" || text == "0") return out = false, true;
    return false;
}

// Sprite frames are named by file name alone, so "../art/car.png" gives "car.png". Both slash
// kinds count, since a map may have been saved on Windows.
std::string baseName(const std::string& path) {
    std::size_t slash = path.find_last_of("/\\");
    return slash == std::string::npos ? path : path.substr(slash + 1);
}

// Custom properties as text; Tiled writes multi-line strings as element text.
void readProperties(const pugi::xml_node& owner, std::map<std::string, std::string>& out) {
    for (pugi::xml_node p : owner.child("properties").children("property")) {
        const char* name = p.attribute("name").value();
        if (!*name) continue;
        pugi::xml_attribute value = p.attribute("value");
        // A name already in the map is overwritten. readObject relies on this to lay an object's
        // own properties over those of its tile.
        out[name] = value ? value.value() : p.text().get();
    }
}

struct TileInfo {
    std::string frameName;
    Size imageSize;
    std::map<std::string, std::string> properties;
};

// Local ids count from the tileset's own start: a tile's gid is firstGid plus its local id.
struct Tileset {
    std::uint32_t firstGid = 0;
    std::map<std::uint32_t, TileInfo> tiles;  // by local id
};

// Holds the state of one parse. It writes straight into the caller's document, which must outlive
// it and may be half filled when read() fails; parse() then clears it.
class Reader {
public:
    Reader(LevelDocument& doc) : doc_(doc) {}

    bool read(const pugi::xml_node& map, std::string& error);

private:
    void readTileset(const pugi::xml_node& ts);
    void readLayers(const pugi::xml_node& parent, Vec2 offset, bool visible);
    bool readObject(const pugi::xml_node& obj, const std::string& layer, Vec2 offset, bool visible,
                    LevelObjectDesc& out);
    bool applyProperties(LevelObjectDesc& o);
    bool readPoints(const char* text, std::vector<Vec2>& out, int id);
    const TileInfo* tileForGid(std::uint32_t gid) const;

    LevelDocument& doc_;
    std::vector<Tileset> tilesets_;
    bool tooManyObjects_ = false;
};

bool Reader::read(const pugi::xml_node& map, std::string& error) {
    if (std::strcmp(map.name(), "map") != 0) {
        error = "root element is not <map>";
        return false;
    }
    const char* orientation = map.attribute("orientation").value();
    // A missing attribute reads as an empty string and is accepted as orthogonal.
    if (*orientation && std::strcmp(orientation, "orthogonal") != 0) {
        error = std::string("unsupported orientation ") + orientation;
        return false;
    }
    if (map.attribute("infinite").as_int(0) != 0) {
        error = "infinite maps are not supported";
        return false;
    }
    long long w = 0, h = 0, tw = 0, th = 0;
    if (!parseInt(map.attribute("width").value(), w) || !parseInt(map.attribute("height").value(), h) ||
        !parseInt(map.attribute("tilewidth").value(), tw) ||
        !parseInt(map.attribute("tileheight").value(), th)) {
        error = "map size missing or not a whole number";
        return false;
    }
    // The products are made in double, because two large whole numbers could overflow a long long.
    // A map of 30 x 20 tiles of 32 points is 960 x 640.
    double pw = double(w) * double(tw), ph = double(h) * double(th);
    // Each factor is tested for its sign, because two negative ones would give a positive product
    // that passes the range check.
    if (w <= 0 || h <= 0 || tw <= 0 || th <= 0 || pw > LevelDocument::kMaxCoordinate ||
        ph > LevelDocument::kMaxCoordinate) {
        error = "map size out of range";
        return false;
    }
    doc_.mapSize = Size(float(pw), float(ph));

    readProperties(map, doc_.properties);
    if (auto it = doc_.properties.find("boundaries"); it != doc_.properties.end()) {
        if (!parseBool(it->second, doc_.hasBoundaries)) log("Level: map property boundaries is not a bool");
    }
    // Index 8 is the letter right after "gravity_", which picks the axis. Each axis stands alone:
    // a bad or missing one keeps its default while the other is still read.
    for (const char* key : {"gravity_x", "gravity_y"}) {
        auto it = doc_.properties.find(key);
        if (it == doc_.properties.end()) continue;
        double v = 0;
        if (!parseNumber(it->second.c_str(), v)) {
            log("Level: map property %s is not a number", key);
            continue;
        }
        (key[8] == 'x' ? doc_.gravity.x : doc_.gravity.y) = float(v);
    }

    for (pugi::xml_node ts : map.children("tileset")) readTileset(ts);
    readLayers(map, Vec2{}, true);
    // Checked only after the whole walk, because readLayers can't report failure itself; a
    // document cut off at the limit must not pass as complete.
    if (tooManyObjects_) {
        error = "more than " + std::to_string(LevelDocument::kMaxObjects) + " objects";
        return false;
    }
    return true;
}

// Accepts only embedded tilesets with one picture per tile. Any other is logged and left out, and
// objects that use its tiles are dropped later in readObject.
void Reader::readTileset(const pugi::xml_node& ts) {
    long long first = 0;
    // The upper bound matches the mask that readObject applies to gids: a larger firstgid could
    // never be reached by a masked number.
    if (!parseInt(ts.attribute("firstgid").value(), first) || first <= 0 || first > kGidMask) {
        log("Level: tileset without a valid firstgid skipped");
        return;
    }
    if (ts.attribute("source")) {
        log("Level: external tileset %s is not supported; embed it (Tiled: Embed Tileset)",
            ts.attribute("source").value());
        return;
    }
    if (ts.child("image")) {
        log("Level: tileset %s is a sheet; only image-collection tilesets name sprite frames",
            ts.attribute("name").value());
        return;
    }
    Tileset set;
    set.firstGid = std::uint32_t(first);
    for (pugi::xml_node tile : ts.children("tile")) {
        long long id = 0;
        if (!parseInt(tile.attribute("id").value(), id) || id < 0 || id > kGidMask) continue;
        pugi::xml_node image = tile.child("image");
        std::string source = image.attribute("source").value();
        if (source.empty()) {
            log("Level: tile %lld of tileset %s has no picture", id, ts.attribute("name").value());
            continue;
        }
        TileInfo info;
        info.frameName = baseName(source);
        double iw = 0, ih = 0;
        // The size is set only when both numbers are usable, so a picture never gets a width
        // without a height.
        if (parseNumber(image.attribute("width").value(), iw) &&
            parseNumber(image.attribute("height").value(), ih))
            info.imageSize = Size(float(iw), float(ih));
        readProperties(tile, info.properties);
        set.tiles[std::uint32_t(id)] = std::move(info);
    }
    tilesets_.push_back(std::move(set));
}

// Picks the tileset with the highest firstGid not above the gid, whatever their order in the file.
// With tilesets starting at 1 and 11, gid 14 is local tile 3 of the second. A number missing there
// gives nullptr and doesn't fall back to the earlier tileset.
const TileInfo* Reader::tileForGid(std::uint32_t gid) const {
    const Tileset* best = nullptr;
    for (const Tileset& ts : tilesets_)
        if (ts.firstGid <= gid && (!best || ts.firstGid > best->firstGid)) best = &ts;
    if (!best) return nullptr;
    auto it = best->tiles.find(gid - best->firstGid);
    return it == best->tiles.end() ? nullptr : &it->second;
}

// Walks groups recursively, adding up offsets and visibility: a layer shifted by 5 inside a group
// shifted by 10 moves its objects by 15, still in Tiled's y-down frame. Objects of hidden layers
// are read too, but marked invisible.
void Reader::readLayers(const pugi::xml_node& parent, Vec2 offset, bool visible) {
    for (pugi::xml_node layer : parent.children()) {
        bool isGroup = std::strcmp(layer.name(), "group") == 0;
        // Tile layers, image layers and the map's other children are passed over; only object
        // layers and groups matter here.
        if (!isGroup && std::strcmp(layer.name(), "objectgroup") != 0) continue;
        Vec2 off = offset;
        double ox = 0, oy = 0;
        if (parseNumber(layer.attribute("offsetx").value(), ox)) off.x += float(ox);
        if (parseNumber(layer.attribute("offsety").value(), oy)) off.y += float(oy);
        bool vis = visible && layer.attribute("visible").as_int(1) != 0;
        if (isGroup) {
            readLayers(layer, off, vis);
            continue;
        }
        std::string name = layer.attribute("name").value();
        for (pugi::xml_node obj : layer.children("object")) {
            // The return leaves only this level of the recursion. Callers may go on, but the next
            // object they meet hits the same limit, so the list can't grow further.
            if (doc_.objects.size() >= LevelDocument::kMaxObjects) {
                tooManyObjects_ = true;
                return;
            }
            LevelObjectDesc o;
            if (readObject(obj, name, off, vis, o)) doc_.objects.push_back(std::move(o));
        }
    }
}

// Appends the points as offsets from the object's (x, y), turned to y up but not rotated: "10,20"
// becomes (10, -20). An empty list succeeds with no points, and the caller's minimum count then
// refuses the object. On failure `out` may hold the points read so far.
bool Reader::readPoints(const char* text, std::vector<Vec2>& out, int id) {
    // "x1,y1 x2,y2 ..."
    const char* p = text;
    while (*p) {
        while (*p == ' ' || *p == '\n' || *p == '\t' || *p == '\r') ++p;
        if (!*p) break;
        const char* comma = std::strchr(p, ',');
        if (!comma) {
            log("Level: object %d has a malformed point list", id);
            return false;
        }
        const char* end = comma + 1;
        while (*end && *end != ' ' && *end != '\n' && *end != '\t' && *end != '\r') ++end;
        std::string xs(p, comma), ys(comma + 1, end);
        double x = 0, y = 0;
        if (!parseNumber(xs.c_str(), x) || !parseNumber(ys.c_str(), y)) {
            log("Level: object %d has a point that is not a usable number", id);
            return false;
        }
        // Checked before the append, so a list of exactly kMaxPoints is still accepted.
        if (out.size() >= LevelDocument::kMaxPoints) {
            log("Level: object %d has too many points", id);
            return false;
        }
        out.push_back(Vec2{float(x), float(-y)});
        p = end;
    }
    return true;
}

// Fills `o` from one object element; false means the caller must throw `o` away, as it may be
// partly filled. The shape comes from the gid or the first known child element, and an object with
// neither is a rectangle. The shape also sets the default body kind, so the properties are applied
// last to be able to override it.
bool Reader::readObject(const pugi::xml_node& obj, const std::string& layer, Vec2 offset, bool visible,
                        LevelObjectDesc& o) {
    long long id = 0;
    // The result is ignored on purpose of leniency: a missing or malformed id stays 0, and the
    // object is kept.
    parseInt(obj.attribute("id").value(), id);
    o.id = int(std::clamp<long long>(id, 0, 1 << 30));
    o.layerName = layer;
    if (obj.attribute("template")) {
        log("Level: object %d uses a template; templates are not supported, object skipped", o.id);
        return false;
    }
    double x = 0, y = 0, w = 0, h = 0, rot = 0;
    // An absent attribute is fine and keeps 0, but one that is present and unreadable drops the
    // object, since its place or size would be a guess.
    auto number = [&](const char* attr, double& v) {
        pugi::xml_attribute a = obj.attribute(attr);
        if (!a) return true;
        if (parseNumber(a.value(), v)) return true;
        log("Level: object %d has a bad %s \"%s\", object skipped", o.id, attr, a.value());
        return false;
    };
    if (!number("x", x) || !number("y", y) || !number("width", w) || !number("height", h) ||
        !number("rotation", rot))
        return false;
    if (w < 0 || h < 0) {
        log("Level: object %d has a negative size, object skipped", o.id);
        return false;
    }
    // The layer offset moves the pivot itself, so it has to be added before the rotation lambdas
    // below use x and y.
    x += offset.x;
    y += offset.y;
    o.visible = visible && obj.attribute("visible").as_int(1) != 0;
    // Whole turns are removed and the sign stays: 450 becomes 90, and -90 remains -90.
    o.rotation = float(std::fmod(rot, 360.0));
    o.size = Size(float(w), float(h));
    const float mapH = doc_.mapSize.height;

    // Tiled turns objects clockwise about (x, y) in its y-down frame.
    const double rad = rot * 3.14159265358979323846 / 180.0;
    const double c = std::cos(rad), s = std::sin(rad);
    // Takes an offset from the object's origin in its unturned frame and gives the turned point,
    // still y down. A 40 x 20 rectangle at (100, 50) turned by 90 degrees has its centre offset
    // (20, 10) land on (100 - 10, 50 + 20) = (90, 70).
    auto turnedYDown = [&](double lx, double ly) {
        return Vec2{float(x + c * lx - s * ly), float(y + s * lx + c * ly)};
    };
    // Flips y against the map height: in a map 320 high, y 70 from the top is canvas y 250.
    auto toCanvas = [&](Vec2 yDown) { return Vec2{yDown.x, mapH - yDown.y}; };

    std::map<std::string, std::string> props;
    if (pugi::xml_attribute gidAttr = obj.attribute("gid")) {
        long long raw = 0;
        // Read as a 64-bit number because a flip flag in the top bit takes the gid beyond a signed
        // 32-bit int.
        if (!parseInt(gidAttr.value(), raw) || raw <= 0 || raw > 0xFFFFFFFFll) {
            log("Level: object %d has a bad gid, object skipped", o.id);
            return false;
        }
        std::uint32_t gid = std::uint32_t(raw);
        const TileInfo* tile = tileForGid(gid & kGidMask);
        if (!tile) {
            log("Level: object %d refers to tile %u, which has no picture in an embedded image-collection "
                "tileset; "
                "object skipped",
                o.id, unsigned(gid & kGidMask));
            return false;
        }
        o.kind = LevelShapeKind::Tile;
        o.frameName = tile->frameName;
        o.imageSize = tile->imageSize;
        o.flipX = (gid & kFlipH) != 0;
        o.flipY = (gid & kFlipV) != 0;
        // Without its own width or height the object takes the picture's. This must be settled
        // before the position below, which is the centre and so depends on the final size.
        if (!obj.attribute("width")) o.size.width = tile->imageSize.width;
        if (!obj.attribute("height")) o.size.height = tile->imageSize.height;
        props = tile->properties;  // the tile's properties are the defaults of its objects
        // A tile object's (x, y) is its bottom-left corner.
        o.position = toCanvas(turnedYDown(o.size.width / 2, -o.size.height / 2));
    } else if (obj.child("ellipse")) {
        o.kind = LevelShapeKind::Ellipse;
        o.body = LevelBodyKind::Static;
        o.position = toCanvas(turnedYDown(w / 2, h / 2));
    } else if (pugi::xml_node poly = obj.child("polygon"); poly || obj.child("polyline")) {
        o.kind = poly ? LevelShapeKind::Polygon : LevelShapeKind::Polyline;
        // A polygon is solid by default, while a polyline has no body until its "body" property
        // asks for one, so it can serve as a mere path.
        o.body = poly ? LevelBodyKind::Static : LevelBodyKind::None;
        pugi::xml_node pts = poly ? poly : obj.child("polyline");
        if (!readPoints(pts.attribute("points").value(), o.points, o.id)) return false;
        std::size_t need = poly ? 3 : 2;
        if (o.points.size() < need) {
            log("Level: object %d has too few points, object skipped", o.id);
            return false;
        }
        // Unlike the box shapes, the position here is the anchor (x, y) and not a centre, because
        // the points are stored relative to it.
        o.position = toCanvas(Vec2{float(x), float(y)});
    } else if (obj.child("point")) {
        o.kind = LevelShapeKind::Point;
        o.position = toCanvas(Vec2{float(x), float(y)});
    } else {
        o.kind = LevelShapeKind::Rectangle;
        o.body = LevelBodyKind::Static;
        o.position = toCanvas(turnedYDown(w / 2, h / 2));
    }
    // Tested on the result: x, the layer offset and the turned size can each be within the limit
    // and still add up to more.
    if (std::fabs(o.position.x) > LevelDocument::kMaxCoordinate ||
        std::fabs(o.position.y) > LevelDocument::kMaxCoordinate) {
        log("Level: object %d lies too far out, object skipped", o.id);
        return false;
    }

    // The map already holds the tile's properties for a tile object, so the object's own values
    // replace them here.
    readProperties(obj, props);
    o.properties = std::move(props);
    // The plain name comes first; a "unique_name" property replaces it in applyProperties.
    o.uniqueName = obj.attribute("name").value();
    return applyProperties(o);
}

// Moves the text properties into typed fields. A missing key leaves the field as it is. An unknown
// body kind or a negative physical setting drops the object, but the remaining checks still run,
// so one load logs all of its problems.
bool Reader::applyProperties(LevelObjectDesc& o) {
    bool ok = true;
    auto number = [&](const char* key, float& out) {
        auto it = o.properties.find(key);
        if (it == o.properties.end()) return;
        double v = 0;
        if (parseNumber(it->second.c_str(), v))
            out = float(v);
        else
            log("Level: object %d property %s \"%s\" is not a number, ignored", o.id, key,
                it->second.c_str());
    };
    auto integer = [&](const char* key, int& out) {
        auto it = o.properties.find(key);
        if (it == o.properties.end()) return;
        long long v = 0;
        // The bound of 2^30 either way keeps the conversion to int from overflowing.
        if (parseInt(it->second.c_str(), v) && v >= -(1ll << 30) && v <= (1ll << 30))
            out = int(v);
        else
            log("Level: object %d property %s \"%s\" is not a whole number, ignored", o.id, key,
                it->second.c_str());
    };
    auto flag = [&](const char* key, bool& out) {
        auto it = o.properties.find(key);
        if (it == o.properties.end()) return;
        if (!parseBool(it->second, out))
            log("Level: object %d property %s \"%s\" is not a bool, ignored", o.id, key, it->second.c_str());
    };
    auto text = [&](const char* key, std::string& out) {
        auto it = o.properties.find(key);
        if (it != o.properties.end()) out = it->second;
    };

    text("unique_name", o.uniqueName);
    integer("tag", o.tag);
    integer("z", o.z);
    if (auto it = o.properties.find("body"); it != o.properties.end()) {
        const std::string& b = it->second;
        if (b == "static")
            o.body = LevelBodyKind::Static;
        else if (b == "kinematic")
            o.body = LevelBodyKind::Kinematic;
        else if (b == "dynamic")
            o.body = LevelBodyKind::Dynamic;
        else if (b == "none")
            o.body = LevelBodyKind::None;
        else {
            log("Level: object %d has unknown body kind \"%s\", object skipped", o.id, b.c_str());
            ok = false;
        }
    }
    flag("sensor", o.sensor);
    number("density", o.density);
    number("friction", o.friction);
    number("restitution", o.restitution);
    flag("fixed_rotation", o.fixedRotation);
    number("linear_damping", o.linearDamping);
    number("angular_damping", o.angularDamping);
    // When the property is present, any text other than "circle" turns the flag off.
    if (auto it = o.properties.find("shape"); it != o.properties.end()) o.circle = it->second == "circle";
    text("path", o.path);
    number("path_speed", o.pathSpeed);
    number("path_time", o.pathTime);
    flag("path_loop", o.pathLoop);
    flag("path_start_at_launch", o.pathStartAtLaunch);
    flag("path_flip_x", o.pathFlipX);
    flag("path_flip_y", o.pathFlipY);
    text("batch", o.batch);
    // Must come before the limits below, which would replace a negative value with the fallback
    // and hide it.
    if (o.density < 0 || o.friction < 0 || o.restitution < 0 || o.linearDamping < 0 || o.angularDamping < 0 ||
        o.pathSpeed < 0 || o.pathTime < 0) {
        log("Level: object %d has a negative physical setting, object skipped", o.id);
        ok = false;
    }
    // Values far outside what a toy maze needs break the solver's single-precision maths.
    auto limit = [&](const char* key, float& v, float lo, float hi, float fallback) {
        // Exactly 0 is let through, as it switches the effect off; the lower bound is for tiny
        // non-zero values. A density of 0.0001 becomes 1 and a friction of 150 becomes 0.2, while
        // a friction of 0 stays.
        if (v == 0 || (v >= lo && v <= hi)) return;
        log("Level: object %d property %s %g is out of range [%g, %g], ignored", o.id, key, double(v),
            double(lo), double(hi));
        v = fallback;
    };
    limit("density", o.density, 1e-3f, 1e5f, 1.0f);
    limit("friction", o.friction, 1e-3f, 100.0f, 0.2f);
    limit("restitution", o.restitution, 1e-3f, 1.0f, 0.0f);
    limit("linear_damping", o.linearDamping, 1e-3f, 1e4f, 0.0f);
    limit("angular_damping", o.angularDamping, 1e-3f, 1e4f, 0.0f);
    return ok;
}

}  // namespace

bool LevelDocument::parse(const char* data, std::size_t size, LevelDocument& out, std::string& error) {
    // Cleared first, so nothing from an earlier parse into the same document can remain, whichever
    // way this call ends.
    out = LevelDocument{};
    if (!data || size == 0) {
        error = "empty document";
        return false;
    }
    pugi::xml_document xml;
    // load_buffer makes its own copy of the bytes, so the caller's buffer is neither changed nor
    // needed after the call.
    pugi::xml_parse_result result = xml.load_buffer(data, size, pugi::parse_default, pugi::encoding_utf8);
    if (!result) {
        error =
            std::string("XML error: ") + result.description() + " at offset " + std::to_string(result.offset);
        return false;
    }
    Reader reader(out);
    if (!reader.read(xml.document_element(), error)) {
        // The reader may have stored a size, properties and some objects before it failed; the
        // caller gets an empty document instead.
        out = LevelDocument{};
        return false;
    }
    // Runs after all objects are read, because it compares them with one another and needs their
    // final body kinds.
    if (std::size_t pairs = out.dynamicStartOverlaps(); pairs > kMaxDynamicOverlaps) {
        error = std::to_string(pairs) + " pairs of dynamic objects overlap where they start (at most " +
                std::to_string(kMaxDynamicOverlaps) + "); the physics would stall pushing them apart";
        out = LevelDocument{};
        return false;
    }
    return true;
}

// Counts pairs whose upright bounding boxes overlap, an upper estimate: circles and turned shapes
// count with their whole box. Objects piled on one spot add up fast, since n of them make n * (n -
// 1) / 2 pairs, 45 for ten.
std::size_t LevelDocument::dynamicStartOverlaps() const {
    struct Box {
        float x0, y0, x1, y1;
    };
    std::vector<Box> boxes;
    for (const LevelObjectDesc& o : objects) {
        if (o.body != LevelBodyKind::Dynamic) continue;
        // The object's outline turned by its rotation about the anchor, and its bounds.
        float rad = o.rotation * 3.14159265f / 180.f, c = std::cos(rad), s = std::sin(rad);
        std::vector<Vec2> outline = o.points;
        // Polygon and polyline points are already offsets from the position. The other kinds have
        // their position at the centre, so their outline is built from half sizes around it.
        if (o.kind != LevelShapeKind::Polygon && o.kind != LevelShapeKind::Polyline) {
            float hw = o.size.width / 2, hh = o.size.height / 2;
            outline = {{-hw, -hh}, {hw, -hh}, {hw, hh}, {-hw, hh}};
        }
        if (outline.empty()) outline.push_back({});
        // The box starts as the position alone and grows with each corner, so it includes the
        // anchor even when a polygon's points all lie to one side of it.
        Box b{o.position.x, o.position.y, o.position.x, o.position.y};
        for (const Vec2& p : outline) {
            // A clockwise turn with y up, hence the signs opposite to those in readObject: at 90
            // degrees the offset (10, 0) lands at (0, -10).
            float x = o.position.x + p.x * c + p.y * s, y = o.position.y - p.x * s + p.y * c;
            b = {std::min(b.x0, x), std::min(b.y0, y), std::max(b.x1, x), std::max(b.y1, y)};
        }
        boxes.push_back(b);
    }
    // Sweep along x: only boxes whose x ranges overlap are compared.
    std::sort(boxes.begin(), boxes.end(), [](const Box& a, const Box& b) { return a.x0 < b.x0; });
    std::size_t pairs = 0;
    // Sorted by left edge, so the inner loop can stop at the first box that starts at or beyond
    // this one's right edge. The comparisons are strict: boxes spanning 0 to 10 and 10 to 20 only
    // touch and don't count.
    for (std::size_t i = 0; i < boxes.size(); ++i)
        for (std::size_t j = i + 1; j < boxes.size() && boxes[j].x0 < boxes[i].x1; ++j)
            if (boxes[j].y0 < boxes[i].y1 && boxes[i].y0 < boxes[j].y1) ++pairs;
    return pairs;
}

// Returns the first match in document order. An empty name finds nothing, although unnamed objects
// do hold an empty one. The pointer goes into `objects` and is invalid once that list is changed.
const LevelObjectDesc* LevelDocument::objectWithUniqueName(const std::string& name) const {
    for (const LevelObjectDesc& o : objects)
        if (!name.empty() && o.uniqueName == name) return &o;
    return nullptr;
}

}  // namespace mz
