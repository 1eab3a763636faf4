/*
 * Runs the final party scene on the simulated clock and checks its jingle, its way back to the
 * title, the placing of the guests and their hopping. The fixture's start() shows the scene, runs
 * one frame and hands back its layer, on which the tests look up guests and table by node name.
 * Expected places come from the PartyGuests table, so the tests compare the scene with that data
 * instead of repeating coordinates. The music switch is a global shared between tests; it is set
 * before the scene starts and put back afterwards.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "Classes/app/Settings.h"
#include "Classes/congratulations/CelebrationScene.h"
#include "Classes/congratulations/PartyGuests.h"
#include "platform/audio/RecordingSoundPlayer.h"
#include "platform/director/Director.h"
#include "platform/scene/Menu.h"
#include "platform/scene/MenuItem.h"
#include "platform/scene/Scene.h"
#include "platform/scene/Sprite.h"
#include "tests/support/DirectorFixture.h"

namespace {

class CelebrationSceneTest : public mz::DirectorFixture {
protected:
    void SetUp() override {
        DirectorFixture::SetUp();
        global_backgroundmusic = 1;
    }
    void TearDown() override {
        DirectorFixture::TearDown();
        global_backgroundmusic = 1;
    }
    // The cast relies on the party layer being the first child of the scene. The single frame
    // means that the clock already stands at kFrame when a test takes over.
    CelebrationScene* start() {
        auto scene = CelebrationScene::nodeWithScene();
        EXPECT_TRUE(scene);
        run(scene);
        frames(1);
        return static_cast<CelebrationScene*>(scene->getChildren().front());
    }
    // Guest i (0-based), found by its name.
    static mz::Node* guest(CelebrationScene* layer, int i) {
        return layer->getChildByName("party_guest_" + std::to_string(i + 1));
    }
    // Gives the place in the child list, or -1 for a node that is not a child. The layout test
    // compares these places to tell who is under the table and who is over it.
    static int indexOf(CelebrationScene* layer, const mz::Node* n) {
        int k = 0;
        for (mz::Node* c : layer->getChildren()) {
            if (c == n) return k;
            ++k;
        }
        return -1;
    }
    int jingles() const {
        int n = 0;
        // sound() is not a const method, hence the cast; the recorded calls are merely read.
        for (const auto& c : const_cast<CelebrationSceneTest*>(this)->sound().calls())
            if (c.call == "playBackgroundMusic" &&
                c.path.find("sfx_congratulations_final_loop_with_applause.mp3") != std::string::npos) {
                // Checked on each match, because a looping jingle would be a single call and so
                // would not show up in the count.
                EXPECT_FALSE(c.loop);
                ++n;
            }
        return n;
    }
};

TEST_F(CelebrationSceneTest, JinglePlaysOnceAndNeverAgain) {
    start();
    // Long enough for a restart on a timer to show up as a second call.
    advance(30);
    EXPECT_EQ(jingles(), 1);
}

TEST_F(CelebrationSceneTest, MusicSwitchOffMeansNoJingle) {
    // Must come before start(), as the scene would otherwise have begun its music already.
    global_backgroundmusic = 0;
    start();
    advance(1);
    EXPECT_EQ(jingles(), 0);
}

TEST_F(CelebrationSceneTest, LayoutAndBackButtonToTheTitleThroughAWhiteFade) {
    CelebrationScene* layer = start();
    mz::Menu* menu = nullptr;
    for (mz::Node* c : layer->getChildren())
        if ((menu = dynamic_cast<mz::Menu*>(c))) break;
    ASSERT_NE(menu, nullptr);
    EXPECT_EQ(menu->getZOrder(), CelebrationScene::kMenuZ);
    auto* back = dynamic_cast<mz::MenuItem*>(menu->getChildren().front());
    ASSERT_NE(back, nullptr);
    back->activate();
    // The scene change takes effect with the next frame, after which the running scene is the
    // transition.
    frames(1);
    mz::Scene* running = mz::Director::shared().getRunningScene();
    ASSERT_NE(running, nullptr);
    EXPECT_TRUE(running->isTransition());
    // Outlasts the fade, so the running scene is the title itself.
    advance(0.6f);
    running = mz::Director::shared().getRunningScene();
    ASSERT_FALSE(running->getChildren().empty());
    EXPECT_STREQ(running->getChildren().front()->className(), "TitleScreen");
}

// Every place's character is at the party, round the centred cake: those behind the table under
// its front, the others in front of it, all on the picture and clear of the back button.
TEST_F(CelebrationSceneTest, TwentyGuestsRoundTheCentredCakeClearOfTheBackButton) {
    CelebrationScene* layer = start();
    const float w = layer->getContentSize().width;
    // The picture is centred on the layer, so half of the width left over is the margin that table
    // positions are shifted by.
    const float left = 0.5f * (w - PartyGuests::kPictureWidth);
    mz::Node* table = layer->getChildByName("party_table");
    ASSERT_NE(table, nullptr);
    EXPECT_FLOAT_EQ(table->getPosition().x, 0.5f * w);
    const int tableAt = indexOf(layer, table);
    int behind = 0;
    for (int i = 0; i < PartyGuests::kGuestCount; ++i) {
        SCOPED_TRACE(i + 1);
        mz::Node* g = guest(layer, i);
        ASSERT_NE(g, nullptr);
        EXPECT_EQ(g->getZOrder(), CelebrationScene::kPictureZ);
        const PartyGuests::Guest& row = PartyGuests::guests()[static_cast<std::size_t>(i)];
        // where the table puts it (the first region may be in the air already)
        EXPECT_FLOAT_EQ(g->getPosition().x, left + row.position.x);
        // A hop only lifts, so the node may stand between its table height and kHopHeight above
        // it.
        EXPECT_GE(g->getPosition().y, row.position.y - 0.01f);
        EXPECT_LE(g->getPosition().y, row.position.y + PartyGuests::kHopHeight + 0.01f);
        const mz::Size size = g->getContentSize();
        if (size.width > 0) {  // with the generated pictures: on the picture, off the back button
            // Uses the table position, not the node's, so a guest in mid-hop does not disturb the
            // check. Half the size is subtracted because positions refer to the middle of the
            // picture.
            const float x0 = left + row.position.x - size.width / 2, y0 = row.position.y - size.height / 2;
            EXPECT_GE(x0, left);
            EXPECT_LE(x0 + size.width, left + PartyGuests::kPictureWidth);
            EXPECT_GE(y0, 0);
            // Clearing the 48-point corner along one axis is enough: a lower left corner at (60,
            // 10) passes, one at (20, 20) does not.
            EXPECT_TRUE(x0 >= 48 || y0 >= 48);
        }
        // ... beside the cake (whose stand spans 126 points either side of the middle) when behind
        if (row.behindTable) {
            ++behind;
            EXPECT_LT(indexOf(layer, g), tableAt);
            // The guest's middle must be more than 139 points from x = 284. At x = 140 the sum is
            // 144 - 21 = 123, above 118; at x = 150 it is 113 and fails.
            EXPECT_GT(std::abs(row.position.x - 284) - 21, 126 - 8);
        } else {
            EXPECT_GT(indexOf(layer, g), tableAt);
        }
    }
    EXPECT_EQ(behind, 8);
}

// The five of each region hop together, region after region, round and round.
TEST_F(CelebrationSceneTest, EachRegionsFiveHopInTurn) {
    CelebrationScene* layer = start();
    std::vector<float> base;
    for (const PartyGuests::Guest& g : PartyGuests::guests()) base.push_back(g.position.y);
    double now = kFrame;  // start() ran one frame
    // The time until the first region's turn comes round again.
    const double cycle = PartyGuests::kRegionCount * PartyGuests::kTurnTime;
    for (int round = 0; round < 2; ++round)
        for (int region = 0; region < PartyGuests::kRegionCount; ++region) {
            // Samples 0.15 s into the turn, when the region in question must be clearly off the
            // ground. Region 2 in the second round is looked at after one cycle, two turns and
            // 0.15 s.
            const double at = round * cycle + region * PartyGuests::kTurnTime + 0.15;
            // Advances by the difference to the last sample, since the target times count from the
            // start of the scene.
            advance(static_cast<float>(at - now));
            now = at;
            for (int i = 0; i < PartyGuests::kGuestCount; ++i) {
                // Height above the resting place in the table; more than 2 points counts as
                // hopping, and the guests of other regions must be back within 0.01.
                const float lift = guest(layer, i)->getPosition().y - base[static_cast<std::size_t>(i)];
                if (PartyGuests::regionOf(i) == region)
                    EXPECT_GT(lift, 2.0f) << "guest " << i + 1 << " in round " << round;
                else
                    EXPECT_NEAR(lift, 0.0f, 0.01f)
                        << "guest " << i + 1 << " in round " << round << ", region " << region << "'s turn";
            }
        }
}

}  // namespace
