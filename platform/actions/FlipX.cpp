/*
 * Sets the sprite's flip flag outright rather than toggling it, so running it twice changes
 * nothing more.
 */
#include "platform/actions/FlipX.h"

#include "platform/scene/Sprite.h"

namespace mz {

RefPtr<FlipX> FlipX::create(bool flip) {
    RefPtr<FlipX> a(new FlipX());
    a->flip_ = flip;
    return a;
}

void FlipX::update(float) {
    if (auto* sprite = dynamic_cast<Sprite*>(target_)) sprite->setFlipX(flip_);
}

RefPtr<FiniteTimeAction> FlipX::reverse() const {
    // The opposite flag, not the state the sprite had before.
    return create(!flip_);
}

}  // namespace mz
