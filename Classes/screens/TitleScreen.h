#pragma once
// The game's home screen: a landscape with the game's title over a scrolling stripe, a waiting
// car that drives off to the map when tapped, and animals and a rocket that play a short
// animation with a sound. Its set-up is also where the stored settings reach the globals.

#include <string>
#include <vector>

#include "Classes/maze/BackdropFrame.h"
#include "platform/base/Geometry.h"
#include "platform/base/RefPtr.h"
#include "platform/scene/Layer.h"

namespace mz {
class Menu;
class MenuItem;
class Node;
class RenderTexture;
class Scene;
class Sprite;
}  // namespace mz

class TitleScreen : public mz::Layer {
public:
    // The tag of the title's layer in its scene: the foreground rebuild looks for it.
    static constexpr int kLayerTag = 0;
    static constexpr int kTouchPriority = -127;
    // The title's art carries the backdrop stretch rounded to five decimals.
    static constexpr float kFrameStretch = BackdropFrame::kRoundedStretch;
    static constexpr float kDriveTime = 1.5f;
    static constexpr float kStripeScrollTime = 10.0f;
    // The animals' tap reactions last as long as their arm waves (1.2 s); during it the monkey's
    // car bounces and the lion and the fox hop twice, by these heights in points.
    static constexpr float kReactionTime = 1.2f;
    static constexpr float kMonkeyHop = 9.0f;
    static constexpr float kAnimalHop = 14.0f;
    // Tag of the drive-off sequence on the layer.
    static constexpr int kDriveActionTag = 7001;

    static mz::RefPtr<TitleScreen> create();
    // A new scene holding a new title layer with tag 0 (both forms are the same).
    static mz::RefPtr<mz::Scene> scene();
    static mz::RefPtr<mz::Scene> nodeWithScene();
    // Loads the title's sheets, so their pictures decode before the title is built (the host
    // calls this while it makes its window); building the title then finds them loaded.
    static void preloadPictures();

    bool init() override;
    virtual void initializeViews();
    virtual void loadGraphicsResources();
    void animationOfStripe();

    // Tap dispatch on a point in layer coordinates: the first group hit reacts.
    void animationOfObject(const mz::Vec2& point);
    void animationOfCar();
    void animationOfCarCallback();
    void animationOfMonkey();
    void animationOfRocket();
    void animationOfLion();
    void animationOfFox();
    void switchTheScene();

    void forParentSelected(mz::Ref* sender);
    void moreAppSelected(mz::Ref* sender);
    void settingSelected(mz::Ref* sender);

    bool touchBegan(mz::Touch* touch) override;
    void onExit() override;
    const char* className() const override { return "TitleScreen"; }

    // A frame position (480 x 320 grid) as a point of this layer.
    mz::Vec2 framePosition(float x, float y) const;
    // The more-apps address: the store's search page for the publisher's query, percent-encoded.
    static std::string moreAppsURL();
    static std::string percentEncode(const std::string& text);

    // For tests and tools.
    bool isCarStarted() const { return carStarted; }
    int getCarSoundId() const { return carSoundId; }
    mz::Sprite* getSky() const { return sky.get(); }
    mz::RenderTexture* getMaskedSky() const { return maskedSky; }
    mz::Sprite* getStripe() const { return stripe; }
    mz::Sprite* getTitle() const { return title; }
    mz::Sprite* getLand() const { return land; }
    mz::Node* getCar() const { return car; }
    mz::Sprite* getCarBody() const { return carBody; }
    mz::Sprite* getCarShadow() const { return carShadow; }
    mz::Sprite* getFrontWheel() const { return frontWheel; }
    mz::Sprite* getRearWheel() const { return rearWheel; }
    mz::Node* getMonkey() const { return monkey; }
    mz::Sprite* getMonkeyCar() const { return monkeyCar; }
    mz::Sprite* getMonkeyArm() const { return monkeyArm; }
    mz::Node* getFox() const { return fox; }
    mz::Sprite* getFoxRightArm() const { return foxRightArm; }
    mz::Sprite* getFoxLeftArm() const { return foxLeftArm; }
    mz::Sprite* getFoxTail() const { return foxTail; }
    mz::Sprite* getFoxBody() const { return foxBody; }
    mz::Node* getLion() const { return lion; }
    mz::Sprite* getLionRightArm() const { return lionRightArm; }
    mz::Sprite* getLionLeftArm() const { return lionLeftArm; }
    mz::Sprite* getLionTail() const { return lionTail; }
    mz::Sprite* getLionBody() const { return lionBody; }
    mz::Sprite* getRocket() const { return rocket; }
    mz::Menu* getMenu() const { return menu; }
    mz::Node* getBackdropFrame() const { return backdropFrame; }
    mz::MenuItem* getParentButton() const { return parentButton; }
    mz::MenuItem* getMoreAppsButton() const { return moreAppsButton; }
    mz::MenuItem* getSettingButton() const { return settingButton; }

protected:
    TitleScreen() = default;
    friend class SceneFactory;

private:
    void loadStoredSettings();
    void buildMenu();
    void buildSky();
    void buildLand();
    void buildBackdropFrame();
    void buildCar();
    void buildMonkey();
    void buildFox();
    void buildLion();
    void buildTitle();
    void buildRocket();
    // Draws the sky once into the off-screen picture with the title-shaped hole cut out.
    void renderMaskedSky();
    // Whether `point` (layer coordinates) lies on `part`, tested in `group`'s coordinates.
    bool hits(mz::Node* group, mz::Node* part, const mz::Vec2& point) const;
    // The arm shakes and the tail wave of the lion and the fox.
    static void shakeArmsAndTail(mz::Node* group, mz::Node* rightArm, mz::Node* leftArm, mz::Node* tail);

    mz::Size winSize;
    mz::RefPtr<mz::Sprite> sky;  // drawn only into the masked sky
    bool carStarted = false;
    bool sceneSwitched = false;
    // The title's own sheets as loaded (their language's folders), dropped again at exit.
    std::vector<std::string> ownSheetPaths;
    bool engineRunning = false;  // from the car tap until the engine loop is stopped
    int carSoundId = -1;

    // Children, held by the tree.
    mz::Node* car = nullptr;
    mz::Sprite* carShadow = nullptr;
    mz::Sprite* carBody = nullptr;
    mz::Sprite* frontWheel = nullptr;
    mz::Sprite* rearWheel = nullptr;
    mz::Node* monkey = nullptr;
    mz::Sprite* monkeyCar = nullptr;
    mz::Sprite* monkeyArm = nullptr;
    mz::Node* fox = nullptr;
    mz::Sprite* foxRightArm = nullptr;
    mz::Sprite* foxLeftArm = nullptr;
    mz::Sprite* foxTail = nullptr;
    mz::Sprite* foxBody = nullptr;
    mz::Node* lion = nullptr;
    mz::Sprite* lionRightArm = nullptr;
    mz::Sprite* lionLeftArm = nullptr;
    mz::Sprite* lionTail = nullptr;
    mz::Sprite* lionBody = nullptr;
    mz::Sprite* rocket = nullptr;
    mz::Menu* menu = nullptr;
    mz::Node* backdropFrame = nullptr;
    mz::Sprite* land = nullptr;
    mz::Sprite* title = nullptr;
    mz::Sprite* stripe = nullptr;
    mz::RenderTexture* maskedSky = nullptr;
    mz::MenuItem* parentButton = nullptr;
    mz::MenuItem* moreAppsButton = nullptr;
    mz::MenuItem* settingButton = nullptr;
};
