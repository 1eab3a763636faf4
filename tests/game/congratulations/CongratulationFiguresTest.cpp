// The places' figures: limbs where their tables put them, the start step only once the figure
// is full size, the waves, pulses, particle bursts and frame animations at their times, and the
// held animations released when the scene leaves.

#include <gtest/gtest.h>

#include "Classes/congratulations/FoodCongratulation.h"
#include "Classes/congratulations/HomeCongratulation.h"
#include "Classes/congratulations/LostCongratulation.h"
#include "Classes/congratulations/PhoneCongratulation.h"
#include "Classes/congratulations/PipeCongratulation.h"
#include "Classes/congratulations/RaceCongratulation.h"
#include "Classes/congratulations/WaterfallCongratulation.h"
#include "Classes/congratulations/WavingFigureCongratulation.h"
#include "platform/particles/ParticleSystem.h"
#include "platform/render/SpriteFrameCache.h"
#include "platform/scene/Sprite.h"
#include "tests/game/CongratulationTestSupport.h"

namespace congrattest {
namespace {

// Due times are bracketed with this step: a test stops one frame before the moment, checks that
// nothing has started, then goes on past it.
constexpr float kFrame = 1.0f / 60.0f;
constexpr float kW = 568, kH = 320;

using CongratulationFiguresTest = CongratulationFixture;

// The position is measured in the figure's own space and the values are compared exactly, so a
// table entry must be the same float as the literal given here. ASSERT_NE ends only this helper
// when the limb is null; the calling test runs on, so anything it does with the limb afterwards
// still meets the null pointer.
void expectLimb(mz::Sprite* limb, mz::Node* figure, mz::Vec2 anchor, mz::Vec2 position, int z) {
    ASSERT_NE(limb, nullptr);
    EXPECT_EQ(limb->getParent(), figure);
    EXPECT_EQ(limb->getAnchorPoint(), anchor);
    EXPECT_EQ(limb->getPosition(), position);
    EXPECT_EQ(limb->getZOrder(), z);
}

TEST_F(CongratulationFiguresTest, MoleWavesBothArmsAfterItHasGrownAndEndsAtRest) {
    DigCongratulation* c = start<DigCongratulation>("02_dig");
    markStart();
    expectLimb(c->getLeftLimb(), c->getFigure(), {1, 0.2f}, {-24, -6}, -1);
    expectLimb(c->getRightLimb(), c->getFigure(), {0, 0}, {24, -6}, -1);
    advance(1.5f - kFrame);
    EXPECT_EQ(c->getLeftLimb()->getRotation(), 0.0f) << "no wave before full size";
    advance(0.1f);
    EXPECT_LT(c->getLeftLimb()->getRotation(), 0.0f) << "the left arm swings anticlockwise first";
    EXPECT_GT(c->getRightLimb()->getRotation(), 0.0f);
    advance(1.6f);  // the waves last 1.6 s
    EXPECT_NEAR(c->getLeftLimb()->getRotation(), 0.0f, 1e-3f);
    EXPECT_NEAR(c->getRightLimb()->getRotation(), 0.0f, 1e-3f);
    EXPECT_EQ(c->getLeftLimb()->numberOfRunningActions(), 0u);
}

TEST_F(CongratulationFiguresTest, OneLimbFiguresWaveOnlyThatLimb) {
    // Starting is held back in a function so that each scene begins only after the previous one
    // has ended; the common base pointer lets one loop drive three classes.
    struct Row {
        const char* name;
        std::function<SceneCongratulation*()> begin;
        bool left;
    };
    const Row rows[] = {
        {"space", [&] { return start<SpaceCongratulation>("04_space"); }, true},
        {"snow", [&] { return start<SnowCongratulation>("13_snow"); }, false},
        {"treasure", [&] { return start<TreasureCongratulation>("18_treasure"); }, false},
    };
    for (const Row& row : rows) {
        SceneCongratulation* c = row.begin();
        ASSERT_NE(c, nullptr) << row.name;
        mz::Node* figure = c->getFigure();
        advance(1.6f);
        int turning = 0;
        // Looks at the figure's children instead of using the limb getters, so a body or backing
        // piece that turned as well would raise the count above one.
        for (mz::Node* part : figure->getChildren())
            if (part->getRotation() != 0.0f) {
                ++turning;
                if (row.left)
                    EXPECT_LT(part->getRotation(), 0.0f) << row.name;
                else
                    EXPECT_GT(part->getRotation(), 0.0f) << row.name;
            }
        EXPECT_EQ(turning, 1) << row.name;
        mz::Director::shared().end();
    }
}

TEST_F(CongratulationFiguresTest, RaccoonSitsBetweenRocketAndBody) {
    SpaceCongratulation* c = start<SpaceCongratulation>("04_space");
    // The limb is at 0 here rather than at -1 like the arms of the other figures, because one part
    // has to lie below it and another above.
    expectLimb(c->getLeftLimb(), c->getFigure(), {1, 0}, {-15, -14}, 0);
    EXPECT_EQ(c->getRightLimb(), nullptr);
    std::vector<int> zs;
    for (mz::Node* n : c->getFigure()->getChildren()) zs.push_back(n->getZOrder());
    std::sort(zs.begin(), zs.end());
    EXPECT_EQ(zs, (std::vector<int>{-1, 0, 1}));
}

TEST_F(CongratulationFiguresTest, LimbTablesOfSomeFigures) {
    {
        FunfairCongratulation* c = start<FunfairCongratulation>("03_funfair");
        expectLimb(c->getLeftLimb(), c->getFigure(), {1, 0}, {-35, -11}, -1);
        expectLimb(c->getRightLimb(), c->getFigure(), {0, 0}, {16, -10}, -1);
        mz::Director::shared().end();
    }
    {
        SnailCongratulation* c = start<SnailCongratulation>("06_snail");
        // Both snail limbs lie to the right of the figure's centre, at x 81 and 90, so left and
        // right show in the pivot, lower right corner against lower left, and not in the sign of
        // x.
        expectLimb(c->getLeftLimb(), c->getFigure(), {1, 0}, {81, 26}, -1);
        expectLimb(c->getRightLimb(), c->getFigure(), {0, 0}, {90, 23}, -1);
        mz::Director::shared().end();
    }
    {
        AntCongratulation* c = start<AntCongratulation>("20_ant");
        expectLimb(c->getLeftLimb(), c->getFigure(), {0.6f, 0}, {-108, 28}, -1);
        expectLimb(c->getRightLimb(), c->getFigure(), {0, 0}, {98, 27}, -1);
    }
}

// The waving figures are one class reading its row by the scene key: each key gets its own
// pictures and reports its own class, and a key without a row builds nothing (the factory then
// shows the plain scene) instead of someone else's figure.
TEST_F(CongratulationFiguresTest, WavingFiguresAreChosenByTheSceneKey) {
    // The expected values are read from the same table the class builds from, so a new row is
    // covered without touching the test. What is checked is that the row is followed, not which
    // numbers it holds.
    for (const WavingFigureCongratulation::Figure& row : WavingFigureCongratulation::figures()) {
        WavingFigureCongratulation* c = start<WavingFigureCongratulation>(row.sceneKey);
        ASSERT_NE(c, nullptr) << row.sceneKey;
        EXPECT_STREQ(c->className(), row.className);
        // A limb without a frame is not there at all; the others sit where the row says.
        if (row.leftLimb.frame) {
            ASSERT_NE(c->getLeftLimb(), nullptr) << row.sceneKey;
            EXPECT_EQ(c->getLeftLimb()->getAnchorPoint(), row.leftLimb.anchor) << row.sceneKey;
        } else {
            EXPECT_EQ(c->getLeftLimb(), nullptr) << row.sceneKey;
        }
        if (row.rightLimb.frame) {
            ASSERT_NE(c->getRightLimb(), nullptr) << row.sceneKey;
            EXPECT_EQ(c->getRightLimb()->getPosition(), row.rightLimb.position) << row.sceneKey;
        } else {
            EXPECT_EQ(c->getRightLimb(), nullptr) << row.sceneKey;
        }
        // One for the body, then one for each optional piece the row gives a frame: two limbs with
        // nothing behind make 3, and one limb with a piece behind also makes 3.
        const std::size_t parts =
            1 + (row.leftLimb.frame ? 1 : 0) + (row.rightLimb.frame ? 1 : 0) + (row.behind.frame ? 1 : 0);
        EXPECT_EQ(c->getFigure()->getChildrenCount(), parts) << row.sceneKey;
        if (haveResources()) {
            mz::SpriteFrame* body = mz::SpriteFrameCache::shared().spriteFrameByName(row.body.frame);
            ASSERT_NE(body, nullptr) << row.body.frame;
            int shown = 0;
            for (mz::Node* part : c->getFigure()->getChildren())
                if (auto* s = dynamic_cast<mz::Sprite*>(part); s && s->isFrameDisplayed(body)) ++shown;
            EXPECT_EQ(shown, 1) << row.sceneKey << " shows its own body";
        }
        mz::Director::shared().end();
    }
    // The first key belongs to a real place whose picture another class builds, so being a known
    // place is not enough to be accepted here.
    for (const char* key : {"14_home", "", "99_nowhere"}) {
        clearLog();
        EXPECT_FALSE(WavingFigureCongratulation::createWithName(key)) << key;
        EXPECT_TRUE(logged("no waving figure for")) << key;
    }
}

TEST_F(CongratulationFiguresTest, FoodShowsThreeAnimalsCatRightMouseLeftAndAllSixArmsWave) {
    FoodCongratulation* c = start<FoodCongratulation>("19_food");
    mz::Node* figure = c->getFigure();
    ASSERT_EQ(figure->getChildrenCount(), 3u);
    // The animals are told apart only by their place in the child list: cat, mouse, dog. Adding
    // them in another order would swap the expectations below.
    mz::Node* cat = figure->getChildren()[0];
    mz::Node* mouse = figure->getChildren()[1];
    mz::Node* dog = figure->getChildren()[2];
    // x is stretched from a width of 480 points to 568 and then measured from the centre; y is
    // only moved. The cat gives 1.1833333 * 356 - 284 = 137.27 and 164 - 160 = 4, the mouse 145.55
    // - 284 = -138.45 and 156 - 160 = -4.
    EXPECT_NEAR(cat->getPosition().x, 1.1833333f * 356 - kW / 2, 1e-3f);
    EXPECT_NEAR(cat->getPosition().y, 164 - kH / 2, 1e-3f);
    EXPECT_NEAR(mouse->getPosition().x, 1.1833333f * 123 - kW / 2, 1e-3f);
    EXPECT_NEAR(mouse->getPosition().y, 156 - kH / 2, 1e-3f);
    EXPECT_EQ(dog->getPosition(), (mz::Vec2{0, 0}));
    EXPECT_GT(cat->getPosition().x, 0);
    EXPECT_LT(mouse->getPosition().x, 0);
    expectLimb(c->getCatLeftArm(), cat, {1, 0}, {-15, -8}, -1);
    expectLimb(c->getCatRightArm(), cat, {0, 0}, {12, -8}, -1);
    expectLimb(c->getMouseLeftArm(), mouse, {1, 0}, {-12, -1}, -1);
    expectLimb(c->getMouseRightArm(), mouse, {0, 0}, {12, -1}, -1);
    expectLimb(c->getDogLeftArm(), dog, {1, 0}, {-20, -10}, -1);
    expectLimb(c->getDogRightArm(), dog, {0, 0}, {13, -10}, -1);
    advance(1.6f);
    for (mz::Sprite* arm : {c->getCatLeftArm(), c->getMouseLeftArm(), c->getDogLeftArm()})
        EXPECT_LT(arm->getRotation(), 0.0f);
    for (mz::Sprite* arm : {c->getCatRightArm(), c->getMouseRightArm(), c->getDogRightArm()})
        EXPECT_GT(arm->getRotation(), 0.0f);
}

TEST_F(CongratulationFiguresTest, RacePictureIsTheFigureAndItsConfettiBurstStartsAtFullSize) {
    RaceCongratulation* c = start<RaceCongratulation>("01_race");
    markStart();
    EXPECT_NE(dynamic_cast<mz::Sprite*>(c->getFigure()), nullptr) << "no figure node: the picture itself";
    EXPECT_EQ(c->getBurst(), nullptr);
    advance(1.5f - kFrame);
    EXPECT_EQ(c->getBurst(), nullptr);
    advance(2 * kFrame);
    // Placed after the timing checks, so those run without the particle file too; a failure among
    // them still counts as a failure and not as a skip.
    if (!haveResources()) GTEST_SKIP() << "needs par_confetti.plist";
    mz::ParticleSystem* burst = c->getBurst();
    ASSERT_NE(burst, nullptr);
    EXPECT_NE(burst, c->getConfetti());
    EXPECT_EQ(burst->getZOrder(), SceneCongratulation::kParticlesZ);
    EXPECT_FLOAT_EQ(burst->getScale(), 0.5f);
    EXPECT_FLOAT_EQ(burst->getPosition().x, kW / 2);
    EXPECT_FLOAT_EQ(burst->getPosition().y, 1.02f * kH);
}

TEST_F(CongratulationFiguresTest, HomePictureOnlyPopsIn) {
    HomeCongratulation* c = start<HomeCongratulation>("14_home");
    advance(1.6f);
    EXPECT_FLOAT_EQ(c->getFigure()->getScale(), 1.0f);
    EXPECT_EQ(c->getFigure()->numberOfRunningActions(), 0u);
    EXPECT_EQ(c->getFigure()->getChildrenCount(), 0u);
}

TEST_F(CongratulationFiguresTest, BearsHeartBeatsThreeTimesBehindTheBear) {
    LostCongratulation* c = start<LostCongratulation>("08_lost");
    markStart();
    mz::Sprite* heart = c->getHeart();
    ASSERT_NE(heart, nullptr);
    EXPECT_EQ(heart->getZOrder(), -1);
    advance(1.5f + 0.3f);
    EXPECT_NEAR(heart->getScale(), 1.1f, 0.01f);
    advance(0.3f);
    EXPECT_NEAR(heart->getScale(), 1.0f, 0.01f);
    advance(1.2f);  // two more beats: done at 3.3 s
    EXPECT_NEAR(heart->getScale(), 1.0f, 1e-4f);
    EXPECT_EQ(heart->numberOfRunningActions(), 0u);
}

TEST_F(CongratulationFiguresTest, FrogsBallsPulseInStepAndMusicNotesStartAtFullSize) {
    WaterfallCongratulation* c = start<WaterfallCongratulation>("12_waterfall");
    markStart();
    EXPECT_EQ(c->getLeftBall()->getPosition(), (mz::Vec2{-54, 62}));
    EXPECT_EQ(c->getRightBall()->getPosition(), (mz::Vec2{49, 62}));
    EXPECT_EQ(c->getMusic(), nullptr);
    advance(1.5f + 0.3f);
    EXPECT_NEAR(c->getLeftBall()->getScale(), 0.8f, 0.01f);
    // 90 frames are 1.5 s, from 1.8 s to 3.3 s. Comparing the balls before each frame catches two
    // pulses that share an end value but run out of step in between.
    for (int i = 0; i < 90; ++i) {
        EXPECT_FLOAT_EQ(c->getLeftBall()->getScale(), c->getRightBall()->getScale());
        frames(1);
    }
    EXPECT_FLOAT_EQ(c->getLeftBall()->getScale(), 1.0f);
    if (!haveResources()) return;
    ASSERT_NE(c->getMusic(), nullptr);
    EXPECT_FLOAT_EQ(c->getMusic()->getScale(), 1.0f);
    EXPECT_FLOAT_EQ(c->getMusic()->getPosition().y, 0.7f * kH);
    EXPECT_EQ(c->getMusic()->getZOrder(), SceneCongratulation::kParticlesZ);
}

// A frame absent from the cache gives false rather than a null dereference, so a missing picture
// is reported as a failed check.
bool shows(mz::Sprite* s, const char* frame) {
    mz::SpriteFrame* f = mz::SpriteFrameCache::shared().spriteFrameByName(frame);
    return f && s->isFrameDisplayed(f);
}

TEST_F(CongratulationFiguresTest, CrocodileTurnsItsPagesThenBlinksTwice) {
    PipeCongratulation* c = start<PipeCongratulation>("16_pipe");
    markStart();
    ASSERT_NE(c->getBookAnimation(), nullptr);
    ASSERT_NE(c->getEyeAnimation(), nullptr);
    // Without picture sheets the duration is compared with itself, so the 1.2 s is required only
    // when the real frames are loaded.
    EXPECT_FLOAT_EQ(c->getBookAnimation()->getDuration(),
                    haveResources() ? 1.2f : c->getBookAnimation()->getDuration());
    mz::Sprite* book = c->getBook();
    mz::Sprite* eye = c->getEye();
    EXPECT_EQ(book->getPosition(), (mz::Vec2{0, 8}));
    EXPECT_EQ(eye->getPosition(), (mz::Vec2{3, 86}));
    // The stops are at 1.483 s and 1.517 s around the book's start, at 2.683 s and 2.717 s around
    // the hand-over to the eye, and at 3.517 s after the blinking. The action counts show that the
    // two animations follow each other and do not overlap.
    advance(1.5f - kFrame);
    EXPECT_EQ(book->numberOfRunningActions(), 0u);
    advance(2 * kFrame);
    EXPECT_EQ(book->numberOfRunningActions(), 1u) << "pages turn from 1.5 s";
    EXPECT_EQ(eye->numberOfRunningActions(), 0u);
    advance(1.2f - 2 * kFrame);
    EXPECT_EQ(eye->numberOfRunningActions(), 0u);
    advance(2 * kFrame);
    EXPECT_EQ(book->numberOfRunningActions(), 0u) << "the book is done at 2.7 s";
    EXPECT_EQ(eye->numberOfRunningActions(), 1u) << "the eye blinks from 2.7 s";
    if (haveResources()) {
        // The book ends on its first picture, while the eye begins on its first and comes to rest
        // on its second.
        EXPECT_TRUE(shows(book, "cmp_scene_16_congratulation_croc_book_1.png"));
        EXPECT_TRUE(shows(eye, "cmp_scene_16_congratulation_croc_eye_1.png"));
    }
    advance(0.8f);
    EXPECT_EQ(eye->numberOfRunningActions(), 0u);
    if (haveResources()) {
        EXPECT_TRUE(shows(eye, "cmp_scene_16_congratulation_croc_eye_2.png"));
    }
}

TEST_F(CongratulationFiguresTest, OctopusTalksOnceAndTheOwlTwiceFromFullSize) {
    PhoneCongratulation* c = start<PhoneCongratulation>("17_phone");
    markStart();
    mz::Sprite* octopus = c->getOctopusMouth();
    mz::Sprite* owl = c->getOwlMouth();
    EXPECT_EQ(octopus->getPosition(), (mz::Vec2{-51, -8}));
    EXPECT_EQ(owl->getPosition(), (mz::Vec2{96, -18}));
    EXPECT_EQ(octopus->getZOrder(), 1);
    // Both mouths start together and one round takes 0.4 s, so the octopus ends at 1.9 s and the
    // owl at 2.3 s. The stops at 1.517 s, 1.933 s and 2.333 s lie just after these moments.
    advance(1.5f + kFrame);
    EXPECT_EQ(octopus->numberOfRunningActions(), 1u);
    EXPECT_EQ(owl->numberOfRunningActions(), 1u);
    advance(0.4f + kFrame);
    EXPECT_EQ(octopus->numberOfRunningActions(), 0u) << "once: 0.4 s";
    EXPECT_EQ(owl->numberOfRunningActions(), 1u);
    advance(0.4f);
    EXPECT_EQ(owl->numberOfRunningActions(), 0u) << "twice: 0.8 s";
}

TEST_F(CongratulationFiguresTest, HeldAnimationsAreReleasedWhenTheSceneLeaves) {
    // Before they ran (left at once) and after.
    for (double leaveAt : {0.1, 3.0}) {
        PipeCongratulation* pipe = start<PipeCongratulation>("16_pipe");
        // This reference keeps the scene object alive after the director has let it go, so its
        // getters can be called below.
        mz::RefPtr<PipeCongratulation> keepPipe(pipe);
        // Holding the animation from outside makes its count readable at the end: it is down to 1
        // only if the scene and the action run that used it have both given up their references.
        mz::RefPtr<mz::Animate> book(pipe->getBookAnimation());
        // At 0.1 s nothing has been run yet. At 3.0 s the book is done, the eye is in the middle
        // of its blinking and both mouths have finished, so release is covered before, during and
        // after a run.
        advance(static_cast<float>(leaveAt));
        mz::Director::shared().end();
        EXPECT_EQ(pipe->getBookAnimation(), nullptr);
        EXPECT_EQ(pipe->getEyeAnimation(), nullptr);
        EXPECT_EQ(book->referenceCount(), 1u) << "only the test holds it now";

        PhoneCongratulation* phone = start<PhoneCongratulation>("17_phone");
        mz::RefPtr<PhoneCongratulation> keepPhone(phone);
        advance(static_cast<float>(leaveAt));
        mz::Director::shared().end();
        EXPECT_EQ(phone->getOctopusAnimation(), nullptr);
        EXPECT_EQ(phone->getOwlAnimation(), nullptr);
        EXPECT_EQ(phone->getChildrenCount(), 0u);
    }
}

}  // namespace
}  // namespace congrattest
