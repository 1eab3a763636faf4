// The contact listener on a real world: tag pairs in both orders, bodies without sprites,
// cancelling inside a callback, bodies made of several pieces.

#include <gtest/gtest.h>

#include <box2d/box2d.h>

#include <map>
#include <vector>

#include "level/LevelContactListener.h"
#include "level/LevelUnits.h"

namespace mz {
namespace {

// Stand-ins for sprites: the listener only passes the pointers on.
struct FakeSprite {
    int tag;
};
Sprite* asSprite(FakeSprite* f) {
    return reinterpret_cast<Sprite*>(f);
}
FakeSprite* fromSprite(Sprite* s) {
    return reinterpret_cast<FakeSprite*>(s);
}

struct Call {
    int type;
    int tagA, tagB;
};

class ContactWorld : public ::testing::Test {
protected:
    void SetUp() override {
        listener.setResolver([](b2Body* body, Sprite*& sprite, int& tag) {
            auto* f = reinterpret_cast<FakeSprite*>(body->GetUserData().pointer);
            if (!f) return false;
            sprite = asSprite(f);
            tag = f->tag;
            return true;
        });
        world.SetContactListener(&listener);
    }

    b2Body* box(Vec2 centre, FakeSprite* sprite, b2BodyType type = b2_staticBody, bool sensor = false,
                float half = 16) {
        b2BodyDef bd;
        bd.type = type;
        bd.position = LevelUnits::pointsToMeters(centre);
        bd.userData.pointer = reinterpret_cast<std::uintptr_t>(sprite);
        b2Body* b = world.CreateBody(&bd);
        b2PolygonShape s;
        s.SetAsBox(LevelUnits::pointsToMeters(half), LevelUnits::pointsToMeters(half));
        b2FixtureDef fd;
        fd.shape = &s;
        fd.isSensor = sensor;
        fd.density = 1;
        b->CreateFixture(&fd);
        return b;
    }

    void record(int tagA, int tagB) {
        listener.registerCallback(tagA, tagB, [this](LevelContactInfo* info) {
            calls.push_back(
                {info->contactType(), fromSprite(info->spriteA())->tag, fromSprite(info->spriteB())->tag});
        });
    }

    void steps(int n) {
        for (int i = 0; i < n; ++i) world.Step(1.0f / 60, 8, 8);
    }

