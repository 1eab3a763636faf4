#pragma once
// What the game implements so the platform can report launch, background and foreground.

namespace mz {

class ApplicationDelegate {
public:
    virtual ~ApplicationDelegate() = default;
    // Before the host has its drawing surface (while it makes its window and GL context): work
    // that needs neither, such as reading settings and starting the first scene's pictures.
    virtual void applicationWillFinishLaunching() {}
    virtual bool applicationDidFinishLaunching() = 0;
    virtual void applicationDidEnterBackground() = 0;
    virtual void applicationWillEnterForeground() = 0;
};

}  // namespace mz
