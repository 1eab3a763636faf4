#pragma once
// A pass-through scene: as soon as it is on stage it asks the director for a fresh title
// scene, so coming back to the foreground rebuilds the title from scratch.

#include "platform/base/RefPtr.h"
#include "platform/scene/Layer.h"

namespace mz {
class Scene;
}

class FakeScene : public mz::Layer {
public:
    static mz::RefPtr<FakeScene> create();
    // A new scene holding one FakeScene layer.
    static mz::RefPtr<mz::Scene> scene();

    bool init() override;
    void onEnter() override;
    const char* className() const override { return "FakeScene"; }

protected:
    FakeScene() = default;
};
