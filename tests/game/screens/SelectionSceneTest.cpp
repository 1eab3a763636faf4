// The selection map: where the car starts (from the title, from each place's key), the region
// crossings with their scrolling and music, the way back to the title, the entrances of all
// twenty places, decoration taps, and a GL screenshot of each region.

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <iterator>

#include "Classes/app/PlaceRegistry.h"
#include "Classes/app/ProgressKeys.h"
#include "Classes/framework/PlaceFactory.h"
#include "Classes/screens/SelectionScene.h"
#include "level/LevelLoader.h"
#include "platform/audio/RecordingSoundPlayer.h"
#include "platform/data/PropertyList.h"
#include "platform/data/UserDefault.h"
#include "platform/data/ValueObject.h"
#include "platform/director/Director.h"
#include "platform/render/EglContext.h"
#include "platform/render/GlRenderer.h"
#include "platform/render/Image.h"
#include "platform/scene/Sprite.h"
#include "tests/game/SelectionTestSupport.h"

namespace gametest {
namespace {

using mz::Vec2;

TEST_F(SelectionFixture, FromTheTitleTheCarStandsWhereTheDocumentPutsIt) {
    SelectionScene* map = start("");
    ASSERT_NE(map->getCarSprite(), nullptr);
    // The expected spot is read from the level document instead of being written as numbers, so
    // moving the car in the level does not break this test.
    const mz::LevelObjectDesc* car =
        map->getLevel()->document().objectWithUniqueName(SelectionScene::kCarName);
    ASSERT_NE(car, nullptr);
    EXPECT_NEAR(map->getCarSprite()->getPositionX(), car->position.x, 0.5f);
    EXPECT_NEAR(map->getCarSprite()->getPositionY(), car->position.y, 0.5f);
    EXPECT_EQ(map->getPosition(), Vec2(0, 0));
    // User data 1 means an entrance may still take the car; the ambulance test below finds 0 once
    // one has.
    EXPECT_EQ(map->getCarSprite()->getUserData(), 1);
    EXPECT_EQ(lastMusic(), "sfx_landscape_1_background_loop.mp3");
    EXPECT_EQ(callsOf("showAd").size(), 1u);
    EXPECT_TRUE(map->isTouchEnabled());
    // The wheels ride on the car at their places.
    ASSERT_NE(map->getWheel1(), nullptr);
    EXPECT_EQ(map->getWheel1()->getParent(), map->getCarSprite());
    // The wheels are children of the car, so these points count from the car's own origin and stay
    // the same wherever it drives.
    EXPECT_EQ(map->getWheel1()->getPosition(), Vec2(60, 8));
    EXPECT_EQ(map->getWheel2()->getPosition(), Vec2(26, 8));
}

// Every place key and region name puts the car at its exit and shows the exit's region.
TEST_F(SelectionFixture, WithAKeyTheCarStandsAtThatExitInItsRegion) {
    const mz::Value exits = mz::PropertyList::readFile(getGameDataPath(SelectionScene::kExitTable));
    ASSERT_TRUE(exits.isDictionary());
    std::vector<std::pair<std::string, int>> cases;
    // The scene keys run in region order, five to a region, so index 4 (05_garden) gives 4 / 5 + 1
    // = 1 and index 5 already gives 2. Reordering the keys or changing the size of a region breaks
    // this sum.
    for (std::size_t i = 0; i < PlaceFactory::sceneKeys().size(); ++i)
        cases.push_back({PlaceFactory::sceneKeys()[i], static_cast<int>(i / 5) + 1});
    // The exit table also has an entry for each region name, which adds four cases to the twenty
    // places.
    for (int k = 1; k <= 4; ++k) cases.push_back({"map_" + std::to_string(k), k});
    ASSERT_EQ(cases.size(), 24u);
    for (const auto& [key, regionNumber] : cases) {
        SCOPED_TRACE(key);
        // Drives would move the car off its exit.
        for (int k = 1; k <= 4; ++k) mz::UserDefault::shared().setBoolForKey(autoMapPlayedKey(k), true);
        SelectionScene* map = start(key);
        ASSERT_NE(map->getCarSprite(), nullptr);
        Vec2 exit = exits.get(key).asPoint();
        // Only x is stretched; y goes from the table to the map unchanged.
        Vec2 expected(exit.x * SelectionScene::kFrameStretch, exit.y);
        EXPECT_NEAR(map->getCarSprite()->getPositionX(), expected.x, 0.5f);
        EXPECT_NEAR(map->getCarSprite()->getPositionY(), expected.y, 0.5f);
        EXPECT_EQ(map->regionOfCar(), regionNumber);
        EXPECT_EQ(map->shownRegion(), regionNumber);
        // The map layer moves left to show a later region: region 3 puts it at -2 * kW, while the
        // car keeps its position in map coordinates.
        EXPECT_EQ(map->getPosition().x, -(regionNumber - 1) * kW);
        EXPECT_EQ(lastMusic(), "sfx_landscape_" + std::to_string(regionNumber) + "_background_loop.mp3");
        EXPECT_EQ(map->sceneKey(), key);
        stop();
    }
}

// An unknown key is logged but is no failure: the map still opens on region 1 with the car at its
// document position.
TEST_F(SelectionFixture, AKeyWithoutAnExitLeavesTheCarAtTheDocumentStart) {
    SelectionScene* map = start("99_nowhere");
    EXPECT_TRUE(logged("no exit point for \"99_nowhere\""));
    EXPECT_EQ(map->shownRegion(), 1);
    EXPECT_NEAR(map->getCarSprite()->getPositionX(), 130, 0.5f);
}

// Right across each boundary and back: one screen per crossing, the drag ends, the car jumps
// 50 points past the boundary and the music follows.
TEST_F(SelectionFixture, DraggingAcrossEachBoundaryScrollsOneScreenAndChangesTheMusic) {
    // Region k's last place has its exit inside region k, so each round starts on the near side of
    // boundary k.
    const char* lastPlaces[3] = {"05_garden", "10_farm", "15_island"};
    for (int k = 1; k <= 3; ++k) {
        SCOPED_TRACE(k);
        // A drive marked as played takes the roadblock away although no place is finished, and it
        // also keeps the automatic drive from running. Without these keys the car would be stopped
        // at the first boundary.
        for (int r = 1; r <= 4; ++r) mz::UserDefault::shared().setBoolForKey(autoMapPlayedKey(r), true);
        SelectionScene* map = start(lastPlaces[k - 1]);
        ASSERT_EQ(map->shownRegion(), k);
        const float edge = k * kW;

        dragCarTo(map, Vec2(edge + 60, 90));
        // The wait is a little longer than the scroll, so the region, position and music are read
        // after the crossing has ended.
        advance(SelectionScene::kScrollTime + 0.1f);
        EXPECT_EQ(map->shownRegion(), k + 1);
        EXPECT_EQ(map->getDragJoint(), nullptr);
        EXPECT_GT(map->getCarSprite()->getPositionX(), edge + SelectionScene::kCrossingBand);
        EXPECT_EQ(lastMusic(), "sfx_landscape_" + std::to_string(k + 1) + "_background_loop.mp3");
        // The normal damping must be in force after a dragged crossing; the lower-level glide
        // value belongs to the automatic drive.
        EXPECT_EQ(map->getCarBody()->GetLinearDamping(), SelectionScene::kCarDamping);

        // The same edge is now crossed from the other side: for k = 1 the car goes from beyond kW
        // towards kW - 60 and region 1 shows again.
        dragCarTo(map, Vec2(edge - 60, 90));
        advance(SelectionScene::kScrollTime + 0.1f);
        EXPECT_EQ(map->shownRegion(), k);
        EXPECT_LT(map->getCarSprite()->getPositionX(), edge - SelectionScene::kCrossingBand);
        EXPECT_EQ(lastMusic(), "sfx_landscape_" + std::to_string(k) + "_background_loop.mp3");
        stop();
    }
}

// A car exactly on the line could count as leaving either region. One further music call and a
// landing at kW + 50 show that it crossed forward once and did not bounce back.
TEST_F(SelectionFixture, ACarStandingOnABoundaryTakesTheForwardCrossingOnly) {
    for (int r = 1; r <= 4; ++r) mz::UserDefault::shared().setBoolForKey(autoMapPlayedKey(r), true);
    SelectionScene* map = start("05_garden");
    // The body is moved directly, with no touch and no drag joint, so the crossing has to follow
    // from the position alone. The physics world works in meters, hence the conversion.
    map->getCarBody()->SetTransform(mz::LevelLoader::pointsToMeters(Vec2(kW, 90)), 0);
    // Opening the map has already started region 1's music, so only the growth of this count
    // belongs to the crossing.
    const std::size_t before = musicCalls().size();
    frames(1);
    advance(1.0f);
    EXPECT_EQ(map->shownRegion(), 2);
    EXPECT_EQ(musicCalls().size(), before + 1);
    EXPECT_NEAR(map->getCarSprite()->getPositionX(), kW + 50, 1.0f);
}

// No progress is stored here, so region 1 is incomplete and its roadblock stands. The drag aims 60
// points past the boundary, yet the car must stop short of the band where a crossing starts.
TEST_F(SelectionFixture, TheRoadblockStopsTheCarAtTheBoundary) {
    SelectionScene* map = start("05_garden");
    dragCarTo(map, Vec2(kW + 60, 90));
    advance(1.0f);
    EXPECT_EQ(map->shownRegion(), 1);
    EXPECT_LT(map->getCarSprite()->getPositionX(), kW - SelectionScene::kCrossingBand);
}

TEST_F(SelectionFixture, TheLeftEdgeOfTheFirstScreenOpensTheTitleOnce) {
    SelectionScene* map = start("");
    // The false keeps the finger down, so the drag is still going on when the car reaches the
    // edge; the touch ends only later, with touchUp.
    dragCarTo(map, Vec2(0, 90), false);
    // The loop's id is taken while the map is still on stage, because the title replaces the map
    // during the waits below and the pointer may then no longer be valid.
    const int loop = map->getCarLoopId();
    advance(0.2f);
    touchUp(Vec2(0, 90));
    advance(1.0f);
    EXPECT_NE(runningClass().find("Title"), std::string::npos) << runningClass();
    EXPECT_TRUE(effectCall("stopEffect", loop));
}

TEST_F(SelectionFixture, TouchingTheCarAndLiftingLeavesItStillAndTheLoopPaused) {
    SelectionScene* map = start("");
    const Vec2 at = map->getCarSprite()->getPosition();
    touchDown(at);
    ASSERT_NE(map->getDragJoint(), nullptr);
    const int loop = map->getCarLoopId();
    EXPECT_GE(loop, 0);
    touchUp(at);
    advance(0.5f);
    EXPECT_EQ(map->getDragJoint(), nullptr);
    EXPECT_LT(map->getCarSprite()->getPosition().distance(at), 1.0f);
    // Lifting the finger pauses the loop, whereas leaving for the title stops it for good.
    EXPECT_EQ(lastEffectCall(loop), "pauseEffect");
}

TEST_F(SelectionFixture, WheelsTurnSixDegreesAFrameInTheDragDirection) {
    SelectionScene* map = start("");
    // The counter is static and carries over between maps, so it is set to a known value before
    // the wheels turn.
    SelectionScene::setWheelAngleCounter(120);
    const Vec2 at = map->getCarSprite()->getPosition();
    touchDown(at);
    // Four points to the left are enough to set the direction to -1 and flip the car's picture.
    touchMove(at + Vec2(-4, 0));
    EXPECT_EQ(map->getDragDirection(), -1);
    EXPECT_TRUE(map->getCarSprite()->isFlipX());
    frames(1);
    const float first = map->getWheel1()->getRotation();
    frames(1);
    // Two successive frames are compared, so the result does not depend on the starting angle or
    // on the frames that ran before.
    EXPECT_FLOAT_EQ(map->getWheel1()->getRotation() - first, -6.0f);
    EXPECT_FLOAT_EQ(map->getWheel2()->getRotation(), map->getWheel1()->getRotation());
    touchUp(at);
    const float counter = SelectionScene::wheelAngleCounter();
    frames(3);
    EXPECT_EQ(SelectionScene::wheelAngleCounter(), counter);  // no turning without a drag
    stop();
    // The counter goes on from where it was on the next visit.
    SelectionScene* again = start("");
    EXPECT_EQ(SelectionScene::wheelAngleCounter(), counter);
    (void)again;
}

// The twenty entrances of the place catalogue, through the map's handlers by their own names:
// each tag is in the level once and each handler opens its own place.
TEST_F(SelectionFixture, EachEntranceTagOpensItsPlace) {
    using Handler = void (SelectionScene::*)(mz::LevelContactInfo*);
    // The order must match the place registry and the scene keys, since entry i of all three is
    // taken as the same place. A new place needs its handler at the same index; the size check
    // below catches one left out.
    const Handler handlers[] = {
        &SelectionScene::RaceSceneSelected,      &SelectionScene::DigSceneSelected,
        &SelectionScene::funfairSceneSelected,   &SelectionScene::SpaceSceneSelected,
        &SelectionScene::GardenSceneSelected,    &SelectionScene::SnailSceneSelected,
        &SelectionScene::PyramidSceneSelected,   &SelectionScene::LostSceneSelected,
        &SelectionScene::OrchardSceneSelected,   &SelectionScene::FarmSceneSelected,
        &SelectionScene::AmbulanceSceneSelected, &SelectionScene::WaterfallSceneSelected,
        &SelectionScene::SnowSceneSelected,      &SelectionScene::HomeSceneSelected,
        &SelectionScene::IslandSceneSelected,    &SelectionScene::PipeSceneSelected,
        &SelectionScene::PhoneSceneSelected,     &SelectionScene::TreasureSceneSelected,
        &SelectionScene::FoodSceneSelected,      &SelectionScene::AntSceneSelected,
    };
    ASSERT_EQ(PlaceRegistry::places().size(), std::size(handlers));
    for (std::size_t i = 0; i < std::size(handlers); ++i) {
        const PlaceEntry& e = PlaceRegistry::places()[i];
        const Handler handler = handlers[i];
        SCOPED_TRACE(e.key);
        EXPECT_EQ(e.key, PlaceFactory::sceneKeys()[i]);
        SelectionScene* map = start("");
        // The handlers are called directly with a made-up contact, so the tag is checked here:
        // exactly one sprite in the level must carry it.
        auto entrances = map->getLevel()->spritesWithTag(e.entranceTag);
        ASSERT_EQ(entrances.size(), 1u);
        mz::Sprite* car = map->getCarSprite();
        clearLog();
        // Calls made while the map opened are dropped, so the count at the end covers this
        // entrance alone.
        sound().clearCalls();
        // The end of a contact does nothing.
        mz::LevelContactInfo ending(mz::LevelContactInfo::kEnd, car, entrances[0], nullptr, nullptr, nullptr);
        (map->*handler)(&ending);
        EXPECT_EQ(car->getUserData(), 1);
        mz::LevelContactInfo begin(mz::LevelContactInfo::kBegin, car, entrances[0], nullptr, nullptr,
                                   nullptr);
        (map->*handler)(&begin);
        // One second lets the change to the place finish. The map may be gone after it, so the
        // checks below use only the running scene and the recorded calls.
        advance(1.0f);
        // The registry and the factory each name the scene class, and the scene that opened must
        // agree with both.
        EXPECT_EQ(runningClass(), e.sceneClass);
        EXPECT_EQ(runningClass(), PlaceFactory::classNameForKey(e.key));
        EXPECT_EQ(countCalls("playEffect", "sfx_generic_entering_scene.mp3"), 1);
        stop();
    }
}

// The real road: back from the ambulance place, drive up into its entrance.
TEST_F(SelectionFixture, DrivingIntoTheAmbulanceEntranceOpensThePlaceOnce) {
    for (int r = 1; r <= 4; ++r) mz::UserDefault::shared().setBoolForKey(autoMapPlayedKey(r), true);
    SelectionScene* map = start("11_ambulance");
    mz::Sprite* entrance = map->getLevel()->spriteWithUniqueName("cmp_selection_entrance_11_ambulance");
    ASSERT_NE(entrance, nullptr);
    // The finger stays down while the car reaches the entrance, so the place opens in the middle
    // of a drag.
    dragCarTo(map, entrance->getPosition(), false);
    EXPECT_EQ(map->getCarSprite()->getUserData(), 0);
    advance(0.1f);
    EXPECT_EQ(map->getCarBody(), nullptr);  // out of physics while the fade runs
    // The touch ends after the car has lost its body, so ending a drag has to work without one.
    touchUp(Vec2(0, 0));
    advance(1.0f);
    EXPECT_EQ(runningClass(), "AmbulanceScene");
    EXPECT_EQ(countCalls("playEffect", "sfx_generic_entering_scene.mp3"), 1);
}

TEST_F(SelectionFixture, TappingADecorationPlaysItsSoundAndStopsTheLastOne) {
    SelectionScene* map = start("");
    const mz::Value sounds = mz::PropertyList::readFile(getGameDataPath(SelectionScene::kSoundTable));
    mz::Sprite* tree = nullptr;
    for (mz::Sprite* d : map->getDecorations()) {
        // Each decoration carries its picture name as user object, and that name is the key into
        // the sound table. The loop also checks that no decoration lacks a sound.
        auto* name = dynamic_cast<mz::ValueObject*>(d->getUserObject());
        ASSERT_NE(name, nullptr);
        EXPECT_TRUE(sounds.get(name->value().asString()).isString()) << name->value().asString();
        if (name->value().asString() == "cmp_selection_tree.png") tree = d;
    }
    ASSERT_NE(tree, nullptr);
    // The sprite's map position serves as the touch point because region 1 is shown with the map
    // at (0, 0); in a later region the map's offset would have to be added.
    tap(tree->getPosition());
    const int first = map->getTapId();
    EXPECT_EQ(countCalls("playEffect", "sfx_map_tree.mp3"), 1);
    tap(tree->getPosition());
    EXPECT_TRUE(effectCall("stopEffect", first));
    EXPECT_EQ(countCalls("playEffect", "sfx_map_tree.mp3"), 2);
    EXPECT_EQ(map->getDragJoint(), nullptr);
}

// Decorations stand where the object table puts them.
TEST_F(SelectionFixture, DecorationsArePlacedByTheTable) {
    SelectionScene* map = start("");
    const mz::Value table = mz::PropertyList::readFile(getGameDataPath(SelectionScene::kObjectTable));
    // Equal counts, together with the lookup by name below, catch a table entry that produced no
    // sprite.
    ASSERT_EQ(map->getDecorations().size(), table.size());
    for (mz::Sprite* d : map->getDecorations()) {
        auto* name = dynamic_cast<mz::ValueObject*>(d->getUserObject());
        Vec2 p = table.get(name->value().asString()).asPoint();
        EXPECT_NEAR(d->getPositionX(), p.x * SelectionScene::kFrameStretch, 0.01f);
        EXPECT_NEAR(d->getPositionY(), p.y, 0.01f);
    }
}

TEST_F(SelectionFixture, LeavingTheStageReleasesTheWorldAndTheLevel) {
    SelectionScene* map = start("");
    // The director lets go of the map when the scene is replaced. This reference keeps the object
    // alive, so its getters can still be asked afterwards.
    mz::RefPtr<SelectionScene> keep(map);
    mz::Director::shared().replaceScene(mz::Scene::create());
    frames(2);
    EXPECT_EQ(keep->getWorld(), nullptr);
    EXPECT_EQ(keep->getLevel(), nullptr);
    EXPECT_EQ(keep->getCarSprite(), nullptr);
    EXPECT_EQ(keep->getChildrenCount(), 0u);
}

// ---------------------------------------------------------------- screenshots

class SelectionScreenshot : public SelectionFixture {
protected:
    void SetUp() override {
        SelectionFixture::SetUp();
        // A skip inside the base SetUp only returns from that function, so it has to be checked
        // here before any graphics are set up.
        if (IsSkipped()) return;
        egl = mz::EglContext::createHeadless(1136, 640);
        // A machine without such a context skips the screenshots instead of failing them.
        if (!egl) GTEST_SKIP() << "no headless OpenGL ES 2 context: " << mz::EglContext::lastError();
        auto r = mz::GlRenderer::create(egl->framebuffer());
        ASSERT_TRUE(r);
        // The director takes ownership of the renderer on the next line; this plain pointer stays
        // for reading pixels back.
        gl = r.get();
        mz::Director::shared().setRenderer(std::move(r));
    }
    // The order matters: the scene goes first, while its renderer still exists, then the renderer,
    // and the context last, because releasing GL objects needs it. This also runs after a skipped
    // SetUp, when gl is still null and no renderer was installed.
    void TearDown() override {
        SelectionFixture::TearDown();
        if (gl) mz::Director::shared().setRenderer(nullptr);
        gl = nullptr;
        egl.reset();
    }
    std::unique_ptr<mz::EglContext> egl;
    mz::GlRenderer* gl = nullptr;
};

TEST_F(SelectionScreenshot, EachRegionShowsTheCarOnItsMap) {
    for (int k = 1; k <= 4; ++k) {
        SCOPED_TRACE(k);
        for (int r = 1; r <= 4; ++r) mz::UserDefault::shared().setBoolForKey(autoMapPlayedKey(r), true);
        SelectionScene* map = start("map_" + std::to_string(k));
        ASSERT_EQ(map->shownRegion(), k);
        frames(2);
        mz::Director::shared().drawScene();
        int w = 0, h = 0;
        // The call fills in w and h with the size of the picture it read.
        std::vector<std::uint8_t> px = gl->readPixels(w, h);
        ASSERT_EQ(w, 1136);
        ASSERT_EQ(h, 640);
        // The car's red body covers a good part of its box (pixels are twice the points).
        const Vec2 car = map->getCarSprite()->getPosition() + map->getPosition();
        int red = 0, all = 0;
        // The box is 86 by 40 points around the car, so 172 by 80 pixels, about 13760 in all.
        for (int y = static_cast<int>((car.y - 20) * 2); y < static_cast<int>((car.y + 20) * 2); ++y)
            for (int x = static_cast<int>((car.x - 43) * 2); x < static_cast<int>((car.x + 43) * 2); ++x) {
                // Points count y upwards but the picture's rows start at the top, so y = 0 reads
                // row h - 1 = 639. Each pixel takes four bytes, red first.
                const std::uint8_t* p = px.data() + (static_cast<std::size_t>(h - 1 - y) * w + x) * 4;
                ++all;
                if (p[0] > 180 && p[1] < 110 && p[2] < 110) ++red;
            }
        // A fifth of the box, about 2752 pixels, must be clearly red; the rest leaves room for
        // wheels, windows and background.
        EXPECT_GT(red, all / 5) << "car not drawn at " << car.x << ", " << car.y;
        // The pictures go to the build folder when the variable is set, otherwise to the test's
        // temporary folder.
        std::filesystem::path out =
            std::filesystem::path(std::getenv("MAZEGAME_BUILD_DIR") ? std::getenv("MAZEGAME_BUILD_DIR")
                                                                    : tempDir().string()) /
            "screenshots";
        std::filesystem::create_directories(out);
        EXPECT_TRUE(mz::Image::writePng((out / ("map_region_" + std::to_string(k) + ".png")).string(), w, h,
                                        px.data()));
        stop();
    }
}

}  // namespace
}  // namespace gametest
