#pragma once
// Place 20, the ant hill: the child leads an ant through its tunnels. Food on the way is eaten
// when the ant is dragged over it; the inhabitants and the television wiggle when bumped.

#include <vector>

#include "Classes/maze/BaseMaze.h"
#include "Classes/maze/PlaceScene.h"
#include "platform/scene/Scene.h"

class AntScene : public PlaceScene<AntScene, BaseMaze> {
public:
    // How far an object must reach into the ant's box before it counts.
    static constexpr float kContactInset = 10;

    void initializeViews() override;
    void loadGraphicsResources() override;
    void touchMoved(mz::Touch* touch) override;
    void onExit() override;

    // Lets the first object under the ant react.
    void antCollisionDetection();

    // For tests.
    const std::vector<mz::RefPtr<mz::Sprite>>& getObjects() const { return objects; }
    mz::Sprite* getQueen() const { return queen; }

protected:
    friend class SceneFactory;
    AntScene() = default;

private:
    std::vector<mz::RefPtr<mz::Sprite>> objects;  // tags 1 to 10, in that order
    mz::Sprite* queen = nullptr;
};
