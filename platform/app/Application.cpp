/*
 * Forwards the host's lifecycle calls to an optional delegate; the result run() stores decides
 * whether later background and foreground calls get through.
 */
#include "platform/app/Application.h"

#include "platform/base/Log.h"

namespace mz {

Application& Application::shared() {
    static Application instance;
    return instance;
}

void Application::prepare() {
    if (delegate_) delegate_->applicationWillFinishLaunching();
}

bool Application::run() {
    if (!delegate_) {
        log("Application: run without a delegate");
        return false;
    }
    // Assigned only once the delegate returns, so enterBackground() or enterForeground() called
    // during a first launch does nothing.
    launched_ = delegate_->applicationDidFinishLaunching();
    return launched_;
}

void Application::enterBackground() {
    if (delegate_ && launched_) delegate_->applicationDidEnterBackground();
}

void Application::enterForeground() {
    if (delegate_ && launched_) delegate_->applicationWillEnterForeground();
}

}  // namespace mz
