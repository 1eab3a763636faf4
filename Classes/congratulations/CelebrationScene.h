#pragma once
// The festive end of the game: a cake with flickering candles, fireworks rising from it, the
// game's characters hopping round the table, confetti and a jingle with applause. The back button
// leads to the title; nothing else reacts.

#include "Classes/framework/WBLayer.h"
#include "platform/base/RefPtr.h"

namespace mz {
class Ref;
class Scene;
}  // namespace mz

class CelebrationScene : public WBLayer {
public:
    static constexpr int kPictureZ = -1;
    static constexpr int kCandleZ = 0;
    static constexpr int kMenuZ = 5;
    static constexpr int kConfettiZ = 11;
    // The fireworks are placed for a 480-point picture centred on the 568-point canvas.
    static constexpr float kPictureMargin = 44;

    static mz::RefPtr<CelebrationScene> create();
    static mz::RefPtr<mz::Scene> nodeWithScene();

    void initializeResources() override;
    void initializeViews() override;
    void loadGraphicsResrouces();
    void loadSoundEffects();
    void backToTitleScene(mz::Ref* sender);

protected:
    CelebrationScene() = default;
    friend class SceneFactory;
};
