/*
 * Shows one of up to three child pictures according to the item's enabled and selected flags. A
 * change of picture or flag ends in updateImages, which picks the picture to show and hides the
 * others. The slots are plain pointers; the child list keeps the pictures alive.
 */
#include "platform/scene/MenuItemSprite.h"

namespace mz {

RefPtr<MenuItemSprite> MenuItemSprite::create(Node* normal, Node* selected, Node* disabled,
                                              Callback callback) {
    RefPtr<MenuItemSprite> item(new MenuItemSprite());
    if (!item->initWithImages(normal, selected, disabled, std::move(callback))) return {};
    return item;
}

RefPtr<MenuItemSprite> MenuItemSprite::create(Node* normal, Node* selected, Callback callback) {
    return create(normal, selected, nullptr, std::move(callback));
}

bool MenuItemSprite::initWithImages(Node* normal, Node* selected, Node* disabled, Callback callback) {
    if (!initWithCallback(std::move(callback))) return false;
    setNormalImage(normal);
    setSelectedImage(selected);
    setDisabledImage(disabled);
    return true;
}

void MenuItemSprite::replaceImage(Node*& slot, Node* image) {
    // Without this test, setting the same picture again would remove it from the item and leave
    // the slot pointing at it.
    if (slot == image) return;
    if (image) {
        image->setAnchorPoint({0, 0});
        image->setPosition(0, 0);
        addChild(image);
    }
    if (slot) removeChild(slot, true);
    slot = image;
}

void MenuItemSprite::setNormalImage(Node* image) {
    replaceImage(normal_, image);
    // The press area follows the normal picture alone; passing null keeps the previous size.
    if (normal_) setContentSize(normal_->getContentSize());
    updateImages();
}

void MenuItemSprite::setSelectedImage(Node* image) {
    replaceImage(selectedImage_, image);
    updateImages();
}

void MenuItemSprite::setDisabledImage(Node* image) {
    replaceImage(disabled_, image);
    updateImages();
}

void MenuItemSprite::selected() {
    MenuItem::selected();
    updateImages();
}

void MenuItemSprite::unselected() {
    MenuItem::unselected();
    updateImages();
}

void MenuItemSprite::setEnabled(bool enabled) {
    MenuItem::setEnabled(enabled);
    updateImages();
}

void MenuItemSprite::updateImages() {
    // Being disabled outranks being selected: a disabled item that is still selected shows
    // disabled_, or normal_ if there is none.
    Node* shown = normal_;
    if (!isEnabled() && disabled_)
        shown = disabled_;
    else if (isEnabled() && isSelected() && selectedImage_)
        shown = selectedImage_;
    for (Node* n : {normal_, selectedImage_, disabled_})
        if (n) n->setVisible(n == shown);
}

}  // namespace mz
