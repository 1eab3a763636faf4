// Cold start of the game: the window host (to the first title frame on screen, with the phases
// it reports) with the sound set-ups of this machine, and the headless host (a script of one
// frame, start to exit). Each figure is the median of several runs, each in a fresh process.
//
//   bench_startup [RUNS]     (the window part needs a display: run under `xvfb-run -a`)

#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#ifndef MAZEGAME_BINARY
#define MAZEGAME_BINARY ""
#endif

extern char** environ;

namespace {

using Clock = std::chrono::steady_clock;

// Takes its own copy, so sorting leaves the caller's samples in order. An even count gives the
// upper middle value: {1, 2, 3, 4} picks index 2, which is 3. No samples give 0.
double median(std::vector<double> v) {
    if (v.empty()) return 0;
    std::sort(v.begin(), v.end());
    return v[v.size() / 2];
}

// `ok` stays false on every early return of runOnce and turns true only for a normal exit with
// status 0, so check it before using the figures.
struct Run {
    double wallMs = 0;  // spawn to exit
    std::map<std::string, double> phases;
    std::string driver;
    bool ok = false;
};

// Runs the binary with `args` (and `env` entries added), standard input from `input`.
Run runOnce(const std::vector<std::string>& args, const std::vector<std::string>& env,
            const std::string& input) {
    Run r;
    int out[2], in[2];
    if (pipe(out) != 0 || pipe(in) != 0) return r;
    std::vector<std::string> envStrings;
    for (char** e = environ; *e; ++e) {
        std::string kv = *e;
        // Names are compared up to and including the '=', so a longer name that merely begins the
        // same is kept. The inherited entry is dropped because a duplicate would leave it to the
        // child which value wins.
        bool replaced = false;
        for (const auto& add : env)
            if (kv.substr(0, kv.find('=') + 1) == add.substr(0, add.find('=') + 1)) replaced = true;
        if (!replaced) envStrings.push_back(kv);
    }
    for (const auto& add : env) envStrings.push_back(add);
    // These arrays point into the strings of `envStrings` and `a`, so neither vector may change
    // between here and the spawn.
    std::vector<char*> envp, argv;
    for (auto& e : envStrings) envp.push_back(e.data());
    envp.push_back(nullptr);
    std::vector<std::string> a = args;
    for (auto& s : a) argv.push_back(s.data());
    argv.push_back(nullptr);
    posix_spawn_file_actions_t fa;
    posix_spawn_file_actions_init(&fa);
    posix_spawn_file_actions_adddup2(&fa, out[1], 1);
    posix_spawn_file_actions_adddup2(&fa, in[0], 0);
    posix_spawn_file_actions_addopen(&fa, 2, "/dev/null", O_WRONLY, 0);
    // The child must not keep the parent's ends: holding in[1] open itself, it would never see the
    // end of its input.
    posix_spawn_file_actions_addclose(&fa, out[0]);
    posix_spawn_file_actions_addclose(&fa, in[1]);
    // The clock starts after the environment and file actions are built, so only the process
    // itself is timed.
    auto t0 = Clock::now();
    pid_t pid = 0;
    int rc = posix_spawn(&pid, argv[0], &fa, nullptr, argv.data(), envp.data());
    posix_spawn_file_actions_destroy(&fa);
    // With the parent's copy of out[1] still open, the read loop below would never reach end of
    // file.
    close(out[1]);
    close(in[0]);
    if (rc != 0) {
        close(out[0]);
        close(in[1]);
        return r;
    }
    // The input goes out whole before any output is read, so it has to fit the pipe's buffer; the
    // headless script is 14 bytes.
    if (!input.empty() && write(in[1], input.data(), input.size()) < 0) {
    }
    close(in[1]);
    std::string text;
    char buf[4096];
    ssize_t n;
    while ((n = read(out[0], buf, sizeof buf)) > 0) text.append(buf, static_cast<std::size_t>(n));
    close(out[0]);
    int status = 0;
    // Waiting comes after the output is drained, since a child blocked on a full pipe would never
    // exit.
    waitpid(pid, &status, 0);
    r.wallMs = std::chrono::duration<double, std::milli>(Clock::now() - t0).count();
    r.ok = WIFEXITED(status) && WEXITSTATUS(status) == 0;
    std::istringstream lines(text);
    std::string line;
    while (std::getline(lines, line)) {
        // rfind with position 0 matches only at the start of the line. "startup: main 12.5" loses
        // its 9-character prefix and splits into "main" and "12.5".
        if (line.rfind("startup: ", 0) != 0) continue;
        std::istringstream f(line.substr(9));
        std::string phase, value;
        f >> phase >> value;
        if (phase == "sound_driver")
            r.driver = value;
        else
            r.phases[phase] = std::atof(value.c_str());
    }
    return r;
}

// Fixes the printing order, which the name-sorted map of phases can't give. A phase missing from
// this table is collected but not printed.
const char* const kPhases[] = {"main",      "pictures_started", "sdl_video",         "window_and_gl_context",
                               "renderer",  "services",         "first_scene_built", "first_frame_shown",
                               "sound_open"};

}  // namespace

