#pragma once
// Which congratulation scene follows which maze place, for the maze core's finish; read from
// the place registry. Places that finish through a sequence of their own have no entry here.

#include <string>

#include "platform/base/RefPtr.h"
#include "platform/scene/Scene.h"

class CongratulationFactory {
public:
    // The scene class every other congratulation builds on; it registers itself.
    static constexpr const char* kPlainCongratulation = "SceneCongratulation";

    // Class name of the congratulation for a scene key ("AmbulanceCongratulation"); empty when
    // the core does not finish that place.
    static std::string classNameForKey(const std::string& sceneKey);
    // A new congratulation scene built with the scene key; empty for keys without an entry.
    static mz::RefPtr<mz::Scene> nodeWithSceneName(const std::string& sceneKey);
    // The congratulation of any of the twenty places, whether the core finishes it or not; any
    // other key (or a class whose set-up fails) gives the plain base scene, with a log line.
    static mz::RefPtr<mz::Scene> nodeForAnyPlace(const std::string& sceneKey);
};
