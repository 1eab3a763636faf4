#pragma once
// Scene classes by name, for hosts and tools that start a scene from text (the headless
// script's `scene CLASS [KEY]`). The places come from the place catalogue; every other scene class
// adds one line to the table in SceneRegistry.cpp. The name is the one className() reports.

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
    // Adds or replaces a class at run time (scenes that live outside the game, such as a host's
    // own probe scene).
    static void add(const std::string& className, Factory factory);
};
