#pragma once
// The game's application delegate: sets the device class up at launch, starts the first scene,
// and pauses/resumes the director and the music around background and foreground.

#include "platform/app/ApplicationDelegate.h"
#include "platform/base/RefPtr.h"

namespace mz {
class Scene;
}

class AppDelegate : public mz::ApplicationDelegate {
public:
    // The device class, the stored settings and the title's pictures (they decode meanwhile).
    void applicationWillFinishLaunching() override;
    bool applicationDidFinishLaunching() override;
    void applicationDidEnterBackground() override;
    void applicationWillEnterForeground() override;

    // A new title scene: the first scene and the one FakeScene rebuilds. The only place that
    // names the title scene's class.
    static mz::RefPtr<mz::Scene> createTitleScene();

private:
    // The frame size the device class was set up for before launching (zero: not yet).
    float preparedWidth_ = 0, preparedHeight_ = 0;
};
