// The committed level documents: the names and tags their places expect, solvable along their
// hint path with the drag joint the maze uses, and readable by Tiled itself.

#include <gtest/gtest.h>

#include <box2d/box2d.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>
#include <utility>
#include <vector>

#include <unistd.h>

#include "level/LevelLoader.h"
#include "platform/scene/Layer.h"
#include "tests/support/DirectorFixture.h"

namespace fs = std::filesystem;

namespace mz {
namespace {

// The level documents as the build assembles them: the places' committed ones and the map's.
fs::path levelsFolder() {
    const char* lists = std::getenv("MAZEGAME_ASSET_LISTS_DIR");
    return fs::path(lists ? lists : ".") / "levels";
}

std::vector<fs::path> committedLevels() {
    std::vector<fs::path> out;
    std::error_code ec;
    for (const auto& e : fs::directory_iterator(levelsFolder(), ec))
        if (e.path().extension() == ".plhs") out.push_back(e.path());
    std::sort(out.begin(), out.end());
    return out;
}

std::string readFile(const fs::path& p) {
    std::ifstream in(p, std::ios::binary);
    std::stringstream ss;
    ss << in.rdbuf();
    return ss.str();
}

struct Expected {
    std::string uniqueName;
    int tag;
    b2BodyType body;
    bool sensor;
};

// What each place's scene looks up in its level.
const std::map<std::string, std::vector<Expected>>& expectations() {
    static const std::map<std::string, std::vector<Expected>> table = {
        {"level_11_ambulance.plhs", {{"cmp_ambulance_blank", 1, b2_dynamicBody, false}}},
        {"level_00_selection.plhs",
         {{"cmp_selection_car_3", 1, b2_dynamicBody, false},
          {"cmp_roadblock_map_1", 29, b2_staticBody, false},
          {"cmp_roadblock_map_2", 29, b2_staticBody, false},
          {"cmp_roadblock_map_3", 29, b2_staticBody, false},
          {"cmp_roadblock_map_4", 29, b2_staticBody, false},
          {"cmp_selection_entrance_11_ambulance", 18, b2_staticBody, true}}},
    };
    return table;
}

class CommittedLevels : public DirectorFixture {};

TEST_F(CommittedLevels, HoldWhatTheirPlacesExpect) {
    auto levels = committedLevels();
    ASSERT_FALSE(levels.empty()) << "no level documents in " << levelsFolder();
    for (const fs::path& file : levels) {
        SCOPED_TRACE(file.filename().string());
        b2World world(b2Vec2(0, 0));  // declared first: the level must go before its world
        auto level = LevelLoader::createWithContents(readFile(file), file.filename().string());
        ASSERT_TRUE(level);
        auto layer = Layer::create();
        level->addObjectsToWorld(&world, layer.get());
        EXPECT_TRUE(level->hasPhysicBoundaries()) << "the drag joint needs the ground body";
        for (const Expected& e : expectations().count(file.filename().string())
                                     ? expectations().at(file.filename().string())
                                     : std::vector<Expected>{}) {
            Sprite* s = level->spriteWithUniqueName(e.uniqueName);
            ASSERT_NE(s, nullptr) << e.uniqueName;
            EXPECT_EQ(s->getTag(), e.tag);
            b2Body* b = level->bodyOfSprite(s);
            ASSERT_NE(b, nullptr) << e.uniqueName;
            EXPECT_EQ(b->GetType(), e.body);
            EXPECT_EQ(b->GetFixtureList()->IsSensor(), e.sensor);
        }
        // Every maze: one character, at least one goal sensor; the map has entrances instead.
        ASSERT_EQ(level->spritesWithTag(1).size(), 1u);
        if (file.filename() == "level_00_selection.plhs") {
            for (int tag = 8; tag <= 27; ++tag) {
                auto entrances = level->spritesWithTag(tag);
                ASSERT_EQ(entrances.size(), 1u) << "entrance tag " << tag;
                EXPECT_TRUE(level->bodyOfSprite(entrances[0])->GetFixtureList()->IsSensor());
            }
            EXPECT_EQ(level->spritesWithTag(29).size(), 4u);
            continue;
        }
        auto goals = level->spritesWithTag(2);
        ASSERT_FALSE(goals.empty());
        for (Sprite* g : goals) {
            ASSERT_NE(level->bodyOfSprite(g), nullptr);
            EXPECT_TRUE(level->bodyOfSprite(g)->GetFixtureList()->IsSensor());
        }
        if (file.filename() == "level_11_ambulance.plhs") {
            auto sides = level->spritesWithTag(7);
            EXPECT_FALSE(sides.empty()) << "the ambulance turns sideways in tag-7 areas";
            for (Sprite* s : sides) EXPECT_TRUE(level->bodyOfSprite(s)->GetFixtureList()->IsSensor());
        }
    }
}

// The maze's own drag: a mouse joint from the ground to the character (1000 x mass, 5 Hz, 0.7),
// linear damping 20, the target walked along the hint points; the goal contact must come.
TEST_F(CommittedLevels, AreSolvableAlongTheirHintPath) {
    for (const fs::path& file : committedLevels()) {
        SCOPED_TRACE(file.filename().string());
        b2World world(b2Vec2(0, 0));
        auto level = LevelLoader::createWithContents(readFile(file), file.filename().string());
        ASSERT_TRUE(level);
        LevelPath* hint = level->pathWithUniqueName("hint_path");
        if (!hint) continue;
        // The snow place moves its bridge blocks as the goat passes its sensors, so its route only
        // opens with the place's own rules; SnowSceneTest drives it through the scene.
        if (file.filename() == "level_13_snow.plhs") continue;
        world.SetContinuousPhysics(true);
        auto layer = Layer::create();
        level->addObjectsToWorld(&world, layer.get());
        b2Body* ground = level->createPhysicBoundaries(&world);
        ASSERT_NE(ground, nullptr);
        level->enableCollisionHandling();
        bool reached = false;
        level->registerBeginOrEndCollisionCallback(1, 2, [&](LevelContactInfo* info) {
            if (info->contactType() == LevelContactInfo::kBegin) reached = true;
        });
        Sprite* hero = level->spritesWithTag(1).at(0);
        b2Body* body = level->bodyOfSprite(hero);
        ASSERT_NE(body, nullptr);
        body->SetLinearDamping(20);
        b2MouseJointDef md;
        md.bodyA = ground;
        md.bodyB = body;
        md.target = body->GetPosition();
        md.collideConnected = true;
        md.maxForce = 1000 * body->GetMass();
        b2LinearStiffness(md.stiffness, md.damping, 5.0f, 0.7f, ground, body);
        auto* joint = static_cast<b2MouseJoint*>(world.CreateJoint(&md));
        body->SetAwake(true);

        // Finger moves of 4 points per frame along the path, as a child's steady drag.
        const auto& pts = hint->points();
        int frames = 0;
        for (std::size_t i = 1; i < pts.size() && !reached; ++i) {
            Vec2 a = pts[i - 1], b = pts[i];
            int n = std::max(1, int(a.distance(b) / 4));
            for (int k = 1; k <= n && !reached; ++k) {
                joint->SetTarget(LevelLoader::pointsToMeters(a + (b - a) * (float(k) / n)));
                world.Step(kFrame, 8, 8);
                ++frames;
                Vec2 at = LevelLoader::metersToPoints(body->GetPosition());
                // The far-finger rule of the maze would end the drag beyond 112 points.
                ASSERT_LT(at.distance(a + (b - a) * (float(k) / n)), 112)
                    << "stuck at " << at.x << ", " << at.y;
            }
        }
        for (int k = 0; k < 120 && !reached; ++k, ++frames) world.Step(kFrame, 8, 8);
        EXPECT_TRUE(reached) << "goal not reached after " << frames << " frames";
        RecordProperty("frames_" + file.stem().string(), frames);
        world.DestroyJoint(joint);
        level = nullptr;
    }
}

// The maze's back and hint buttons (48 x 48 points in the bottom corners) with a finger's margin:
// no spot a character can be pushed to may lie under one, or touching the character there would
// press the button instead. The free space is every canvas point outside the static walls that
// can be reached from a character without crossing one (moving obstacles do not count as walls).
TEST_F(CommittedLevels, KeepTheirFreeSpaceClearOfTheMenuButtons) {
    constexpr int kButton = 48, kMargin = 8, kZone = kButton + kMargin;
    for (const fs::path& file : committedLevels()) {
        if (file.filename() == "level_00_selection.plhs") continue;  // the map has its own menu
        SCOPED_TRACE(file.filename().string());
        b2World world(b2Vec2(0, 0));
        auto level = LevelLoader::createWithContents(readFile(file), file.filename().string());
        ASSERT_TRUE(level);
        auto layer = Layer::create();
        level->addObjectsToWorld(&world, layer.get());
        level->createPhysicBoundaries(&world);
        const int w = static_cast<int>(level->physicBoundariesRect().size.width);
        const int h = static_cast<int>(level->physicBoundariesRect().size.height);
        ASSERT_GT(w, 2 * kZone);
        ASSERT_GT(h, kZone);

        // Walls on a one-point grid, cell (x, y) tested at its centre.
        std::vector<char> wall(static_cast<std::size_t>(w * h), 0);
        for (b2Body* b = world.GetBodyList(); b; b = b->GetNext()) {
            if (b->GetType() != b2_staticBody) continue;
            for (b2Fixture* f = b->GetFixtureList(); f; f = f->GetNext()) {
                if (f->IsSensor()) continue;
                const b2AABB box = f->GetAABB(0);
                const Vec2 lo = LevelLoader::metersToPoints(box.lowerBound);
                const Vec2 hi = LevelLoader::metersToPoints(box.upperBound);
                for (int y = std::max(0, int(lo.y)); y < std::min(h, int(hi.y) + 1); ++y)
                    for (int x = std::max(0, int(lo.x)); x < std::min(w, int(hi.x) + 1); ++x)
                        if (f->TestPoint(LevelLoader::pointsToMeters(Vec2(x + 0.5f, y + 0.5f))))
                            wall[std::size_t(y * w + x)] = 1;
            }
        }
        // Flood the free space from every character.
        std::vector<char> reached(wall.size(), 0);
        std::vector<std::pair<int, int>> todo;
        int characters = 0;
        for (int tag : {1, 3, 5})
            for (Sprite* s : level->spritesWithTag(tag)) {
                ++characters;
                const int x = int(s->getPosition().x), y = int(s->getPosition().y);
                ASSERT_TRUE(x >= 0 && x < w && y >= 0 && y < h);
                EXPECT_FALSE(wall[std::size_t(y * w + x)]) << "a character starts inside a wall";
                todo.emplace_back(x, y);
            }
        ASSERT_GT(characters, 0);
        while (!todo.empty()) {
            auto [x, y] = todo.back();
            todo.pop_back();
            if (x < 0 || y < 0 || x >= w || y >= h) continue;
            const std::size_t i = std::size_t(y * w + x);
            if (wall[i] || reached[i]) continue;
            reached[i] = 1;
            todo.insert(todo.end(), {{x + 1, y}, {x - 1, y}, {x, y + 1}, {x, y - 1}});
        }
        struct Zone {
            const char* button;
            int x0, x1;
            int free = 0;
            Vec2 first{};
        } zones[] = {{"back", 0, kZone}, {"hint", w - kZone, w}};
        for (Zone& z : zones) {
            for (int y = 0; y < kZone; ++y)
                for (int x = z.x0; x < z.x1; ++x)
                    if (reached[std::size_t(y * w + x)] && z.free++ == 0) z.first = Vec2(float(x), float(y));
            EXPECT_EQ(z.free, 0) << "free points by the " << z.button << " button, the first at " << z.first.x
                                 << ", " << z.first.y;
        }
        level = nullptr;
    }
}

// Tiled opens every level (its command line export) and saves it back in a form we still read.
TEST(CommittedLevelsInTiled, OpenAndSaveBack) {
    if (std::system("command -v tiled >/dev/null 2>&1") != 0) GTEST_SKIP() << "tiled is not installed";
    fs::path tmp = fs::temp_directory_path() / ("mz_level_tiled_" + std::to_string(::getpid()));
    fs::create_directories(tmp);
    for (const fs::path& file : committedLevels()) {
        SCOPED_TRACE(file.filename().string());
        fs::path tmx = tmp / (file.stem().string() + ".tmx");
        fs::copy_file(file, tmx, fs::copy_options::overwrite_existing);
        fs::path json = tmp / "out.json", saved = tmp / "saved.tmx";
        std::string env = "QT_QPA_PLATFORM=offscreen XDG_RUNTIME_DIR=" + tmp.string() + " ";
        std::string quiet = " >/dev/null 2>&1";
        ASSERT_EQ(std::system(
                      (env + "tiled --export-map json '" + tmx.string() + "' '" + json.string() + "'" + quiet)
                          .c_str()),
                  0);
        EXPECT_GT(fs::file_size(json), 100u);
        ASSERT_EQ(std::system(
                      (env + "tiled --export-map tmx '" + tmx.string() + "' '" + saved.string() + "'" + quiet)
                          .c_str()),
                  0);
        LevelDocument original, resaved;
        std::string error;
        ASSERT_TRUE(LevelDocument::parse(readFile(file), original, error)) << error;
        ASSERT_TRUE(LevelDocument::parse(readFile(saved), resaved, error)) << error;
        ASSERT_EQ(resaved.objects.size(), original.objects.size());
        for (std::size_t i = 0; i < original.objects.size(); ++i) {
            const auto &a = original.objects[i], &b = resaved.objects[i];
            EXPECT_EQ(a.uniqueName, b.uniqueName);
            EXPECT_EQ(a.tag, b.tag);
            EXPECT_EQ(a.body, b.body);
            EXPECT_EQ(a.frameName, b.frameName);
            EXPECT_NEAR(a.position.x, b.position.x, 0.01);
            EXPECT_NEAR(a.position.y, b.position.y, 0.01);
        }
    }
    fs::remove_all(tmp);
}

}  // namespace
}  // namespace mz
