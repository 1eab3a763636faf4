/*
 * Draws a clipping node next to an unclipped one and reads back the scissor state recorded for
 * each draw call, so no real graphics device is needed. Frame size and content scale are set on
 * the shared director before the scene runs, and the director is ended after each table row. The
 * second test draws nothing and asks the node for its rectangle while the scale changes.
 */
#include <gtest/gtest.h>

#include "Classes/framework/ClippingNode.h"
#include "platform/director/Director.h"
#include "platform/render/NullRenderer.h"
#include "platform/scene/Layer.h"
#include "platform/scene/Scene.h"
#include "tests/support/DirectorFixture.h"

namespace {

class ClippingNodeTest : public mz::DirectorFixture {
protected:
    // Draws a clipped colour layer followed by an unclipped one; returns the two draw states.
    std::vector<mz::DrawState> drawClipped(mz::Vec2 position, float scale) {
        auto scene = mz::Scene::create();
        auto clip = ClippingNode::create();
        clip->setPosition(position);
        clip->setClippingRegion({0, 0, 100, 50});
        clip->setScale(scale);
        // At 200 by 200 the layer is larger than the 100 by 50 region, so there is something to
        // cut off.
        clip->addChild(mz::LayerColor::create({255, 0, 0, 255}, 200, 200).get());
        scene->addChild(clip);
        scene->addChild(mz::LayerColor::create({0, 0, 255, 255}, 10, 10).get());
        run(scene);
        frames(1);
        return renderer().drawCallStates();
    }
};

struct ClipCase {
    const char* name;
    mz::Size frame;
    float contentScale;
    float nodeScale;
    mz::ScissorState expected;
};

TEST_F(ClippingNodeTest, ScissorRectangleTable) {
    // Position and size are multiplied by the content scale, so 10, 20, 100, 50 becomes 20, 40,
    // 200, 100. The node's own scale stretches the region alone: the origin stays at 10, 20.
    const ClipCase cases[] = {
        {"scale factor 1, frame = window", {568, 320}, 1, 1, {true, 10, 20, 100, 50}},
        {"scale factor 2, frame twice the window: same part of the screen",
         {1136, 640},
         2,
         1,
         {true, 20, 40, 200, 100}},
        {"node scale 2 follows the stored region", {568, 320}, 1, 2, {true, 10, 20, 200, 100}},
    };
    for (const auto& c : cases) {
        mz::Director::shared().setFrameSize(c.frame);
        mz::Director::shared().setContentScaleFactor(c.contentScale);
        auto calls = drawClipped({10, 20}, c.nodeScale);
        ASSERT_EQ(calls.size(), 2u) << c.name;
        EXPECT_EQ(calls[0].scissor, c.expected) << c.name;
        EXPECT_FALSE(calls[1].scissor.enabled) << c.name << ": later nodes are not clipped";
        mz::Director::shared().end();
    }
}

TEST_F(ClippingNodeTest, ScaleChangeRederivesFromStoredRegion) {
    mz::Director::shared().setContentScaleFactor(1);
    auto clip = ClippingNode::create();
    clip->setClippingRegion({4, 6, 100, 50});
    clip->setScale(0.5f);
    EXPECT_EQ(clip->getScissorRect(), mz::Rect(2, 3, 50, 25));
    // Scaling back to 1 must give 4, 6 again. Had the scale been applied to the last result, the
    // rectangle would have stayed at 2, 3.
    clip->setScale(1);
    EXPECT_EQ(clip->getScissorRect(), mz::Rect(4, 6, 100, 50));
    EXPECT_EQ(clip->getClippingRegion(), mz::Rect(4, 6, 100, 50));
}

}  // namespace
