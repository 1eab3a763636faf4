#pragma once
// The root of what the director shows. Scenes ignore their anchor point and fill the canvas.

#include "platform/scene/Node.h"

namespace mz {

class Scene : public Node {
public:
    static RefPtr<Scene> create();
    bool init() override;
    const char* className() const override { return "Scene"; }
    // True for transition scenes, which wrap the scene that is really coming.
    virtual bool isTransition() const { return false; }

protected:
    Scene() = default;
};

}  // namespace mz
