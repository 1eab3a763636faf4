#pragma once
// A scene change without a flash: the incoming scene shows at once beneath the outgoing one,
// which fades away over the duration. Each frame the outgoing scene is drawn into an off-screen
// picture laid over the incoming scene with a falling opacity, so the screen's brightness goes
// straight from the one scene's to the other's and never through a plain colour.
// Without an off-screen picture it is a plain cut at the end of the duration.

#include "platform/director/Transition.h"

namespace mz {

class RenderTexture;

class TransitionCrossFade : public TransitionScene {
public:
    static RefPtr<TransitionCrossFade> create(float duration, Scene* scene);
    static RefPtr<TransitionCrossFade> create(float duration, const RefPtr<Scene>& scene) {
        return create(duration, scene.get());
    }
    void onEnter() override;
    void onExit() override;
    void visit(Renderer& renderer, const AffineTransform& parentToWorld) override;
    const char* className() const override { return "TransitionCrossFade"; }

private:
    RenderTexture* picture_ = nullptr;  // child
};

}  // namespace mz