    b2World world{b2Vec2(0, 0)};
    LevelContactListener listener;
    std::vector<Call> calls;
};

// Drives a tag-1 body through a tag-2 sensor and back out, with the registration written either
// way round and the bodies created in either order, so both fixture orders of Box2D are met.
TEST_F(ContactWorld, BeginAndEndCarryTheRegisteredOrder) {
    for (int regOrder = 0; regOrder < 2; ++regOrder) {
        for (int createOrder = 0; createOrder < 2; ++createOrder) {
            SCOPED_TRACE(testing::Message() << "registration " << regOrder << " creation " << createOrder);
            calls.clear();
            listener.cancelAll();
            FakeSprite hero{1}, goal{2};
            b2Body* h = nullptr;
            b2Body* g = nullptr;
            if (createOrder == 0) {
                h = box({100, 100}, &hero, b2_dynamicBody);
                g = box({200, 100}, &goal, b2_staticBody, true);
            } else {
                g = box({200, 100}, &goal, b2_staticBody, true);
                h = box({100, 100}, &hero, b2_dynamicBody);
            }
            regOrder == 0 ? record(1, 2) : record(2, 1);
            int a = regOrder == 0 ? 1 : 2, b = regOrder == 0 ? 2 : 1;
            h->SetLinearVelocity(b2Vec2(LevelUnits::pointsToMeters(300), 0));
            steps(20);  // 100 points: on the sensor
            ASSERT_EQ(calls.size(), 1u);
            EXPECT_EQ(calls[0].type, LevelContactInfo::kBegin);
            EXPECT_EQ(calls[0].tagA, a);
            EXPECT_EQ(calls[0].tagB, b);
            steps(40);  // well past it
            ASSERT_EQ(calls.size(), 2u);
            EXPECT_EQ(calls[1].type, LevelContactInfo::kEnd);
            EXPECT_EQ(calls[1].tagA, a);
            EXPECT_EQ(calls[1].tagB, b);
            world.DestroyBody(h);
            world.DestroyBody(g);
        }
    }
}

TEST_F(ContactWorld, BodyWithoutSpriteCausesNoCallback) {
    FakeSprite hero{1};
    record(1, 0);
    record(1, 2);
    b2Body* h = box({100, 100}, &hero, b2_dynamicBody);
    box({140, 100}, nullptr);  // a wall without a sprite
    h->SetLinearVelocity(b2Vec2(10, 0));
    steps(30);
    EXPECT_TRUE(calls.empty());
}

TEST_F(ContactWorld, UnregisteredPairCausesNoCallback) {
    FakeSprite hero{1}, other{3};
    record(1, 2);
    b2Body* h = box({100, 100}, &hero, b2_dynamicBody);
    box({140, 100}, &other, b2_staticBody, true);
    h->SetLinearVelocity(b2Vec2(10, 0));
    steps(30);
    EXPECT_TRUE(calls.empty());
}

// Three goals touched in the same step: the first callback cancels the pair, so the other two
// contacts of that step report nothing.
TEST_F(ContactWorld, CancelInsideCallbackStopsTheSameStep) {
    FakeSprite hero{1}, g1{2}, g2{2}, g3{2};
    int n = 0;
    listener.registerCallback(1, 2, [&](LevelContactInfo*) {
        ++n;
        listener.cancelCallback(2, 1);  // either order names the pair
    });
    box({100, 100}, &hero, b2_dynamicBody);
    box({110, 100}, &g1, b2_staticBody, true);
    box({100, 110}, &g2, b2_staticBody, true);
    box({90, 100}, &g3, b2_staticBody, true);
    steps(1);
    EXPECT_EQ(n, 1);
    EXPECT_FALSE(listener.hasCallback(1, 2));
    steps(5);
    EXPECT_EQ(n, 1);
}

TEST_F(ContactWorld, CallbackMayReplaceItsOwnRegistration) {
    FakeSprite hero{1}, goal{2};
    int first = 0, second = 0;
    listener.registerCallback(1, 2, [&](LevelContactInfo*) {
        ++first;
        listener.registerCallback(1, 2, [&](LevelContactInfo*) { ++second; });
    });
    b2Body* h = box({100, 100}, &hero, b2_dynamicBody);
    box({110, 100}, &goal, b2_staticBody, true);
    steps(1);
    h->SetTransform(LevelUnits::pointsToMeters(Vec2(400, 100)), 0);
    steps(2);
    EXPECT_EQ(first, 1);
    EXPECT_EQ(second, 1) << "the end contact goes to the new registration";
}

TEST_F(ContactWorld, SeveralPiecesReportOnce) {
    FakeSprite hero{1}, goal{2};
    record(1, 2);
    box({100, 100}, &hero, b2_dynamicBody);
    b2Body* g = box({100, 100}, &goal, b2_staticBody, true);
    b2PolygonShape extra;
    extra.SetAsBox(0.2f, 0.2f, b2Vec2(0.3f, 0), 0);
    b2FixtureDef fd;
    fd.shape = &extra;
    fd.isSensor = true;
    g->CreateFixture(&fd);
    steps(2);
    ASSERT_EQ(calls.size(), 1u);
    // Destroying a body ends its contacts outside the step; that end is reported once as well.
    world.DestroyBody(g);
    ASSERT_EQ(calls.size(), 2u);
    EXPECT_EQ(calls[1].type, LevelContactInfo::kEnd);
}

TEST_F(ContactWorld, MutedListenerKeepsCountsButCallsNobody) {
    FakeSprite hero{1}, goal{2};
    record(1, 2);
    box({100, 100}, &hero, b2_dynamicBody);
    b2Body* g = box({100, 100}, &goal, b2_staticBody, true);
    steps(1);
    listener.setMuted(true);
    world.DestroyBody(g);
    EXPECT_EQ(calls.size(), 1u);
}

}  // namespace
}  // namespace mz
