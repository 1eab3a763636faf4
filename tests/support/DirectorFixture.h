#pragma once
// Test fixture: a fresh director on the null renderer with a simulated clock (frames of 1/60 s),
// a recording sound player, a temporary user-defaults store, a seeded random source, captured
// log lines, and the generated Resources tree (when built) as the asset root.

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "platform/base/Geometry.h"

namespace mz {

class NullRenderer;
class RecordingSoundPlayer;
class Scene;

class DirectorFixture : public ::testing::Test {
protected:
    static constexpr float kFrame = 1.0f / 60.0f;

    void SetUp() override;
    void TearDown() override;

    // Runs whole frames for `seconds` (rounded to the nearest frame count).
    void advance(float seconds);
    void frames(int n);
    void tap(Vec2 p);
    void touchDown(Vec2 p);
    void touchMove(Vec2 p);
    void touchUp(Vec2 p);
    void touchCancel();
    // Down at `from`, one move per frame along a straight line for `seconds`, up at `to`.
    void drag(Vec2 from, Vec2 to, float seconds);
    // Runs a scene as the first scene and enters it.
    void run(Scene* scene);

    NullRenderer& renderer();
    RecordingSoundPlayer& sound();
    const std::vector<std::string>& logLines() const { return logLines_; }
    bool logged(const std::string& fragment) const;
    void clearLog() { logLines_.clear(); }

    // The generated Resources tree of the build, or empty if it has not been generated.
    static std::filesystem::path resourcesRoot();
    // A private temporary folder for the test.
    const std::filesystem::path& tempDir() const { return tempDir_; }
    std::filesystem::path storeFile() const { return tempDir_ / "UserDefault.xml"; }

private:
    std::vector<std::string> logLines_;
    std::filesystem::path tempDir_;
    RecordingSoundPlayer* sound_ = nullptr;
};

}  // namespace mz
