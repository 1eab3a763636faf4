// Back pressed just before the last character reaches its goal, in every kind of finish (the
// core's, the places with their own finish, the two-car race and the three-character places):
// the character coasts into its goal during the back fade, yet the map comes back, takes
// touches, and the place is not stored as finished nor congratulated.

#include <gtest/gtest.h>

#include <string>
#include <type_traits>
#include <vector>

#include "Classes/app/ProgressKeys.h"
#include "Classes/places/AmbulanceScene.h"
#include "Classes/places/FoodScene.h"
#include "Classes/places/FunfairScene.h"
#include "Classes/places/GardenScene.h"
#include "Classes/places/HomeScene.h"
#include "Classes/places/RaceScene.h"
#include "Classes/places/SpaceScene.h"
#include "level/LevelLoader.h"
#include "platform/data/UserDefault.h"
#include "platform/director/Director.h"
#include "platform/input/TouchDispatcher.h"
#include "platform/scene/Sprite.h"
#include "tests/game/PlaceTestSupport.h"

namespace mz::test {
namespace {

// The box of a body's first fixture on the canvas (the sprite's box may be scaled apart from it).
Rect boxOf(b2Body* body) {
    const b2AABB box = body->GetFixtureList()->GetAABB(0);
    const Vec2 lo = LevelLoader::metersToPoints(box.lowerBound),
               hi = LevelLoader::metersToPoints(box.upperBound);
    return Rect(lo.x, lo.y, hi.x - lo.x, hi.y - lo.y);
}

// Gap between the two boxes along the wider of the two axes (negative: they overlap).
float gapBetween(const Rect& a, const Rect& b) {
    const float dx = std::max(b.minX() - a.maxX(), a.minX() - b.maxX());
    const float dy = std::max(b.minY() - a.maxY(), a.minY() - b.maxY());
    return std::max(dx, dy);
}

template <class Place>
class BackDuringFinish : public PlaceFixture<Place> {
protected:
    using Fixture = PlaceFixture<Place>;
    static constexpr int kSecondFinger = 900;
    // The places with three characters make every character static when the finger lifts.
    static constexpr bool keepsMovingWhenLifted = !std::is_base_of_v<MultiCharacterMaze, Place>;

    Sprite* only(int tag) {
        auto sprites = this->place->getLevel()->spritesWithTag(tag);
        return sprites.size() == 1 ? sprites[0] : nullptr;
    }
    b2Body* bodyOf(Sprite* s) { return this->place->getLevel()->bodyOfSprite(s); }

    // The route polyline that starts on the character.
    std::vector<Vec2> routeOf(Sprite* character) {
        for (const auto& o : this->place->getLevel()->document().objects) {
            LevelPath* p = this->place->getLevel()->pathWithUniqueName(o.uniqueName);
            if (p && p->points().size() >= 2 && character->boundingBox().containsPoint(p->points().front()))
                return p->points();
        }
        return {};
    }

    // Grabs the character and puts it on its goal, as a finished drag would.
    void arriveAtOnce(Sprite* character, Sprite* goal) {
        this->touchDown(character->getPosition());
        bodyOf(character)->SetTransform(LevelLoader::pointsToMeters(goal->getPosition()), 0);
        this->frames(3);
        this->touchUp(goal->getPosition());
        this->frames(1);
        ASSERT_EQ(character->getUserData(), 0) << "arrived";
    }

