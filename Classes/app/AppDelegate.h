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
    bool applicationDidFinishLaunching() override;
    void applicationDidEnterBackground() override;
    void applicationWillEnterForeground() override;

    // A new title scene: the first scene and the one FakeScene rebuilds. The only place that
    // names the title scene's class.
    static mz::RefPtr<mz::Scene> createTitleScene();
};
