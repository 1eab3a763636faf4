/*
 * Turns part descriptions into sprites under a figure node and supplies the motions that figures
 * share, so that each congratulation only lists its parts and picks when to move them.
 */
#include "Classes/congratulations/CongratulationFigure.h"

#include "Classes/framework/CodingHelper.h"
#include "platform/actions/Repeat.h"
#include "platform/actions/ScaleTo.h"
#include "platform/actions/Sequence.h"
#include "platform/scene/Node.h"
#include "platform/scene/Sprite.h"

mz::RefPtr<mz::Node> CongratulationFigure::create() {
    return mz::Node::create();
}

mz::Sprite* CongratulationFigure::addPart(mz::Node* parent, const Part& part) {
    mz::RefPtr<mz::Sprite> s = mz::Sprite::createWithSpriteFrameName(part.frame);
    if (!s || !parent) return nullptr;
    s->setAnchorPoint(part.anchor);
    s->setPosition(part.position);
    parent->addChild(s.get(), part.z);
    // The caller gets a plain pointer that does not keep the sprite alive; it may be used only
    // while the parent holds the sprite.
    return s.get();
}

void CongratulationFigure::wave(mz::Node* left, mz::Node* right) {
    if (left) left->runAction(CodingHelper::getLeftHandWaveActionInCongratulation());
    if (right) right->runAction(CodingHelper::getRightHandWaveActionInCongratulation());
}

mz::RefPtr<mz::ActionInterval> CongratulationFigure::pulse(float to, unsigned times) {
    // Each beat takes 0.6 s, so three beats last 1.8 s, and the last step leaves the node at scale
    // 1.
    return mz::Repeat::create(mz::Sequence::create({mz::ScaleTo::create(kPulseStepTime, to),
                                                    mz::ScaleTo::create(kPulseStepTime, 1.0f)}),
                              times);
}
