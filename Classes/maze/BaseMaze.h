#pragma once
// Common base of the maze places: the physics world and its fixed-step loop, the level, the
// player that the child drags to its goal with a mouse joint, the back and hint buttons, and
// the finish (stored progress, then the congratulation scene). Places fill the hooks.

#include <box2d/box2d.h>

#include "Classes/maze/PhysicsStepper.h"

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "Classes/framework/SceneKeyHolder.h"
#include "Classes/framework/WBLayer.h"
#include "Classes/maze/BackdropFrame.h"
#include "Classes/maze/HintDriver.h"
#include "platform/base/RefPtr.h"

namespace mz {
class LayerColor;
class LevelContactInfo;
class LevelLoader;
class Scene;
class Sprite;
class Touch;
}  // namespace mz

class PathLayer;
class RuntimeMaze;
struct PlaceEntry;

class BaseMaze : public WBLayer, public HintDriver, public SceneKeyHolder {
public:
    // Fixed-step loop figures (shared with the map).
    static constexpr float kStep = PhysicsStepper::kStep;
    static constexpr float kFoldBelow = PhysicsStepper::kFoldBelow;
    static constexpr int kMaxSubSteps = PhysicsStepper::kMaxSubSteps;
    // The backdrop frame's stretch, for the places' pictures that carry it.
    static constexpr float kFrameStretch = BackdropFrame::kStretch;
    static constexpr int kMenuTag = 101;
    static constexpr int kMenuZ = 5;
    static constexpr int kTouchPriority = 1;
    // Far-finger rule of the core places: the drag ends beyond this share of the window height.
    static constexpr float kFarFingerFactor = 0.35f;
    static constexpr float kPlayerLinearDamping = 20.0f;
    // Gentle drag: a character is picked up within this many times its picture's box (about its
    // centre), and the finger may stray this many times as far before the drag ends.
    static constexpr float kGentleReach = 1.5f;

    // Facing variant: a character seen from the side, the front or the back as it is dragged.
    enum class FacingView { side, front, back };
    // What a facing place gives: the frame names of its three views, the view shown at set-up,
    // side mode at set-up, and its far-finger factor k.
    struct Facing {
        const char* sideFrame;
        const char* frontFrame;
        const char* backFrame;
        FacingView startView;
        bool startSideMode;
        float farFinger;
    };

    // How one frame of dt seconds is cut into world steps.
    using StepPlan = PhysicsStepper::StepPlan;
    static StepPlan planSteps(float dt) { return PhysicsStepper::planSteps(dt); }

    // The rectangle moved by (dx, dy) and shrunk by 2·dx, 2·dy (negative values enlarge it).
    static mz::Rect RectInset(const mz::Rect& rect, float dx, float dy);

    // A registered place (PlaceRegistry) takes its key, character, sounds, sheet and hint names
    // from its description here; the music starts just before loadSoundEffects.
    bool init() override;

    // ---- hooks, in the order the view set-up calls them
    void initializeResources() override;
    void initializeViews() override;
    virtual void loadLevelObjects();
    virtual void loadGraphicsResources();
    virtual void loadSoundEffects() {}
    virtual void setupCollisionHandling();
    virtual void setupSchedules() {}
    virtual void loadMenuButtons();

    // ---- frame loop
    virtual void tick(float dt);
    virtual void step(float dt);
    virtual void afterStep();

    // ---- finish
    virtual void isGameFinished(mz::LevelContactInfo* info);
    void isGameFinishedCallback();

    virtual void animationOfObject(mz::Vec2 /*point*/) {}
    virtual void hintButtonClicked();
    void backButtonClicked();

    // ---- dragging
    void registerWithTouchDispatcher() override;
    bool touchBegan(mz::Touch* touch) override;
    void touchMoved(mz::Touch* touch) override;
    void touchEnded(mz::Touch* touch) override;
    void touchCancelled(mz::Touch* touch) override;

    // Whether a touch at `point` picks up `character`: on its picture, or with gentle drag within
    // kGentleReach times its box.
    bool withinReach(const mz::Sprite* character, mz::Vec2 point) const;

    // The drag-joint operations of LevelDrag on this maze's level. With gentle drag the joint
    // holds the body at its centre and pulls it softly towards the finger.
    b2MouseJoint* mouseJointForBody(b2Body* body, mz::Vec2 point);
    b2MouseJoint* mouseJointForBodyA(b2Body* ground, b2Body* body, mz::Vec2 point);
    b2MouseJoint* mouseJointForBodyWithUniqueName(const std::string& name, mz::Vec2 point);
    void setTarget(mz::Vec2 point, b2MouseJoint* joint);

    // ---- facing variant (places whose character turns with the drag)
    void playerIsFacingUs(bool facing);
    void playerShouldFlipX(bool flip);
    void isPlayerShouldBeFliped(mz::LevelContactInfo* info);

