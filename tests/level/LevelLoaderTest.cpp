// The level object with real sprites: sprites and bodies in a layer and a world, lookups, paths,
// contacts with sprites, removal after the step, boundaries, gravity and release.

#include <gtest/gtest.h>

#include <box2d/box2d.h>

#include "level/LevelLoader.h"
#include "platform/base/Log.h"
#include "platform/render/Image.h"
#include "platform/render/SpriteFrame.h"
#include "platform/render/SpriteFrameCache.h"
#include "platform/render/Texture2D.h"
#include "platform/scene/Layer.h"
#include "platform/scene/Scene.h"
#include "tests/level/LevelFixtures.h"
#include "tests/support/DirectorFixture.h"

namespace mz {
namespace {

using test::levelDocument;
using test::prop;
using test::withProps;

// Lays out one document that the tests share, and their numbers come from it. Map y runs down from
// the top of a canvas 320 high, and a tile object (one with a gid) hangs on its bottom left
// corner. So the hero at x 100, y 300, sized 50 by 40, is centred at canvas (125, 40). Moving an
// object here shifts the expected values below.
std::string sampleLevel() {
    return levelDocument(
        R"(<object id="1" name="hero" gid="1" x="100" y="300" width="50" height="40">)" +
            withProps(prop("body", "dynamic") + prop("tag", "1", "int") + prop("z", "3", "int") +
                      prop("fixed_rotation", "true")) +
            "</object>\n" + R"(<object id="2" name="goal" gid="2" x="400" y="300">)" +
            withProps(prop("body", "static") + prop("sensor", "true") + prop("tag", "2", "int")) +
            "</object>\n" + R"(<object id="3" name="side" x="200" y="0" width="50" height="50">)" +
            withProps(prop("sensor", "true") + prop("tag", "7", "int")) + "</object>\n" +
            R"(<object id="4" x="0" y="0" width="568" height="8"/>)" + "\n" +
            R"(<object id="5" name="floater" gid="3" x="0" y="100">)" +
            withProps(prop("path", "route") + prop("path_speed", "60") +
                      prop("path_start_at_launch", "true") + prop("path_loop", "true") +
                      prop("path_flip_x", "true") + prop("batch", "decor")) +
            "</object>\n" + R"(<object id="6" name="pusher" gid="3" x="0" y="100">)" +
            withProps(prop("body", "kinematic") + prop("path", "route") + prop("path_time", "2")) +
            "</object>\n" +
            R"(<object id="7" name="route" x="100" y="200"><polyline points="0,0 100,0"/></object>)" + "\n" +
            R"(<object id="8" name="BezierNode" x="10" y="10"><polyline points="0,0 50,50"/>)" +
            withProps(prop("body", "static")) + "</object>",
        prop("boundaries", "true", "bool") + prop("gravity_y", "-4"));
}

// Holds a running scene and a filled level for each test. The level is moved on in two separate
// ways: frames() runs the director, whose layer timer updates the level, while step() moves only
// the physics world. A test that needs both has to call both.
class LevelLoaderTest : public DirectorFixture {
protected:
    void SetUp() override {
        DirectorFixture::SetUp();
        // One real frame so sprites built from it get its size; "goal.png" stays missing.
        Image image;
        // Half the hero's 50 by 40 in the map, so the sprite has to be scaled by 2 to fill its
        // object.
        image.initWithPixels(25, 20, std::vector<std::uint8_t>(25 * 20 * 4, 255), true);
        auto texture = Texture2D::createWithImage(std::move(image), 1.0f);
        auto frame = SpriteFrame::create(texture.get(), Rect(0, 0, 25, 20));
        SpriteFrameCache::shared().addSpriteFrame(frame.get(), "hero.png");
        scene = Scene::create();
        layer = Layer::create();
        scene->addChild(layer.get());
        // The scene has to be running for frames() to reach the layer's timer, which updates the
        // level.
        run(scene.get());
        level = LevelLoader::createWithContents(sampleLevel(), "sample");
        // A fatal check, because the next line and the tests use the level without looking at it
        // again.
        ASSERT_TRUE(level);
        level->addObjectsToWorld(&world, layer.get());
    }
    void TearDown() override {
        // The level goes first, while the world, the layer and the director it works with are
        // still there.
        level = nullptr;
        // The frame cache is shared by the whole process, so hero.png would otherwise stay for the
        // tests that follow.
        SpriteFrameCache::shared().removeSpriteFrames();
        DirectorFixture::TearDown();
    }
    // Steps the world alone. Sprite removals put off during a step stay pending until the level's
    // own update runs.
    void step(int n = 1) {
        for (int i = 0; i < n; ++i) world.Step(kFrame, 8, 8);
    }

