/*
 * Keeps what the scene needs between loading, the wheat's steady update and the taps. The sprite
 * members are plain pointers that are null until loadGraphicsResources and again after onExit, so
 * callers of the getters must expect null. The shader name, uniform name and amplitude sit
 * together because the wheat code uses them as a set.
 */
#pragma once
// Place 2, the field: a mole digs its way through tunnels under swaying wheat (drawn with a
// shader of its own). A shoe, a bone, a diamond, an old television, a cicada, a mouse and an
// earthworm answer taps.

#include "Classes/maze/BaseMaze.h"
#include "Classes/maze/PlaceScene.h"
#include "platform/actions/FiniteTimeAction.h"
#include "platform/scene/Scene.h"

class DigScene : public PlaceScene<DigScene, BaseMaze> {
public:
    static constexpr const char* kWheatShader = "CSEWheat.fsh";
    // Has to match the uniform's name in the shader source, since the value is set by this name at
    // load and at each update.
    static constexpr const char* kBendUniform = "bend_offset";
    static constexpr float kBendAmplitude = 0.05f;

    void initializeResources() override;
    void initializeViews() override;
    void loadGraphicsResources() override;
    void setupSchedules() override;
    void animationOfObject(mz::Vec2 point) override;
    void onExit() override;

    // Adds dt to elapsed even when there is no wheat program, then sets the bend if there is one.
    void animationOnWheat(float dt);

    // For tests.
    mz::Sprite* getSky() const { return backgroundSprite; }
    mz::Sprite* getGround() const { return ground; }
    mz::Sprite* getEarthworm() const { return earthworm; }
    mz::Sprite* getMouse() const { return mouse; }
    mz::Sprite* getWheat() const { return wheat; }
    int getBendUniform() const { return bendUniform; }
    float getElapsed() const { return elapsed; }
    mz::Sprite* getShoe() const { return shoe; }
    mz::Sprite* getBone() const { return bone; }
    mz::Sprite* getDiamond() const { return diamond; }
    mz::Sprite* getSmallDiamondGlow() const { return smallDiamondGlow; }
    mz::Sprite* getBigDiamondGlow() const { return bigDiamondGlow; }
    mz::Sprite* getTelevisionGlow() const { return televisionGlow; }
    mz::Sprite* getTelevision() const { return television; }
    mz::Node* getCicada() const { return cicada; }
    mz::Sprite* getCicadaFirstHead() const { return cicadaFirstHead; }
    mz::Sprite* getCicadaLeftWing() const { return cicadaLeftWing; }
    mz::Sprite* getCicadaRightWing() const { return cicadaRightWing; }
    bool holdsWormAnimation() const { return static_cast<bool>(wormAnimation); }

protected:
    friend class SceneFactory;
    DigScene() = default;

private:
    void buildWheatShader();

    // Held by a counted reference because no sprite owns the action until the worm is first
    // tapped.
    mz::RefPtr<mz::FiniteTimeAction> wormAnimation;
    mz::Sprite* earthworm = nullptr;
    mz::Sprite* mouse = nullptr;
    mz::Sprite* wheat = nullptr;
    int bendUniform = -1;  // -1: no wheat program (its source is missing)
    // Seconds added up from the updates; the sine takes the sum as an angle in radians.
    float elapsed = 0;
    mz::Sprite* shoe = nullptr;
    mz::Sprite* bone = nullptr;
    mz::Sprite* diamond = nullptr;
    mz::Sprite* smallDiamondGlow = nullptr;
    mz::Sprite* bigDiamondGlow = nullptr;
    mz::Sprite* televisionGlow = nullptr;
    mz::Sprite* television = nullptr;
    // A node without a picture of its own: the heads and wings are its children, and a tap is
    // tested against the first head within this group.
    mz::Node* cicada = nullptr;
    mz::Sprite* cicadaFirstHead = nullptr;
    mz::Sprite* cicadaSecondHead = nullptr;
    mz::Sprite* cicadaLeftWing = nullptr;
    mz::Sprite* cicadaRightWing = nullptr;
    mz::Sprite* ground = nullptr;
};