    void onExit() override;

    // HintDriver: the hint points in canvas coordinates, starting on the player.
    std::vector<mz::Vec2> hintPointsForDrag() const override;
    // SceneKeyHolder.
    std::string sceneKey() const override { return sceneName; }

    // Read access for tests, tools and the places.
    b2World* getWorld() const { return world; }
    mz::LevelLoader* getLevel() const { return level.get(); }
    mz::Sprite* getPlayerSprite() const { return playerSprite; }
    b2Body* getPlayerBody() const { return playerBody; }
    b2MouseJoint* getMouseJoint() const { return mouseJoint; }
    PathLayer* getHintLayer() const { return hintLayer; }
    // This visit's new maze, or null for the place's fixed one.
    const RuntimeMaze* getNewMaze() const { return newMaze.get(); }
    bool isFinished() const { return finished; }
    // True from the press of the back button on: the maze is on its way to the map.
    bool isLeaving() const { return leaving; }
    int getMovingEffectId() const { return movingEffectId; }
    bool isSideMode() const { return sideMode; }
    mz::Sprite* getSideView() const { return sideView; }
    mz::Sprite* getFrontView() const { return frontView; }
    mz::Sprite* getBackView() const { return backView; }
    // Whether the hint overlay is the centred form (pieces shifted right, not stretched).
    bool hintIsCentred() const;
    // Frame position (480 x 320 art frame) to a point of the scene.
    mz::Vec2 framePosition(mz::Vec2 p) const;
    // A still picture of a sheet frame at a frame position, added to the place at z (and tag).
    mz::Sprite* addFramePicture(const char* frame, mz::Vec2 framePoint, int z = 0, int tag = -1);

protected:
    BaseMaze();  // out of line: the members of incomplete types are built in BaseMaze.cpp
    ~BaseMaze() override;

    // Touch moved of the facing variant with the place's far-finger factor k.
    void facingTouchMoved(mz::Touch* touch, float k);
    // The three views of a facing place, centred in the player sprite; only the start view shows.
    void addFacingViews();

    // Whether the maze may still finish: not once it has, nor once it is leaving for the map (a
    // goal reached during the back fade must neither store the place nor start a congratulation).
    bool mayFinish() const { return !finished && !leaving; }
    // Steps of the finish, for places with a finish of their own. markFinished takes the first
    // begin contact (false for every other call) and does what every finish does up to switching
    // the menu off; storeProgressThen stores the finish key and runs `next` after the delay.
    bool markFinished(mz::LevelContactInfo* info);
    void storeProgressThen(std::function<void()> next);
    // The congratulation of this place (the plain one when it has none, or it cannot be built),
    // for places that finish through a sequence of their own.
    mz::RefPtr<mz::Scene> congratulation() const;
    // Replaces the running scene by `next` inside the white fade (nothing when there is none).
    void fadeToScene(const mz::RefPtr<mz::Scene>& next);
    // The hint point list `path` ("<prefix>_<n>" keys, placed as the overlay places its pieces) as
    // canvas points from `character` on; empty when the list is missing.
    std::vector<mz::Vec2> hintRouteFor(const mz::Sprite* character, const std::string& path,
                                       const std::string& prefix, bool centred) const;
    // Whether the finger strayed further than k × window height from the player.
    bool fingerTooFar(mz::Vec2 point, float k) const;
    void destroyMouseJoint();
    void stopMovingLoop();

    // Members, in the order of their meaning.
    const PlaceEntry* placeEntry = nullptr;  // null for a layer no place registered
    b2World* world = nullptr;                // owned
    mz::RefPtr<mz::LevelLoader> level;
    std::unique_ptr<RuntimeMaze> newMaze;  // when the parents chose new mazes and the place allows
    mz::Sprite* playerSprite = nullptr;
    b2Body* playerBody = nullptr;
    PathLayer* hintLayer = nullptr;
    b2MouseJoint* mouseJoint = nullptr;
    bool finished = false;
    bool leaving = false;
    int movingEffectId = -1;  // -1: no moving loop started yet
    std::string movingSoundName;
    mz::LayerColor* backdropFrame = nullptr;
    mz::Sprite* backgroundSprite = nullptr;
    std::string sceneName;
    std::string playerUniqueName;
    std::string hintPathName;
    std::string hintPiecePrefix;
    std::string backgroundFrameName;

    // Facing variant: a facing place points this at its values before the core view set-up, and
    // the core then adds the views, registers the tag-7 contacts and turns the character as it
    // is dragged. The three views are children of the player sprite.
    const Facing* facingValues = nullptr;
    bool sideMode = false;
    mz::Sprite* sideView = nullptr;
    mz::Sprite* frontView = nullptr;
    mz::Sprite* backView = nullptr;
};
