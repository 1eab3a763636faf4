// The store under kill -9: the real binary toggles a setting and goes to the background (which
// saves) over and over, and is killed at a random moment once it has started saving. After every
// kill the store must parse and hold every key an earlier run saved; the next start must clear
// away the temporary file a killed save left. MAZEGAME_KILL_TRIALS sets the number of trials
// (scripts/kill-trials runs thousands).

#include <gtest/gtest.h>

#include <fcntl.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <mutex>
#include <random>
#include <string>
#include <thread>
#include <vector>

#include "platform/data/PropertyList.h"
#include "platform/data/Value.h"
#include "tests/host/desktop/HostRun.h"

namespace mazegame::test {
namespace {

namespace fs = std::filesystem;

std::string readWhole(const fs::path& p) {
    std::ifstream in(p, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

std::vector<std::string> temporaryFiles(const fs::path& dir) {
    std::vector<std::string> out;
    for (const auto& e : fs::directory_iterator(dir))
        if (e.path().filename().string().find(".tmp-") != std::string::npos)
            out.push_back(e.path().filename().string());
    return out;
}

// Starts the binary with standard input and output on /dev/null.
pid_t spawn(const std::vector<std::string>& args) {
    std::vector<char*> argv;
    for (const auto& a : args) argv.push_back(const_cast<char*>(a.c_str()));
    argv.push_back(nullptr);
    pid_t pid = ::fork();
    if (pid == 0) {
        int null = ::open("/dev/null", O_RDWR);
        ::dup2(null, 0);
        ::dup2(null, 1);
        ::dup2(null, 2);
        ::execv(argv[0], argv.data());
        ::_exit(127);
    }
    return pid;
}

struct Tally {
    std::mutex mutex;
    std::vector<std::string> failures;
    std::atomic<int> trials{0}, killedMidSave{0}, staleCleared{0};
    void fail(const std::string& what) {
        std::lock_guard<std::mutex> lock(mutex);
        if (failures.size() < 20) failures.push_back(what);
    }
};

// One chain of trials on one store file: each run starts from what the killed one before it left.
void runChain(int worker, int trials, const fs::path& dir, const fs::path& resources, const fs::path& script,
              Tally& tally) {
    const fs::path store = dir / "UserDefault.xml";
    const fs::path events = dir / "events.jsonl";
    // A store as a long-played game has it (each save writes all of it), plus a key per trial
    // that earlier runs are taken to have saved.
    mz::Value seeded = mz::Value::dictionary();
    for (int i = 0; i < 1500; ++i)
        seeded.set("saved_key_" + std::to_string(i),
                   "value " + std::to_string(i * 7919) + " of a finished place");
    if (!mz::PropertyList::writeFile(store.string(), seeded)) {
        tally.fail("cannot write the seeded store");
        return;
    }
    std::mt19937 rng(static_cast<unsigned>(20261224 + worker));
    std::uniform_int_distribution<int> delayUs(0, 8000);
    std::error_code ec;
    for (int t = 0; t < trials; ++t) {
        const std::string label = "worker " + std::to_string(worker) + " trial " + std::to_string(t) + ": ";
        std::vector<std::string> staleBefore = temporaryFiles(dir);
        fs::remove(events, ec);
        pid_t pid = spawn({hostBinary(), "--headless", "--resources", resources.string(), "--store",
                           store.string(), "--script", script.string(), "--events", events.string()});
        if (pid < 0) {
            tally.fail(label + "fork failed");
            return;
        }
        // Killed at a random moment once saving has begun (the first save is on the way out of
        // start-up, so every moment after it falls into the loop of saves).
        auto start = std::chrono::steady_clock::now();
        bool saving = false;
        std::uintmax_t seen = 0;
        while (!saving && std::chrono::steady_clock::now() - start < std::chrono::seconds(60)) {
            std::uintmax_t size = fs::file_size(events, ec);
            if (!ec && size != seen) {
                // Only what was added since the last look (with an overlap for a cut word).
                std::ifstream in(events, std::ios::binary);
                in.seekg(static_cast<std::streamoff>(seen > 32 ? seen - 32 : 0));
                std::string added((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
                seen = size;
                saving = added.find("\"ev\":\"flush\"") != std::string::npos;
            }
            if (!saving) std::this_thread::sleep_for(std::chrono::microseconds(500));
        }
        std::this_thread::sleep_for(std::chrono::microseconds(delayUs(rng)));
        ::kill(pid, SIGKILL);
        int status = 0;
        ::waitpid(pid, &status, 0);
        ++tally.trials;
        if (!saving) {
            tally.fail(label + "the run never saved");
            continue;
        }
        if (!WIFSIGNALED(status)) tally.fail(label + "the run ended before it was killed");

        std::vector<std::string> staleAfter = temporaryFiles(dir);
        if (!staleAfter.empty()) ++tally.killedMidSave;
        for (const auto& name : staleBefore) {
            if (std::find(staleAfter.begin(), staleAfter.end(), name) != staleAfter.end())
                tally.fail(label + "the start left the stale " + name);
            else
                ++tally.staleCleared;
        }
        mz::Value now = mz::PropertyList::readString(readWhole(store), store.string());
        if (!now.isDictionary()) {
            tally.fail(label + "the store does not parse");
            return;
        }
        for (const auto& [key, value] : seeded.asDictionary()) {
            const mz::Value* v = now.find(key);
            if (!v || !(*v == value)) {
                tally.fail(label + "lost " + key);
                break;
            }
        }
        if (!now.hasKey("global_language")) tally.fail(label + "lost global_language, saved at start-up");
        // The next run inherits one more key "saved" before it.
        seeded.set("trial_" + std::to_string(t), t);
        now.set("trial_" + std::to_string(t), t);
        if (!mz::PropertyList::writeFile(store.string(), now)) tally.fail(label + "cannot add the trial key");
    }
    // A clean start and quit after the last kill leaves no temporary file and a whole store.
    pid_t pid = spawn({hostBinary(), "--headless", "--resources", resources.string(), "--store",
                       store.string(), "--script", (dir / "quit.txt").string(), "--events", "/dev/null"});
    int status = 0;
    ::waitpid(pid, &status, 0);
    if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) tally.fail("the clean start after the kills failed");
    if (!temporaryFiles(dir).empty()) tally.fail("a temporary file outlived the clean start");
    if (!mz::PropertyList::readString(readWhole(store)).isDictionary())
        tally.fail("the store does not parse at the end");
}

TEST(StoreDurability, KilledWhileSavingLosesNothingAndLeavesNoTemporaryFile) {
    fs::path resources = resourcesFor(fs::temp_directory_path());
    if (!fs::exists(resources / "iphone5/Lite/en.lproj/Textures"))
        GTEST_SKIP() << "needs the generated Resources (the settings screen)";
    int trials = 200;
    if (const char* env = std::getenv("MAZEGAME_KILL_TRIALS")) trials = std::max(1, std::atoi(env));
    const int workers = static_cast<int>(std::clamp(std::thread::hardware_concurrency() / 2, 2u, 8u));

    // Saving goes fastest in memory, which is where the most trials fit into a few seconds.
    std::error_code ec;
    fs::path base = fs::is_directory("/dev/shm", ec) ? fs::path("/dev/shm") : fs::temp_directory_path();
    fs::path root = base / ("mazegame-durability-" + std::to_string(::getpid()));
    fs::remove_all(root, ec);
    fs::create_directories(root);
    // On the settings screen, the hint switch is tapped and the app goes to the background and
    // back, again and again: every round sets a key and saves the whole store.
    fs::path script = root / "save-loop.txt";
    {
        std::ofstream s(script);
        s << "scene SettingScene\nframes 2\n";
        for (int i = 0; i < 20000; ++i) s << "tap 414 44\nbackground\nforeground\n";
    }
    Tally tally;
    std::vector<std::thread> threads;
    for (int w = 0; w < workers; ++w) {
        fs::path dir = root / ("chain" + std::to_string(w));
        fs::create_directories(dir);
        std::ofstream(dir / "quit.txt") << "frames 1\nquit\n";
        int share = trials / workers + (w < trials % workers ? 1 : 0);
        threads.emplace_back([&, w, dir, share] { runChain(w, share, dir, resources, script, tally); });
    }
    for (auto& t : threads) t.join();
    fs::remove_all(root, ec);

    for (const auto& f : tally.failures) ADD_FAILURE() << f;
    EXPECT_EQ(tally.trials.load(), trials);
    // The trials must really hit saves in progress, or they prove nothing.
    EXPECT_GT(tally.killedMidSave.load(), 0);
    std::printf(
        "kill trials: %d, killed during a save: %d, stale temporary files cleared by the next start: %d\n",
        tally.trials.load(), tally.killedMidSave.load(), tally.staleCleared.load());
}

}  // namespace
}  // namespace mazegame::test
