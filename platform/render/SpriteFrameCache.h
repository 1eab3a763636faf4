#pragma once
// Sprite frames by name, fed from sprite-sheet property lists: the layout common texture
// packers export (a "frames" dictionary of named rectangles and a "metadata" dictionary naming
// the sheet's picture, which lies beside the list).

#include <cstdint>
#include <string>
#include <unordered_map>
#include <vector>

#include "platform/base/RefPtr.h"
#include "platform/render/SpriteFrame.h"

namespace mz {

class SpriteFrameCache {
public:
    static SpriteFrameCache& shared();

    // Loads every frame of a sheet (path through FileUtils). A missing or malformed sheet, or a
    // sheet whose picture is missing, adds nothing and logs why. Loading a sheet twice is a no-op.
    bool addSpriteFramesWithFile(const std::string& plistPath);
    // The same with the sheet's picture given explicitly.
    bool addSpriteFramesWithFile(const std::string& plistPath, const std::string& texturePath);
    void addSpriteFrame(SpriteFrame* frame, const std::string& name);

    // Null (with a log line) when no frame has that name.
    SpriteFrame* spriteFrameByName(const std::string& name) const;
    bool hasSpriteFrame(const std::string& name) const { return frames_.count(name) != 0; }

    void removeSpriteFramesFromFile(const std::string& plistPath);
    void removeSpriteFrameByName(const std::string& name);
    void removeUnusedSpriteFrames();
    void removeSpriteFrames();
    // Drops the sheets (and loose frames) last requested before `generation` none of whose frames
    // is held outside the cache (see ResourceGeneration).
    void releaseStale(std::uint32_t generation);
    std::size_t frameCount() const { return frames_.size(); }
    std::size_t sheetCount() const { return sheets_.size(); }
    bool isSheetLoaded(const std::string& plistPath) const;

private:
    bool loadSheet(const std::string& plistPath, const std::string* texturePath);
    struct FrameEntry {
        RefPtr<SpriteFrame> frame;
        std::string sheet;             // full plist path; empty for a frame added alone
        std::uint32_t generation = 0;  // when it was last requested
    };
    struct SheetEntry {
        std::vector<std::string> names;
        std::uint32_t generation = 0;  // when it was last requested
    };
    std::unordered_map<std::string, FrameEntry> frames_;
    std::unordered_map<std::string, SheetEntry> sheets_;  // by full plist path
};

}  // namespace mz
