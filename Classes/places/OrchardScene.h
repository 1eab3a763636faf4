#pragma once
// Place 9, the orchard: an otter walks the maze and collects the fruits it is dragged over into
// its basket, apples pop up in the trees and shrink away when tapped, and a chipmunk comes out
// from behind the trees to wave.

#include <vector>

#include "Classes/maze/BaseMaze.h"
#include "Classes/maze/PlaceScene.h"
#include "platform/scene/Scene.h"

class OrchardScene : public PlaceScene<OrchardScene, BaseMaze> {
public:
    void initializeViews() override;
    void loadGraphicsResources() override;
    void animationOfObject(mz::Vec2 point) override;
    void touchMoved(mz::Touch* touch) override;
    void onExit() override;

    // A new list with the entries in random order.
    static std::vector<mz::Vec2> shuffle(const std::vector<mz::Vec2>& list);
    static float randomValueBetween(float low, float high);

    void loadGraphicsResourcesCallback(mz::Sprite* apple);
    void loadGraphicsResourcesCallback2(mz::Sprite* apple);
    void animationOfChipmunk();
    void animationOfChipmunkCallback1();
    void animationOfChipmunkCallback2();
    void animationOfChipmunkCallback3();
    void animationOfTheApple(mz::Sprite* apple);
    void animationOfTheAppleCallback1(mz::Sprite* apple);
    void animationOfTheAppleCallback2(mz::Sprite* apple);
    void fruitsCollisionDetection();

    // Apple spots, frame points.
    static const std::vector<mz::Vec2>& appleSpots();

    // For tests.
    mz::Sprite* getOtterArm() const { return otterArm; }
    mz::Sprite* getBananaBasket() const { return bananaBasket; }
    mz::Sprite* getPineappleBasket() const { return pineappleBasket; }
    mz::Sprite* getOrangeBasket() const { return orangeBasket; }
    mz::Sprite* getMangosteenBasket() const { return mangosteenBasket; }
    mz::Sprite* getChipmunkArm() const { return chipmunkArm; }
    mz::Sprite* getChipmunkBody() const { return chipmunkBody; }
    const std::vector<mz::RefPtr<mz::Sprite>>& getApples() const { return apples; }
    const std::vector<mz::RefPtr<mz::Sprite>>& getFruits() const { return fruits; }
    bool isChipmunkReady() const { return chipmunkReady; }

protected:
    friend class SceneFactory;
    OrchardScene() = default;

private:
    mz::Sprite* addToOtter(const char* frame, mz::Vec2 at, bool visible);

    mz::Sprite* otterArm = nullptr;
    mz::Sprite* bananaBasket = nullptr;
    mz::Sprite* pineappleBasket = nullptr;
    mz::Sprite* orangeBasket = nullptr;
    mz::Sprite* mangosteenBasket = nullptr;
    mz::Sprite* chipmunkArm = nullptr;
    mz::Sprite* chipmunkBody = nullptr;
    std::vector<mz::RefPtr<mz::Sprite>> apples;
    std::vector<mz::RefPtr<mz::Sprite>> fruits;
    bool chipmunkReady = false;
};
