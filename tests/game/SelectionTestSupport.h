#pragma once
// Support for the map tests: the map on the generated Resources tree (its level document, sheets
// and tables), started and stopped as often as a test needs, and a steady drag of the car.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Classes/screens/SelectionScene.h"
#include "level/LevelLoader.h"
#include "platform/audio/RecordingSoundPlayer.h"
#include "platform/director/Director.h"
#include "platform/render/SpriteFrameCache.h"
#include "platform/scene/Scene.h"
#include "platform/scene/Sprite.h"
#include "tests/game/GameTestSupport.h"

namespace gametest {

class SelectionFixture : public GameFixture {
protected:
    static constexpr float kW = 568;

    void SetUp() override {
        GameFixture::SetUp();
        if (resourcesRoot().empty()) GTEST_SKIP() << "the map needs the generated Resources tree";
        mz::LevelLoader::setDocumentFolder("Lite/en.lproj/GameData/");
    }
    void TearDown() override {
        if (mz::Director::shared().getRunningScene()) stop();
        GameFixture::TearDown();
    }

    // Builds the map (with the key, or as from the title when empty) and puts it on stage.
    SelectionScene* start(const std::string& key) {
        mz::RefPtr<mz::Scene> scene =
            key.empty() ? SelectionScene::nodeWithScene() : SelectionScene::nodeWithSceneName(key);
        EXPECT_TRUE(scene);
        if (!scene) return nullptr;
        if (!mz::Director::shared().getRunningScene()) {
            run(scene.get());
        } else {
            mz::Director::shared().replaceScene(scene);
            frames(1);  // the switch: the map enters the stage
        }
        frames(1);  // the first update of what set-up started
        map_ = dynamic_cast<SelectionScene*>(scene->getChildren().front());
        return map_;
    }
    // Takes the map off the stage (its leaving step runs).
    void stop() {
        mz::Director::shared().replaceScene(mz::Scene::create());
        frames(2);
        map_ = nullptr;
    }

    // Finger on the car, then towards `target` (map position) at 150 points per second with one
    // move per frame; the finger is lifted at the end unless `lift` is false.
    void dragCarTo(SelectionScene* map, mz::Vec2 target, bool lift = true) {
        ASSERT_NE(map->getCarSprite(), nullptr);
        mz::Vec2 from = map->getCarSprite()->getPosition();
        touchDown(from + map->getPosition());
        ASSERT_NE(map->getDragJoint(), nullptr);
        const int n = std::max(1, static_cast<int>(from.distance(target) / 150 * 60));
        for (int k = 1; k <= n && map->getDragJoint(); ++k) {
            mz::Vec2 p = from + (target - from) * (static_cast<float>(k) / n);
            touchMove(p + map->getPosition());
            frames(1);
        }
        for (int k = 0; k < 30 && map->getDragJoint(); ++k) frames(1);
        if (lift) touchUp(target + map->getPosition());
    }

    std::vector<std::string> musicCalls() {
        std::vector<std::string> out;
        for (const mz::SoundCall& c : sound().calls())
            if (c.call == "playBackgroundMusic") out.push_back(baseName(c.path));
        return out;
    }
    std::string lastMusic() {
        auto all = musicCalls();
        return all.empty() ? "" : all.back();
    }
    static std::string baseName(const std::string& path) {
        auto slash = path.find_last_of('/');
        return slash == std::string::npos ? path : path.substr(slash + 1);
    }
    int countCalls(const std::string& call, const std::string& file) {
        int n = 0;
        for (const mz::SoundCall& c : sound().calls())
            if (c.call == call && baseName(c.path) == file) ++n;
        return n;
    }
    bool effectCall(const std::string& call, int id) {
        if (id < 0) return false;
        for (const mz::SoundCall& c : sound().calls())
            if (c.call == call && c.id == static_cast<unsigned>(id)) return true;
        return false;
    }
    std::string lastEffectCall(int id) {
        std::string last;
        for (const mz::SoundCall& c : sound().calls())
            if (id >= 0 && c.id == static_cast<unsigned>(id)) last = c.call;
        return last;
    }
    std::string runningClass() {
        mz::Scene* s = mz::Director::shared().getRunningScene();
        if (!s || s->getChildrenCount() == 0) return "";
        return s->getChildren().front()->className();
    }
    // Whether a sprite shows the frame of that name.
    static bool shows(mz::Sprite* sprite, const std::string& frame) {
        mz::SpriteFrame* f = mz::SpriteFrameCache::shared().spriteFrameByName(frame);
        return sprite && f && sprite->isFrameDisplayed(f);
    }

    SelectionScene* map_ = nullptr;
};

}  // namespace gametest
