/*
 * Reads sprite-sheet property lists into named frames and decides when those frames are dropped.
 * loadSheet checks the list, resolves and loads its picture, then converts each frame from sheet
 * pixels to points by the texture's content scale. Two maps work together: one finds frames by
 * name, the other records which names a sheet brought in. A later sheet can take over a name, so
 * removal by sheet compares the frame's recorded owner before erasing it. Generations and
 * reference counts together tell releaseStale what is still wanted.
 */
#include "platform/render/SpriteFrameCache.h"

#include <charconv>
#include <cmath>
#include <limits>
#include <optional>
#include <string_view>
#include <vector>

#include "platform/base/Log.h"
#include "platform/data/FileUtils.h"
#include "platform/data/PropertyList.h"
#include "platform/data/Value.h"
#include "platform/render/ResourceGeneration.h"
#include "platform/render/TextureCache.h"

namespace mz {

namespace {

std::string folderOf(const std::string& path) {
    // The slash is kept so a file name can be appended directly: "ui/a.plist" gives "ui/", and a
    // path with no slash gives an empty string.
    auto slash = path.find_last_of('/');
    return slash == std::string::npos ? std::string() : path.substr(0, slash + 1);
}

std::string replaceExtension(const std::string& path, const std::string& ext) {
    auto dot = path.find_last_of('.');
    auto slash = path.find_last_of('/');
    // A dot before the last slash belongs to a folder, not an extension: "ui.v2/sheet" with ".png"
    // becomes "ui.v2/sheet.png".
    if (dot == std::string::npos || (slash != std::string::npos && dot < slash)) return path + ext;
    return path.substr(0, dot) + ext;
}

// Zero sizes pass here, which suits an opaque rectangle with nothing visible; loadSheet itself
// demands positive sizes for frames.
bool finiteRect(const Rect& r) {
    return std::isfinite(r.origin.x) && std::isfinite(r.origin.y) && std::isfinite(r.size.width) &&
           std::isfinite(r.size.height) && r.size.width >= 0 && r.size.height >= 0;
}

// Whitespace-separated numbers; false on anything else.
template <class Number>
bool parseNumbers(std::string_view text, std::vector<Number>& out) {
    const char* p = text.data();
    const char* end = p + text.size();
    for (;;) {
        while (p != end && (*p == ' ' || *p == '\n' || *p == '\t' || *p == '\r')) ++p;
        if (p == end) return true;
        Number n{};
        // from_chars skips no leading whitespace, hence the loop above, and ignores the locale. An
        // unsigned Number rejects "-1", and a value out of range fails as well. For "12abc" the 12
        // is stored before the next round fails, so out may be partly filled on false.
        auto [next, error] = std::from_chars(p, end, n);
        if (error != std::errc() || next == p) return false;
        out.push_back(n);
        p = next;
    }
}

// The frame's mesh from "meshVertices" (x y pairs, whole pixels from the frame's top-left corner) and
// "meshTriangles" (vertex indices), in points. Nothing when the frame has none; a mesh that does
// not fit the frame is refused, so a damaged sheet draws the whole rectangle instead.
std::optional<FrameMesh> readMesh(const Value& f, Size framePixels, float scale, bool& malformed) {
    malformed = false;
    const Value& v = f.get("meshVertices");
    const Value& t = f.get("meshTriangles");
    // Having neither key is normal and not malformed; having just one of them is.
    if (!v.isString() && !t.isString()) return std::nullopt;
    std::vector<int> xy;
    std::vector<unsigned> idx;
    // The vertex limit keeps each index within 16 bits. "0 0 10 0 0 10" with "0 1 2" passes as
    // three vertices and one triangle; an odd count of coordinates or a count of indices not
    // divisible by three is refused.
    malformed = !v.isString() || !t.isString() || !parseNumbers(v.asString(""), xy) ||
                !parseNumbers(t.asString(""), idx) || xy.size() % 2 != 0 || idx.empty() ||
                idx.size() % 3 != 0 || xy.size() / 2 > std::numeric_limits<std::uint16_t>::max();
    if (malformed) return std::nullopt;
    FrameMesh mesh;
    for (std::size_t i = 0; i < xy.size(); i += 2) {
        auto x = static_cast<float>(xy[i]), y = static_cast<float>(xy[i + 1]);
        // The half pixel of slack admits whole-pixel corners on a frame of fractional size: at
        // width 31.6 a corner at 32 is within 32.1.
        if (x < 0 || y < 0 || x > framePixels.width + 0.5f || y > framePixels.height + 0.5f) {
            malformed = true;
            return std::nullopt;
        }
        mesh.vertices.push_back({x / scale, y / scale});
    }
    for (unsigned i : idx) {
        // Checked before the narrowing cast, so a stored index always names an existing vertex.
        if (i >= mesh.vertices.size()) {
            malformed = true;
            return std::nullopt;
        }
        mesh.indices.push_back(static_cast<std::uint16_t>(i));
    }
    return mesh;
}

}  // namespace

SpriteFrameCache& SpriteFrameCache::shared() {
    // Allocated once and never deleted, so the cache and the textures its frames hold are not torn
    // down during static destruction at exit.
    static SpriteFrameCache* instance = new SpriteFrameCache();
    return *instance;
}

bool SpriteFrameCache::addSpriteFramesWithFile(const std::string& plistPath) {
    return loadSheet(plistPath, nullptr);
}

bool SpriteFrameCache::addSpriteFramesWithFile(const std::string& plistPath, const std::string& texturePath) {
    return loadSheet(plistPath, &texturePath);
}

bool SpriteFrameCache::isSheetLoaded(const std::string& plistPath) const {
    return sheets_.count(FileUtils::shared().fullPathForFilename(plistPath)) != 0;
}

// Each check that can refuse the sheet comes before the first frame is stored, so a false return
// leaves both maps as they were. A null texturePath means the picture is taken from the metadata.
bool SpriteFrameCache::loadSheet(const std::string& plistPath, const std::string* texturePath) {
    std::string full = FileUtils::shared().fullPathForFilename(plistPath);
    if (full.empty() || !FileUtils::shared().isFileExist(full)) {
        log("SpriteFrameCache: sprite sheet \"%s\" not found", plistPath.c_str());
        return false;
    }
    // A repeated load refreshes just the sheet's generation, not its frames'. That is enough to
    // keep them, because releaseStale looks at the sheet first. A texturePath given on a repeat
    // has no effect.
    if (auto it = sheets_.find(full); it != sheets_.end()) {
        it->second.generation = ResourceGeneration::current();
        return true;
    }
    Value root = PropertyList::readFile(full);
    if (!root.isDictionary() || !root.get("frames").isDictionary()) {
        log("SpriteFrameCache: \"%s\" is not a sprite sheet", plistPath.c_str());
        return false;
    }
    const Value& meta = root.get("metadata");
    int format = meta.get("format").asInt(0);
    std::string picture;
    if (texturePath) {
        picture = *texturePath;
    } else {
        std::string name = meta.get("textureFileName").asString("");
        if (name.empty()) name = meta.get("realTextureFileName").asString("");
        // The picture lies beside the sheet: a name may not reach anywhere else.
        std::string inside;
        if (!name.empty() && (FileUtils::isAbsolutePath(name) ||
                              !FileUtils::normalizeRelative(name, inside) || inside.empty())) {
            log("SpriteFrameCache: sheet \"%s\" names picture \"%s\" outside its folder; refused",
                plistPath.c_str(), name.c_str());
            return false;
        }
        // Without a name in the metadata the picture is assumed to share the list's name:
        // "/ui/a.plist" leads to "/ui/a.png".
        picture = name.empty() ? replaceExtension(full, ".png") : folderOf(full) + inside;
    }
    Texture2D* texture = TextureCache::shared().addImage(picture);
    if (!texture) {
        log("SpriteFrameCache: picture \"%s\" of sheet \"%s\" is missing", picture.c_str(),
            plistPath.c_str());
        return false;
    }
    // Frame values below stay in pixels until they have been checked against the picture's pixel
    // size; the division by scale comes after.
    float scale = texture->contentScale();
    float texW = static_cast<float>(texture->pixelsWide()), texH = static_cast<float>(texture->pixelsHigh());
    std::vector<std::string> names;
    for (const auto& [name, f] : root.get("frames").asDictionary()) {
        Rect rect;
        Vec2 offset;
        Size source;
        bool rotated = false;
        if (format == 0) {
            rect = {f.get("x").asFloat(0), f.get("y").asFloat(0), f.get("width").asFloat(0),
                    f.get("height").asFloat(0)};
            offset = {f.get("offsetX").asFloat(0), f.get("offsetY").asFloat(0)};
            // A missing original size falls back to the frame's own size, as for an untrimmed
            // picture.
            source = {f.get("originalWidth").asFloat(rect.size.width),
                      f.get("originalHeight").asFloat(rect.size.height)};
        } else if (format == 3) {
            // Only the origin of textureRect is used; the size comes from spriteSize.
            Size s = f.get("spriteSize").asSize();
            Vec2 o = f.get("textureRect").asRect().origin;
            rect = {o, s};
            offset = f.get("spriteOffset").asPoint();
            source = f.get("spriteSourceSize").asSize();
            rotated = f.get("textureRotated").asBool(false);
        } else {
            // Every format number other than 0 and 3 is read with these keys; a list without
            // "rotated" gets false.
            rect = f.get("frame").asRect();
            offset = f.get("offset").asPoint();
            source = f.get("sourceSize").asSize();
            rotated = f.get("rotated").asBool(false);
        }
        // Rotated frames are stored turned by 90 degrees: their area in the sheet is w x h swapped.
        float areaW = rotated ? rect.size.height : rect.size.width;
        // A rotated frame of 30 x 50 therefore covers 50 x 30 in the sheet, while rect keeps the
        // upright size.
        float areaH = rotated ? rect.size.width : rect.size.height;
        // A bad frame is skipped alone and the rest of the sheet still loads. In a picture 256
        // wide, an unrotated frame at x 200 with width 56 ends at 256 and passes; width 57 ends at
        // 257, beyond the 256.5 allowed.
        if (!finiteRect(rect) || rect.size.width <= 0 || rect.size.height <= 0 || rect.origin.x < 0 ||
            rect.origin.y < 0 || rect.origin.x + areaW > texW + 0.5f || rect.origin.y + areaH > texH + 0.5f) {
            log("SpriteFrameCache: frame \"%s\" of \"%s\" lies outside its picture; skipped", name.c_str(),
                plistPath.c_str());
            continue;
        }
        // At scale 2, a frame 64 pixels wide becomes 32 points wide.
        Rect pts{rect.origin.x / scale, rect.origin.y / scale, rect.size.width / scale,
                 rect.size.height / scale};
        auto frame = SpriteFrame::create(texture, pts, rotated, offset / scale,
                                         Size{source.width / scale, source.height / scale});
        frame->setName(name);
        // Our packer records where a frame's visible pixels are; a value that does not fit inside
        // the frame is ignored, and the whole frame counts as drawn.
        Rect opaque;
        if (f.get("opaqueRect").isString() && Value::parseRect(f.get("opaqueRect").asString(""), opaque)) {
            // Compared with the frame's size, not the sheet's, because the rectangle is measured
            // from the frame's own corner.
            if (finiteRect(opaque) && opaque.origin.x >= 0 && opaque.origin.y >= 0 &&
                opaque.size.width >= 0 && opaque.size.height >= 0 &&
                opaque.maxX() <= rect.size.width + 0.5f && opaque.maxY() <= rect.size.height + 0.5f)
                frame->setOpaqueRect({opaque.origin.x / scale, opaque.origin.y / scale,
                                      opaque.size.width / scale, opaque.size.height / scale});
        }
        bool malformedMesh = false;
        // A rotated frame's mesh is still checked, and reported when malformed, but not stored, so
        // such a frame keeps an empty mesh and is drawn as a whole rectangle.
        if (auto mesh = readMesh(f, rect.size, scale, malformedMesh); mesh && !rotated)
            frame->setMesh(std::move(*mesh));
        if (malformedMesh)
            log("SpriteFrameCache: frame \"%s\" of \"%s\" has a mesh that does not fit it; drawn whole",
                name.c_str(), plistPath.c_str());
        // Replaces an earlier frame of the same name and makes this sheet its owner. The earlier
        // sheet still lists the name, which is why the erasing loops compare the owner.
        frames_[name] = {frame, full, ResourceGeneration::current()};
        names.push_back(name);
    }
    sheets_[full] = {std::move(names), ResourceGeneration::current()};
    return true;
}

void SpriteFrameCache::addSpriteFrame(SpriteFrame* frame, const std::string& name) {
    if (!frame) return;
    // A frame keeps its first name, so adding it again under an alias changes the lookup key but
    // not getName. The empty sheet path below marks it as loose.
    if (frame->getName().empty()) frame->setName(name);
    frames_[name] = {RefPtr<SpriteFrame>(frame), std::string(), ResourceGeneration::current()};
}

SpriteFrame* SpriteFrameCache::spriteFrameByName(const std::string& name) const {
    auto it = frames_.find(name);
    if (it == frames_.end()) {
        log("SpriteFrameCache: frame \"%s\" not found", name.c_str());
        return nullptr;
    }
    // The pointer is borrowed: a caller that keeps it past a removal needs its own reference. A
    // lookup does not refresh the generation.
    return it->second.frame.get();
}

void SpriteFrameCache::removeSpriteFramesFromFile(const std::string& plistPath) {
    auto it = sheets_.find(FileUtils::shared().fullPathForFilename(plistPath));
    if (it == sheets_.end()) return;
    for (const auto& name : it->second.names) {
        auto f = frames_.find(name);
        if (f != frames_.end() && f->second.sheet == it->first) frames_.erase(f);
    }
    sheets_.erase(it);
}

void SpriteFrameCache::removeSpriteFrameByName(const std::string& name) {
    frames_.erase(name);
}

void SpriteFrameCache::removeUnusedSpriteFrames() {
    for (auto it = frames_.begin(); it != frames_.end();) {
        // A count of 1 is the cache's own reference, so nobody else holds the frame.
        if (it->second.frame->referenceCount() == 1)
            it = frames_.erase(it);
        else
            ++it;
    }
}

void SpriteFrameCache::releaseStale(std::uint32_t generation) {
    // With generation 5, an entry stamped 5 or later is in use; one stamped 4 survives only if
    // something outside the cache holds its frame.
    auto inUse = [generation](const FrameEntry& e) {
        return e.generation >= generation || e.frame->referenceCount() > 1;
    };
    // A sheet stays whole while it or any of its frames is in use: frames the live scene looks up
    // later by name must still be there.
    for (auto it = sheets_.begin(); it != sheets_.end();) {
        bool keep = it->second.generation >= generation;
        for (std::size_t i = 0; !keep && i < it->second.names.size(); ++i) {
            auto f = frames_.find(it->second.names[i]);
            // A listed name may have been removed since, or now belong to another sheet; neither
            // keeps this sheet alive.
            keep = f != frames_.end() && f->second.sheet == it->first && inUse(f->second);
        }
        if (keep) {
            ++it;
            continue;
        }
        // The frames go before the sheet's entry, since the loop reads the name list and path
        // stored in it.
        for (const auto& name : it->second.names) {
            auto f = frames_.find(name);
            if (f != frames_.end() && f->second.sheet == it->first) frames_.erase(f);
        }
        it = sheets_.erase(it);
    }
    // Frames owned by a sheet were settled above, so just the loose ones are judged singly here.
    for (auto it = frames_.begin(); it != frames_.end();) {
        if (it->second.sheet.empty() && !inUse(it->second))
            it = frames_.erase(it);
        else
            ++it;
    }
}

void SpriteFrameCache::removeSpriteFrames() {
    // Clearing the sheets as well lets a later load read its list again instead of returning
    // early. Frames held elsewhere live on through their own references.
    frames_.clear();
    sheets_.clear();
}

}  // namespace mz
