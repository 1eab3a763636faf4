#pragma once
// Scene classes by name, for hosts and tools that start a scene from text (the headless
// script's `scene CLASS [KEY]`) and for the code that leads to a scene of a higher layer (the map,
// the title). The places come from the place registry; every other scene class adds itself from
// its own .cpp with MZ_REGISTER_SCENE. The name is the one className() reports.

#include <functional>
#include <string>
#include <vector>

#include "platform/base/RefPtr.h"
#include "platform/scene/Scene.h"

class SceneRegistry {
public:
    // Builds a new scene; `key` is the scene key, empty when none was given.
    using Factory = std::function<mz::RefPtr<mz::Scene>(const std::string& key)>;

    static bool has(const std::string& className);
    // A new scene of that class; empty when the class is unknown or its set-up fails.
    static mz::RefPtr<mz::Scene> create(const std::string& className, const std::string& key);
    // Every registered class name, sorted.
    static std::vector<std::string> classNames();
    // Adds or replaces a class (at start-up, or at run time for scenes that live outside the
    // game, such as a host's own probe scene); always true, for the registration's constant.
    static bool add(const std::string& className, Factory factory);
};

// One line in a scene class's .cpp, the class name written once:
//   MZ_REGISTER_SCENE(TitleScreen, [](const std::string&) { return TitleScreen::scene(); });
#define MZ_REGISTER_SCENE(SceneClass, ...)                                                       \
    namespace {                                                                                  \
    [[maybe_unused]] const bool kSceneRegistered = SceneRegistry::add(#SceneClass, __VA_ARGS__); \
    }                                                                                            \
    static_assert(true, "")
