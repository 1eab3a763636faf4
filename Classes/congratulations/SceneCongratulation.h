#pragma once
// Common base of the twenty congratulation scenes shown after a finished maze: a slowly scrolling
// background, three turning rays with a glow, falling confetti and one of five jingles. A subclass
// builds the place's figure in runActionsOfPlayer and decides when the scene returns to the map,
// which it does by itself, with the same scene key; touches are ignored.

#include <cstdint>
#include <functional>
#include <string>

#include "Classes/framework/SceneKeyHolder.h"
#include "Classes/framework/WBLayer.h"
#include "Classes/maze/BackdropFrame.h"
#include "platform/actions/ActionInterval.h"
#include "platform/base/Geometry.h"
#include "platform/base/RefPtr.h"

namespace mz {
class Node;
class ParticleSystem;
class Scene;
class Sprite;
}  // namespace mz

class SceneCongratulation : public WBLayer, public SceneKeyHolder {
public:
    // Z-orders in the scene layer.
    static constexpr int kBackgroundZ = -1;
    static constexpr int kRaysZ = 1;
    static constexpr int kFigureZ = 10;
    static constexpr int kParticlesZ = 11;
    static constexpr int kJingleCount = 5;
    // The base version returns this long after runActionsOfPlayer; the figures at kReturnTime.
    static constexpr float kBaseReturnDelay = 3.0f;
    static constexpr float kReturnTime = 4.0f;
    static constexpr float kFadeTime = 0.5f;
    static constexpr float kScrollTime = 10.0f;
    static constexpr float kRayTurnTime = 16.0f;
    // Pop-in of a figure: showing from the first frame at a tenth of its size, grown to
    // kPeekScale by kPopInDelay (so the child sees who is cheering at once), full size kGrowTime
    // later, when its own celebration starts.
    static constexpr float kPopInDelay = 0.5f;
    static constexpr float kPeekScale = 0.5f;
    static constexpr float kPeekEaseRate = 2.0f;
    static constexpr float kGrowTime = 1.0f;
    static constexpr float kGrowEaseRate = 3.0f;
    static constexpr float kStartScale = 0.1f;
    static constexpr float kFrameStretch = BackdropFrame::kStretch;
    static const mz::Color3B kBaseFadeColor;    // white
    static const mz::Color3B kFigureFadeColor;  // the grey (225, 225, 225)

    // Only for a congratulation without a figure of its own (the fall-back for an unknown place).
    static mz::RefPtr<SceneCongratulation> createWithName(std::string key);
    static mz::RefPtr<mz::Scene> nodeWithSceneName(std::string key);

    // The base layer's set-up (which loads the common sheets), then the key.
    virtual bool initWithSceneName(std::string key);

    void initializeResources() override;
    void initializeViews() override;
    virtual void loadGraphicsResources();
    virtual void loadSoundEffects();
    // Builds the figure and schedules the return to the map; every place overrides it.
    virtual void runActionsOfPlayer();
    // The base return: to the map through a fade through white.
    void runActionsOfPlayerCallback();

    std::string sceneKey() const override { return sceneName; }
    void onExit() override;

    // For tests and tools.
    mz::Sprite* getGlow() const { return glow; }
    mz::Sprite* getHugeRay() const { return hugeRay; }
    mz::Sprite* getLargeRay() const { return largeRay; }
    mz::Sprite* getSmallRay() const { return smallRay; }
    mz::Node* getBackground() const { return background; }
    mz::ParticleSystem* getConfetti() const { return confetti; }
    // The jingle number (1..5) of the last choice, 0 before any.
    int getJingleNumber() const { return jingleNumber; }
    bool hasLeftForMap() const { return leftForMap; }
    // The node placed by placeFigure (the place's figure), null before.
    mz::Node* getFigure() const { return figure; }

    // The jingle file for a random draw: "sfx_congratulations_<(r mod 5) + 1>.mp3".
    static int jingleNumberFor(std::uint32_t r) { return static_cast<int>(r % kJingleCount) + 1; }
    static std::string jingleName(int number);
    // A point of the 480 x 320 frame grid on the canvas.
    static mz::Vec2 framePosition(float x, float y) { return BackdropFrame::framePosition({x, y}); }

protected:
    friend class SceneFactory;
    SceneCongratulation() = default;

    // ---- the pattern the figures share

    // Shows the figure at a tenth of its size in the screen centre and adds it at kFigureZ.
    void placeFigure(mz::Node* node);
    // Grow to kPeekScale over 0.5 s (eased out), then to full size over 1 s eased in and out
    // with rate 3.
    static mz::RefPtr<mz::ActionInterval> popInAction();
    // placeFigure, then the pop-in followed by `startStep` (none when empty).
    void popInFigure(mz::Node* figure, std::function<void()> startStep);
    // Runs `fn` on this layer `delay` seconds from now.
    void runAfter(float delay, std::function<void()> fn);
    // Replaces the running scene by the map with this scene key, fading through `color`. Only
    // the first call counts.
    void returnToMap(const mz::Color3B& color);
    // A particle system from the particle folder, scaled and placed, added at kParticlesZ; null
    // (with a log line) when the file is missing.
    mz::ParticleSystem* addParticles(const std::string& file, mz::Vec2 position, float scale);
    mz::Vec2 screenCentre() const { return {0.5f * winSize.width, 0.5f * winSize.height}; }

    std::string sceneName;
    mz::Sprite* glow = nullptr;
    mz::Sprite* hugeRay = nullptr;
    mz::Sprite* largeRay = nullptr;
    mz::Sprite* smallRay = nullptr;

private:
    mz::Node* figure = nullptr;
    mz::Node* background = nullptr;
    mz::ParticleSystem* confetti = nullptr;
    int jingleNumber = 0;
    bool leftForMap = false;
};
