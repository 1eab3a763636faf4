#pragma once
// Which maze scene each scene key opens, for the map's entrances; read from the place catalogue.

#include <string>
#include <vector>

#include "platform/base/RefPtr.h"
#include "platform/scene/Scene.h"

class PlaceFactory {
public:
    // The twenty scene keys in place order ("01_race" .. "20_ant").
    static const std::vector<std::string>& sceneKeys();
    // Class name of the place's scene ("AmbulanceScene"); empty for an unknown key.
    static std::string classNameForKey(const std::string& sceneKey);
    // A new scene of the place (its nodeWithScene); empty for unknown keys or a failed set-up.
    static mz::RefPtr<mz::Scene> nodeWithSceneKey(const std::string& sceneKey);
};
