// Randomised mutation of level documents, seeded so a failure replays: whatever the reader
// accepts must also build bodies and step a world without a crash or a sanitizer report.
// MAZEGAME_FUZZ_ITERATIONS raises the count for a longer run.

#include <gtest/gtest.h>

#include <box2d/box2d.h>

#include <cstdlib>
#include <random>
#include <string>

#include "level/LevelBodyBuilder.h"
#include "level/LevelDocument.h"
#include "platform/base/Log.h"
#include "tests/level/LevelFixtures.h"

namespace mz {
namespace {

using test::levelDocument;
using test::prop;
using test::withProps;

// Each object gives the mutations a different shape or role: a tile on a path, a sensor tile, a
// plain rectangle, an ellipse, an L-shaped polygon with its inward corner at (32, -32), the
// polyline that the hero's path names, and a bare point. The test asserts a count of seven, so
// adding an object here means changing that number too.
std::string seedDocument() {
    return levelDocument(
        R"(<object id="1" name="hero" gid="1" x="100" y="300" width="50" height="40" rotation="15">)" +
            withProps(prop("body", "dynamic") + prop("tag", "1", "int") + prop("density", "1") +
                      prop("path", "route") + prop("path_speed", "40")) +
            "</object>\n" + R"(<object id="2" gid="2" x="400" y="300">)" +
            withProps(prop("sensor", "true") + prop("body", "static")) + "</object>\n" +
            R"(<object id="3" x="0" y="0" width="568" height="16"/>)" + "\n" +
            R"(<object id="4" x="10" y="10" width="30" height="60"><ellipse/></object>)" + "\n" +
            R"(<object id="5" x="200" y="200"><polygon points="0,0 96,0 96,-32 32,-32 32,-96 0,-96"/></object>)" +
            "\n" + R"(<object id="6" name="route" x="50" y="50"><polyline points="0,0 100,0 100,100"/>)" +
            withProps(prop("body", "kinematic")) + "</object>\n" +
            R"(<object id="7" x="300" y="100"><point/></object>)",
        prop("boundaries", "true", "bool") + prop("gravity_y", "-9.8"));
}

// The first seven entries must stay bare numbers, because the number edit in mutate draws with
// pick(7). Several sit at type limits: 1e39 is above the largest float, 1e-45 is close to the
// smallest, and 99999999999 does not fit in 32 bits. Adding or moving an entry changes which
// documents the seed produces.
const char* const kTokens[] = {"nan",
                               "-inf",
                               "1e39",
                               "-0",
                               "0",
                               "99999999999",
                               "1e-45",
                               "-1",
                               "0x10",
                               ",",
                               " ",
                               "\"",
                               "<",
                               ">",
                               "/>",
                               "&amp;",
                               "&#0;",
                               "gid=\"4294967295\"",
                               "rotation=\"1e20\"",
                               "<polygon points=\"0,0 0,0 0,0\"/>",
                               "<ellipse/>",
                               "<object id=\"9\"/>",
                               "points=\"",
                               "body",
                               "dynamic",
                               "kinematic"};

// Edits its own copy, so the base document stays whole, while rng is shared and moves on. A
// failing document thus depends on the draws before it and is reached by replaying from the seed.
std::string mutate(std::string s, std::mt19937& rng) {
    // Gives an index from 0 to n - 1. For n = 0 it returns 0 without drawing, since n - 1 would
    // wrap round to the largest size_t.
    auto pick = [&](std::size_t n) {
        return n ? std::uniform_int_distribution<std::size_t>(0, n - 1)(rng) : 0;
    };
    int edits = 1 + int(pick(4));
    // An edit can empty the text, for instance a cut at 0, and then there is no character left to
    // index.
    for (int e = 0; e < edits && !s.empty(); ++e) {
        std::size_t at = pick(s.size());
        switch (pick(6)) {
            case 0:
                s[at] = char(pick(256));
                break;
            case 1:
                s.erase(at, 1 + pick(16));
                break;
            case 2:
                s.insert(at, kTokens[pick(std::size(kTokens))]);
                break;
            case 3:
                s.resize(at);
                break;
            case 4: {  // copy a chunk elsewhere
                std::size_t len = 1 + pick(64);
                std::string chunk = s.substr(at, len);
                s.insert(pick(s.size()), chunk);
                break;
            }
            default: {  // replace a number with a hostile one
                std::size_t d = s.find_first_of("0123456789", at);
                // One digit is swapped, not the whole number: nan over the 5 of 50 gives nan0,
                // over a lone 0 it gives nan. With no digit from at onwards the text stays as it
                // was.
                if (d != std::string::npos) s.replace(d, 1, kTokens[pick(7)]);
            }
        }
    }
    return s;
}

TEST(LevelFuzz, MutatedDocumentsNeverCrash) {
    int iterations = 5000;
    // Text that is not a number reads as 0, so the floor of 1 keeps the loop running.
    if (const char* env = std::getenv("MAZEGAME_FUZZ_ITERATIONS")) iterations = std::max(1, std::atoi(env));
    const std::string base = seedDocument();
    {
        // The unmutated document has to load first, or a low count later would say nothing about
        // the mutations.
        LevelDocument doc;
        std::string error;
        ASSERT_TRUE(LevelDocument::parse(base, doc, error)) << error;
        ASSERT_EQ(doc.objects.size(), 7u);
    }
    setLogToStderr(false);
    std::mt19937 rng(20240611);
    // Counts the documents that reach the body builder; the default 5000 rounds need at least 501.
    int accepted = 0;
    for (int i = 0; i < iterations; ++i) {
        std::string text = mutate(base, rng);
        LevelDocument doc;
        std::string error;
        if (!LevelDocument::parse(text, doc, error)) continue;
        ++accepted;
        // A new world for each document keeps its bodies apart from those of the next and frees
        // them at the end of the round.
        b2World world(b2Vec2(doc.gravity.x, doc.gravity.y));
        b2Body* edges[4];
        if (doc.hasBoundaries) LevelBodyBuilder::buildBoundaries(world, Rect(Vec2(), doc.mapSize), 1, edges);
        for (const LevelObjectDesc& o : doc.objects) LevelBodyBuilder::build(world, o, 0, 1);
        for (int s = 0; s < 3; ++s) world.Step(1.0f / 60, 8, 8);
    }
    setLogToStderr(true);
    // The mutations must leave enough documents readable to exercise the body builder.
    EXPECT_GT(accepted, iterations / 10);
}

}  // namespace
}  // namespace mz
