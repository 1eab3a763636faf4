#pragma once
// Support for the tests of one maze place: a fixture that starts the place on its committed level
// (from the generated tree when there is one, else from the sources), knows whether the generated
// pictures are there, and drags the character along a list of points as a child's finger would.

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "Classes/maze/BaseMaze.h"
#include "level/LevelLoader.h"
#include "platform/base/Ref.h"
#include "platform/director/Director.h"
#include "platform/scene/Layer.h"
#include "platform/scene/Scene.h"
#include "tests/game/MazeTestSupport.h"

namespace mz::test {

// A frame position (480 x 320 art frame) on the canvas.
inline Vec2 framePoint(float x, float y) {
    return {x * BaseMaze::kFrameStretch, y};
}

template <class Place>
class PlaceFixture : public MazeFixture {
protected:
    // Whether the generated Resources (sheets, particles, hint point lists) are there.
    static bool hasPlaceResources() { return !DirectorFixture::resourcesRoot().empty(); }

    void SetUp() override {
        MazeFixture::SetUp();
        if (hasPlaceResources()) {
            LevelLoader::setDocumentFolder("Lite/en.lproj/GameData/");
        } else {
            const char* src = std::getenv("MAZEGAME_SOURCE_DIR");
            LevelLoader::setDocumentFolder(std::string(src ? src : ".") + "/assets/levels/");
        }
    }

    // Starts the place; the scene is held, so the place outlives a later scene change.
    Place* start() { return startScene(Place::nodeWithScene()); }
    // Starts a scene built elsewhere (the place catalogue's builder) whose layer is a Place.
    Place* startScene(RefPtr<Scene> built) {
        scene = std::move(built);
        EXPECT_TRUE(scene);
        if (!scene) return nullptr;
        run(scene.get());
        place = dynamic_cast<Place*>(scene->getChildren().front());
        EXPECT_NE(place, nullptr);
        return place;
    }
    // A new visit: the place replaces the running scene (no fade).
    Place* revisit() {
        scene = Place::nodeWithScene();
        Director::shared().replaceScene(scene.get());
        frames(2);
        place = dynamic_cast<Place*>(scene->getChildren().front());
        EXPECT_NE(place, nullptr);
        return place;
    }
    Vec2 player() const { return place->getPlayerSprite()->getPosition(); }

    // Puts the character at p (canvas) and lets the sprite follow at once.
    void placePlayer(Vec2 p) {
        place->getPlayerBody()->SetTransform(LevelLoader::pointsToMeters(p), 0);
        place->getPlayerBody()->SetLinearVelocity(b2Vec2(0, 0));
        place->tick(0);
    }

    // One move per frame along the points at `speed` points per second, then up after
    // `settle` more frames (0: at once, as the headless host's `hint` does).
    void dragAlong(const std::vector<Vec2>& points, float speed, int settle = 30) {
        ASSERT_GE(points.size(), 2u);
        touchDown(points.front());
        for (std::size_t i = 1; i < points.size() && !place->isFinished(); ++i) {
            Vec2 a = points[i - 1], b = points[i];
            int n = std::max(1, static_cast<int>(a.distance(b) / speed * 60));
            for (int k = 1; k <= n; ++k) {
                touchMove(a + (b - a) * (static_cast<float>(k) / n));
                frames(1);
            }
        }
        frames(settle);
        touchUp(points.back());
        frames(30);
    }

    // One move per frame along the points until `done` (the places with several characters,
    // where a drag ends when its character has arrived), then up.
    void dragUntil(const std::vector<Vec2>& points, float speed, const std::function<bool()>& done) {
        ASSERT_GE(points.size(), 2u);
        touchDown(points.front());
        for (std::size_t i = 1; i < points.size() && !done(); ++i) {
            Vec2 a = points[i - 1], b = points[i];
            int n = std::max(1, static_cast<int>(a.distance(b) / speed * 60));
            for (int k = 1; k <= n && !done(); ++k) {
                touchMove(a + (b - a) * (static_cast<float>(k) / n));
                frames(1);
            }
        }
        for (int k = 0; k < 30 && !done(); ++k) frames(1);
        touchUp(points.back());
        frames(2);
    }

