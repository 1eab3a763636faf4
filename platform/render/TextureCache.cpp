/*
 * Maps resolved file paths, and keys chosen by callers, to textures, stamping each entry with the
 * resource generation of its last request. addImage answers from the map, or reads the file,
 * checks its PNG structure and stores a texture whose pixels may still be decoding. textureForKey
 * and hasTexture leave the stamp as it was. The stamp and the texture's reference count together
 * decide what releaseStale drops.
 */
#include "platform/render/TextureCache.h"

#include <vector>

#include "platform/base/Log.h"
#include "platform/data/FileUtils.h"
#include "platform/render/ResourceGeneration.h"

namespace mz {

TextureCache& TextureCache::shared() {
    static TextureCache* instance = new TextureCache();
    return *instance;
}

std::string TextureCache::keyFor(const std::string& path) const {
    std::string full = FileUtils::shared().fullPathForFilename(path);
    // A name that resolves to no file keeps its own spelling as the key.
    return full.empty() ? path : full;
}

Texture2D* TextureCache::addImage(const std::string& path) {
    if (path.empty()) return nullptr;
    std::string key = keyFor(path);
    if (auto it = textures_.find(key); it != textures_.end()) {
        // A hit is a request too: without the new stamp, releaseStale could drop a picture just
        // asked for but not yet held.
        it->second.generation = ResourceGeneration::current();
        return it->second.texture.get();
    }
    std::vector<std::uint8_t> bytes = FileUtils::shared().getDataFromFile(path);
    if (bytes.empty()) {
        log("TextureCache: picture \"%s\" not found", path.c_str());
        return nullptr;
    }
    // Only the structure is checked here; the pixels decode on a helper thread while the scene
    // is built and are waited for where they are first needed (the first upload).
    int width = 0, height = 0;
    std::string why;
    if (!Image::checkPng(bytes.data(), bytes.size(), width, height, why)) {
        log("Image: \"%s\" %s", key.c_str(), why.c_str());
        return nullptr;
    }
    RefPtr<Texture2D> tex = Texture2D::createDecodingPng(std::move(bytes), width, height, contentScale_, key);
    if (!tex) return nullptr;
    tex->setReloadableFromFile(true);
    // Taken before the move below empties tex. The caller gets a borrowed pointer; the count stays
    // with the map entry.
    Texture2D* raw = tex.get();
    textures_[key] = {std::move(tex), ResourceGeneration::current()};
    return raw;
}

void TextureCache::addTexture(const std::string& key, Texture2D* texture) {
    // The key is stored unresolved. An entry already under it is replaced, which gives up the
    // cache's count on the old texture.
    if (texture) textures_[key] = {RefPtr<Texture2D>(texture), ResourceGeneration::current()};
}

Texture2D* TextureCache::textureForKey(const std::string& path) const {
    auto it = textures_.find(keyFor(path));
    // The raw path catches a key from addTexture that also happens to resolve to a file.
    if (it == textures_.end()) it = textures_.find(path);
    return it == textures_.end() ? nullptr : it->second.texture.get();
}

bool TextureCache::hasTexture(const std::string& path) const {
    return textures_.count(keyFor(path)) != 0 || textures_.count(path) != 0;
}

void TextureCache::removeTexture(Texture2D* texture) {
    for (auto it = textures_.begin(); it != textures_.end(); ++it) {
        if (it->second.texture.get() == texture) {
            textures_.erase(it);
            return;
        }
    }
}

void TextureCache::removeTextureForKey(const std::string& path) {
    if (textures_.erase(keyFor(path)) == 0) textures_.erase(path);
}

void TextureCache::removeUnusedTextures() {
    for (auto it = textures_.begin(); it != textures_.end();) {
        if (it->second.texture->referenceCount() == 1)
            it = textures_.erase(it);
        else
            ++it;
    }
}

void TextureCache::releaseStale(std::uint32_t generation) {
    for (auto it = textures_.begin(); it != textures_.end();) {
        // With generation 5, an entry stamped 4 goes if its count is 1 and stays if it is 2; one
        // stamped 5 stays either way.
        if (it->second.generation < generation && it->second.texture->referenceCount() == 1)
            it = textures_.erase(it);
        else
            ++it;
    }
}

std::size_t TextureCache::cachedBytes() const {
    std::size_t sum = 0;
    for (const auto& [key, e] : textures_) sum += e.texture->byteSize();
    return sum;
}

void TextureCache::removeAllTextures() {
    textures_.clear();
}

void TextureCache::reloadAllTextures() {
    // Forgetting the GPU name makes the back end upload again, from the file where the CPU copy
    // was given up.
    for (auto& [key, e] : textures_) e.texture->gpu() = {};
}

}  // namespace mz

namespace mz {

// The result follows the hash map's order, and its pointers are borrowed: take a count to keep one
// beyond its removal here.
std::vector<Texture2D*> TextureCache::texturesRequestedSince(std::uint32_t generation) const {
    std::vector<Texture2D*> out;
    for (const auto& [key, e] : textures_)
        if (e.generation >= generation) out.push_back(e.texture.get());
    return out;
}

std::size_t TextureCache::bytesRequestedSince(std::uint32_t generation) const {
    std::size_t sum = 0;
    for (const auto& [key, e] : textures_)
        if (e.generation >= generation) sum += e.texture->byteSize();
    return sum;
}

}  // namespace mz
