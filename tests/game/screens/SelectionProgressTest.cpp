// Progress on the map: finished places glow with a bobbing star, the roadblocks and their
// pointers, and the one-time automatic drive of a completed region.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "Classes/app/ProgressKeys.h"
#include "Classes/app/Settings.h"
#include "Classes/framework/PlaceFactory.h"
#include "Classes/screens/SelectionScene.h"
#include "level/LevelLoader.h"
#include "platform/data/UserDefault.h"
#include "platform/director/Director.h"
#include "platform/scene/Sprite.h"
#include "tests/game/SelectionTestSupport.h"

namespace gametest {
namespace {

using mz::Vec2;

float distanceToSegment(Vec2 p, Vec2 a, Vec2 b) {
    const Vec2 ab = b - a;
    const float len2 = ab.x * ab.x + ab.y * ab.y;
    const float t = len2 > 0 ? std::clamp(((p.x - a.x) * ab.x + (p.y - a.y) * ab.y) / len2, 0.0f, 1.0f) : 0;
    const Vec2 q = a + ab * t;
    return std::hypot(p.x - q.x, p.y - q.y);
}

class SelectionProgress : public SelectionFixture {
protected:
    static void finish(const std::vector<std::string>& keys) {
        for (const auto& k : keys) mz::UserDefault::shared().setBoolForKey(finishedKey(k), true);
    }
    static std::vector<std::string> region(int number) {
        const auto& all = PlaceFactory::sceneKeys();
        return {all.begin() + (number - 1) * 5, all.begin() + number * 5};
    }
    std::string storedText() {
        std::ifstream in(storeFile());
        std::stringstream ss;
        ss << in.rdbuf();
        return ss.str();
    }
    bool roadBlockThere(SelectionScene* map, int number) {
        return map->getLevel()->spriteWithUniqueName(SelectionScene::region(number).roadBlock) != nullptr;
    }
};

TEST_F(SelectionProgress, FinishedPlacesGlowWithABobbingStarOthersShowTheirPlainPicture) {
    finish({"02_dig", "11_ambulance", "20_ant"});
    mz::UserDefault::shared().setBoolForKey(finishedKey("05_garden"), false);  // written but false
    SelectionScene* map = start("");
    for (const std::string& key : PlaceFactory::sceneKeys()) {
        SCOPED_TRACE(key);
        const bool done = key == "02_dig" || key == "11_ambulance" || key == "20_ant";
        mz::Sprite* picture = map->placePicture(key);
        ASSERT_NE(picture, nullptr);
        EXPECT_TRUE(shows(picture, "cmp_selection_" + key + (done ? "_glow.png" : ".png")));
        EXPECT_EQ(map->finishStar(key) != nullptr, done);
    }
    mz::Sprite* star = map->finishStar("02_dig");
    const float y0 = star->getPositionY() - 4.0f / 60;  // one frame of the bob has run
    advance(1.0f);
    EXPECT_NEAR(star->getPositionY(), y0 + 4, 0.1f);
    advance(1.0f);
    EXPECT_NEAR(star->getPositionY(), y0, 0.1f);
}

TEST_F(SelectionProgress, FourOfFiveKeepTheRoadblockAndABumpShowsPointersOverEveryUnfinishedPlace) {
    finish({"01_race", "02_dig", "03_funfair", "04_space"});
    SelectionScene* map = start("04_space");
    EXPECT_TRUE(roadBlockThere(map, 1));
    EXPECT_EQ(countCalls("playEffect", "sfx_car_success.mp3"), 0);
    dragCarTo(map, Vec2(kW + 60, 90));
    EXPECT_GE(countCalls("playEffect", "sfx_car_bumper.mp3"), 1);
    EXPECT_EQ(map->getPointerFlag(), 1);
    EXPECT_EQ(map->pointers().size(), 16u);  // one in region 1, five in each other region
    const int firstBump = map->getBumperId();

    // Bumping again while they show: the sound again (the last one stopped), no more pointers.
    mz::Sprite* block = map->getLevel()->spriteWithUniqueName("cmp_roadblock_map_1");
    mz::LevelContactInfo bump(mz::LevelContactInfo::kBegin, map->getCarSprite(), block, nullptr, nullptr,
                              nullptr);
    map->RoadBlockCollision(&bump);
    EXPECT_TRUE(effectCall("stopEffect", firstBump));
    EXPECT_NE(map->getBumperId(), firstBump);
    EXPECT_EQ(map->pointers().size(), 16u);
    mz::LevelContactInfo ending(mz::LevelContactInfo::kEnd, map->getCarSprite(), block, nullptr, nullptr,
                                nullptr);
    const int bumps = countCalls("playEffect", "sfx_car_bumper.mp3");
    map->RoadBlockCollision(&ending);
    EXPECT_EQ(countCalls("playEffect", "sfx_car_bumper.mp3"), bumps);

    advance(3.1f);
    EXPECT_TRUE(map->pointers().empty());
    EXPECT_EQ(map->getPointerFlag(), 0);
    EXPECT_EQ(map->shownRegion(), 1);
}

TEST_F(SelectionProgress, WithEveryPlaceFinishedABumpShowsNoPointersAndTheFlagStaysUp) {
    // The drives have been played: otherwise the last one sends the car into an entrance and a
    // built place replaces the map during the wait below.
    for (int r = 1; r <= 4; ++r) {
        finish(region(r));
        mz::UserDefault::shared().setBoolForKey(autoMapPlayedKey(r), true);
    }
    SelectionScene* map = start("");
    EXPECT_FALSE(roadBlockThere(map, 1));
    map->animationOfIndiciator();
    EXPECT_TRUE(map->pointers().empty());
    advance(4.0f);
    EXPECT_EQ(map->getPointerFlag(), 1);
}

// The fifth place of a region just finished: the roadblock goes, the car is pushed from the
// region's start point with spinning wheels and the success sound, touches are off for the drive,
// and the key is stored on disk in the same frame. The car glides into the next region.
TEST_F(SelectionProgress, ACompletedRegionDrivesOnceAndStoresItsKey) {
    const char* lastPlace[3] = {"05_garden", "10_farm", "15_island"};
    for (int r = 1; r <= 3; ++r) {
        SCOPED_TRACE(r);
        for (int done = 1; done < r; ++done)
            mz::UserDefault::shared().setBoolForKey(autoMapPlayedKey(done), true);
        finish(region(r));
        mz::UserDefault::shared().flush();
        SelectionScene* map = start(lastPlace[r - 1]);
        EXPECT_FALSE(roadBlockThere(map, r));
        EXPECT_TRUE(isAutoMapPlayed(r));
        EXPECT_NE(storedText().find(autoMapPlayedKey(r)), std::string::npos) << "flushed at once";
        EXPECT_EQ(countCalls("playEffect", "sfx_car_success.mp3"), 1);
        EXPECT_FALSE(map->isTouchEnabled());
        EXPECT_FLOAT_EQ(map->getCarBody()->GetLinearDamping(), SelectionScene::kGlideDamping);
        EXPECT_GT(map->getCarBody()->GetLinearVelocity().x, 0.5f);
        EXPECT_GT(map->getWheel1()->numberOfRunningActions(), 0u);
        EXPECT_NE(map->getDriveRoute(), nullptr) << "the drive follows the road";
        // A touch on the car during the drive does nothing.
        touchDown(map->getCarSprite()->getPosition() + map->getPosition());
        EXPECT_EQ(map->getDragJoint(), nullptr);
        touchUp(Vec2(0, 0));

        advance(2.5f);
        EXPECT_TRUE(map->isTouchEnabled());
        EXPECT_EQ(map->getWheel1()->numberOfRunningActions(), 0u);
        advance(2.5f);
        EXPECT_EQ(map->shownRegion(), r + 1) << "the glide crosses into the next region";
        EXPECT_EQ(lastMusic(), "sfx_landscape_" + std::to_string(r + 1) + "_background_loop.mp3");
        stop();

        // The next visit: no roadblock, no drive.
        sound().clearCalls();
        SelectionScene* again = start(lastPlace[r - 1]);
        EXPECT_FALSE(roadBlockThere(again, r));
        EXPECT_EQ(countCalls("playEffect", "sfx_car_success.mp3"), 0);
        EXPECT_TRUE(again->isTouchEnabled());
        stop();
    }
}

TEST_F(SelectionProgress, TheLastRegionDrivesLongerUpTheBeach) {
    for (int r = 1; r <= 3; ++r) mz::UserDefault::shared().setBoolForKey(autoMapPlayedKey(r), true);
    finish(region(4));
    SelectionScene* map = start("20_ant");
    EXPECT_FALSE(roadBlockThere(map, 4));
    ASSERT_NE(map->getDriveRoute(), nullptr) << "the map level has the beach drive's route";
    // The push (0.5, 0.3) gives the speed; the route gives the way.
    const float mass = map->getCarBody()->GetMass();
    EXPECT_NEAR(map->getCarBody()->GetLinearVelocity().Length(), std::hypot(0.5f, 0.3f) / mass,
                0.05f * std::hypot(0.5f, 0.3f) / mass);

    // The car turns up the side road and back level at the gate; it never touches a fence.
    const std::vector<Vec2>& route = map->getDriveRoute()->points();
    float steepest = 0, offRoute = 0;
    for (int frame = 0; frame < 204; ++frame) {
        advance(1.0f / 60);
        const Vec2 at = map->getCarSprite()->getPosition();
        steepest = std::max(steepest, -map->getCarSprite()->getRotation());
        float nearest = 1e9f;
        for (std::size_t i = 1; i < route.size(); ++i)
            nearest = std::min(nearest, distanceToSegment(at, route[i - 1], route[i]));
        offRoute = std::max(offRoute, nearest);
    }
    EXPECT_GT(steepest, 15.0f) << "the car climbs the side road nose up";
    EXPECT_LT(steepest, 45.0f);
    EXPECT_LT(offRoute, 6.0f) << "the car keeps to the road";
    EXPECT_FALSE(map->isTouchEnabled());
    advance(0.2f);
    EXPECT_TRUE(map->isTouchEnabled());
    EXPECT_TRUE(map->isDriveParked());
    EXPECT_EQ(map->getCarSprite()->getUserData(), 1) << "no entrance on the way";
    // Parked level on the beach, wholly inside its fences (x 330..544, y 120..226 on screen 4).
    advance(1.0f);
    EXPECT_NEAR(map->getCarSprite()->getRotation(), 0.0f, 0.01f);
    const mz::Rect box = map->getCarSprite()->boundingBox();
    EXPECT_GT(box.origin.x, 3 * kW + 330 + 4);
    EXPECT_LT(box.origin.x + box.size.width, 3 * kW + 544 - 4);
    EXPECT_GT(box.origin.y, 120 + 15) << "clear of the low fence's posts";
    EXPECT_LT(box.origin.y + box.size.height, 226 - 4);
    EXPECT_EQ(map->getWheel1()->numberOfRunningActions(), 0u);
}

// Every place is finished once the last region's drive is over: the final celebration follows.
TEST_F(SelectionProgress, TheLastDriveEndsInTheCelebration) {
    for (int r = 1; r <= 3; ++r) mz::UserDefault::shared().setBoolForKey(autoMapPlayedKey(r), true);
    finish(region(4));
    start("20_ant");
    advance(3.6f + 1.0f);  // the drive ends at about 3.5 s
    EXPECT_FALSE(mz::Director::shared().getRunningScene()->isTransition())
        << "the car rests on the beach first";
    advance(1.0f + 0.6f);
    mz::Scene* running = mz::Director::shared().getRunningScene();
    ASSERT_FALSE(running->getChildren().empty());
    EXPECT_STREQ(running->getChildren().front()->className(), "CelebrationScene");
}

TEST_F(SelectionProgress, ADriveKeyAlreadySetRemovesTheRoadblockWithoutADrive) {
    finish(region(2));
    mz::UserDefault::shared().setBoolForKey(autoMapPlayedKey(1), true);
    mz::UserDefault::shared().setBoolForKey(autoMapPlayedKey(2), true);
    SelectionScene* map = start("07_pyramid");
    EXPECT_FALSE(roadBlockThere(map, 1));
    EXPECT_FALSE(roadBlockThere(map, 2));
    EXPECT_TRUE(roadBlockThere(map, 3));
    EXPECT_EQ(countCalls("playEffect", "sfx_car_success.mp3"), 0);
    EXPECT_TRUE(map->isTouchEnabled());
    EXPECT_EQ(map->getCarSprite()->numberOfRunningActions(), 0u);
}

TEST_F(SelectionProgress, TwoRegionsDueTogetherBothDriveAndTheCarEndsAtTheLaterStart) {
    finish(region(1));
    finish(region(2));
    SelectionScene* map = start("");
    EXPECT_FALSE(roadBlockThere(map, 1));
    EXPECT_FALSE(roadBlockThere(map, 2));
    EXPECT_TRUE(isAutoMapPlayed(1));
    EXPECT_TRUE(isAutoMapPlayed(2));
    EXPECT_EQ(map->shownRegion(), 2);
    EXPECT_EQ(map->regionOfCar(), 2);
    EXPECT_EQ(countCalls("playEffect", "sfx_car_success.mp3"), 2);
}

TEST_F(SelectionProgress, WithTheSoundOffTheDriveStillRuns) {
    global_voice = 0;
    finish(region(1));
    SelectionScene* map = start("");
    EXPECT_FALSE(roadBlockThere(map, 1));
    EXPECT_FALSE(map->isTouchEnabled());
    EXPECT_EQ(countCalls("playEffect", "sfx_car_success.mp3"), 0);
    advance(2.6f);
    EXPECT_TRUE(map->isTouchEnabled());
    map->animationOfIndiciator();
    EXPECT_EQ(map->getBumperId(), -1);
}

}  // namespace
}  // namespace gametest