    // Declared before the level, so it is destroyed after it: releasing the level takes bodies out
    // of this world. It starts without gravity, so the hero stays where a test puts it unless
    // createGravity is called.
    b2World world{b2Vec2(0, 0)};
    RefPtr<Scene> scene;
    RefPtr<Layer> layer;
    RefPtr<LevelLoader> level;
};

TEST_F(LevelLoaderTest, SpritesAndBodiesMatchTheDocument) {
    Sprite* hero = level->spriteWithUniqueName("hero");
    ASSERT_NE(hero, nullptr);
    EXPECT_EQ(hero->getParent(), layer.get());
    EXPECT_EQ(hero->getZOrder(), 3);
    EXPECT_EQ(hero->getTag(), 1);
    EXPECT_EQ(hero->getPosition(), Vec2(125, 40));
    EXPECT_FLOAT_EQ(hero->getScaleX(), 2) << "a tile object is shown at its size in the map";
    b2Body* body = level->bodyWithUniqueName("hero");
    ASSERT_NE(body, nullptr);
    EXPECT_EQ(body->GetType(), b2_dynamicBody);
    // The body's user data holds the sprite's address, which ties a body back to its sprite.
    EXPECT_EQ(body->GetUserData().pointer, reinterpret_cast<std::uintptr_t>(hero));
    EXPECT_EQ(level->bodyOfSprite(hero), body);
    // Bodies are placed in metres at 32 points to the metre: 125 points are 3.90625 m.
    EXPECT_NEAR(body->GetPosition().x, 125 / 32.f, 1e-5);

    // Missing picture: logged, sprite kept blank at the object's size, body kept.
    Sprite* goal = level->spriteWithUniqueName("goal");
    ASSERT_NE(goal, nullptr);
    EXPECT_TRUE(logged("goal.png"));
    EXPECT_EQ(goal->getContentSize(), Size(40, 40));
    ASSERT_NE(level->bodyOfSprite(goal), nullptr);
    EXPECT_TRUE(level->bodyOfSprite(goal)->GetFixtureList()->IsSensor());

    // A tagged area gets an invisible sprite so its contacts can be reported.
    Sprite* side = level->spriteWithUniqueName("side");
    ASSERT_NE(side, nullptr);
    // Side is an area without a picture, yet it is found by tag like the others. An unknown tag
    // gives an empty list, not an error.
    EXPECT_EQ(level->spritesWithTag(7), std::vector<Sprite*>{side});
    EXPECT_EQ(level->spritesWithTag(2), std::vector<Sprite*>{goal});
    EXPECT_TRUE(level->spritesWithTag(99).empty());

    // Batch sprites live in a node at the layer's origin.
    Sprite* floater = level->spriteWithUniqueName("floater");
    ASSERT_NE(floater, nullptr);
    // The floater names a batch, so its parent is an extra node between it and the layer. With
    // that node at the origin, the sprite's position still reads as a layer position.
    ASSERT_NE(floater->getParent(), layer.get());
    EXPECT_EQ(floater->getParent()->getParent(), layer.get());
    EXPECT_EQ(floater->getParent()->getPosition(), Vec2());
    // The document gives the floater a path but no body, so only its sprite moves.
    EXPECT_EQ(level->bodyOfSprite(floater), nullptr);

    // Lookups of a name that no object has return null, and callers have to check for it.
    EXPECT_EQ(level->spriteWithUniqueName("nobody"), nullptr);
    EXPECT_EQ(level->bodyWithUniqueName("nobody"), nullptr);
    EXPECT_EQ(level->spriteWithUniqueName(""), nullptr);
}

TEST_F(LevelLoaderTest, BoundariesAndGravity) {
    EXPECT_TRUE(level->hasPhysicBoundaries());
    // The document's flag alone makes no body. The boundaries exist only once
    // createPhysicBoundaries has been called.
    EXPECT_EQ(level->bottomBoundaryBody(), nullptr);
    b2Body* ground = level->createPhysicBoundaries(&world);
    ASSERT_NE(ground, nullptr);
    EXPECT_EQ(level->bottomBoundaryBody(), ground);
    EXPECT_EQ(level->createPhysicBoundaries(&world), ground) << "a second call makes no second set";
    EXPECT_FALSE(level->isGravityZero());
    // The fixture's world starts at zero gravity, so the -4 read back here can only come from the
    // map's gravity_y.
    level->createGravity(&world);
    EXPECT_FLOAT_EQ(world.GetGravity().y, -4);
}

TEST_F(LevelLoaderTest, PathsMoveSpritesAndKinematicBodies) {
    Sprite* floater = level->spriteWithUniqueName("floater");
    Sprite* pusher = level->spriteWithUniqueName("pusher");
    // The route runs from canvas (100, 120) to (200, 120).
    EXPECT_TRUE(level->isMovingOnPath(floater));
    // Both objects name the same route, but only the floater has path_start_at_launch, so the
    // pusher waits for startPathMovement.
    EXPECT_FALSE(level->isMovingOnPath(pusher));
    EXPECT_EQ(floater->getPosition(), Vec2(100, 120));
    frames(60);  // the layer's timer drives the level: 60 points
    EXPECT_NEAR(floater->getPositionX(), 160, 0.5);
    EXPECT_NEAR(floater->getPositionY(), 120, 1e-3);
    frames(60);  // 120 points: turned round at the end, 20 back, mirrored
    EXPECT_NEAR(floater->getPositionX(), 180, 0.5);
    EXPECT_TRUE(floater->isFlipX());

    // A kinematic body is driven by velocity, so the world step carries it: 100 points in 2 s.
    level->startPathMovement(pusher);
    b2Body* body = level->bodyOfSprite(pusher);
    for (int i = 0; i < 60; ++i) {
        // Update comes before the step: it sets the velocity that the step then turns into
        // movement. 60 rounds are one second, half of the pusher's two, so it is halfway from 100
        // to 200.
        level->update(kFrame);
        step();
    }
    EXPECT_NEAR(LevelLoader::metersToPoints(body->GetPosition()).x, 150, 1.0);
    // 80 more rounds make 140, past the 120 that the two seconds take, so the body has to have
    // stopped at the end point and not run on.
    for (int i = 0; i < 80; ++i) {
        level->update(kFrame);
        step();
    }
    EXPECT_NEAR(LevelLoader::metersToPoints(body->GetPosition()).x, 200, 1.0);
    EXPECT_FALSE(level->isMovingOnPath(pusher)) << "no loop: stops at the end";
    // A kinematic body keeps its last velocity until it is told otherwise, so the stop has to set
    // it to zero or later steps would carry it past the end.
    EXPECT_FLOAT_EQ(body->GetLinearVelocity().Length(), 0);
}

TEST_F(LevelLoaderTest, PathShapesCanBeRemoved) {
    LevelPath* curve = level->pathWithUniqueName("BezierNode");
    ASSERT_NE(curve, nullptr);
    // This path has a static body because its properties ask for one, so removing it has to lower
    // the world's body count by exactly one.
    ASSERT_NE(curve->body(), nullptr);
    int before = world.GetBodyCount();
    EXPECT_TRUE(level->removePathWithUniqueName("BezierNode"));
    EXPECT_EQ(level->pathWithUniqueName("BezierNode"), nullptr);
    EXPECT_EQ(world.GetBodyCount(), before - 1);
    EXPECT_FALSE(level->removePathWithUniqueName("BezierNode"));
    // Removing a path stops the sprites on it.
    EXPECT_TRUE(level->removePathWithUniqueName("route"));
    EXPECT_FALSE(level->isMovingOnPath(level->spriteWithUniqueName("floater")));
}

TEST_F(LevelLoaderTest, ContactsCarrySpritesAndRemovalWaitsForTheStepEnd) {
    level->enableCollisionHandling();
    Sprite* hero = level->spriteWithUniqueName("hero");
    Sprite* goal = level->spriteWithUniqueName("goal");
    b2Body* goalBody = level->bodyOfSprite(goal);
    int begins = 0;
    bool lockedInside = false, bodyAliveInside = false;
    // The tags are given as goal (2), then hero (1), and the info hands the sprites over in that
    // same order, whichever way the world pairs the fixtures.
    level->registerBeginOrEndCollisionCallback(2, 1, [&](LevelContactInfo* info) {
        // The same callback also gets the end of a contact, which must not be counted or ask for
        // the removal again.
        if (info->contactType() != LevelContactInfo::kBegin) return;
        ++begins;
        EXPECT_EQ(info->spriteA(), goal);
        EXPECT_EQ(info->spriteB(), hero);
        lockedInside = world.IsLocked();
        // The world is locked during its step and Box2D does not allow bodies to be destroyed
        // then. So the call succeeds and hides the sprite, but the body stays until the next
        // update.
        EXPECT_TRUE(level->removeSprite(goal));
        bodyAliveInside = level->bodyOfSprite(goal) == goalBody;
    });
    // Centred at (420, 20), the hero covers y 0 to 40 and the goal 20 to 60, so they overlap and
    // the next step reports it.
    level->bodyOfSprite(hero)->SetTransform(LevelLoader::pointsToMeters(Vec2(420, 20)), 0);
    step();
    EXPECT_EQ(begins, 1);
    EXPECT_TRUE(lockedInside);
    EXPECT_TRUE(bodyAliveInside) << "no body may die inside the step";
    EXPECT_FALSE(goal->isVisible());
    int bodies = world.GetBodyCount();
    level->update(kFrame);  // the next frame finishes the removal
    EXPECT_EQ(world.GetBodyCount(), bodies - 1);
    EXPECT_EQ(level->spriteWithUniqueName("goal"), nullptr);
    EXPECT_TRUE(level->spritesWithTag(2).empty());
    // The hero still stands on the spot, but there is no goal body left to touch, so no second
    // begin may come.
    step(3);
    EXPECT_EQ(begins, 1);
}

// Counts calls without looking at the contact type, so a begin and an end add one each.
struct Target {
    int calls = 0;
    void onContact(LevelContactInfo*) { ++calls; }
};

TEST_F(LevelLoaderTest, MethodCallbacksAndNonPhysicalSprites) {
    level->enableCollisionHandling();
    Target target;
    level->registerBeginOrEndCollisionCallback(1, 7, &target, &Target::onContact);
    Sprite* hero = level->spriteWithUniqueName("hero");
    b2Body* body = level->bodyOfSprite(hero);
    // Side covers x 200 to 250 and canvas y 270 to 320, so this is its centre.
    body->SetTransform(LevelLoader::pointsToMeters(Vec2(225, 295)), 0);
    step();
    EXPECT_EQ(target.calls, 1);
    EXPECT_TRUE(level->makeSpriteNonPhysical(hero));  // ends the contact: one end call
    EXPECT_EQ(target.calls, 2);
    EXPECT_EQ(level->bodyOfSprite(hero), nullptr);
    // Only the body goes: the sprite stays in the layer and is still found by its name.
    EXPECT_EQ(hero->getParent(), layer.get());
    EXPECT_EQ(level->spriteWithUniqueName("hero"), hero);
    // The callback points at a local that goes out of scope before TearDown releases the level.
    // The tags are given here in the opposite order to the registration.
    level->cancelBeginOrEndCollisionCallback(7, 1);
    // The hero has no body any more, so there is nothing to take away and the answer is false.
    EXPECT_FALSE(level->makeSpriteNonPhysical(hero));
}

TEST_F(LevelLoaderTest, ReleaseTakesItsBodiesAndListenerAway) {
    level->createPhysicBoundaries(&world);
    level->enableCollisionHandling();
    level->registerBeginOrEndCollisionCallback(1, 2, [](LevelContactInfo*) { FAIL() << "released"; });
    b2BodyDef bd;
    world.CreateBody(&bd);  // the game's own body stays
    // Drops the last reference, so the level is destroyed here. The one body left in the world has
    // to be the game's own, with the boundaries gone too.
    level = nullptr;
    EXPECT_EQ(world.GetBodyCount(), 1);
    // Had the level stayed registered as the contact listener, the world could call into a
    // destroyed object during these steps.
    step(2);
    frames(2);  // the layer's timer outlives the level harmlessly
}

TEST_F(LevelLoaderTest, OpeningResetsTheRatioAndBadDocumentsGiveNothing) {
    // The ratio is shared by all levels, so opening a document has to put it back to 32 whatever
    // was set before.
    LevelUnits::setPointsPerMeter(10);
    auto again = LevelLoader::createWithContents(sampleLevel());
    EXPECT_FLOAT_EQ(LevelUnits::pointsPerMeter(), 32);
    EXPECT_FALSE(LevelLoader::createWithContents("<map"));
    // A document over the object limit is refused with a log line naming it; one at the limit loads.
    std::string many, limit;
    // Runs one past the limit: the first kMaxObjects objects go into limit and the single last one
    // into many. Joined below, many holds 1001 objects against a limit of 1000.
    for (std::size_t i = 0; i <= LevelDocument::kMaxObjects; ++i) {
        (i < LevelDocument::kMaxObjects ? limit : many) +=
            "<object id=\"" + std::to_string(i + 1) + "\" x=\"1\" y=\"1\" width=\"4\" height=\"4\"/>";
    }
    many = limit + many;
    clearLog();
    EXPECT_FALSE(LevelLoader::createWithContents(test::levelDocument(many), "piled.plhs"));
    EXPECT_TRUE(logged("piled.plhs cannot be used: more than 1000 objects"));
    EXPECT_TRUE(LevelLoader::createWithContents(test::levelDocument(limit), "full.plhs"));
    EXPECT_FALSE(LevelLoader::create("level_99_nowhere.plhs"));
    EXPECT_TRUE(logged("level_99_nowhere.plhs"));
    // Adding twice or without a world is refused with a log line.
    clearLog();
    // SetUp has already added this level's objects, so this is the second time. Together with the
    // null world below it has to log exactly two lines.
    level->addObjectsToWorld(&world, layer.get());
    again->addObjectsToWorld(nullptr, layer.get());
    EXPECT_EQ(logLines().size(), 2u);
}

}  // namespace
}  // namespace mz

