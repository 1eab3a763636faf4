/*
 * Builds a picture button by turning up to three names into sprites and handing them to
 * initWithImages, which adds them as children.
 */
#include "platform/scene/MenuItemImage.h"

#include "platform/render/SpriteFrameCache.h"
#include "platform/scene/Sprite.h"

namespace mz {

namespace {
RefPtr<Sprite> picture(const std::string& name) {
    if (name.empty()) return {};
    // A cached frame wins over a picture file of the same name.
    if (SpriteFrameCache::shared().hasSpriteFrame(name)) return Sprite::createWithSpriteFrameName(name);
    return Sprite::create(name);
}
}  // namespace

RefPtr<MenuItemImage> MenuItemImage::create(const std::string& normal, const std::string& selected,
                                            const std::string& disabled, Callback callback) {
    RefPtr<MenuItemImage> item(new MenuItemImage());
    // These holders keep the sprites alive until the item has added them; an empty name passes a
    // null picture.
    auto n = picture(normal);
    auto s = picture(selected);
    auto d = picture(disabled);
    if (!item->initWithImages(n, s, d, std::move(callback))) return {};
    return item;
}

RefPtr<MenuItemImage> MenuItemImage::create(const std::string& normal, const std::string& selected,
                                            Callback callback) {
    return create(normal, selected, std::string(), std::move(callback));
}

}  // namespace mz
