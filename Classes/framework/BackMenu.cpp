/*
 * Builds the button first, then the menu around it, and attaches the menu to the parent last, so a
 * failure at either step leaves the parent as it was and gives empty Parts.
 */
#include "Classes/framework/BackMenu.h"

#include <utility>

#include "platform/scene/Menu.h"
#include "platform/scene/MenuItemImage.h"

BackMenu::Parts BackMenu::add(mz::Node* parent, const std::string& normal, const std::string& pressed,
                              const mz::Vec2& position, mz::MenuItem::Callback callback) {
    if (!parent) return {};
    auto button = mz::MenuItemImage::create(normal, pressed, std::move(callback));
    if (!button) return {};
    button->setPosition(position);
    button->setBackKeyItem(true);
    auto menu = mz::Menu::create({button.get()});
    if (!menu) return {};
    menu->setPosition({0, 0});
    parent->addChild(menu.get(), kZOrder);
    return {menu.get(), button.get()};
}
