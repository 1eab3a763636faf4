/*
 * Turns progress into a position within the current slice and sets visibility from it, having
 * saved the node's own visibility at the start.
 */
#include "platform/actions/Blink.h"

#include <cmath>

#include "platform/scene/Node.h"

namespace mz {

RefPtr<Blink> Blink::create(float duration, unsigned blinks) {
    RefPtr<Blink> a(new Blink());
    a->initWithDuration(duration);
    a->blinks_ = blinks;
    return a;
}

void Blink::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    originalVisible_ = target ? target->isVisible() : true;
}

void Blink::stop() {
    if (target_) target_->setVisible(originalVisible_);
    ActionInterval::stop();
}

void Blink::update(float t) {
    if (!target_) return;
    if (t >= 1 || blinks_ == 0) {
        target_->setVisible(originalVisible_);
        return;
    }
    // With 2 blinks, t = 0.25 gives 0.5, so the node is shown; t = 0.5 gives 1.0, so f is 0 and it
    // is hidden.
    double slices = static_cast<double>(t) * blinks_;
    // The tolerance counts a value just short of a whole slice as the next one, avoiding a stray
    // visible frame.
    double f = slices - std::floor(slices + 1e-9);
    target_->setVisible(f >= 0.5 - 1e-9);
}

RefPtr<FiniteTimeAction> Blink::reverse() const {
    return create(duration_, blinks_);
}

}  // namespace mz