    void run() {
        if (!Fixture::hasPlaceResources()) GTEST_SKIP() << "needs the generated Resources (menu buttons)";
        this->start();
        ASSERT_NE(this->place, nullptr);
        const std::string key = this->place->sceneKey();
        // Every character but the last arrives; the last one is dragged almost to its goal.
        std::vector<std::pair<Sprite*, Sprite*>> pairs;
        for (int tag = 1; tag <= 5; tag += 2)
            if (Sprite* c = only(tag)) pairs.emplace_back(c, only(tag + 1));
        ASSERT_FALSE(pairs.empty());
        for (std::size_t i = 0; i + 1 < pairs.size(); ++i) arriveAtOnce(pairs[i].first, pairs[i].second);
        Sprite* last = pairs.back().first;
        Sprite* goal = pairs.back().second;
        ASSERT_NE(goal, nullptr);
        std::vector<Vec2> route = routeOf(last);
        ASSERT_GE(route.size(), 2u);

        // From the last route point where the character is clear of its goal (the route may
        // end with a short step onto the goal), the finger pulls it straight on towards the
        // goal and lifts a few points short.
        const Rect goalBox = boxOf(bodyOf(goal));
        const Rect characterBox = boxOf(bodyOf(last));
        const auto clearOfGoal = [&](Vec2 p) {
            const Rect at(p.x - characterBox.size.width / 2, p.y - characterBox.size.height / 2,
                          characterBox.size.width, characterBox.size.height);
            return gapBetween(at, goalBox) > 3;
        };
        std::size_t k = route.size() - 1;
        while (k > 0 && !clearOfGoal(route[k])) --k;
        const Vec2 from = route[k];
        bodyOf(last)->SetTransform(LevelLoader::pointsToMeters(from), 0);
        bodyOf(last)->SetLinearVelocity(b2Vec2(0, 0));
        this->place->tick(0);
        this->touchDown(from);
        Vec2 finger = from;
        const Vec2 step = (goal->getPosition() - from) * (2.5f / goal->getPosition().distance(from));
        for (int n = 0; n < 400 && gapBetween(boxOf(bodyOf(last)), goalBox) > 3; ++n) {
            finger = finger + step;
            this->touchMove(finger);
            this->frames(1);
        }
        const float gap = gapBetween(boxOf(bodyOf(last)), goalBox);
        ASSERT_GT(gap, 0) << "reached the goal before the back press";
        ASSERT_LE(gap, 3) << "the drag did not come close";
        ASSERT_TRUE(this->menuEnabled());
        if (keepsMovingWhenLifted) {
            this->touchUp(finger);
        } else {
            // Here a lifted character stands still: the drag goes on, the target on the goal,
            // and another finger presses back.
            this->touchMove(goal->getPosition());
        }
        TouchDispatcher& touches = Director::shared().touchDispatcher();
        touches.touchBegan(kSecondFinger, {24, 24});  // the back button, at once
        touches.touchEnded(kSecondFinger, {24, 24});
        ASSERT_TRUE(this->place->isLeaving());

        // It coasts on into its goal during the fade.
        bool reached = false;
        for (int n = 0; n < 30; ++n) {
            if (b2Body* b = bodyOf(last)) {
                if (keepsMovingWhenLifted) b->SetLinearVelocity(LevelLoader::pointsToMeters(step * 60));
                reached = reached || gapBetween(boxOf(b), goalBox) < 0;
            }
            this->frames(1);
        }
        EXPECT_TRUE(reached) << "the goal was reached during the fade";
        if (!keepsMovingWhenLifted) this->touchUp(goal->getPosition());

        this->advance(3);
        EXPECT_EQ(this->runningClass(), "SelectionScene");
        EXPECT_EQ(this->runningKey(), key);
        EXPECT_TRUE(Director::shared().touchDispatcher().isDispatchEvents()) << "touches are on";
        EXPECT_FALSE(UserDefault::shared().getBoolForKey(finishedKey(key), false)) << "nothing stored";
    }
};

using Places =
    ::testing::Types<AmbulanceScene, GardenScene, SpaceScene, FunfairScene, RaceScene, FoodScene, HomeScene>;
TYPED_TEST_SUITE(BackDuringFinish, Places);

TYPED_TEST(BackDuringFinish, TheMapComesBackAndNothingIsStored) {
    this->run();
}

}  // namespace
}  // namespace mz::test
