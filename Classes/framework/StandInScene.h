#pragma once
// Takes the place of a scene class that is not built yet, so the scene flow can be followed
// end to end: it reports the class it stands for (className, the log) and the scene key.

#include <string>

#include "Classes/framework/SceneKeyHolder.h"
#include "platform/base/RefPtr.h"
#include "platform/scene/Layer.h"

namespace mz {
class Scene;
}

class StandInScene : public mz::Layer, public SceneKeyHolder {
public:
    static mz::RefPtr<StandInScene> createWithName(const std::string& standsFor, std::string key);
    static mz::RefPtr<mz::Scene> nodeWithSceneName(const std::string& standsFor, std::string key);

    void onEnter() override;
    const char* className() const override { return standsFor_.c_str(); }
    std::string sceneKey() const override { return key_; }
    const std::string& standsFor() const { return standsFor_; }

protected:
    StandInScene() = default;

private:
    std::string standsFor_;
    std::string key_;
};