namespace mz {
namespace {

// A maze drawn at run time adds its walls and sensor areas after the document's own objects:
// the walls stop bodies, the areas report their contacts like the document's.
TEST_F(LevelLoaderTest, GeneratedObjectsJoinTheLevelAfterItsOwn) {
    level->enableCollisionHandling();
    Sprite* hero = level->spriteWithUniqueName("hero");
    const std::size_t before = level->allSprites().size();
    const std::size_t areasBefore = level->spritesWithTag(7).size();
    LevelObjectDesc area;
    area.kind = LevelShapeKind::Rectangle;
    area.uniqueName = "side_area_1";
    area.layerName = "sensors";
    area.tag = 7;
    area.sensor = true;
    area.body = LevelBodyKind::Static;
    area.position = Vec2(460, 160);
    area.size = Size(40, 40);
    // The wall copies the area's size and static body, then drops what makes it an area: its name,
    // tag and sensor flag.
    LevelObjectDesc wall = area;
    wall.uniqueName.clear();
    wall.layerName = "walls";
    wall.tag = 0;
    wall.sensor = false;
    wall.position = Vec2(300, 160);
    const int bodies = world.GetBodyCount();
    level->addGeneratedObjects({area, wall});
    EXPECT_EQ(world.GetBodyCount(), bodies + 2);
    ASSERT_EQ(level->allSprites().size(), before + 1) << "the area gets a sprite, the wall none";
    Sprite* sensor = level->spriteWithUniqueName("side_area_1");
    ASSERT_NE(sensor, nullptr);
    EXPECT_EQ(level->spritesWithTag(7).size(), areasBefore + 1);
    int begins = 0;
    level->registerBeginOrEndCollisionCallback(1, 7, [&](LevelContactInfo* info) {
        // The document's side area has tag 7 as well, so the sprite is compared to count only
        // contacts with the new area.
        if (info->contactType() == LevelContactInfo::kBegin && info->spriteB() == sensor) ++begins;
    });
    level->bodyOfSprite(hero)->SetTransform(LevelLoader::pointsToMeters(Vec2(460, 160)), 0);
    step();
    EXPECT_EQ(begins, 1);
}

TEST_F(LevelLoaderTest, GeneratedObjectsWaitForTheDocumentsOwn) {
    auto fresh = LevelLoader::createWithContents(sampleLevel(), "fresh");
    ASSERT_TRUE(fresh);
    LevelObjectDesc wall;
    wall.body = LevelBodyKind::Static;
    wall.size = Size(10, 10);
    const int bodies = world.GetBodyCount();
    // This level was opened but never given a world, so its own objects are not in place: the call
    // has to add nothing and log why.
    fresh->addGeneratedObjects({wall});
    EXPECT_EQ(world.GetBodyCount(), bodies);
    EXPECT_TRUE(logged("takes generated objects only after its own"));
    clearLog();
}

}  // namespace
}  // namespace mz
