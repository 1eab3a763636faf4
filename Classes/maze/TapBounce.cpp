#include "Classes/maze/TapBounce.h"

#include "platform/actions/Actions.h"
#include "platform/scene/Node.h"

void TapBounce::run(mz::Node* node, float seconds, float stretch) {
    // One bounce at a time: a tap during one leaves it to end at the picture's own scale.
    if (!node || node->getActionByTag(kActionTag)) return;
    const float x = node->getScaleX(), y = node->getScaleY();
    const float quarter = seconds / 4;
    auto bounce = mz::Sequence::create({
        mz::ScaleTo::create(quarter, x * (1 + stretch), y * (1 - stretch * 0.6f)),
        mz::ScaleTo::create(quarter, x * (1 - stretch * 0.4f), y * (1 + stretch)),
        mz::ScaleTo::create(quarter, x * (1 + stretch * 0.15f), y * (1 - stretch * 0.1f)),
        mz::ScaleTo::create(quarter, x, y),
    });
    bounce->setTag(kActionTag);
    node->runAction(bounce.get());
}
