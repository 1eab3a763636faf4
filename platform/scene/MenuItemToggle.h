#pragma once
// A menu item that cycles through a list of items (the states of a switch). Only the item of the
// selected index is shown; activating moves to the next index (wrapping) before the call-back
// runs, so the call-back reads the new state.

#include <initializer_list>
#include <vector>

#include "platform/scene/MenuItem.h"

namespace mz {

class MenuItemToggle : public MenuItem {
public:
    static RefPtr<MenuItemToggle> create(Callback callback, std::initializer_list<MenuItem*> items);
    static RefPtr<MenuItemToggle> create(Callback callback, const std::vector<MenuItem*>& items);
    template <typename T>
    static RefPtr<MenuItemToggle> create(T* target, void (T::*method)(Ref*),
                                         std::initializer_list<MenuItem*> items) {
        return create(bind(target, method), items);
    }

    void addSubItem(MenuItem* item);
    const std::vector<RefPtr<MenuItem>>& getSubItems() const { return items_; }
    std::size_t getSubItemCount() const { return items_.size(); }
    // Out-of-range indices are ignored.
    void setSelectedIndex(unsigned index);
    unsigned getSelectedIndex() const { return index_; }
    MenuItem* selectedItem() const;

    void activate() override;
    void selected() override;
    void unselected() override;
    void setEnabled(bool enabled) override;

    const char* className() const override { return "MenuItemToggle"; }

private:
    MenuItemToggle() = default;
    void show(unsigned index);
    std::vector<RefPtr<MenuItem>> items_;
    unsigned index_ = 0;
    MenuItem* shown_ = nullptr;  // the child on display
};

}  // namespace mz
