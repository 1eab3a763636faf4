/*
 * Follows one press at a time over the menu's items. touchBegan claims the touch and starts
 * tracking, touchMoved shifts the selection, and touchEnded clears the state before activating the
 * item. selected_ is a plain pointer to a child, so leaving the stage, removing that child or
 * disabling the menu goes through letGo first.
 */
#include "platform/scene/Menu.h"

#include "platform/director/Director.h"
#include "platform/input/TouchDispatcher.h"
#include "platform/scene/MenuItem.h"

namespace mz {

RefPtr<Menu> Menu::create() {
    return create(std::vector<MenuItem*>{});
}

RefPtr<Menu> Menu::create(std::initializer_list<MenuItem*> items) {
    return create(std::vector<MenuItem*>(items));
}

RefPtr<Menu> Menu::create(const std::vector<MenuItem*>& items) {
    RefPtr<Menu> m(new Menu());
    if (!m->init()) return {};
    for (MenuItem* item : items)
        if (item) m->addChild(item);
    return m;
}

bool Menu::init() {
    if (!Layer::init()) return false;
    Size s = Director::shared().getWinSize();
    setPosition(s.width / 2, s.height / 2);
    // Priority and swallowing are set before touches are enabled, because registration reads them.
    setTouchPriority(kMenuHandlerPriority);
    setSwallowsTouches(true);
    setTouchEnabled(true);
    return true;
}

void Menu::setEnabled(bool enabled) {
    enabled_ = enabled;
    if (!enabled) letGo();
}

bool Menu::showing() const {
    // A hidden ancestor hides the menu too, so the walk goes up to the root.
    for (const Node* n = this; n; n = n->getParent())
        if (!n->isVisible()) return false;
    return true;
}

MenuItem* Menu::backKeyItemIn(Node* root) {
    if (!root || !root->isVisible()) return nullptr;
    MenuItem* found = nullptr;
    // Null when root is not a menu, so an item counts here just as a direct child of one. Later
    // finds replace earlier ones.
    auto* menu = dynamic_cast<Menu*>(root);
    for (Node* child : root->getChildren()) {
        auto* item = dynamic_cast<MenuItem*>(child);
        if (menu && item && item->isBackKeyItem() && item->isVisible() && item->isEnabled() &&
            menu->enabled_ && menu->isRunning() && menu->showing())
            found = item;
        if (MenuItem* below = backKeyItemIn(child)) found = below;
    }
    return found;
}

MenuItem* Menu::itemForWorldPoint(const Vec2& world) {
    const auto& kids = getChildren();
    // Backwards, so later children win. A disabled or hidden item is passed over and one beneath
    // it can still be hit.
    for (auto it = kids.rbegin(); it != kids.rend(); ++it) {
        auto* item = dynamic_cast<MenuItem*>(*it);
        if (item && item->isVisible() && item->isEnabled() && item->containsWorldPoint(world)) return item;
    }
    return nullptr;
}

bool Menu::touchBegan(Touch* touch) {
    // While one finger is tracked a second is refused.
    if (tracking_ || !enabled_ || !isRunning() || !showing()) return false;
    MenuItem* item = itemForWorldPoint(touch->getLocation());
    if (!item) return false;
    selected_ = item;
    tracking_ = true;
    item->selected();
    return true;
}

void Menu::touchMoved(Touch* touch) {
    if (!tracking_) return;
    MenuItem* item = itemForWorldPoint(touch->getLocation());
    // Staying on the same item must not repeat its selected call. Off the items selected_ becomes
    // null but tracking_ stays true, so sliding back selects again.
    if (item == selected_) return;
    if (selected_) selected_->unselected();
    selected_ = item;
    if (selected_) selected_->selected();
}

void Menu::touchEnded(Touch* touch) {
    if (!tracking_) return;
    // Cleared before activate, whose callback may remove the item or the menu; letGo then finds no
    // press to undo.
    tracking_ = false;
    MenuItem* item = selected_;
    selected_ = nullptr;
    if (!item) return;
    item->unselected();
    // The item may have been disabled or hidden while the finger was down.
    if (!enabled_ || !item->isEnabled() || !item->isVisible() ||
        !item->containsWorldPoint(touch->getLocation()))
        return;
    // The callback may drop the last other count on this menu; this one keeps it alive until
    // activate returns.
    RefPtr<Menu> keep(this);
    item->activate();
}

void Menu::touchCancelled(Touch*) {
    letGo();
}

void Menu::letGo() {
    if (selected_) selected_->unselected();
    selected_ = nullptr;
    tracking_ = false;
}

void Menu::onExit() {
    letGo();
    Layer::onExit();
}

void Menu::removeChild(Node* child, bool cleanup) {
    // Done before the removal, which may destroy the item and leave selected_ dangling.
    if (child && child == selected_) letGo();
    Layer::removeChild(child, cleanup);
}

void Menu::removeAllChildrenWithCleanup(bool cleanup) {
    letGo();
    Layer::removeAllChildrenWithCleanup(cleanup);
}

void Menu::registerWithTouchDispatcher() {
    // Touch handling switched off mid-press never delivered the end; start clean.
    letGo();
    Layer::registerWithTouchDispatcher();
}

}  // namespace mz
