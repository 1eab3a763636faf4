#pragma once
// Place 5, the park: the child leads a hippo, seen from the side, front or back as it is
// dragged, through a hedge maze. A hedgehog and a cow throw a frisbee to each other when one of
// them is tapped; fox, elephant, duck and fountain react to taps. Its own finish.

#include "Classes/maze/BaseMaze.h"
#include "Classes/maze/PlaceScene.h"
#include "platform/actions/Action.h"
#include "platform/scene/Scene.h"

namespace mz {
class Node;
}  // namespace mz

class GardenScene : public PlaceScene<GardenScene, BaseMaze> {
public:
    static constexpr float kFarFinger = 0.35f;
    // Who holds the frisbee.
    static constexpr int kInFlight = 0;
    static constexpr int kHedgehog = 1;
    static constexpr int kCow = 2;

    void initializeViews() override;
    void loadGraphicsResources() override;
    void animationOfObject(mz::Vec2 point) override;
    void isGameFinished(mz::LevelContactInfo* info) override;
    void isGameFinishedCallback();
    void onExit() override;

    // The throws; each does nothing unless its thrower holds the frisbee.
    void hedgehogThrow();
    void cowThrow();

    // For tests.
    int getFrisbeeHolder() const { return frisbeeHolder; }
    int getFountainBusy() const { return fountainBusy; }
    mz::Sprite* getFox() const { return fox; }
    mz::Sprite* getFoxHead() const { return foxHead; }
    mz::Sprite* getElephant() const { return elephant; }
    mz::Sprite* getDuck() const { return duck; }
    mz::Sprite* getFountain() const { return fountain; }
    mz::Node* getHedgehogNode() const { return hedgehogNode; }
    mz::Node* getCowNode() const { return cowNode; }
    mz::Sprite* getHedgehog() const { return hedgehog; }
    mz::Sprite* getCow() const { return cow; }
    mz::Node* getFrisbeeNode() const { return frisbeeNode; }
    mz::Sprite* getFrisbeePicture(int n) const { return n == 1 ? frisbee1 : frisbee2; }
    // Arms of a thrower (kHedgehog or kCow), pose 1..3, left (0) or right (1).
    mz::Sprite* getArm(int thrower, int pose, int side) const;

protected:
    friend class SceneFactory;
    GardenScene() = default;

private:
    struct Arms {
        mz::Sprite* left = nullptr;
        mz::Sprite* right = nullptr;
        void show(bool on) const;
    };
    struct Thrower {
        mz::Node* node = nullptr;
        mz::Sprite* body = nullptr;
        Arms arms[3];
    };
    struct ThrowPath;

    void buildThrower(Thrower& t, const char* animal, mz::Vec2 framePoint, const mz::Vec2 (&offsets)[6]);
    void throwFrisbee(const Thrower& from, const Thrower& to, const ThrowPath& path, int nextHolder);
    void tapFountain();

    mz::RefPtr<mz::Action> foxHeadAction;
    mz::RefPtr<mz::Action> fountainIdleAction;
    mz::RefPtr<mz::Action> fountainTapAction;
    mz::RefPtr<mz::Action> elephantAction;
    mz::RefPtr<mz::Action> duckAction;
    int fountainBusy = 0;
    Thrower hedgehogThrower;
    Thrower cowThrower;
    mz::Node* hedgehogNode = nullptr;
    mz::Sprite* hedgehog = nullptr;
    mz::Node* cowNode = nullptr;
    mz::Sprite* cow = nullptr;
    mz::Node* frisbeeNode = nullptr;
    mz::Sprite* frisbee1 = nullptr;
    mz::Sprite* frisbee2 = nullptr;
    int frisbeeHolder = kHedgehog;
    mz::Sprite* fountain = nullptr;
    mz::Sprite* fox = nullptr;
    mz::Sprite* foxHead = nullptr;
    mz::Sprite* elephant = nullptr;
    mz::Sprite* duck = nullptr;
};
