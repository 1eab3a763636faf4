/*
 * Ties a layer's content to its time on the stage: init caches the platform singletons before it
 * calls initializeResources, so overrides can use them, while onEnter builds the views and onExit
 * removes them, ready to be built anew.
 */
#include "Classes/framework/WBLayer.h"

#include <cxxabi.h>

#include <cstdlib>
#include <memory>
#include <mutex>
#include <string>
#include <typeindex>
#include <unordered_map>

#include "platform/audio/SoundPlayer.h"
#include "platform/director/Director.h"
#include "platform/render/AnimationCache.h"
#include "platform/render/SpriteFrameCache.h"
#include "platform/render/TextureCache.h"

namespace {

// "mz::test::TestMaze" -> "TestMaze": the class's name without its namespaces.
std::string plainName(const std::type_info& type) {
    int status = 0;
    // The demangler allocates its result with malloc, hence std::free as the deleter.
    std::unique_ptr<char, void (*)(void*)> demangled(
        abi::__cxa_demangle(type.name(), nullptr, nullptr, &status), std::free);
    std::string name = status == 0 && demangled ? demangled.get() : type.name();
    const std::size_t templateStart = name.find('<');
    // Searching back from the first '<' skips any "::" in template arguments: "a::Box<b::C>"
    // becomes "Box<b::C>".
    const std::size_t scope = name.rfind("::", templateStart);
    if (scope != std::string::npos) name.erase(0, scope + 2);
    return name;
}

}  // namespace

const char* WBLayer::className() const {
    static std::mutex guard;
    static std::unordered_map<std::type_index, std::string> names;  // nodes never move
    const std::type_info& type = typeid(*this);
    const std::lock_guard<std::mutex> lock(guard);
    auto it = names.find(type);
    if (it == names.end()) it = names.emplace(type, plainName(type)).first;
    // Still valid after the lock is released, since entries are never erased or changed.
    return it->second.c_str();
}

bool WBLayer::init() {
    if (!mz::Layer::init()) return false;
    director = &mz::Director::shared();
    spriteFrameCache = &mz::SpriteFrameCache::shared();
    textureCache = &mz::TextureCache::shared();
    animationCache = &mz::AnimationCache::shared();
    winSize = director->getWinSize();
    soundPlayer = &mz::SoundPlayer::shared();
    initializeResources();
    return true;
}

void WBLayer::onEnter() {
    // Views first, so the platform starts the timers and touch handling of a complete scene.
    initializeViews();
    mz::Layer::onEnter();
}

void WBLayer::onExit() {
    // Raw pointers to children may dangle after this, so subclasses clear theirs before calling
    // up.
    removeAllChildrenWithCleanup(true);
    mz::Layer::onExit();
}
