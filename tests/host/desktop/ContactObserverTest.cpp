// The level runtime's begin-contact observer that the headless host turns into "contact"
// events: it sees the begin contacts that reach a registered callback, in the registration's
// tag order, and nothing else.

#include <gtest/gtest.h>

#include <box2d/box2d.h>

#include <utility>
#include <vector>

#include "level/LevelContactListener.h"
#include "level/LevelUnits.h"

namespace mz {
namespace {

struct Tagged {
    int tag;
};

class ContactObserver : public ::testing::Test {
protected:
    void SetUp() override {
        listener.setResolver([](b2Body* body, Sprite*& sprite, int& tag) {
            auto* t = reinterpret_cast<Tagged*>(body->GetUserData().pointer);
            if (!t) return false;
            sprite = reinterpret_cast<Sprite*>(t);
            tag = t->tag;
            return true;
        });
        world.SetContactListener(&listener);
        LevelContactListener::setBeginContactObserver([this](int a, int b) { seen.emplace_back(a, b); });
    }
    void TearDown() override { LevelContactListener::setBeginContactObserver({}); }

    b2Body* box(Vec2 centre, Tagged* t, b2BodyType type) {
        b2BodyDef bd;
        bd.type = type;
        bd.position = LevelUnits::pointsToMeters(centre);
        bd.userData.pointer = reinterpret_cast<std::uintptr_t>(t);
        b2Body* b = world.CreateBody(&bd);
        b2PolygonShape s;
        s.SetAsBox(LevelUnits::pointsToMeters(10), LevelUnits::pointsToMeters(10));
        b2FixtureDef fd;
        fd.shape = &s;
        fd.isSensor = true;
        fd.density = 1;
        b->CreateFixture(&fd);
        return b;
    }
    void steps(int n) {
        for (int i = 0; i < n; ++i) world.Step(1.0f / 60, 8, 8);
    }

    b2World world{b2Vec2(0, 0)};
    LevelContactListener listener;
    std::vector<std::pair<int, int>> seen;
    int callbacks = 0;
};

TEST_F(ContactObserver, SeesReportedBeginContactsInRegistrationOrderOnly) {
    Tagged goal{2}, character{1}, wall{9};
    listener.registerCallback(2, 1, [this](LevelContactInfo* info) {
        if (info->contactType() == LevelContactInfo::kBegin) ++callbacks;
    });
    b2Body* mover = box({0, 0}, &character, b2_dynamicBody);
    box({100, 0}, &goal, b2_staticBody);
    box({0, 15}, &wall, b2_staticBody);  // touches the character, but nobody asked for 1-9

    steps(1);
    EXPECT_TRUE(seen.empty());  // 1-9 overlaps from the start: not registered, not seen
    mover->SetTransform(LevelUnits::pointsToMeters(Vec2{95, 0}), 0);
    steps(2);
    ASSERT_EQ(seen.size(), 1u);
    EXPECT_EQ(seen[0], std::make_pair(2, 1));
    EXPECT_EQ(callbacks, 1);

    // Leaving reports an end, which the observer does not see; a muted listener reports nothing.
    mover->SetTransform(LevelUnits::pointsToMeters(Vec2{300, 0}), 0);
    steps(2);
    listener.setMuted(true);
    mover->SetTransform(LevelUnits::pointsToMeters(Vec2{95, 0}), 0);
    steps(2);
    EXPECT_EQ(seen.size(), 1u);
    EXPECT_EQ(callbacks, 1);
}

}  // namespace
}  // namespace mz
