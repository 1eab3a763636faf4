#pragma once
// A button of a menu: a node with a call-back that the menu calls when a press is released on
// it, an enabled flag, and a selected state that the menu sets while a finger is on it.
// Subclasses show pictures for the states.

#include <functional>

#include "platform/scene/Node.h"

namespace mz {

class MenuItem : public Node {
public:
    using Callback = std::function<void(Ref* sender)>;

    static RefPtr<MenuItem> create(Callback callback = {});
    template <typename T>
    static RefPtr<MenuItem> create(T* target, void (T::*method)(Ref*)) {
        return create(bind(target, method));
    }
    // A call-back that calls a member function of a target (which must outlive the item).
    template <typename T>
    static Callback bind(T* target, void (T::*method)(Ref*)) {
        if (!target || !method) return {};
        return [target, method](Ref* sender) { (target->*method)(sender); };
    }

    void setCallback(Callback callback) { callback_ = std::move(callback); }
    // Calls the call-back with this item as sender (nothing when disabled).
    virtual void activate();
    virtual void selected() { selected_ = true; }
    virtual void unselected() { selected_ = false; }
    bool isSelected() const { return selected_; }
    virtual void setEnabled(bool enabled) { enabled_ = enabled; }
    bool isEnabled() const { return enabled_; }
    // The screen's way back: the back key (a keyboard's Escape, a phone's back button) presses it.
    void setBackKeyItem(bool on) { backKeyItem_ = on; }
    bool isBackKeyItem() const { return backKeyItem_; }

    // Whether a point in world coordinates lies on the item's content rectangle.
    bool containsWorldPoint(const Vec2& world) const;
    // The content rectangle in the parent's coordinates.
    Rect rect() const { return boundingBox(); }

    const char* className() const override { return "MenuItem"; }

protected:
    MenuItem();
    bool initWithCallback(Callback callback);

private:
    Callback callback_;
    bool enabled_ = true;
    bool selected_ = false;
    bool backKeyItem_ = false;
};

}  // namespace mz
