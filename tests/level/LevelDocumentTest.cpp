// The level document reader: Tiled objects and properties -> plain data in canvas points.

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>
#include <vector>

#include "level/LevelDocument.h"
#include "platform/base/Log.h"
#include "tests/level/LevelFixtures.h"
#include "tests/support/DecimalCommaLocale.h"

namespace mz {
namespace {

using test::levelDocument;
using test::prop;
using test::withProps;

// One row of the object table: the object's XML and the values the reader must give for it.
// levelDocument wraps the XML in a map, so a row holds the object element alone.
struct ObjectCase {
    // Becomes part of the test's name, so it may hold only letters, digits and underscores and
    // must differ from the other labels of this suite.
    const char* label;
    std::string xml;
    LevelShapeKind kind;
    // Canvas points, y up. For rectangles, ellipses and tiles this is the centre; for polygons and
    // polylines it is the anchor that their points are relative to. A tile 50 x 40 at Tiled (100,
    // 300) is anchored bottom left, so its centre is x 100 + 25 = 125 and y 320 - (300 - 20) = 40.
    Vec2 position;
    // Degrees, clockwise as in Tiled: the y flip of the position does not change the sign.
    float rotation;
    // Without a body property the kind follows from the shape: the rows expect Static for
    // rectangles, ellipses and polygons, but None for tiles and polylines.
    LevelBodyKind body;
    bool sensor;
    int tag;
    int z;
    // The unique_name property if there is one, otherwise the object's name attribute; empty text
    // when the object has neither.
    const char* uniqueName;
    const char* frame;
};

class ObjectTable : public ::testing::TestWithParam<ObjectCase> {};

// Parses each row as a document of its own. For the first row, x 10 and y 20 with size 100 x 40
// put the centre at Tiled (60, 40), and the flip gives canvas (60, 320 - 40) = (60, 280).
TEST_P(ObjectTable, ReadsObjectIntoCanvasPoints) {
    const ObjectCase& c = GetParam();
    LevelDocument doc;
    std::string error;
    ASSERT_TRUE(LevelDocument::parse(levelDocument(c.xml), doc, error)) << error;
    // Has to be an ASSERT: the next line takes the first element, which does not exist if the
    // reader skipped the object.
    ASSERT_EQ(doc.objects.size(), 1u);
    const LevelObjectDesc& o = doc.objects[0];
    EXPECT_EQ(o.kind, c.kind);
    EXPECT_NEAR(o.position.x, c.position.x, 1e-3);
    EXPECT_NEAR(o.position.y, c.position.y, 1e-3);
    EXPECT_NEAR(o.rotation, c.rotation, 1e-4);
    EXPECT_EQ(o.body, c.body);
    EXPECT_EQ(o.sensor, c.sensor);
    EXPECT_EQ(o.tag, c.tag);
    EXPECT_EQ(o.z, c.z);
    EXPECT_EQ(o.uniqueName, c.uniqueName);
    EXPECT_EQ(o.frameName, c.frame);
}

// The map is 568 x 320 points: canvas y = 320 - Tiled y.
INSTANTIATE_TEST_SUITE_P(
    Level, ObjectTable,
    ::testing::Values(
        ObjectCase{"rectangle_centre_and_y_flip",
                   R"(<object id="1" x="10" y="20" width="100" height="40"/>)",
                   LevelShapeKind::Rectangle,
                   {60, 280},
                   0,
                   LevelBodyKind::Static,
                   false,
                   0,
                   0,
                   "",
                   ""},
        ObjectCase{
            "rectangle_turned_about_its_corner",
            R"(<object id="1" x="100" y="100" width="40" height="20" rotation="90"/>)",
            // Clockwise on screen about (100, 100): the centre goes from (+20, +10) to (-10, +20), y down.
            LevelShapeKind::Rectangle,
            {90, 200},
            90,
            LevelBodyKind::Static,
            false,
            0,
            0,
            "",
            ""},
        ObjectCase{"tile_anchor_is_bottom_left",
                   R"(<object id="1" name="hero" gid="1" x="100" y="300" width="50" height="40">)" +
                       withProps(prop("tag", "1", "int") + prop("body", "dynamic") + prop("z", "3", "int")) +
                       "</object>",
                   LevelShapeKind::Tile,
                   {125, 40},
                   0,
                   LevelBodyKind::Dynamic,
                   false,
                   1,
                   3,
                   "hero",
                   "hero.png"},
        ObjectCase{"unique_name_property_wins_over_name",
                   R"(<object id="1" name="other" gid="2" x="0" y="320" width="40" height="40">)" +
                       withProps(prop("unique_name", "goal") + prop("tag", "2", "int") +
                                 prop("sensor", "true", "bool") + prop("body", "static")) +
                       "</object>",
                   LevelShapeKind::Tile,
                   {20, 20},
                   0,
                   LevelBodyKind::Static,
                   true,
                   2,
                   0,
                   "goal",
                   "goal.png"},
        ObjectCase{"tile_without_size_takes_picture_size",
                   R"(<object id="1" gid="3" x="0" y="100"/>)",
                   LevelShapeKind::Tile,
                   {16, 236},
                   0,
                   LevelBodyKind::None,
                   false,
                   0,
                   0,
                   "",
                   "ball.png"},
        ObjectCase{"ellipse",
                   R"(<object id="1" x="0" y="0" width="30" height="30"><ellipse/></object>)",
                   LevelShapeKind::Ellipse,
                   {15, 305},
                   0,
                   LevelBodyKind::Static,
                   false,
                   0,
                   0,
                   "",
                   ""},
        ObjectCase{"polygon_anchor",
                   R"(<object id="1" x="50" y="60"><polygon points="0,0 10,0 10,10"/></object>)",
                   LevelShapeKind::Polygon,
                   {50, 260},
                   0,
                   LevelBodyKind::Static,
                   false,
                   0,
                   0,
                   "",
                   ""},
        ObjectCase{"polyline_is_a_path_by_default",
                   R"(<object id="1" name="route" x="5" y="6"><polyline points="0,0 100,0"/></object>)",
                   LevelShapeKind::Polyline,
                   {5, 314},
                   0,
                   LevelBodyKind::None,
                   false,
                   0,
                   0,
                   "route",
                   ""},
        ObjectCase{
            "kinematic_with_unknown_properties",
            R"(<object id="1" x="0" y="0" width="8" height="8">)" +
                withProps(prop("body", "kinematic") + prop("colour", "red") + prop("tag", "7", "int")) +
                "</object>",
            LevelShapeKind::Rectangle,
            {4, 316},
            0,
            LevelBodyKind::Kinematic,
            false,
            7,
            0,
            "",
            ""}),
    [](const auto& info) { return std::string(info.param.label); });

// Offsets add up through nested groups, a hidden group hides what is inside it, and the flip flags
// are taken out of the gid before the tile is looked up.
TEST(LevelDocument, LayerOffsetAndGroupsAndFlipFlags) {
    // The text closes the objectgroup that levelDocument has opened and ends by opening another,
    // so the closing tag the helper appends still has a partner. The gid 2147483650 is 2^31 + 2:
    // the top bit is Tiled's horizontal flip flag, and the remaining 2 is the tile goal.png, 40 x
    // 40.
    std::string text = levelDocument(
        R"(</objectgroup><group id="5" name="g" offsetx="10" offsety="-20" visible="0"><objectgroup id="6" name="inner" offsetx="1">
          <object id="9" gid="2147483650" x="0" y="320" width="40" height="40"/></objectgroup></group><objectgroup id="7" name="x">)");
    LevelDocument doc;
    std::string error;
    ASSERT_TRUE(LevelDocument::parse(text, doc, error)) << error;
    ASSERT_EQ(doc.objects.size(), 1u);
    const LevelObjectDesc& o = doc.objects[0];
    // The name comes from the layer that directly holds the object, not from the group "g" around
    // it.
    EXPECT_EQ(o.layerName, "inner");
    EXPECT_NEAR(o.position.x, 31, 1e-4);  // x 0 + offsets 10 + 1, half width 20
    EXPECT_NEAR(o.position.y, 40, 1e-4);  // bottom at y 320 - 20, half height 20, flipped
    EXPECT_TRUE(o.flipX);
    EXPECT_FALSE(o.flipY);
    // Neither the object nor its layer carries a visible attribute; the value comes down from the
    // group's visible="0".
    EXPECT_FALSE(o.visible);
    EXPECT_EQ(o.frameName, "goal.png");
}

// Sets the path, batch and physics properties on one tile object, and boundaries and gravity on
// the map, with values that can be told apart, so that a property stored in the wrong field shows
// up.
TEST(LevelDocument, MapPropertiesAndPathSettings) {
    std::string text = levelDocument(
        R"(<object id="3" name="mover" gid="3" x="0" y="100">)" +
            withProps(prop("path", "route") + prop("path_speed", "64", "float") +
                      prop("path_loop", "true", "bool") + prop("path_start_at_launch", "true", "bool") +
                      prop("path_flip_x", "true", "bool") + prop("batch", "b1") +
                      prop("density", "2.5", "float") + prop("friction", "0.5", "float") +
                      prop("restitution", "0.25", "float") + prop("fixed_rotation", "true", "bool") +
                      prop("linear_damping", "20", "float")) +
            "</object>\n" +
            R"(<object id="4" name="route" x="10" y="20" rotation="180"><polyline points="0,0 100,0 100,50"/></object>)",
        prop("boundaries", "true", "bool") + prop("gravity_x", "1.5", "float") +
            prop("gravity_y", "-10", "float"));
    LevelDocument doc;
    std::string error;
    ASSERT_TRUE(LevelDocument::parse(text, doc, error)) << error;
    // 71 x 40 tiles of 8 x 8 points, the defaults of levelDocument.
    EXPECT_EQ(doc.mapSize, Size(568, 320));
    EXPECT_TRUE(doc.hasBoundaries);
    EXPECT_FLOAT_EQ(doc.gravity.x, 1.5f);
    // Gravity is not flipped as positions are: the property is already meant with y up, so -10
    // pulls down.
    EXPECT_FLOAT_EQ(doc.gravity.y, -10.f);
    // The object has no unique_name property, so this lookup also relies on the name attribute
    // standing in for it.
    const LevelObjectDesc* m = doc.objectWithUniqueName("mover");
    ASSERT_NE(m, nullptr);
    EXPECT_EQ(m->path, "route");
    EXPECT_FLOAT_EQ(m->pathSpeed, 64);
    EXPECT_TRUE(m->pathLoop);
    EXPECT_TRUE(m->pathStartAtLaunch);
    EXPECT_TRUE(m->pathFlipX);
    // path_flip_y is left out of the document, which shows that the two flips are read separately
    // and that a missing one is false.
    EXPECT_FALSE(m->pathFlipY);
    EXPECT_EQ(m->batch, "b1");
    EXPECT_FLOAT_EQ(m->density, 2.5f);
    EXPECT_FLOAT_EQ(m->friction, 0.5f);
    EXPECT_FLOAT_EQ(m->restitution, 0.25f);
    EXPECT_TRUE(m->fixedRotation);
    EXPECT_FLOAT_EQ(m->linearDamping, 20);
    EXPECT_TRUE(m->circle) << "the tile's own properties are the object's defaults";
    const LevelObjectDesc* r = doc.objectWithUniqueName("route");
    ASSERT_NE(r, nullptr);
    ASSERT_EQ(r->points.size(), 3u);
    EXPECT_EQ(r->points[2], Vec2(100, -50)) << "points are kept y up, relative to the anchor";
    // The turn is kept beside the points and not worked into them: the last point above is still
    // (100, -50) although the object is turned by 180 degrees.
    EXPECT_FLOAT_EQ(r->rotation, 180);
}

// A C locale with a decimal comma changes nothing: Tiled writes '.' whatever the machine's
// locale, and every number of the document is read so.
TEST(LevelDocument, ReadsTheSameUnderADecimalCommaLocale) {
    // Puts fractions in the different places numbers are read from: object attributes, float
    // properties, point lists, layer offsets and map properties. They are halves and quarters,
    // which a float holds exactly, so the checks below may compare with ==.
    std::string text = levelDocument(
        R"(<object id="1" name="box" x="10.5" y="20.25" width="100.5" height="40.5" rotation="12.5">)" +
            withProps(prop("density", "2.5", "float") + prop("path_speed", "64.75", "float")) +
            "</object>\n" +
            R"(<object id="2" name="wall" x="50.5" y="60.5"><polygon points="0,0 10.5,0 10.5,-20.25"/></object>)" +
            R"(</objectgroup><objectgroup id="3" name="moved" offsetx="0.5" offsety="-1.5">)" +
            R"(<object id="3" name="dot" x="1.25" y="2.75"><point/></object>)",
        prop("gravity_x", "1.5", "float") + prop("gravity_y", "-9.75", "float"));
    // The reference reading, made before the locale is switched; the loop at the end compares
    // positions and points against it.
    LevelDocument inC;
    std::string error;
    ASSERT_TRUE(LevelDocument::parse(text, inC, error)) << error;
    ASSERT_EQ(inC.objects.size(), 3u);

    test::DecimalCommaLocale comma;
    // Which locales exist depends on the machine, so a missing one skips the test instead of
    // failing it. The reference reading above has been checked by then.
    if (!comma.active()) GTEST_SKIP() << "no locale with a decimal comma is installed";
    std::vector<std::string> lines;
    // The sink refers to the local vector, so it has to be taken out again before this function
    // returns. That happens right after the parse, ahead of the first ASSERT, which could leave
    // early.
    setLogSink([&](const std::string& l) { lines.push_back(l); });
    LevelDocument doc;
    bool ok = LevelDocument::parse(text, doc, error);
    setLogSink({});
    ASSERT_TRUE(ok) << error;
    // The message part is evaluated only when the check fails, and then there is at least one
    // line, so front() is valid.
    EXPECT_TRUE(lines.empty()) << lines.front();
    // A number parser that follows the locale would stop at the '.' of "10.5", and the rest would
    // look like garbage.
    ASSERT_EQ(doc.objects.size(), 3u) << "no object may be skipped for its numbers";
    EXPECT_FLOAT_EQ(doc.gravity.x, 1.5f);
    EXPECT_FLOAT_EQ(doc.gravity.y, -9.75f);
    const LevelObjectDesc* box = doc.objectWithUniqueName("box");
    ASSERT_NE(box, nullptr);
    EXPECT_EQ(box->size, Size(100.5f, 40.5f));
    EXPECT_FLOAT_EQ(box->rotation, 12.5f);
    EXPECT_FLOAT_EQ(box->density, 2.5f);
    EXPECT_FLOAT_EQ(box->pathSpeed, 64.75f);
    const LevelObjectDesc* wall = doc.objectWithUniqueName("wall");
    ASSERT_NE(wall, nullptr);
    ASSERT_EQ(wall->points.size(), 3u);
    // The y of -20.25 in Tiled points upwards, so it becomes positive here.
    EXPECT_EQ(wall->points[2], Vec2(10.5f, 20.25f));
    const LevelObjectDesc* dot = doc.objectWithUniqueName("dot");
    ASSERT_NE(dot, nullptr);
    EXPECT_EQ(dot->position, Vec2(1.75f, 320 - 1.25f));  // offsets (0.5, -1.5) added, y flipped
    // Both documents are known to hold three objects at this point, so one index serves for both.
    for (std::size_t i = 0; i < doc.objects.size(); ++i) {
        EXPECT_EQ(doc.objects[i].position, inC.objects[i].position) << doc.objects[i].uniqueName;
        EXPECT_EQ(doc.objects[i].points, inC.objects[i].points) << doc.objects[i].uniqueName;
    }
}

// Input that must not bring the reader down: a clear log line and a safe result.
struct BadCase {
    const char* label;
    // A complete document, unlike the xml of ObjectCase, so that a row can also break the map
    // element or leave out the XML altogether.
    std::string text;
    bool documentFails;       // whole document refused
    std::size_t objectsLeft;  // when it does not fail
};

class BadInput : public ::testing::TestWithParam<BadCase> {};

// Two outcomes are allowed. A refused document returns false with an error text and leaves no
// objects behind; an accepted one keeps its good objects and logs a line about what it dropped.
TEST_P(BadInput, LogsAndStaysSafe) {
    const BadCase& c = GetParam();
    std::vector<std::string> lines;
    setLogSink([&](const std::string& l) { lines.push_back(l); });
    setLogToStderr(false);
    LevelDocument doc;
    std::string error;
    bool ok = LevelDocument::parse(c.text, doc, error);
    // Sink and stderr are put back before the first ASSERT, so a failing row cannot leave later
    // tests with a sink that refers to a dead vector.
    setLogSink({});
    setLogToStderr(true);
    if (c.documentFails) {
        EXPECT_FALSE(ok);
        EXPECT_FALSE(error.empty());
        EXPECT_TRUE(doc.objects.empty());
    } else {
        ASSERT_TRUE(ok) << error;
        EXPECT_EQ(doc.objects.size(), c.objectsLeft);
        EXPECT_FALSE(lines.empty()) << "a skipped object must say why";
    }
}

// Put behind the broken object in the rows that lose just that one. A count of 1 then shows that
// the reader went on after the bad object instead of stopping there.
const std::string kGood = R"(<object id="50" x="0" y="0" width="10" height="10"/>)";

// Gives n dynamic boxes of 10 x 10 in the same place, with ids from 1. As each overlaps all the
// others, n boxes make n * (n - 1) / 2 pairs; 1000 would make 499500.
std::string manyObjects(std::size_t n) {
    std::string out;
    for (std::size_t i = 0; i < n; ++i)
        out += "<object id=\"" + std::to_string(i + 1) +
               "\" x=\"100\" y=\"100\" width=\"10\" height=\"10\">" + withProps(prop("body", "dynamic")) +
               "</object>\n";
    return out;
}

// Rows up to "isometric" are refused whole; from "huge_coordinate" on, one object is lost and
// kGood stays. The value 1e30 is still a finite float, so a test for infinity alone would not
// catch it. The 2000000000 tiles of "huge_map" times 8 points exceed a 32-bit int. Gid 9 lies past
// the three tiles of the fixture's tileset.
INSTANTIATE_TEST_SUITE_P(
    Level, BadInput,
    ::testing::Values(
        // Thousands of bodies piled up stall every world step: refused as a whole.
        BadCase{"too_many_objects", levelDocument(manyObjects(LevelDocument::kMaxObjects + 1)), true, 0},
        // Within the object limit, but all in one spot: half a million contacts to push apart.
        BadCase{"dynamic_pile_in_one_spot", levelDocument(manyObjects(LevelDocument::kMaxObjects)), true, 0},
        BadCase{"truncated_xml", levelDocument(kGood).substr(0, 300), true, 0}, BadCase{"empty", "", true, 0},
        BadCase{"wrong_root", "<?xml version=\"1.0\"?><plist><dict/></plist>", true, 0},
        BadCase{"missing_size", "<map orientation=\"orthogonal\" tilewidth=\"8\" tileheight=\"8\"/>", true,
                0},
        BadCase{"huge_map", levelDocument("", "", 2000000000, 40), true, 0},
        BadCase{"isometric",
                "<map orientation=\"isometric\" width=\"1\" height=\"1\" tilewidth=\"8\" tileheight=\"8\"/>",
                true, 0},
        BadCase{"huge_coordinate",
                levelDocument(R"(<object id="1" x="1e30" y="0" width="1" height="1"/>)" + kGood), false, 1},
        BadCase{"nan_coordinate",
                levelDocument(R"(<object id="1" x="nan" y="0" width="1" height="1"/>)" + kGood), false, 1},
        BadCase{
            "inf_point",
            levelDocument(R"(<object id="1" x="0" y="0"><polygon points="0,0 inf,0 1,1"/></object>)" + kGood),
            false, 1},
        BadCase{"garbage_points",
                levelDocument(R"(<object id="1" x="0" y="0"><polyline points="0,0 ,, 5"/></object>)" + kGood),
                false, 1},
        BadCase{"negative_size",
                levelDocument(R"(<object id="1" x="0" y="0" width="-5" height="1"/>)" + kGood), false, 1},
        BadCase{"unknown_body_kind",
                levelDocument(R"(<object id="1" x="0" y="0" width="5" height="5">)" +
                              withProps(prop("body", "wobbly")) + "</object>" + kGood),
                false, 1},
        BadCase{"missing_tileset_image", levelDocument(R"(<object id="1" gid="9" x="0" y="10"/>)" + kGood),
                false, 1},
        BadCase{"gid_zero", levelDocument(R"(<object id="1" gid="0" x="0" y="10"/>)" + kGood), false, 1},
        BadCase{"template_object", levelDocument(R"(<object id="1" template="a.tx" x="0" y="10"/>)" + kGood),
                false, 1},
        BadCase{"negative_density",
                levelDocument(R"(<object id="1" x="0" y="0" width="5" height="5">)" +
                              withProps(prop("density", "-1", "float")) + "</object>" + kGood),
                false, 1}),
    [](const auto& info) { return std::string(info.param.label); });

// Dynamic objects whose start boxes overlap, as counted for the crowding limit.
struct OverlapCase {
    const char* label;
    // Object elements only; the test wraps them in a document.
    std::string objects;
    // Unordered pairs, each counted once: three boxes in one spot make 3, not 6.
    std::size_t pairs;
};

// Takes x and y as the top left corner in Tiled's y-down points, with the rotation clockwise about
// that corner. Despite the name, body may also be another kind. std::to_string writes floats with
// the decimal character of the C locale, so this must run while that is a point.
std::string dynamicBox(int id, float x, float y, float w, float h, float rotation = 0,
                       const char* body = "dynamic") {
    return "<object id=\"" + std::to_string(id) + "\" x=\"" + std::to_string(x) + "\" y=\"" +
           std::to_string(y) + "\" width=\"" + std::to_string(w) + "\" height=\"" + std::to_string(h) +
           "\" rotation=\"" + std::to_string(rotation) + "\">" + withProps(prop("body", body)) +
           "</object>\n";
}

class DynamicOverlaps : public ::testing::TestWithParam<OverlapCase> {};

// The parse has to succeed first, so a row must stay below the number of overlaps at which the
// reader refuses a document.
TEST_P(DynamicOverlaps, CountsPairsThatStartOverlapping) {
    LevelDocument doc;
    std::string error;
    ASSERT_TRUE(LevelDocument::parse(levelDocument(GetParam().objects), doc, error)) << error;
    EXPECT_EQ(doc.dynamicStartOverlaps(), GetParam().pairs);
}

// Box i starts at x = 10 + i * (10 + gap) and is 10 wide. With gap -2 the starts are 10, 18, 26: a
// box reaches 2 points into its neighbour but not into the next but one, so 50 boxes give 49
// pairs.
std::string row(int n, float gap) {
    std::string out;
    for (int i = 0; i < n; ++i)
        out += dynamicBox(i + 1, 10 + static_cast<float>(i) * (10 + gap), 100, 10, 10);
    return out;
}

// The bar of 40 x 4 at (100, 100), turned by 90 degrees, covers x 96 to 100 and y 100 to 140 and
// so meets the box that starts at (96, 120). Unturned it ends at y 104, above that box.
INSTANTIATE_TEST_SUITE_P(
    Level, DynamicOverlaps,
    ::testing::Values(
        OverlapCase{"apart", row(50, 1), 0},
        // Side by side without a gap: touching is not overlapping.
        OverlapCase{"touching", row(50, 0), 0}, OverlapCase{"overlapping_neighbours", row(50, -2), 49},
        OverlapCase{
            "three_in_one_spot",
            dynamicBox(1, 50, 50, 10, 10) + dynamicBox(2, 50, 50, 10, 10) + dynamicBox(3, 52, 52, 10, 10), 3},
        // A long bar turned upright (about its top left corner) reaches the box below it.
        OverlapCase{"turned_bar", dynamicBox(1, 100, 100, 40, 4, 90) + dynamicBox(2, 96, 120, 8, 8), 1},
        OverlapCase{"unturned_bar", dynamicBox(1, 100, 100, 40, 4) + dynamicBox(2, 96, 120, 8, 8), 0},
        // Static and kinematic bodies are never pushed apart by each other.
        OverlapCase{"static_pile",
                    dynamicBox(1, 50, 50, 10, 10, 0, "static") + dynamicBox(2, 50, 50, 10, 10, 0, "static") +
                        dynamicBox(3, 50, 50, 10, 10, 0, "kinematic"),
                    0}),
    [](const auto& info) { return std::string(info.param.label); });

// The counterpart of "dynamic_pile_in_one_spot": the same number of dynamic boxes, this time
// spread out, is accepted. So the object limit itself is still allowed, and it is the overlaps
// that get the pile refused.
TEST(LevelDocument, AThousandDynamicBodiesSideBySideAreAccepted) {
    std::string objects;
    // A grid of 50 columns with a step of 11 for boxes of 10, which leaves a gap of 1 both ways.
    // The last column ends at 4 + 49 * 11 + 10 = 553, inside the map's 568. The row number relies
    // on i / 50 being an integer division.
    for (int i = 0; i < static_cast<int>(LevelDocument::kMaxObjects); ++i)
        objects += dynamicBox(i + 1, 4 + static_cast<float>(i % 50) * 11, 4 + static_cast<float>(i / 50) * 11,
                              10, 10);
    LevelDocument doc;
    std::string error;
    ASSERT_TRUE(LevelDocument::parse(levelDocument(objects), doc, error)) << error;
    EXPECT_EQ(doc.objects.size(), LevelDocument::kMaxObjects);
    EXPECT_EQ(doc.dynamicStartOverlaps(), 0u);
}

// A value that cannot be read as its type counts as not given, and the object stays. This differs
// from the "unknown_body_kind" and "negative_density" rows above, where the whole object is
// dropped.
TEST(LevelDocument, BadPropertyValuesAreIgnoredNotFatal) {
    std::string text = levelDocument(
        R"(<object id="1" x="0" y="0" width="5" height="5">)" +
        withProps(prop("tag", "seven") + prop("sensor", "maybe") + prop("friction", "1e400")) + "</object>");
    setLogToStderr(false);
    LevelDocument doc;
    std::string error;
    ASSERT_TRUE(LevelDocument::parse(text, doc, error));
    setLogToStderr(true);
    ASSERT_EQ(doc.objects.size(), 1u);
    EXPECT_EQ(doc.objects[0].tag, 0);
    EXPECT_FALSE(doc.objects[0].sensor);
    // 1e400 is too large even for a double, so friction keeps its default of 0.2 instead of
    // becoming infinite.
    EXPECT_FLOAT_EQ(doc.objects[0].friction, 0.2f);
}

}  // namespace
}  // namespace mz
