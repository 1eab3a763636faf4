/*
 * Presents a list of menu items as one button, with the current one added as a child. show swaps
 * that child; pressing and releasing are passed to it and enabling to the whole list, while the
 * call-back run on activation is the toggle's own.
 */
#include "platform/scene/MenuItemToggle.h"

namespace mz {

RefPtr<MenuItemToggle> MenuItemToggle::create(Callback callback, std::initializer_list<MenuItem*> items) {
    return create(std::move(callback), std::vector<MenuItem*>(items));
}

RefPtr<MenuItemToggle> MenuItemToggle::create(Callback callback, const std::vector<MenuItem*>& items) {
    RefPtr<MenuItemToggle> t(new MenuItemToggle());
    if (!t->initWithCallback(std::move(callback))) return {};
    for (MenuItem* item : items) t->addSubItem(item);
    return t;
}

void MenuItemToggle::addSubItem(MenuItem* item) {
    if (!item) return;
    // The list's own reference keeps an item alive while it is off display.
    items_.emplace_back(item);
    item->setEnabled(isEnabled());
    if (items_.size() == 1) show(0);
}

MenuItem* MenuItemToggle::selectedItem() const {
    return index_ < items_.size() ? items_[index_].get() : nullptr;
}

void MenuItemToggle::setSelectedIndex(unsigned index) {
    if (index >= items_.size()) return;
    show(index);
}

void MenuItemToggle::show(unsigned index) {
    index_ = index;
    MenuItem* next = items_[index].get();
    if (next == shown_) return;
    if (shown_) {
        if (isSelected()) shown_->unselected();
        // No cleanup, so the item's actions and timers survive until it is shown again.
        removeChild(shown_, false);
    }
    shown_ = next;
    const Size& s = next->getContentSize();
    setContentSize(s);
    next->setPosition(s.width / 2, s.height / 2);
    addChild(next);
    // Carries a press in progress over to the newly shown item.
    if (isSelected()) next->selected();
}

void MenuItemToggle::activate() {
    if (!isEnabled()) return;
    // With three items, index 2 moves to (2 + 1) % 3 = 0.
    if (!items_.empty()) show(static_cast<unsigned>((index_ + 1) % items_.size()));
    MenuItem::activate();
}

void MenuItemToggle::selected() {
    MenuItem::selected();
    if (shown_) shown_->selected();
}

void MenuItemToggle::unselected() {
    MenuItem::unselected();
    if (shown_) shown_->unselected();
}

void MenuItemToggle::setEnabled(bool enabled) {
    MenuItem::setEnabled(enabled);
    for (auto& item : items_) item->setEnabled(enabled);
}

}  // namespace mz
