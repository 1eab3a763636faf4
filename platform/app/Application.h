#pragma once
// The platform's application object: holds the game's delegate, knows which platform it runs
// on, and turns the host's lifecycle calls into delegate calls. One per process.

#include "platform/app/ApplicationDelegate.h"

namespace mz {

// Platform ids the game tells apart; every host of this repository reports Linux or Android.
enum class TargetPlatform : int {
    Linux = 1,
    Android = 2,
    Iphone = 4,
    Ipad = 5,
};

class Application {
public:
    static Application& shared();

    void setDelegate(ApplicationDelegate* delegate) { delegate_ = delegate; }
    ApplicationDelegate* delegate() const { return delegate_; }
    void setTargetPlatform(TargetPlatform p) { platform_ = p; }
    TargetPlatform getTargetPlatform() const { return platform_; }

    // Before the surface exists: the delegate's will-finish-launching step.
    void prepare();
    // Launches the game: calls the delegate's finished-launching step. False without a delegate
    // or when launching fails.
    bool run();
    bool isLaunched() const { return launched_; }
    void enterBackground();
    void enterForeground();

private:
    ApplicationDelegate* delegate_ = nullptr;
    TargetPlatform platform_ = TargetPlatform::Linux;
    bool launched_ = false;
};

}  // namespace mz
