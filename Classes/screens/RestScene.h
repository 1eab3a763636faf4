#pragma once
// The picture the game rests on once today's play time is used up: a starry night over a
// meadow, a sleeper in its bed under a sleeping moon. It stays until the date changes (then
// the title comes back) or until a grown-up passes the gate behind the small parent button.

#include "platform/base/RefPtr.h"
#include "platform/scene/Layer.h"

namespace mz {
class MenuItem;
class Scene;
}  // namespace mz

class SceneFactory;

class RestScene : public mz::Layer {
public:
    static constexpr const char* kSheetFile = "rest-hd.plist";
    // The shared sheet with the title's parent button.
    static constexpr const char* kSharedSheet = "general_images-hd.plist";
    static constexpr int kStarCount = 6;

    static mz::RefPtr<RestScene> create();
    static mz::RefPtr<mz::Scene> scene();
    static mz::RefPtr<mz::Scene> nodeWithScene() { return scene(); }

    bool init() override;
    void onExit() override;
    const char* className() const override { return "RestScene"; }

    void onParentButton(mz::Ref* sender);
    // Looks at the date once a second: a new day ends the rest.
    void checkTheDay(float dt);

    mz::MenuItem* parentButton() const { return parentButton_; }

protected:
    RestScene() = default;
    friend class SceneFactory;

private:
    void buildNight();
    int day_ = 0;
    bool leaving_ = false;
    mz::MenuItem* parentButton_ = nullptr;  // child
};
