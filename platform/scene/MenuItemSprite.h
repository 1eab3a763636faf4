#pragma once
// A menu item shown by pictures: a normal one, and optionally one while selected and one while
// disabled (the normal picture stands in for a missing one). The pictures become children of
// the item; the item takes the normal picture's size.

#include "platform/scene/MenuItem.h"

namespace mz {

class MenuItemSprite : public MenuItem {
public:
    static RefPtr<MenuItemSprite> create(Node* normal, Node* selected, Node* disabled, Callback callback);
    static RefPtr<MenuItemSprite> create(Node* normal, Node* selected, Callback callback = {});
    template <typename T>
    static RefPtr<MenuItemSprite> create(Node* normal, Node* selected, T* target, void (T::*method)(Ref*)) {
        return create(normal, selected, nullptr, bind(target, method));
    }

    void setNormalImage(Node* image);
    void setSelectedImage(Node* image);
    void setDisabledImage(Node* image);
    Node* getNormalImage() const { return normal_; }
    Node* getSelectedImage() const { return selectedImage_; }
    Node* getDisabledImage() const { return disabled_; }

    void selected() override;
    void unselected() override;
    void setEnabled(bool enabled) override;

    const char* className() const override { return "MenuItemSprite"; }

protected:
    MenuItemSprite() = default;
    bool initWithImages(Node* normal, Node* selected, Node* disabled, Callback callback);

private:
    void replaceImage(Node*& slot, Node* image);
    void updateImages();
    Node* normal_ = nullptr;  // children: held by the tree
    Node* selectedImage_ = nullptr;
    Node* disabled_ = nullptr;
};

}  // namespace mz
