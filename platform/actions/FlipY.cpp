/*
 * Sets the sprite's vertical flip flag outright rather than toggling it; the reverse sets the
 * opposite flag, whatever the sprite had before.
 */
#include "platform/actions/FlipY.h"

#include "platform/scene/Sprite.h"

namespace mz {

RefPtr<FlipY> FlipY::create(bool flip) {
    RefPtr<FlipY> a(new FlipY());
    a->flip_ = flip;
    return a;
}

void FlipY::update(float) {
    if (auto* sprite = dynamic_cast<Sprite*>(target_)) sprite->setFlipY(flip_);
}

RefPtr<FiniteTimeAction> FlipY::reverse() const {
    return create(!flip_);
}

}  // namespace mz
