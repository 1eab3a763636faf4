#pragma once
// A picture menu item made from names: each name is a sprite frame of the frame cache if one has
// that name, otherwise a picture file. An empty name means no picture for that state; a missing
// picture gives an empty sprite and a log line, so the button is a gap rather than a crash.

#include <string>

#include "platform/scene/MenuItemSprite.h"

namespace mz {

class MenuItemImage : public MenuItemSprite {
public:
    static RefPtr<MenuItemImage> create(const std::string& normal, const std::string& selected,
                                        const std::string& disabled, Callback callback);
    static RefPtr<MenuItemImage> create(const std::string& normal, const std::string& selected,
                                        Callback callback = {});
    template <typename T>
    static RefPtr<MenuItemImage> create(const std::string& normal, const std::string& selected, T* target,
                                        void (T::*method)(Ref*)) {
        return create(normal, selected, std::string(), bind(target, method));
    }

    const char* className() const override { return "MenuItemImage"; }

private:
    MenuItemImage() = default;
};

}  // namespace mz
