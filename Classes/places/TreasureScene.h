#pragma once
// Place 18, the beach: the child leads a piggy to its goal. Beach toys lying on the way spin
// away when the piggy is moved over them; a crab, a starfish and a clam hop when tapped.

#include <vector>

#include "Classes/maze/BaseMaze.h"
#include "Classes/maze/PlaceScene.h"
#include "platform/scene/Scene.h"

class TreasureScene : public PlaceScene<TreasureScene, BaseMaze> {
public:
    // The piggy's size from its first pick-up on.
    static constexpr float kPickedScale = 0.7f;
    // How far a toy must reach into the piggy's box before it is taken.
    static constexpr float kToyInsetX = 10;
    static constexpr float kToyInsetY = 15;

    void initializeViews() override;
    void loadGraphicsResources() override;
    void animationOfObject(mz::Vec2 point) override;
    bool touchBegan(mz::Touch* touch) override;
    void touchMoved(mz::Touch* touch) override;
    void onExit() override;

    // Takes every lying toy under the piggy.
    void piggyCollisionDetection();

    // For tests.
    const std::vector<mz::RefPtr<mz::Sprite>>& getToys() const { return toys; }
    mz::Sprite* getCrab() const { return crab; }
    mz::Sprite* getStarfish() const { return starfish; }
    mz::Sprite* getClam() const { return clam; }

protected:
    friend class SceneFactory;
    TreasureScene() = default;

private:
    std::vector<mz::RefPtr<mz::Sprite>> toys;  // ball, sand castle, umbrella, seashell
    mz::Sprite* crab = nullptr;
    mz::Sprite* starfish = nullptr;
    mz::Sprite* clam = nullptr;
};
