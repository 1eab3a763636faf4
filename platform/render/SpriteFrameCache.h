#pragma once
// Sprite frames by name, fed from sprite-sheet property lists: the layout common texture
// packers export (a "frames" dictionary of named rectangles and a "metadata" dictionary naming
// the sheet's picture, which lies beside the list).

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
    std::size_t frameCount() const { return frames_.size(); }
    bool isSheetLoaded(const std::string& plistPath) const;

private:
    bool loadSheet(const std::string& plistPath, const std::string* texturePath);
    std::unordered_map<std::string, RefPtr<SpriteFrame>> frames_;
    std::unordered_map<std::string, std::vector<std::string>> sheets_;  // full plist path -> frame names
};

}  // namespace mz
