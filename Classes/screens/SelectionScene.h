#pragma once
// The map from which every place is reached: four screens, one region each, with a car the child
// drags (a body in the map's own world) into a place's entrance. The map scrolls a screen when
// the car reaches a region's edge, changes the music with it, and goes back to the title from the
// first screen's left edge. Finished places glow with a star; a region whose places (the region
// table) are all finished loses its roadblock, once with a short automatic drive.

#include <box2d/box2d.h>

#include <map>
#include <string>
#include <vector>

#include "Classes/framework/SceneKeyHolder.h"
#include "Classes/framework/WBLayer.h"
#include "Classes/maze/BackdropFrame.h"
#include "platform/base/RefPtr.h"
#include "platform/data/Value.h"

namespace mz {
class LayerColor;
class LevelContactInfo;
class LevelLoader;
class LevelPath;
class Node;
class Scene;
class Sprite;
class Touch;
}  // namespace mz

struct PlaceEntry;

class SelectionScene : public WBLayer, public SceneKeyHolder {
public:
    static constexpr float kFrameStretch = BackdropFrame::kStretch;
    static constexpr int kTouchPriority = 1;
    // Width of each crossing band beside a region boundary, in points.
    static constexpr int kCrossingBand = 20;
    // How far the car jumps over a boundary, in metres (50 points).
    static constexpr float kCrossingJump = 1.5625f;
    static constexpr float kScrollTime = 0.6f;
    // The car at or left of this map x goes back to the title.
    static constexpr float kTitleEdge = 30.0f;
    static constexpr float kCarDamping = 20.0f;
    static constexpr float kGlideDamping = 0.1f;
    static constexpr float kWheelStep = 6.0f;
    // A drive follows the map level's route "drive_" + its start point name; the car is steered
    // towards the route this far ahead of where it is, eases into the route's end at this rate
    // (per second of remaining distance) and is parked this close to it.
    static constexpr const char* kDriveRoutePrefix = "drive_";
    static constexpr float kRouteLookAhead = 14.0f;
    static constexpr float kRouteEase = 3.0f;
    static constexpr float kRouteParked = 1.5f;
    static constexpr int kCarTag = 1;
    static constexpr int kRoadBlockTag = 29;
    static constexpr int kPointerZ = 3;
    static constexpr int kPointerTag = 301;
    static constexpr const char* kCarName = "cmp_selection_car_3";
    static constexpr const char* kLevelFile = "level_00_selection.plhs";
    static constexpr const char* kMenuTable = "SceneSelectionMenuPositionFull.plist";
    static constexpr const char* kObjectTable = "SceneSelectionObjectPositionFull.plist";
    static constexpr const char* kSoundTable = "SceneSelectionObjectSFX.plist";
    static constexpr const char* kExitTable = "SceneExitPosition.plist";
    static constexpr const char* kRegionTable = "SceneSelectionRegions.plist";

    struct Region {
        const char* roadBlock;   // unique name in the map level
        const char* startPoint;  // exit point name of the drive's start
        b2Vec2 impulse;
        float driveLength;  // seconds
    };
    // Regions 1..4 at index 0..3.
    static const Region& region(int number);
    // The scene keys whose finish opens region `number`'s roadblock, from the region table (the
    // place files' regions). Empty, with a log line, when the table does not name them: the
    // roadblock then stays rather than opening for places nobody finished.
    static std::vector<std::string> placesOfRegion(int number);

    // ---- construction
    static mz::RefPtr<SelectionScene> create();
    static mz::RefPtr<SelectionScene> createWithName(std::string key);
    static mz::RefPtr<mz::Scene> nodeWithScene();
    static mz::RefPtr<mz::Scene> nodeWithSceneName(std::string key);
    bool init() override;
    bool initWithSceneName(std::string key);

    // ---- hooks of the base layer
    void initializeResources() override;
    void initializeViews() override;

    // ---- set-up
    void loadLevelObjects();
    void loadGraphicsResources();
    void loadSoundEffects();
    // The exit point in metres; scrolls the map to its region. A missing entry leaves the car
    // where it is (its body position is returned) with a log line.
    b2Vec2 getExitPositionBySceneName(const std::string& key);
    void setupCollisionHandling();

    // ---- frame loop
    void tick(float dt);
    void step(float dt);
    void afterStep();
    void moveTheMap(float dt);
    void animationOnWheel(float dt);
    // During an automatic drive: keeps the gliding car on its route, heading along it.
    void followDriveRoute();
    void animationOfObject(mz::Vec2 point);

    // ---- touches
    void registerWithTouchDispatcher() override;
    bool touchBegan(mz::Touch* touch) override;
    void touchMoved(mz::Touch* touch) override;
    void touchEnded(mz::Touch* touch) override;
    void touchCancelled(mz::Touch* touch) override;

