#pragma once
// Single-touch dispatch by priority: handlers with a lower priority value see a touch first
// (menus at -128 before layers at -127 and above); equal priorities keep registration order.
// A handler that claims a touch and swallows hides it from the handlers after it.

#include <vector>

#include "platform/base/Geometry.h"
#include "platform/base/RefPtr.h"
#include "platform/input/Touch.h"

namespace mz {

inline constexpr int kMenuHandlerPriority = -128;

class TouchDispatcher {
public:
    void addTargetedDelegate(TouchDelegate* delegate, int priority, bool swallowsTouches);
    void removeDelegate(TouchDelegate* delegate);
    void removeAllDelegates();
    bool hasDelegate(const TouchDelegate* delegate) const;

    // Switched off during scene transitions.
    void setDispatchEvents(bool on) { enabled_ = on; }
    bool isDispatchEvents() const { return enabled_; }

    // Host side: one finger, in canvas points.
    void touchBegan(int id, Vec2 p);
    void touchMoved(int id, Vec2 p);
    void touchEnded(int id, Vec2 p);
    void touchCancelled(int id);

private:
    enum class Phase { Began, Moved, Ended, Cancelled };
    struct Handler {
        TouchDelegate* delegate;
        int priority;
        bool swallows;
        unsigned order;
        std::vector<int> claimed;  // touch ids this handler claimed
        bool removed = false;
    };
    struct ActiveTouch {
        int id;
        RefPtr<Touch> touch;
    };
    void dispatch(Phase phase, Touch* touch);
    void applyPending();
    ActiveTouch* findTouch(int id);

    std::vector<Handler> handlers_;  // sorted by (priority, order)
    std::vector<Handler> pendingAdds_;
    std::vector<ActiveTouch> touches_;
    unsigned nextOrder_ = 0;
    int dispatching_ = 0;
    bool enabled_ = true;
};

}  // namespace mz
