/*
 * Drives Animate actions on one sprite in a running scene and checks which picture is up after a
 * given number of 1/60 s steps. SetUp builds four small frames and a different original picture,
 * frames() moves the director on, and shown() turns the sprite's current picture into a number the
 * tests compare. The last tests cover animations built from cached frame names and the shared
 * animation cache, which TearDown empties again.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/actions/Actions.h"
#include "platform/render/Animation.h"
#include "platform/render/AnimationCache.h"
#include "platform/render/Image.h"
#include "platform/render/SpriteFrameCache.h"
#include "platform/scene/Scene.h"
#include "platform/scene/Sprite.h"
#include "tests/support/DirectorFixture.h"

namespace mz {
namespace {

// Frames told apart by their rectangles on one blank texture.
class AnimateTest : public DirectorFixture {
protected:
    void SetUp() override {
        DirectorFixture::SetUp();
        Image image;
        image.initWithPixels(128, 128, std::vector<std::uint8_t>(128 * 128 * 4, 255), true);
        texture_ = Texture2D::createWithImage(image, 1);
        // The rectangles start at x = 0, 10, 20 and 30, and the original's at (100, 100), so no
        // two are equal and shown() can tell all five apart.
        for (int i = 0; i < 4; ++i)
            frames_.push_back(SpriteFrame::create(texture_, Rect{{i * 10.f, 0}, {10, 10}}));
        original_ = SpriteFrame::create(texture_, Rect{{100, 100}, {20, 20}});
        auto scene = Scene::create();
        run(scene);
        auto sprite = Sprite::createWithSpriteFrame(original_);
        scene->addChild(sprite);
        // The scene holds the sprite as its child, so the plain pointer stays good after the local
        // reference goes.
        sprite_ = sprite.get();
    }
    void TearDown() override {
        // Both caches are shared by the whole process, so entries left here would still be there
        // for the next test.
        AnimationCache::shared().removeAllAnimations();
        for (const char* n : {"anim_a", "anim_b"}) SpriteFrameCache::shared().removeSpriteFrameByName(n);
        DirectorFixture::TearDown();
    }
    RefPtr<Animation> threeFrames(float delay, unsigned loops, bool restore) {
        auto a = Animation::create({frames_[0], frames_[1], frames_[2]}, delay, loops);
        a->setRestoreOriginalFrame(restore);
        return a;
    }
    // Index of the frame on display: 0-3 for the test frames, -1 for the sprite's own picture.
    int shown() const {
        // A picture that is neither a test frame nor the original gives -2, so an unexpected one
        // can't pass for the restored sprite.
        for (std::size_t i = 0; i < frames_.size(); ++i)
            if (sprite_->isFrameDisplayed(frames_[i])) return static_cast<int>(i);
        return sprite_->isFrameDisplayed(original_) ? -1 : -2;
    }

    RefPtr<Texture2D> texture_;
    std::vector<RefPtr<SpriteFrame>> frames_;
    RefPtr<SpriteFrame> original_;
    Sprite* sprite_ = nullptr;
};

// One checkpoint: how many steps have run since the action started, and what shown() must return
// then.
struct FrameAt {
    int frame;  // 1/60 s frames since the start
    int shown;
};

TEST_F(AnimateTest, FramesAtTheirTimesOverLoopsThenRestore) {
    // 0.1 s per frame = 6 frames each; two loops of three frames = 36 frames in all.
    auto animate = Animate::create(threeFrames(0.1f, 2, true));
    ASSERT_TRUE(animate);
    EXPECT_FLOAT_EQ(animate->getDuration(), 0.6f);
    sprite_->runAction(animate);
    // The rows sit on both sides of each change: step 5 still shows picture 0 and step 6 shows 1.
    // Step 18 opens the second loop, and step 36 ends the action and brings the original back.
    const FrameAt table[] = {{1, 0},  {5, 0},  {6, 1},  {11, 1}, {12, 2},  {17, 2},
                             {18, 0}, {24, 1}, {30, 2}, {35, 2}, {36, -1}, {40, -1}};
    // Steps already run, so that the table can hold absolute numbers: going from row 6 to row 11
    // runs 5 more.
    int at = 0;
    for (const auto& f : table) {
        frames(f.frame - at);
        at = f.frame;
        EXPECT_EQ(shown(), f.shown) << "frame " << f.frame;
    }
    EXPECT_EQ(sprite_->numberOfRunningActions(), 0u);
    // The test frames are 10 x 10 and the original is 20 x 20, so this shows that the size is
    // restored along with the picture.
    EXPECT_EQ(sprite_->getContentSize(), (Size{20, 20}));
}

TEST_F(AnimateTest, WithoutRestoreTheLastFrameStays) {
    sprite_->runAction(Animate::create(threeFrames(0.2f, 1, false)));
    // Three pictures of 0.2 s are 0.6 s, or 36 steps, so the action has only just ended.
    frames(36);
    EXPECT_EQ(shown(), 2);
    EXPECT_EQ(sprite_->numberOfRunningActions(), 0u);
}

TEST_F(AnimateTest, StoppingMidwayRestoresWhenAsked) {
    sprite_->runAction(Animate::create(threeFrames(0.2f, 1, true)));
    // Each picture lasts 12 steps, so step 14 falls in the second one, well before the end at 36.
    frames(14);
    ASSERT_EQ(shown(), 1);
    sprite_->stopAllActions();
    EXPECT_EQ(shown(), -1);
}

TEST_F(AnimateTest, RepeatedAnimationRunsEachRoundFromTheFirstFrame) {
    // The retained blinking of the decorations: two frames at 0.1 s, five times.
    auto a = Animation::create({frames_[0], frames_[1]}, 0.1f);
    sprite_->runAction(Repeat::create(Animate::create(a), 5));
    std::vector<int> seen;
    for (int i = 0; i < 60; ++i) {
        frames(1);
        // Only changes are noted. Five rounds of two pictures at 6 steps each fill the 60 steps,
        // and the original flashing up between rounds would add a -1 to the list.
        if (seen.empty() || seen.back() != shown()) seen.push_back(shown());
    }
    EXPECT_EQ(seen, (std::vector<int>{0, 1, 0, 1, 0, 1, 0, 1, 0, 1}));
    EXPECT_EQ(sprite_->numberOfRunningActions(), 0u);
}

TEST_F(AnimateTest, ForeverKeepsItsPhase) {
    sprite_->runAction(RepeatForever::create(Animate::create(threeFrames(0.2f, 1, false))));
    frames(36 * 50 + 30);  // fifty rounds of 36 frames, then into the third frame
    // The third picture covers steps 24 to 35 of a round. Step 30 is in its middle, so small
    // rounding errors pass but a drift of more than 6 steps over the fifty rounds fails.
    EXPECT_EQ(shown(), 2);
}

TEST_F(AnimateTest, ReverseShowsTheFramesBackwards) {
    auto r = Animate::create(threeFrames(0.1f, 1, false))->reverse();
    ASSERT_TRUE(r);
    sprite_->runAction(r);
    // The checks fall on steps 1, 7 and 13, each one step after a change, so they don't depend on
    // the exact edge.
    frames(1);
    EXPECT_EQ(shown(), 2);
    frames(6);
    EXPECT_EQ(shown(), 1);
    frames(6);
    EXPECT_EQ(shown(), 0);
}

TEST_F(AnimateTest, OnANodeThatIsNoSpriteNothingHappens) {
    auto node = Node::create();
    sprite_->getParent()->addChild(node);
    // The action still runs out its 18 steps and is removed, although the node has no picture to
    // change or restore.
    node->runAction(Animate::create(threeFrames(0.1f, 1, true)));
    frames(20);
    EXPECT_EQ(node->numberOfRunningActions(), 0u);
}

TEST_F(AnimateTest, EmptyAnimationLastsNothingAndShowsNothing) {
    sprite_->runAction(Animate::create(Animation::create()));
    // With no frames the duration is zero, so the first step ends the action and the sprite keeps
    // its picture.
    frames(1);
    EXPECT_EQ(shown(), -1);
    EXPECT_EQ(sprite_->numberOfRunningActions(), 0u);
}

TEST_F(AnimateTest, MissingFramesKeepTheirTime) {
    SpriteFrameCache::shared().addSpriteFrame(frames_[0], "anim_a");
    SpriteFrameCache::shared().addSpriteFrame(frames_[1], "anim_b");
    // The unknown name leaves a null entry in the list that still counts for its 0.1 s: three
    // entries give 0.3 s, and two loops 0.6 s.
    auto a = Animation::createWithSpriteFrameNames({"anim_a", "no_such_frame.png", "anim_b"}, 0.1f, 2);
    EXPECT_TRUE(logged("no_such_frame.png"));
    ASSERT_EQ(a->getFrames().size(), 3u);
    EXPECT_EQ(a->getFrames()[1].get(), nullptr);
    EXPECT_FLOAT_EQ(a->getDuration(), 0.3f);
    auto animate = Animate::create(a);
    EXPECT_FLOAT_EQ(animate->getDuration(), 0.6f);
    // The gap shows the frame before it for its 0.1 s.
    sprite_->runAction(animate);
    // The second column holds shown() values, not places in the animation. The last entry is
    // frames_[1], so it reads 1 from step 12, while steps 6 to 11 are the gap and still read 0.
    const FrameAt table[] = {{1, 0}, {6, 0}, {12, 1}, {18, 0}, {35, 1}, {36, 1}};
    int at = 0;
    for (const auto& f : table) {
        frames(f.frame - at);
        at = f.frame;
        EXPECT_EQ(shown(), f.shown) << "frame " << f.frame;
    }
    EXPECT_EQ(sprite_->numberOfRunningActions(), 0u);

    // Nothing but gaps: the sprite keeps its picture for the whole time.
    auto blank = Animation::createWithSpriteFrameNames({"gone_1.png", "gone_2.png"}, 0.2f);
    // The run above left frames_[1] on display, so the original has to be put back before checking
    // that it stays.
    sprite_->setDisplayFrame(original_);
    sprite_->runAction(Animate::create(blank));
    // Two gaps of 0.2 s take 24 steps: after 23 the action is still running, and one more ends it.
    frames(23);
    EXPECT_EQ(shown(), -1);
    EXPECT_EQ(sprite_->numberOfRunningActions(), 1u);
    frames(1);
    EXPECT_EQ(sprite_->numberOfRunningActions(), 0u);
}

TEST_F(AnimateTest, CacheStoresReplacesAndForgets) {
    auto& cache = AnimationCache::shared();
    auto a = threeFrames(0.1f, 1, false);
    auto b = threeFrames(0.2f, 1, false);
    cache.addAnimation(a, "walk");
    EXPECT_EQ(cache.animationByName("walk"), a.get());
    cache.addAnimation(b, "walk");
    EXPECT_EQ(cache.animationByName("walk"), b.get());
    // Adding under a name already in use replaces the entry, so the count stays at 1.
    EXPECT_EQ(cache.animationCount(), 1u);
    cache.removeAnimationByName("walk");
    // Cleared so that the line found below can only come from the failed lookup.
    clearLog();
    EXPECT_EQ(cache.animationByName("walk"), nullptr);
    EXPECT_TRUE(logged("walk"));
    // The cache holds its own count: an animation outlives the code that built it.
    {
        auto c = threeFrames(0.1f, 1, false);
        cache.addAnimation(c, "kept");
    }
    ASSERT_NE(cache.animationByName("kept"), nullptr);
    EXPECT_EQ(cache.animationByName("kept")->getFrames().size(), 3u);
}

}  // namespace
}  // namespace mz
