/*
 * Drives PathLayer, which reveals the pieces of a point list one after another, using the
 * director's clock. Most tests write a small property list under a temporary asset root, build a
 * path from it and add it to the running scene, because its timers need a stage. They then advance
 * time and check the visible pieces, the state or the notifications posted. A press starts the
 * display when hidden, is ignored while displaying and hides the path once shown.
 */
#include <gtest/gtest.h>

#include <fstream>

#include "Classes/maze/PathLayer.h"
#include "platform/data/FileUtils.h"
#include "platform/data/ValueObject.h"
#include "platform/director/Director.h"
#include "platform/director/NotificationCenter.h"
#include "platform/scene/Scene.h"
#include "platform/scene/Sprite.h"
#include "tests/support/DirectorFixture.h"

namespace {

class PathLayerTest : public mz::DirectorFixture {
protected:
    void SetUp() override {
        DirectorFixture::SetUp();
        mz::FileUtils::shared().setAssetRoot(tempDir().string());
        scene = mz::Scene::create();
        run(scene);
    }
    void TearDown() override {
        // The observer in the announcement test is registered under this fixture and captures that
        // test's local list, so it must be gone before the centre can post again.
        mz::NotificationCenter::shared().removeAllObservers(this);
        DirectorFixture::TearDown();
    }
    // Writes a point list of n pieces "p_1".."p_n" at (10·i, 50).
    void writePointList(const std::string& name, int n) {
        auto dir = tempDir() / "iphone5/Lite/en.lproj/GameData";
        std::filesystem::create_directories(dir);
        std::ofstream out(dir / (name + ".plist"));
        out << "<?xml version=\"1.0\"?><plist version=\"1.0\"><dict>";
        // Piece i lies at x = 10 · i, so p_10 is written as {100, 50}.
        for (int i = 1; i <= n; ++i) out << "<key>p_" << i << "</key><string>{" << 10 * i << ", 50}</string>";
        out << "</dict></plist>";
    }
    int visibleCount(PathLayer* p) {
        int n = 0;
        for (const auto& s : p->getPieces()) n += s->isVisible() ? 1 : 0;
        return n;
    }
    mz::RefPtr<mz::Scene> scene;
};

TEST_F(PathLayerTest, PiecesAppearOneByOneAndPressesFollowTheStates) {
    writePointList("path", 12);
    auto path = PathLayer::createWithFileName("path", "p");
    ASSERT_TRUE(path);
    scene->addChild(path);
    ASSERT_EQ(path->getPieceCount(), 12);
    EXPECT_EQ(visibleCount(path), 0);

    path->buttonTaped();
    frames(1);
    EXPECT_EQ(visibleCount(path), 1) << "the first piece shows at once";
    // One frame has already passed since the press, so it is taken off to land on exactly 1 s.
    advance(1.0f - kFrame);            // t = 1 s
    EXPECT_EQ(visibleCount(path), 6);  // pieces at 0, 0.2, ..., 1.0
    path->buttonTaped();               // still displaying: ignored
    EXPECT_EQ(path->getState(), PathLayer::kDisplaying);
    advance(1.2f);  // t = 2.2 s: the last piece
    EXPECT_EQ(visibleCount(path), 12);
    // The state changes one interval after the last piece appears: the twelfth shows at 11 · 0.2 =
    // 2.2 s, and the path counts as shown at 12 · 0.2 = 2.4 s.
    advance(0.3f);  // t = 2.5 s: shown since 2.4 s
    EXPECT_EQ(path->getState(), PathLayer::kShown);
    path->buttonTaped();
    EXPECT_EQ(visibleCount(path), 0);
    EXPECT_EQ(path->getState(), PathLayer::kHidden);
    path->buttonTaped();
    frames(1);
    EXPECT_EQ(visibleCount(path), 1) << "shows again from the first piece";
}

TEST_F(PathLayerTest, HidingMidwayLeavesNothingVisible) {
    writePointList("path", 10);
    auto path = PathLayer::createWithFileName("path", "p");
    scene->addChild(path);
    path->showOneByOneWithDelay();
    advance(0.5f);
    path->hideAllPath();
    // At 0.5 s the pieces for 0, 0.2 and 0.4 s are out. The whole display takes 2 s, so waiting 3
    // s more would expose a timer that hiding had failed to stop.
    advance(3);
    EXPECT_EQ(visibleCount(path), 0);
}

TEST_F(PathLayerTest, AnnouncesListedPiecesWithTheirIndex) {
    writePointList("path", 30);
    auto path = PathLayer::createWithFileName("path", "p");
    scene->addChild(path);
    path->enableNotificationWithNumbers({4, 19, 25});
    std::vector<std::pair<int, double>> posts;
    mz::NotificationCenter::shared().addObserver(
        this,
        [&](mz::Ref* obj) {
            auto* v = dynamic_cast<mz::ValueObject*>(obj);
            ASSERT_NE(v, nullptr);
            // A post without a "key" entry is recorded as -1, which matches none of the expected
            // indices.
            posts.emplace_back(v->value().get("key").asInt(-1), mz::Director::shared().getTotalTime());
        },
        "BridgeMask");
    path->buttonTaped();
    // Thirty pieces take 6 s, so all announcements are due by now.
    advance(7);
    ASSERT_EQ(posts.size(), 3u);
    // Indices count from zero, so each time is index · 0.2 s: 4 gives 0.8, 19 gives 3.8 and 25
    // gives 5.0.
    const double expected[] = {0.8, 3.8, 5.0};
    const int indices[] = {4, 19, 25};
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(posts[i].first, indices[i]);
        EXPECT_NEAR(posts[i].second, expected[i], kFrame + 1e-4);
    }
}

TEST_F(PathLayerTest, CentredAndStretchedForms) {
    writePointList("path", 10);
    auto stretched = PathLayer::createWithFileName("path", "p");
    auto centred = PathLayer::createWithFileName("path", "p", 0.2f, true);
    scene->addChild(stretched);
    scene->addChild(centred);
    mz::Vec2 s = stretched->getPieces()[9]->convertToWorldSpaceAR({0, 0});  // dictionary point (100, 50)
    mz::Vec2 c = centred->getPieces()[9]->convertToWorldSpaceAR({0, 0});
    // The stretched form scales x by 568 / 480, so 100 becomes 118.33. The centred form keeps the
    // spacing and shifts by half of the spare 88 points, so 100 becomes 144.
    EXPECT_NEAR(s.x, 118.3, 0.05);
    EXPECT_NEAR(s.y, 50, 1e-3);
    EXPECT_NEAR(c.x, 144, 1e-3);
    EXPECT_NEAR(centred->getPieces()[9]->getScaleX(), 1.1833333f, 1e-6)
        << "each piece is stretched on its own";
}

TEST_F(PathLayerTest, MissingPointListShowsTheAssertBoxAndStaysEmpty) {
    auto path = PathLayer::createWithFileName("nowhere", "p");
    // A missing list still yields a usable object with no pieces, so callers get a path that can
    // be added and pressed.
    ASSERT_TRUE(path);
    scene->addChild(path);
    EXPECT_TRUE(logged("Assert error"));
    EXPECT_TRUE(logged("function:initWithTextureFileName line:"));
    EXPECT_EQ(path->getPieceCount(), 0);
    path->buttonTaped();
    frames(1);
    EXPECT_EQ(path->getState(), PathLayer::kShown) << "an empty path is shown after 0 s";
    path->buttonTaped();
    EXPECT_EQ(path->getState(), PathLayer::kHidden);
}

}  // namespace
