#pragma once
// The back arrow of the menu screens: one picture button alone in a menu at the origin, so a
// screen can switch its other menus off (behind a question, say) and keep the way back, or the
// other way round.

#include <string>

#include "platform/base/Geometry.h"
#include "platform/scene/MenuItem.h"

namespace mz {
class Menu;
class Node;
}  // namespace mz

class BackMenu {
public:
    static constexpr int kZOrder = 4;

    // What was added, held by the parent's tree; both null when the button or its menu could not
    // be made (nothing is added then).
    struct Parts {
        mz::Menu* menu = nullptr;
        mz::MenuItem* button = nullptr;
        explicit operator bool() const { return menu != nullptr; }
    };

    // Adds the button (pictures `normal` and `pressed`, at `position` in the parent's space) in
    // its own menu at the origin, at z-order kZOrder of `parent`.
    static Parts add(mz::Node* parent, const std::string& normal, const std::string& pressed,
                     const mz::Vec2& position, mz::MenuItem::Callback callback);
};
