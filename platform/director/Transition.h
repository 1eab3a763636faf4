#pragma once
// Scene changes that play over time. While a transition plays, both scenes are on stage (the
// incoming one has entered, the outgoing one has not left) and touches are not dispatched.
// When it ends, the outgoing scene leaves, then the incoming scene hears that its transition
// finished.

#include <cstddef>

#include "platform/base/Geometry.h"
#include "platform/scene/Scene.h"

namespace mz {

class LayerColor;

class TransitionScene : public Scene {
public:
    bool isTransition() const override { return true; }
    Scene* getInScene() const { return inScene_.get(); }
    Scene* getOutScene() const { return outScene_.get(); }
    float getDuration() const { return duration_; }

    void onEnter() override;
    void onExit() override;
    void cleanup() override;
    void visit(Renderer& renderer, const AffineTransform& parentToWorld) override;
    const char* className() const override { return "TransitionScene"; }

    // Bytes of pictures uploaded ahead in one frame while the incoming scene is hidden (at least
    // one picture per frame, whatever its size).
    static constexpr std::size_t kUploadAheadBytesPerFrame = 4u << 20;

protected:
    bool initWithDuration(float duration, Scene* scene);
    // While the incoming scene is still hidden, uploads some of the pictures it loaded, so its
    // first visible frame does not upload them all at once (nor wait for their decoding).
    void uploadIncomingPictures(Renderer& renderer);
    // Hands the stage to the incoming scene.
    void finish();
    void hideOutShowIn();

    RefPtr<Scene> inScene_;
    RefPtr<Scene> outScene_;
    float duration_ = 0;
};

// Fades the outgoing scene into a plain colour over the first half, then the colour out to the
// incoming scene over the second half.
class TransitionFade : public TransitionScene {
public:
    static RefPtr<TransitionFade> create(float duration, Scene* scene,
                                         const Color3B& color = Color3B::black());
    static RefPtr<TransitionFade> create(float duration, const RefPtr<Scene>& scene,
                                         const Color3B& color = Color3B::black()) {
        return create(duration, scene.get(), color);
    }
    void onEnter() override;
    const char* className() const override { return "TransitionFade"; }

private:
    Color3B color_;
    LayerColor* layer_ = nullptr;
};

}  // namespace mz
