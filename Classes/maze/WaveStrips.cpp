/*
 * Stacks wave strips from the bottom of the window upwards and lets them sink endlessly, each one
 * re-entering at the top.
 */
#include "Classes/maze/WaveStrips.h"

#include <cmath>

#include "Classes/maze/BackdropFrame.h"
#include "platform/actions/Actions.h"
#include "platform/scene/Sprite.h"

int WaveStrips::addTo(mz::Node* parent, mz::Size window, bool extraStrip) {
    if (!parent) return 0;
    auto probe = mz::Sprite::createWithSpriteFrameName("cmp_wave.png");
    const float H = probe->getContentSize().height;
    // Without the picture there is nothing to slide (and no height to divide by).
    if (H <= 1) return 0;
    const int n = static_cast<int>(std::ceil(window.height / H)) + (extraStrip ? 1 : 0);
    const float step = H - 1;  // neighbouring strips overlap by one point
    const float x = window.width / 2;
    for (int i = 1; i <= n; ++i) {
        auto wave = i == 1 ? probe : mz::Sprite::createWithSpriteFrameName("cmp_wave.png");
        wave->setScaleX(BackdropFrame::kStretch);
        wave->setAnchorPoint({0.5f, 0});
        wave->setPosition(x, (i - 1) * step);
        parent->addChild(wave.get(), -1);
        // All strips move at one speed and share a cycle of n * kSecondsPerStrip. With n = 4 and a
        // step of 100, strip 2 sinks from 100 to -100 in 2 units, jumps to 300 and sinks back to
        // 100 in 2 more, so the spacing holds.
        wave->runAction(mz::RepeatForever::create(mz::Sequence::create({
            mz::MoveTo::create(i * kSecondsPerStrip, {x, -step}),
            mz::Place::create({x, (n - 1) * step}),
            mz::MoveTo::create((n - i) * kSecondsPerStrip, {x, (i - 1) * step}),
        })));
    }
    return n;
}
