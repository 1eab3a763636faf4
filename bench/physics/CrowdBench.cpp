// Frame times of crowded level documents within the object limit: the physics part of a frame
// (world sub-steps and the sprite sync, as a place runs them) with a stall of half a second every
// 100 frames, with the sub-step budget and, for comparison, with the fixed 25 sub-steps.
//
//   bench_physics            (the frames are simulated at 60 Hz; only the work is timed)

#include <box2d/box2d.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <string>
#include <vector>

#include "Classes/maze/PhysicsStepper.h"
#include "level/LevelLoader.h"
#include "platform/base/Log.h"
#include "platform/scene/Node.h"

namespace {

std::string box(int id, float x, float y, float size) {
    return "<object id=\"" + std::to_string(id) + "\" x=\"" + std::to_string(x) + "\" y=\"" +
           std::to_string(y) + "\" width=\"" + std::to_string(size) + "\" height=\"" + std::to_string(size) +
           "\"><properties><property name=\"body\" value=\"dynamic\"/></properties></object>\n";
}

std::string document(const std::string& objects) {
    return "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<map version=\"1.8\" orientation=\"orthogonal\" "
           "width=\"71\" height=\"40\" tilewidth=\"8\" tileheight=\"8\">\n<properties>"
           "<property name=\"boundaries\" type=\"bool\" value=\"true\"/>"
           "<property name=\"gravity_y\" type=\"float\" value=\"-10\"/></properties>\n"
           "<objectgroup id=\"1\" name=\"objects\">\n" +
           objects + "</objectgroup>\n</map>\n";
}

// n boxes of 10 points in one spot, below the heap.
std::string pile(int n, int firstId = 1) {
    std::string o;
    for (int i = 0; i < n; ++i) o += box(firstId + i, 279, 280, 10);
    return o;
}

// n boxes of 10 points side by side in rows from the top, 11 points apart.
std::string heap(int n, int firstId = 1) {
    std::string o;
    for (int i = 0; i < n; ++i)
        o += box(firstId + i, 4 + static_cast<float>(i % 50) * 11, 4 + static_cast<float>(i / 50) * 11, 10);
    return o;
}

struct Result {
    bool loaded = false;
    double medianMs = 0, p99Ms = 0, maxMs = 0;
    int maxContacts = 0;
};

Result run(const std::string& text, bool budget) {
    Result r;
    auto level = mz::LevelLoader::createWithContents(text, "crowd");
    if (!level) return r;
    r.loaded = true;
    auto layer = mz::Node::create();
    auto* world = new b2World(b2Vec2(0, 0));
    level->addObjectsToWorld(world, layer.get());
    if (level->hasPhysicBoundaries()) level->createPhysicBoundaries(world);
    if (!level->isGravityZero()) level->createGravity(world);
    std::vector<double> ms;
    for (int frame = 0; frame < 600; ++frame) {
        float dt = frame % 100 == 50 ? 0.5f : 1.f / 60;
        auto t0 = std::chrono::steady_clock::now();
        if (budget) {
            PhysicsStepper::step(world, dt, [] { return true; });
        } else {
            for (float h : PhysicsStepper::planSteps(dt).subSteps)
                world->Step(h, PhysicsStepper::kVelocityIterations, PhysicsStepper::kPositionIterations);
            world->ClearForces();
        }
        PhysicsStepper::syncSpritesWithBodies(world);
        ms.push_back(
            std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - t0).count());
        r.maxContacts = std::max(r.maxContacts, world->GetContactCount());
        if (!budget && ms.back() > 5000) break;  // enough to show it
    }
    level->releaseAll();
    level.reset();
    delete world;
    std::sort(ms.begin(), ms.end());
    r.medianMs = ms[ms.size() / 2];
    r.p99Ms = ms[ms.size() * 99 / 100];
    r.maxMs = ms.back();
    return r;
}

}  // namespace

int main() {
    mz::setLogToStderr(true);
    struct Case {
        const char* name;
        std::string text;
    };
    std::vector<Case> cases = {
        {"1000 dynamic boxes in one spot", document(pile(1000))},
        {"1000 boxes in a heap (20 rows of 50)", document(heap(1000))},
        {"90 in one spot + 910 in a heap", document(pile(90) + heap(910, 91))},
    };
    std::printf("Physics part of a frame (60 Hz, a 0.5 s stall every 100 frames, 600 frames), ms:\n\n");
    std::printf("  %-38s | %-9s | %7s %7s %7s | %8s | %s\n", "document", "sub-steps", "median", "p99", "max",
                "contacts", "goal: max <= 50 ms");
    for (const Case& c : cases)
        for (bool budget : {true, false}) {
            Result r = run(c.text, budget);
            if (!r.loaded) {
                std::printf("  %-38s | %-9s | refused with a log line (nothing to step)\n", c.name,
                            budget ? "budget" : "fixed 25");
                break;
            }
            std::printf("  %-38s | %-9s | %7.2f %7.2f %7.1f | %8d | %s\n", c.name,
                        budget ? "budget" : "fixed 25", r.medianMs, r.p99Ms, r.maxMs, r.maxContacts,
                        budget ? (r.maxMs <= 50 ? "met" : "NOT met") : "(before)");
            std::fflush(stdout);
        }
    return 0;
}
