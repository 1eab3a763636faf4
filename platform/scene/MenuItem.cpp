#include "platform/scene/MenuItem.h"

namespace mz {

MenuItem::MenuItem() {
    setAnchorPoint({0.5f, 0.5f});
}

RefPtr<MenuItem> MenuItem::create(Callback callback) {
    RefPtr<MenuItem> item(new MenuItem());
    if (!item->initWithCallback(std::move(callback))) return {};
    return item;
}

bool MenuItem::initWithCallback(Callback callback) {
    callback_ = std::move(callback);
    return true;
}

void MenuItem::activate() {
    if (!enabled_ || !callback_) return;
    // The call-back may drop the last other hold on this item (a scene change, a removal).
    RefPtr<MenuItem> keep(this);
    Callback fn = callback_;
    fn(this);
}

bool MenuItem::containsWorldPoint(const Vec2& world) const {
    Vec2 p = convertToNodeSpace(world);
    const Size& s = getContentSize();
    return p.x >= 0 && p.y >= 0 && p.x <= s.width && p.y <= s.height;
}

}  // namespace mz