int main(int argc, char** argv) {
    // Text that isn't a number becomes 0 and is raised to 1, so there is always at least one run.
    int runs = argc > 1 ? std::max(1, std::atoi(argv[1])) : 7;
    std::string binary = MAZEGAME_BINARY;
    // The store in a folder of its own, as a player's data folder is: loading the store looks
    // through its folder for files an interrupted save left, and a shared /tmp can hold
    // thousands of files.
    char folder[] = "/tmp/bench_startup_XXXXXX";
    if (!mkdtemp(folder)) {
        std::perror("bench_startup: mkdtemp");
        return 1;
    }
    std::string store = std::string(folder) + "/UserDefault.xml";
    std::printf("Cold start, median of %d runs (ms since the process's static initialisation):\n", runs);

    if (std::getenv("DISPLAY")) {
        struct Setup {
            const char* name;
            std::vector<std::string> env;
        } setups[] = {
            {"this machine's sound (none here: dummy driver chosen directly)", {"SDL_AUDIODRIVER="}},
            {"a working driver (SDL_AUDIODRIVER=dummy)", {"SDL_AUDIODRIVER=dummy"}},
            {"a failing device first (SDL_AUDIODRIVER=alsa, no card)", {"SDL_AUDIODRIVER=alsa"}},
        };
        for (const Setup& s : setups) {
            std::map<std::string, std::vector<double>> phases;
            std::vector<double> wall;
            std::string driver;
            int failed = 0;
            for (int i = 0; i < runs; ++i) {
                Run r = runOnce({binary, "--startup-report", "--store", store}, s.env, "");
                // A clean exit without any reported phase counts as failed too, as it has nothing
                // to add to the medians.
                if (!r.ok || r.phases.empty()) {
                    ++failed;
                    continue;
                }
                for (const auto& [k, v] : r.phases) phases[k].push_back(v);
                wall.push_back(r.wallMs);
                driver = r.driver;
            }
            std::printf("\n  window, %s:\n", s.name);
            if (wall.empty()) {
                std::printf("    no run reported (%d failed)\n", failed);
                continue;
            }
            // Each bracketed figure is the step from the previous printed phase: medians 10, 25
            // and 60 show +10, +15 and +35. A skipped phase leaves `prev` alone, so the next step
            // spans it.
            double prev = 0;
            for (const char* p : kPhases) {
                if (!phases.count(p)) continue;
                double t = median(phases[p]);
                std::printf("    %-24s %7.1f  (+%.1f)\n", p, t, t - prev);
                prev = t;
            }
            std::printf("    sound driver: %s; first frame goal <= 150 ms: %s\n", driver.c_str(),
                        median(phases["first_frame_shown"]) <= 150 ? "met" : "NOT met");
        }
    } else {
        std::printf("\n  window: no display (run under xvfb-run -a)\n");
    }

    std::vector<double> headless;
    for (int i = 0; i < runs; ++i) {
        // The script arrives on standard input, hence the "-", and the environment is passed on
        // unchanged.
        Run r = runOnce({binary, "--headless", "--store", store, "--script", "-"}, {}, "frames 1\nquit\n");
        if (r.ok) headless.push_back(r.wallMs);
    }
    std::printf(
        "\n  headless (null renderer), spawn to exit of a one-frame script: %.1f ms (goal <= 50: %s)\n",
        median(headless), median(headless) <= 50 ? "met" : "NOT met");
    // rmdir only removes an empty folder, so the store file has to go first.
    std::remove(store.c_str());
    rmdir(folder);
    return 0;
}