    // The hint polyline of the committed level, dragged to the goal.
    void dragTheHintPolyline(float speed = 150) {
        LevelPath* hint = place->getLevel()->pathWithUniqueName("hint_path");
        ASSERT_NE(hint, nullptr);
        dragAlong(hint->points(), speed);
    }

    // The children of the place of one class ("ParticleSystem", ...).
    int childrenOfClass(const std::string& name) const {
        int n = 0;
        for (Node* c : place->getChildren())
            if (name == c->className()) ++n;
        return n;
    }

    // Ends a visit: the director lets go of its scenes and the held place is dropped. Returns
    // the objects still alive, which a second visit must leave as they were.
    long endVisit() {
        Director::shared().end();
        scene = nullptr;
        place = nullptr;
        return Ref::liveObjects();
    }

    // Visits the place twice: start, `during` (the place's own taps and drags), leave for an
    // empty scene, `afterLeaving`, end the visit. The first visit also fills the caches; the second
    // must leave the live objects exactly as the first did.
    void expectASecondVisitLeavesNothingBehind(const std::function<void()>& during,
                                               const std::function<void()>& afterLeaving = {}) {
        auto visit = [&] {
            start();
            during();
            Director::shared().replaceScene(Scene::create());
            frames(3);
            if (afterLeaving) afterLeaving();
            return endVisit();
        };
        const long afterFirst = visit();
        EXPECT_EQ(visit(), afterFirst);
    }

    // The canvas centre of a picture's box.
    static Vec2 centreOnCanvas(const Node* n) {
        const Rect box = n->boundingBox();
        return n->getParent()->convertToWorldSpace({box.midX(), box.midY()});
    }
    // Moves a picture so that its box is centred on a canvas point.
    static void centreAt(Node* n, Vec2 p) {
        const Node* parent = n->getParent();
        n->setPosition(n->getPosition() + parent->convertToNodeSpace(p) -
                       parent->convertToNodeSpace(centreOnCanvas(n)));
    }

    // One row of a place's tap table as a test sees it: the picture that takes the tap, how many
    // times its reaction has started so far, and whether a tap right after a start is refused.
    struct TapRow {
        const char* name;
        std::function<Node*()> picture;
        std::function<int()> started;
        bool busyAfterStart;
    };

    // For each row and the next: on a fresh visit (after `settle` seconds, for reactions the
    // place starts by itself), lays the next row's picture over this one's and taps there twice,
    // a frame apart. This row takes both taps (it reacts to the first; to the second only when it
    // is not busy, and even then the tap goes no further); the next row never starts.
    void expectEachRowTakesTheTapBeforeTheNext(const std::vector<TapRow>& rows, float settle = 0) {
        for (std::size_t i = 0; i + 1 < rows.size(); ++i) {
            const TapRow& first = rows[i];
            const TapRow& next = rows[i + 1];
            if (i == 0)
                start();
            else
                revisit();
            if (settle > 0) advance(settle);
            const Vec2 at = centreOnCanvas(first.picture());
            centreAt(next.picture(), at);
            const int firstBefore = first.started();
            const int nextBefore = next.started();
            tap(at);
            frames(1);  // for reactions that start with the next frame
            EXPECT_EQ(first.started() - firstBefore, 1) << first.name << " over " << next.name;
            tap(at);
            frames(1);
            EXPECT_EQ(first.started() - firstBefore, first.busyAfterStart ? 1 : 2)
                << first.name << " tapped again";
            EXPECT_EQ(next.started(), nextBefore) << next.name << " under " << first.name;
        }
    }

    // Whether the place's menu takes touches.
    bool menuEnabled() const {
        auto* menu = dynamic_cast<Layer*>(place->getChildByTag(BaseMaze::kMenuTag));
        return menu && menu->isTouchEnabled();
    }

    RefPtr<Scene> scene;
    Place* place = nullptr;
};

}  // namespace mz::test
