// Bodies made from level objects: kind, pose in metres (32 points per metre), shapes, flags.

#include <gtest/gtest.h>

#include <box2d/box2d.h>

#include "level/LevelBodyBuilder.h"
#include "level/LevelDocument.h"
#include "level/LevelUnits.h"
#include "platform/base/Log.h"
#include "tests/level/LevelFixtures.h"

namespace mz {
namespace {

using test::levelDocument;
using test::prop;
using test::withProps;

// Turns small pieces of level XML into Box2D bodies and reads the results back from a real world.
// Each table case passes through LevelDocument::parse, which yields plain object data, then
// LevelBodyBuilder::build, which adds a body to the world; single tests cover material settings,
// refused geometry, the map's boundary walls and the unit scale. XML coordinates are points with y
// down, while expected poses are metres with y up from the bottom of the map. The scale is shared
// by all tests in the process, so the test that changes it has to put it back.
struct BodyCase {
    const char* label;
    std::string xml;
    b2BodyType type;
    b2Shape::Type shape;
    int fixtures;
    b2Vec2 position;  // metres
    float angle;      // radians, counter-clockwise
    bool sensor;
};

class BodyTable : public ::testing::TestWithParam<BodyCase> {};

TEST_P(BodyTable, BuildsBody) {
    const BodyCase& c = GetParam();
    LevelDocument doc;
    std::string error;
    ASSERT_TRUE(LevelDocument::parse(levelDocument(c.xml), doc, error)) << error;
    // A fatal check, because the lines below index objects[0] without looking again.
    ASSERT_EQ(doc.objects.size(), 1u);
    b2World world(b2Vec2(0, 0));
    // The two numbers only label the body (77) and its fixtures (99). They differ so that swapped
    // arguments would show up in the user data checks.
    b2Body* body = LevelBodyBuilder::build(world, doc.objects[0], 77, 99);
    ASSERT_NE(body, nullptr);
    EXPECT_EQ(body->GetType(), c.type);
    EXPECT_EQ(body->GetUserData().pointer, 77u);
    EXPECT_NEAR(body->GetPosition().x, c.position.x, 1e-4);
    EXPECT_NEAR(body->GetPosition().y, c.position.y, 1e-4);
    EXPECT_NEAR(body->GetAngle(), c.angle, 1e-5);
    // The loop alone would pass for a body with no fixtures at all, so they are counted as well.
    // Every piece must have the expected shape type, sensor flag and label, not just the first
    // one.
    int n = 0;
    for (b2Fixture* f = body->GetFixtureList(); f; f = f->GetNext(), ++n) {
        EXPECT_EQ(f->GetType(), c.shape);
        EXPECT_EQ(f->IsSensor(), c.sensor);
        EXPECT_EQ(f->GetUserData().pointer, 99u);
    }
    EXPECT_EQ(n, c.fixtures);
}

// The turned box has its centre at (32, 16) from its corner, y down; a quarter turn clockwise
// moves that to (-16, 32), which is canvas (-16, 288) or (-0.5, 9) metres. Polygon bodies sit at
// their area centroid: the L is a 96 x 32 base centred at (48, 16) plus a 32 x 64 upright at (16,
// 64), giving 35.2 points or 1.1 metres on both axes. A polyline body stays at its anchor instead,
// and its three points give two edges.
INSTANTIATE_TEST_SUITE_P(
    Level, BodyTable,
    ::testing::Values(
        // A 64 x 32 wall whose centre is at canvas (64, 288): 2 x 9 metres.
        BodyCase{"static_box",
                 R"(<object id="1" x="32" y="16" width="64" height="32"/>)",
                 b2_staticBody,
                 b2Shape::e_polygon,
                 1,
                 {2, 9},
                 0,
                 false},
        BodyCase{"turned_box_angle_is_mirrored",
                 R"(<object id="1" x="0" y="0" width="64" height="32" rotation="90"/>)",
                 b2_staticBody,
                 b2Shape::e_polygon,
                 1,
                 {-0.5f, 9},
                 -b2_pi / 2,
                 false},
        BodyCase{"dynamic_tile",
                 R"(<object id="1" gid="1" x="0" y="320" width="64" height="64">)" +
                     withProps(prop("body", "dynamic")) + "</object>",
                 b2_dynamicBody,
                 b2Shape::e_polygon,
                 1,
                 {1, 1},
                 0,
                 false},
        BodyCase{"circle_tile_sensor",
                 R"(<object id="1" gid="3" x="0" y="320">)" +
                     withProps(prop("body", "kinematic") + prop("sensor", "true", "bool")) + "</object>",
                 b2_kinematicBody,
                 b2Shape::e_circle,
                 1,
                 {0.5f, 0.5f},
                 0,
                 true},
        BodyCase{"round_ellipse_is_circle",
                 R"(<object id="1" x="0" y="256" width="64" height="64"><ellipse/></object>)",
                 b2_staticBody,
                 b2Shape::e_circle,
                 1,
                 {1, 1},
                 0,
                 false},
        BodyCase{"oval_is_polygon",
                 R"(<object id="1" x="0" y="256" width="128" height="64"><ellipse/></object>)",
                 b2_staticBody,
                 b2Shape::e_polygon,
                 1,
                 {2, 1},
                 0,
                 false},
        BodyCase{"convex_polygon",
                 R"(<object id="1" x="32" y="288"><polygon points="0,0 64,0 64,-64"/></object>)",
                 b2_staticBody,
                 b2Shape::e_polygon,
                 1,
                 {(32 + 128 / 3.f) / 32, (32 + 64 / 3.f) / 32},
                 0,
                 false},  // at the centroid
        // An L of six points needs two convex pieces.
        BodyCase{
            "concave_polygon_is_decomposed",
            R"(<object id="1" x="0" y="320"><polygon points="0,0 96,0 96,-32 32,-32 32,-96 0,-96"/></object>)",
            b2_staticBody,
            b2Shape::e_polygon,
            2,
            {1.1f, 1.1f},
            0,
            false},
        BodyCase{"polyline_wall_edges",
                 R"(<object id="1" x="0" y="320"><polyline points="0,0 64,0 64,-64"/>)" +
                     withProps(prop("body", "static")) + "</object>",
                 b2_staticBody,
                 b2Shape::e_edge,
                 2,
                 {0, 0},
                 0,
                 false}),
    [](const auto& info) { return std::string(info.param.label); });

// The tile has no width or height, so its box comes from the picture size. The mass is therefore a
// check on both density and shape: 1.5625 x 1.25 x 3 is about 5.86 kg, and a wrong size would
// change it even with the right density.
TEST(LevelBody, FixtureSettingsAndDampingReachBox2D) {
    LevelDocument doc;
    std::string error;
    ASSERT_TRUE(LevelDocument::parse(
        levelDocument(R"(<object id="1" gid="1" x="0" y="320">)" +
                      withProps(prop("body", "dynamic") + prop("density", "3") + prop("friction", "0.7") +
                                prop("restitution", "0.4") + prop("fixed_rotation", "true") +
                                prop("linear_damping", "20")) +
                      "</object>"),
        doc, error));
    b2World world(b2Vec2(0, 0));
    b2Body* body = LevelBodyBuilder::build(world, doc.objects[0], 0, 0);
    ASSERT_NE(body, nullptr);
    EXPECT_TRUE(body->IsFixedRotation());
    EXPECT_FLOAT_EQ(body->GetLinearDamping(), 20);
    b2Fixture* f = body->GetFixtureList();
    EXPECT_FLOAT_EQ(f->GetDensity(), 3);
    EXPECT_FLOAT_EQ(f->GetFriction(), 0.7f);
    EXPECT_FLOAT_EQ(f->GetRestitution(), 0.4f);
    // 50 x 40 points at density 3: 1.5625 x 1.25 m x 3 kg/m^2.
    EXPECT_NEAR(body->GetMass(), 1.5625f * 1.25f * 3, 1e-4);
}

// All five objects parse without error; it is the builder that has to turn them down. The sliver
// and the short polyline measure 0.01 points, about 0.0003 metres, which is far below Box2D's
// linear slop of 0.005 metres.
TEST(LevelBody, UnusableGeometryGivesNoBodyAndALogLine) {
    const char* shapes[] = {
        R"(<object id="1" x="0" y="0"><polygon points="0,0 100,100 100,0 0,100"/></object>)",  // bow tie
        R"(<object id="1" x="0" y="0"><polygon points="0,0 50,0 100,0"/></object>)",           // a line
        R"(<object id="1" x="0" y="0" width="0.01" height="50"/>)",                            // a sliver
        R"(<object id="1" x="0" y="0"><polyline points="0,0 0.01,0"/><properties><property name="body" value="static"/></properties></object>)",
        R"(<object id="1" x="5" y="5"><point/><properties><property name="body" value="static"/></properties></object>)",
    };
    for (const char* xml : shapes) {
        LevelDocument doc;
        std::string error;
        ASSERT_TRUE(LevelDocument::parse(levelDocument(xml), doc, error)) << xml;
        ASSERT_EQ(doc.objects.size(), 1u) << xml;
        int lines = 0;
        setLogToStderr(false);
        // The sink holds a reference to a counter local to this iteration, so it is removed right
        // after the build. No fatal check stands in between, since leaving early would keep a
        // dangling reference installed.
        setLogSink([&](const std::string&) { ++lines; });
        b2World world(b2Vec2(0, 0));
        b2Body* body = LevelBodyBuilder::build(world, doc.objects[0], 0, 0);
        setLogSink({});
        setLogToStderr(true);
        EXPECT_EQ(body, nullptr) << xml;
        // A null result is not enough: a refused object must not leave an empty body behind. The
        // world is new for each shape, so the count belongs to this one alone.
        EXPECT_EQ(world.GetBodyCount(), 0) << xml;
        // A point has no outline to build from, so it may be passed over silently; only the faulty
        // shapes must explain themselves.
        if (doc.objects[0].kind != LevelShapeKind::Point) {
            EXPECT_GT(lines, 0) << xml;
        }
    }
}

TEST(LevelBody, BoundariesEncloseTheMap) {
    b2World world(b2Vec2(0, -10));
    b2Body* edges[4];
    b2Body* bottom = LevelBodyBuilder::buildBoundaries(world, Rect(0, 0, 568, 320), 5, edges);
    EXPECT_EQ(bottom, edges[0]);
    EXPECT_EQ(world.GetBodyCount(), 4);
    // A ball dropped in the middle rests on the bottom edge, thrown sideways it stays inside.
    b2BodyDef bd;
    bd.type = b2_dynamicBody;
    bd.position = LevelUnits::pointsToMeters(Vec2(284, 160));
    // The side wall is 284 points or 8.875 metres away, so at 30 m/s the ball gets there in about
    // 0.3 seconds, before it has landed. A missing side wall would let it out of the map.
    bd.linearVelocity = b2Vec2(30, 0);
    b2Body* ball = world.CreateBody(&bd);
    b2CircleShape c;
    c.m_radius = 0.5f;
    ball->CreateFixture(&c, 1);
    // Ten simulated seconds, ample for a fall of 4.5 metres and for the ball to settle.
    for (int i = 0; i < 600; ++i) world.Step(1.0f / 60, 8, 8);
    Vec2 p = LevelUnits::metersToPoints(ball->GetPosition());
    EXPECT_GT(p.x, 0);
    EXPECT_LT(p.x, 568);
    // The ball's centre rests one radius above the floor at y 0: 0.5 metres is 16 points. The
    // tolerance of one point absorbs the small gap or overlap Box2D leaves between resting shapes.
    EXPECT_NEAR(p.y, 16, 1.0);
}

TEST(LevelBody, PointsAndMetres) {
    // This changes the scale for the whole process. Only non-fatal checks come before reset(), so
    // the default is restored even if one fails; otherwise the metre values in other tests would
    // be off.
    LevelUnits::setPointsPerMeter(10);
    EXPECT_FLOAT_EQ(LevelUnits::pointsToMeters(50), 5);
    LevelUnits::reset();
    EXPECT_FLOAT_EQ(LevelUnits::pointsPerMeter(), 32);
    EXPECT_FLOAT_EQ(LevelUnits::pointsToMeters(64), 2);
    EXPECT_EQ(LevelUnits::metersToPoints(b2Vec2(1.5f, -2)), Vec2(48, -64));
    // A scale of zero would make the conversion to metres divide by zero, so the setter keeps the
    // previous value.
    LevelUnits::setPointsPerMeter(0);  // refused
    EXPECT_FLOAT_EQ(LevelUnits::pointsPerMeter(), 32);
}

}  // namespace
}  // namespace mz
