/*
 * Checks that a templated factory creates a layer, passes the caller's arguments to the matching
 * init, and returns nothing when that init fails. A small layer records what its init received,
 * and the tests read it back from the layer or through the scene around it. The failure case also
 * compares live object counts.
 */
#include <gtest/gtest.h>

#include <string>

#include "Classes/framework/SceneFactory.h"
#include "platform/base/Ref.h"
#include "platform/scene/Layer.h"
#include "platform/scene/Scene.h"
#include "tests/support/DirectorFixture.h"

namespace {

// A layer with a two-argument set-up beside the platform's own; a negative count fails it.
class CountedLayer : public mz::Layer {
public:
    using mz::Layer::init;
    // A negative count is refused before the platform's init runs, so the fields keep their
    // defaults.
    bool init(int count, std::string name) {
        if (count < 0 || !mz::Layer::init()) return false;
        count_ = count;
        name_ = std::move(name);
        return true;
    }
    // Stays at -1 unless the two-argument init succeeded, which tells the two set-ups apart.
    int count_ = -1;
    std::string name_;

protected:
    CountedLayer() = default;
    // The constructor is protected, so the factory needs friendship to create the layer.
    friend class ::SceneFactory;
};

class SceneFactoryTest : public mz::DirectorFixture {};

TEST_F(SceneFactoryTest, ArgumentsReachTheSetUpAndTheSceneHoldsOnlyTheLayer) {
    std::string name = "corner";
    auto layer = SceneFactory::createLayer<CountedLayer>(2, name);
    ASSERT_TRUE(layer);
    EXPECT_EQ(layer->count_, 2);
    EXPECT_EQ(layer->name_, "corner");
    EXPECT_EQ(name, "corner") << "a named argument is copied, not moved from";

    auto plain = SceneFactory::createLayer<CountedLayer>();
    ASSERT_TRUE(plain);
    EXPECT_EQ(plain->count_, -1) << "no arguments: the platform's set-up only";

    auto scene = SceneFactory::sceneWith<CountedLayer>(5, std::string("gate"));
    ASSERT_TRUE(scene);
    ASSERT_EQ(scene->getChildrenCount(), 1u);
    auto* held = dynamic_cast<CountedLayer*>(scene->getChildren().front());
    ASSERT_NE(held, nullptr);
    EXPECT_EQ(held->count_, 5);
    EXPECT_EQ(held->name_, "gate");
    EXPECT_EQ(held->getTag(), mz::kInvalidTag);
}

TEST_F(SceneFactoryTest, FailedSetUpGivesNeitherLayerNorSceneAndLeaksNothing) {
    long before = mz::Ref::liveObjects();
    EXPECT_FALSE(SceneFactory::createLayer<CountedLayer>(-1, std::string("x")));
    EXPECT_FALSE(SceneFactory::sceneWith<CountedLayer>(-1, std::string("x")));
    EXPECT_EQ(mz::Ref::liveObjects(), before);
}

}  // namespace
