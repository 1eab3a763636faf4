#pragma once
// Shared textures by full path. The cache holds one count of each texture; removeUnusedTextures
// drops the ones nobody else holds, releaseStale those that nobody asked for lately either.

#include <cstdint>
#include <string>
#include <unordered_map>
#include <vector>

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
    // Whether the texture is cached, without counting as a request for it.
    bool hasTexture(const std::string& path) const;

    void removeTexture(Texture2D* texture);
    void removeTextureForKey(const std::string& path);
    void removeUnusedTextures();
    void removeAllTextures();
    // Drops the textures nobody else holds that were last requested before `generation`
    // (see ResourceGeneration).
    void releaseStale(std::uint32_t generation);
    std::size_t textureCount() const { return textures_.size(); }
    // Bytes of the cached textures' pixels (4 per pixel).
    std::size_t cachedBytes() const;
    // Bytes of the cached textures requested in `generation` or later.
    std::size_t bytesRequestedSince(std::uint32_t generation) const;
    // The cached textures requested in `generation` or later (a scene being built, or just built,
    // requests all of its own in the current generation).
    std::vector<Texture2D*> texturesRequestedSince(std::uint32_t generation) const;

    // Content scale the pictures are drawn for (2 for the "-hd" art of this game).
    void setContentScaleFactor(float s) { contentScale_ = s; }
    float contentScaleFactor() const { return contentScale_; }

    // After a GL context loss: every texture uploads again on its next use.
    void reloadAllTextures();

private:
    std::string keyFor(const std::string& path) const;
    struct Entry {
        RefPtr<Texture2D> texture;
        std::uint32_t generation = 0;  // when it was last requested
    };
    std::unordered_map<std::string, Entry> textures_;
    float contentScale_ = 2;
};

}  // namespace mz