    // ---- entrances (contact of the car with a place's entrance)
    // Every entrance of the place catalogue is registered to this with the place's number
    // (1..20); a begin contact opens the place once.
    void enterPlace(mz::LevelContactInfo* info, int number);
    // The entrance handlers by their own names, one per place in map order; each forwards.
    void RaceSceneSelected(mz::LevelContactInfo* info);
    void DigSceneSelected(mz::LevelContactInfo* info);
    void funfairSceneSelected(mz::LevelContactInfo* info);
    void SpaceSceneSelected(mz::LevelContactInfo* info);
    void GardenSceneSelected(mz::LevelContactInfo* info);
    void SnailSceneSelected(mz::LevelContactInfo* info);
    void PyramidSceneSelected(mz::LevelContactInfo* info);
    void LostSceneSelected(mz::LevelContactInfo* info);
    void OrchardSceneSelected(mz::LevelContactInfo* info);
    void FarmSceneSelected(mz::LevelContactInfo* info);
    void AmbulanceSceneSelected(mz::LevelContactInfo* info);
    void WaterfallSceneSelected(mz::LevelContactInfo* info);
    void SnowSceneSelected(mz::LevelContactInfo* info);
    void HomeSceneSelected(mz::LevelContactInfo* info);
    void IslandSceneSelected(mz::LevelContactInfo* info);
    void PipeSceneSelected(mz::LevelContactInfo* info);
    void PhoneSceneSelected(mz::LevelContactInfo* info);
    void TreasureSceneSelected(mz::LevelContactInfo* info);
    void FoodSceneSelected(mz::LevelContactInfo* info);
    void AntSceneSelected(mz::LevelContactInfo* info);

    // ---- progress, roadblocks and drives
    static bool isTrueInUserDefaultWithKey(const std::string& key);
    void removeBlockInMap1();
    void removeBlockInMap2();
    void removeBlockInMap3();
    void removeBlockInMap4();
    void removeBlockInMap1Callback();
    void removeBlockInMap1Callback2();
    // After the last region's drive every place is finished: the final celebration follows.
    void openCelebration();
    // The map is about to be replaced: no more scrolling, car sound off, no entrance opens.
    void prepareToLeave();
    void RoadBlockCollision(mz::LevelContactInfo* info);
    void animationOfIndiciator();
    void animationOfIndiciatorCallback(mz::Node* node);

    void onExit() override;
    std::string sceneKey() const override { return sceneName; }

    // ---- read access for tests and hosts
    // The wheel angle counter lives for the whole process.
    static float wheelAngleCounter();
    static void setWheelAngleCounter(float degrees);
    b2World* getWorld() const { return world; }
    mz::LevelLoader* getLevel() const { return level.get(); }
    mz::Sprite* getCarSprite() const { return carSprite; }
    b2Body* getCarBody() const { return carBody; }
    b2MouseJoint* getDragJoint() const { return dragJoint; }
    mz::Sprite* getWheel1() const { return wheel1; }
    mz::Sprite* getWheel2() const { return wheel2; }
    int getDragDirection() const { return dragDirection; }
    int getCarLoopId() const { return carLoopId; }
    int getBumperId() const { return bumperId; }
    int getTapId() const { return tapId; }
    int getPointerFlag() const { return pointerFlag; }
    mz::LevelPath* getDriveRoute() const { return driveRoute; }
    bool isDriveParked() const { return driveParked; }
    const std::vector<mz::Sprite*>& getDecorations() const { return decorations; }
    // The place picture of a scene key and its finish star (none while unfinished).
    mz::Sprite* placePicture(const std::string& key) const;
    mz::Sprite* finishStar(const std::string& key) const;
    std::vector<mz::Sprite*> pointers();
    // Frame position (480-point grid per screen) to a map position.
    mz::Vec2 framePosition(mz::Vec2 p) const;
    // Region 1..4 that the car's map x lies in (0 without a car).
    int regionOfCar() const;
    // 1..4 from the map layer's offset (0, -W, -2W, -3W); 0 for anything else.
    int shownRegion() const;

protected:
    friend class SceneFactory;
    SelectionScene() = default;
    ~SelectionScene() override;

private:
    void removeBlockInMap(int number);
    // Touch ended / cancelled: the drag stops and the car comes to rest.
    void endDrag();
    void goBackToTitle();
    // A place entered before its data is on the device: white until it is, then the place.
    void waitForPlaceData(const PlaceEntry& entry);
    mz::Vec2 mapPositionOfEntry(const mz::Value& point) const;

    // Members, in the order of their meaning.
    std::string sceneName;
    b2World* world = nullptr;  // owned
    mz::RefPtr<mz::LevelLoader> level;
    mz::Sprite* carSprite = nullptr;
    b2Body* carBody = nullptr;
    b2MouseJoint* dragJoint = nullptr;
    mz::Sprite* wheel1 = nullptr;
    mz::Sprite* wheel2 = nullptr;
    int dragDirection = 0;
    int carLoopId = -1;
    int bumperId = -1;
    int tapId = -1;
    std::vector<mz::Sprite*> decorations;  // children of the layer
    mz::Value decorationSounds;
    int pointerFlag = 0;
    mz::RefPtr<mz::LayerColor> backdropFrame;  // never on the stage

    // The place table as read at set-up, and what was built from it.
    mz::Value placeTable;
    std::map<std::string, mz::Sprite*> placePictures;
    std::map<std::string, mz::Sprite*> finishStars;
    bool leaving = false;
    bool celebrateAfterDrive = false;
    mz::LevelPath* driveRoute = nullptr;  // owned by the level
    bool driveParked = false;
};
