/*
 * Puts each game test in a known state and lets it see what the game asked of its host. The
 * fixture resets the globals, then installs a recorder that appends each service call to the
 * fixture's own vector, from which callsOf picks out one method in call order. The recorder holds
 * just a pointer to that vector, so tear-down uninstalls it before the fixture's members go. A
 * test may install another host or move the asset root partway through.
 */
#pragma once
// Shared bits of the game tests: globals back to their defaults, a host-services recorder, and
// a private asset tree to place small data files in.

#include <filesystem>
#include <fstream>
#include <optional>
#include <string>
#include <vector>

#include "Classes/app/HostCalls.h"
#include "Classes/app/ResourcePaths.h"
#include "Classes/app/Settings.h"
#include "platform/app/Application.h"
#include "platform/app/HostServices.h"
#include "platform/data/FileUtils.h"
#include "tests/support/DirectorFixture.h"

namespace gametest {

struct HostCall {
    std::string method;
    std::vector<std::string> args;
};

// Records every service call; answers the language query with `language`.
class RecordingHostServices : public mz::HostServices {
public:
    explicit RecordingHostServices(std::vector<HostCall>* calls, std::optional<std::string> language)
        : calls_(calls), language_(std::move(language)) {}
    void sendEmail(const std::string& t) override { calls_->push_back({"sendEmail", {t}}); }
    void openURL(const std::string& u) override { calls_->push_back({"openURL", {u}}); }
    void showAd(const std::string& a, int n) override {
        calls_->push_back({"showAd", {a, std::to_string(n)}});
    }
    std::optional<std::string> getCurrentLanguage() override {
        calls_->push_back({"getCurrentLanguage", {}});
        // An empty optional passes through unchanged, so a test can also play a host that has no
        // language to report.
        return language_;
    }

private:
    std::vector<HostCall>* calls_;
    std::optional<std::string> language_;
};

inline void resetGlobals() {
    global_backgroundmusic = 1;
    global_voice = 1;
    global_hint = 1;
    global_language = 0;
    // The game keeps the platform in a global of its own, apart from the Application's value, so
    // the fixture sets both.
    targetPlatform = static_cast<int>(mz::TargetPlatform::Linux);
}

class GameFixture : public mz::DirectorFixture {
protected:
    void SetUp() override {
        DirectorFixture::SetUp();
        resetGlobals();
        mz::Application::shared().setTargetPlatform(mz::TargetPlatform::Linux);
        installHost(std::string("en"));
    }
    void TearDown() override {
        mz::HostServices::install(nullptr);
        mz::Application::shared().setTargetPlatform(mz::TargetPlatform::Linux);
        resetGlobals();
        DirectorFixture::TearDown();
    }

    void installHost(std::optional<std::string> language) {
        // Only the host is replaced: hostCalls is not cleared, so records made before a second
        // install still count in callsOf.
        mz::HostServices::install(std::make_unique<RecordingHostServices>(&hostCalls, std::move(language)));
    }
    std::vector<HostCall> callsOf(const std::string& method) const {
        std::vector<HostCall> out;
        for (const auto& c : hostCalls)
            if (c.method == method) out.push_back(c);
        return out;
    }

    // A private asset root (replacing the generated tree) for files the test writes itself.
    std::filesystem::path useOwnAssets() {
        std::filesystem::path root = tempDir() / "assets";
        std::filesystem::create_directories(root);
        // This moves the file lookup alone; a test that needs the sound player to use the same
        // folder must set that player's root too.
        mz::FileUtils::shared().setAssetRoot(root.string());
        return root;
    }
    static void writeFile(const std::filesystem::path& p, const std::string& text) {
        std::filesystem::create_directories(p.parent_path());
        // The temporary stream closes at the end of the statement, so the text is flushed before
        // the caller reads the file.
        std::ofstream(p, std::ios::binary) << text;
    }

    std::vector<HostCall> hostCalls;
};

}  // namespace gametest
