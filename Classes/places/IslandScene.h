#pragma once
// Place 15, the sea with the lighthouse: the child leads a lion to its goal. Waves drift down
// behind the picture; the sailboat, the submarine, the lighthouse and the buoy play short
// animations when tapped.

#include "Classes/maze/BaseMaze.h"
#include "Classes/maze/PlaceScene.h"
#include "platform/actions/Animate.h"
#include "platform/scene/Scene.h"

class IslandScene : public PlaceScene<IslandScene, BaseMaze> {
public:
    void initializeViews() override;
    void loadGraphicsResources() override;
    void animationOfObject(mz::Vec2 point) override;
    void onExit() override;

    // For tests.
    mz::Sprite* getSailboat() const { return sailboat; }
    mz::Sprite* getSubmarine() const { return submarine; }
    mz::Sprite* getLighthouse() const { return lighthouse; }
    mz::Sprite* getLighthouseLight() const { return lighthouseLight; }
    mz::Sprite* getBuoy() const { return buoy; }
    int getWaveCount() const { return waveCount; }

protected:
    friend class SceneFactory;
    IslandScene() = default;

private:
    mz::Sprite* sailboat = nullptr;
    mz::Sprite* submarine = nullptr;
    mz::Sprite* lighthouse = nullptr;
    mz::Sprite* lighthouseLight = nullptr;
    mz::Sprite* buoy = nullptr;
    mz::RefPtr<mz::FiniteTimeAction> submarineAction;
    mz::RefPtr<mz::FiniteTimeAction> sailboatAction;
    int waveCount = 0;
};
