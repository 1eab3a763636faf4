#pragma once
// A layer holding menu items. It takes touches at the menu priority (before the layers of a
// scene) and swallows the ones it claims: a press on an enabled, visible item selects it, moving
// off unselects it (moving onto another item selects that one), and lifting the finger on an
// item activates it. Created full-canvas at the canvas centre; place it at (0, 0) to give items
// canvas positions.

#include <initializer_list>
#include <vector>

#include "platform/scene/Layer.h"

namespace mz {

class MenuItem;

class Menu : public Layer {
public:
    static RefPtr<Menu> create();
    static RefPtr<Menu> create(std::initializer_list<MenuItem*> items);
    static RefPtr<Menu> create(const std::vector<MenuItem*>& items);
    bool init() override;

    // A disabled menu claims no touches; a press in progress is let go without activating.
    void setEnabled(bool enabled);
    bool isEnabled() const { return enabled_; }

    // The enabled, visible item under a point in world coordinates (topmost first), or null.
    MenuItem* itemForWorldPoint(const Vec2& world);
    // The back-key item a tap could press now in root's subtree (an enabled item, shown, in an
    // enabled running menu), the one drawn last when there are several; null when none.
    static MenuItem* backKeyItemIn(Node* root);
    MenuItem* getSelectedItem() const { return selected_; }

    bool touchBegan(Touch* touch) override;
    void touchMoved(Touch* touch) override;
    void touchEnded(Touch* touch) override;
    void touchCancelled(Touch* touch) override;
    void onExit() override;
    void removeChild(Node* child, bool cleanup = true) override;
    void removeAllChildrenWithCleanup(bool cleanup) override;
    void registerWithTouchDispatcher() override;

    const char* className() const override { return "Menu"; }

protected:
    Menu() = default;

private:
    void letGo();
    bool showing() const;
    bool enabled_ = true;
    bool tracking_ = false;
    MenuItem* selected_ = nullptr;  // a child
};

}  // namespace mz
