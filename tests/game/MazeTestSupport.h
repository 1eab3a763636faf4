#pragma once
// Support for the maze tests: a small maze place on a level document written by the test
// (player "hero" at (125, 160), goal at (420, 160), a side sensor at the top left), and a
// fixture that points the level runtime at the test's own level folder.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "Classes/app/ParentsOptions.h"
#include "Classes/framework/SceneKeyHolder.h"
#include "Classes/maze/BaseMaze.h"
#include "level/LevelLoader.h"
#include "platform/audio/RecordingSoundPlayer.h"
#include "platform/director/Director.h"
#include "platform/scene/Layer.h"
#include "platform/scene/Scene.h"
#include "tests/level/LevelFixtures.h"
#include "tests/support/DirectorFixture.h"

namespace mz::test {

inline const Vec2 kHeroStart{125, 160};
inline const Vec2 kGoalCentre{420, 160};

inline std::string heroObject() {
    return R"(<object id="1" name="hero" gid="1" x="100" y="180" width="50" height="40">)" +
           withProps(prop("body", "dynamic") + prop("tag", "1", "int") + prop("z", "3", "int") +
                     prop("fixed_rotation", "true")) +
           "</object>\n";
}

inline std::string goalObject() {
    return R"(<object id="2" name="goal" gid="2" x="400" y="180" width="40" height="40">)" +
           withProps(prop("body", "static") + prop("sensor", "true") + prop("tag", "2", "int")) +
           "</object>\n";
}

inline std::string sideSensorObject() {
    return R"(<object id="3" name="side" x="100" y="20" width="100" height="60">)" +
           withProps(prop("sensor", "true") + prop("tag", "7", "int")) + "</object>\n";
}

inline std::string mazeLevel(bool hero = true, bool goal = true, bool boundaries = true) {
    return levelDocument((hero ? heroObject() : "") + (goal ? goalObject() : "") + sideSensorObject(),
                         boundaries ? prop("boundaries", "true", "bool") : "");
}

// A place with the core's behaviour, recording what its hooks see.
class TestMaze : public BaseMaze {
public:
    static RefPtr<TestMaze> create(const std::string& key) {
        RefPtr<TestMaze> m(new TestMaze());
        m->key_ = key;
        if (!m->init()) return {};
        return m;
    }
    static RefPtr<Scene> sceneWith(const RefPtr<TestMaze>& maze) {
        auto scene = Scene::create();
        scene->addChild(maze.get());
        return scene;
    }

    void initializeViews() override {
        sceneName = key_;
        playerUniqueName = "hero";
        backgroundFrameName = "bg_test.png";
        hintPathName = "test_path";
        hintPiecePrefix = "cmp_test_path";
        BaseMaze::initializeViews();
    }
    void loadSoundEffects() override { movingSoundName = "sfx_test_moving.mp3"; }
    void afterStep() override {
        ++afterSteps;
        BaseMaze::afterStep();
    }
    void animationOfObject(Vec2 p) override { taps.push_back(p); }
    void touchMoved(Touch* t) override {
        ++moves;
        BaseMaze::touchMoved(t);
    }
    const char* className() const override { return "TestMaze"; }

    int afterSteps = 0;
    int moves = 0;
    std::vector<Vec2> taps;

private:
    std::string key_;
};

class MazeFixture : public DirectorFixture {
protected:
    void SetUp() override {
        DirectorFixture::SetUp();
        ParentsOptions::resetForTesting();  // every option off, as a fresh store has them
        levels_ = tempDir() / "levels";
        std::filesystem::create_directories(levels_);
        LevelLoader::setDocumentFolder(levels_.string() + "/");
    }
    void TearDown() override {
        ParentsOptions::resetForTesting();
        LevelLoader::setDocumentFolder("Lite/en.lproj/GameData/");
        DirectorFixture::TearDown();
    }

    void writeLevel(const std::string& key, const std::string& text) {
        std::ofstream(levels_ / ("level_" + key + ".plhs")) << text;
    }

    // Writes the level and starts a test maze on it (the maze is on stage on return).
    TestMaze* startMaze(const std::string& key = "11_ambulance", const std::string& level = mazeLevel()) {
        writeLevel(key, level);
        maze_ = TestMaze::create(key);
        EXPECT_TRUE(maze_);
        run(TestMaze::sceneWith(maze_).get());
        return maze_.get();
    }

    // The running scene's main layer (after a scene change has finished).
    Node* runningLayer() {
        Scene* s = Director::shared().getRunningScene();
        if (!s || s->getChildrenCount() == 0) return nullptr;
        return s->getChildren().front();
    }
    std::string runningClass() {
        Node* n = runningLayer();
        return n ? n->className() : "";
    }
    std::string runningKey() {
        auto* holder = dynamic_cast<SceneKeyHolder*>(runningLayer());
        return holder ? holder->sceneKey() : "";
    }

    int countCalls(const std::string& call, const std::string& pathEnd) {
        int n = 0;
        for (const SoundCall& c : sound().calls())
            if (c.call == call && c.path.size() >= pathEnd.size() &&
                c.path.compare(c.path.size() - pathEnd.size(), pathEnd.size(), pathEnd) == 0)
                ++n;
        return n;
    }

    // Whether the player was told `call` ("playEffect", "pauseEffect", "stopEffect") for an id;
    // judged from the calls, since the test sounds need not exist as files.
    bool effectCall(const std::string& call, int id) {
        if (id < 0) return false;
        for (const SoundCall& c : sound().calls())
            if (c.call == call && c.id == static_cast<unsigned>(id)) return true;
        return false;
    }
    // The last call about that effect id, or empty.
    std::string lastEffectCall(int id) {
        std::string last;
        for (const SoundCall& c : sound().calls())
            if (id >= 0 && c.id == static_cast<unsigned>(id)) last = c.call;
        return last;
    }

    std::filesystem::path levels_;
    RefPtr<TestMaze> maze_;
};

}  // namespace mz::test
