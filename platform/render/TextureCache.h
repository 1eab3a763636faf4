#pragma once
// Shared textures by full path. The cache holds one count of each texture; removeUnusedTextures
// drops the ones nobody else holds.

#include <string>
#include <unordered_map>

#include "platform/base/RefPtr.h"
#include "platform/render/Texture2D.h"

namespace mz {

class TextureCache {
public:
    static TextureCache& shared();

    // Loads (or returns the cached) texture of a file; relative paths go through FileUtils.
    // Null with a log line when the file is missing or not a picture.
    Texture2D* addImage(const std::string& path);
    // Registers a texture made in memory under a key of its own.
    void addTexture(const std::string& key, Texture2D* texture);
    Texture2D* textureForKey(const std::string& path) const;

    void removeTexture(Texture2D* texture);
    void removeTextureForKey(const std::string& path);
    void removeUnusedTextures();
    void removeAllTextures();
    std::size_t textureCount() const { return textures_.size(); }

    // Content scale the pictures are drawn for (2 for the "-hd" art of this game).
    void setContentScaleFactor(float s) { contentScale_ = s; }
    float contentScaleFactor() const { return contentScale_; }

    // After a GL context loss: every texture uploads again on its next use.
    void reloadAllTextures();

private:
    std::string keyFor(const std::string& path) const;
    std::unordered_map<std::string, RefPtr<Texture2D>> textures_;
    float contentScale_ = 2;
};

}  // namespace mz
