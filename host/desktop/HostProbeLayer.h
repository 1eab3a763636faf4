#pragma once
// The host's own scene for checking the host itself (touch mapping, lifecycle, drawing): a
// coloured canvas that logs every touch it receives in canvas points. Scripts start it with
// `scene HostProbeLayer`; the window's smoke test clicks it.

#include "platform/base/RefPtr.h"
#include "platform/scene/Layer.h"

namespace mz {
class Scene;
}

namespace mazegame {

class HostProbeLayer : public mz::Layer {
public:
    static mz::RefPtr<HostProbeLayer> create();
    static mz::RefPtr<mz::Scene> scene();
    // Adds the probe to the scene registry under its class name.
    static void registerScene();

    bool init() override;
    bool touchBegan(mz::Touch* touch) override;
    void touchMoved(mz::Touch* touch) override;
    void touchEnded(mz::Touch* touch) override;
    void touchCancelled(mz::Touch* touch) override;
    const char* className() const override { return "HostProbeLayer"; }

    int touchesBegan() const { return began_; }
    mz::Vec2 lastTouch() const { return last_; }

protected:
    HostProbeLayer() = default;

private:
    int began_ = 0;
    mz::Vec2 last_;
};

}  // namespace mazegame
