/*
 * Starts the desktop binary as a child process whose standard streams are files in a work folder,
 * waits for it, and turns what it left there into a HostRun. The output is read after waitpid,
 * split into lines and parsed line by line into events. The other queries build on of, which picks
 * events by their kind. Pointers from of and lastTree lead into the events vector, so the HostRun
 * has to outlive them and stay unchanged. ScratchFolder gives a test the folder these runs work
 * in.
 */
#include "tests/host/desktop/HostRun.h"

#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <fstream>
#include <sstream>

extern char** environ;

namespace mazegame::test {

namespace {
// A file that cannot be opened gives an empty string, not an error.
std::string readFile(const std::filesystem::path& p) {
    std::ifstream in(p, std::ios::binary);
    std::stringstream ss;
    ss << in.rdbuf();
    return ss.str();
}
}  // namespace

std::string hostBinary() {
    return MAZEGAME_HOST_BINARY;
}

std::filesystem::path resourcesFor(const std::filesystem::path& workDir) {
    if (const char* r = std::getenv("MAZEGAME_RESOURCES_DIR")) {
        std::filesystem::path p(r);
        // The folder from the environment counts when it holds iphone5; otherwise the empty folder
        // is used.
        if (std::filesystem::exists(p / "iphone5")) return p;
    }
    std::filesystem::path empty = workDir / "EmptyResources";
    std::filesystem::create_directories(empty);
    return empty;
}

ScratchFolder::ScratchFolder(const std::string& kind, const std::string& name) {
    // The process id keeps test processes running side by side out of each other's folders.
    std::string folder = std::string("mazegame-").append(kind).append("-").append(std::to_string(::getpid()));
    dir = std::filesystem::temp_directory_path() / folder / name;
    std::filesystem::remove_all(dir);
    std::filesystem::create_directories(dir);
    // Comes after dir is made anew: the empty fallback lies inside dir, so remove_all would take
    // it away.
    res = resourcesFor(dir);
}

ScratchFolder::~ScratchFolder() {
    std::error_code ec;
    std::filesystem::remove_all(dir, ec);
    // Removes an empty folder and fails quietly into ec while another case still has its own
    // folder there.
    std::filesystem::remove(dir.parent_path(), ec);  // the process's folder, once its last case is gone
}

HostRun HostRun::run(const std::vector<std::string>& args, const std::string& stdinText,
                     const std::filesystem::path& workDir, bool driverLeaks) {
    HostRun r;
    std::filesystem::create_directories(workDir);
    auto inPath = workDir / "stdin.txt", outPath = workDir / "stdout.txt", errPath = workDir / "stderr.txt";
    // The temporary stream closes at the end of this statement, so the text is on file before the
    // child opens it.
    std::ofstream(inPath, std::ios::binary) << stdinText;

    std::vector<std::string> argvStore{hostBinary()};
    argvStore.insert(argvStore.end(), args.begin(), args.end());
    std::vector<char*> argv;
    // The pointers lead into argvStore, so they are taken once it has stopped growing.
    for (auto& a : argvStore) argv.push_back(a.data());
    argv.push_back(nullptr);

    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, 0, inPath.c_str(), O_RDONLY, 0);
    posix_spawn_file_actions_addopen(&actions, 1, outPath.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    posix_spawn_file_actions_addopen(&actions, 2, errPath.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    std::vector<std::string> envStore;
    for (char** e = environ; *e; ++e)
        if (!driverLeaks || std::string(*e).rfind("ASAN_OPTIONS=", 0) != 0) envStore.emplace_back(*e);
    if (driverLeaks) {
        const char* asan = std::getenv("ASAN_OPTIONS");
        // Options already set are kept in front: "a=1" becomes "a=1:detect_leaks=0". The loop
        // above dropped the old entry, so the child sees one.
        envStore.push_back(std::string("ASAN_OPTIONS=") + (asan && *asan ? std::string(asan) + ":" : "") +
                           "detect_leaks=0");
    }
    std::vector<char*> envp;
    for (auto& e : envStore) envp.push_back(e.data());
    envp.push_back(nullptr);

    pid_t pid = 0;
    int rc = posix_spawn(&pid, argv[0], &actions, nullptr, argv.data(), envp.data());
    posix_spawn_file_actions_destroy(&actions);
    // A failed start leaves status at -1 and events empty.
    if (rc != 0) {
        r.err = "could not start " + argvStore[0];
        return r;
    }
    int wstatus = 0;
    waitpid(pid, &wstatus, 0);
    r.status = WIFEXITED(wstatus) ? WEXITSTATUS(wstatus) : -1;
    r.out = readFile(outPath);
    r.err = readFile(errPath);

    std::istringstream lines(r.out);
    for (std::string line; std::getline(lines, line);) r.lines.push_back(line);
    for (std::size_t i = 0; i < r.lines.size(); ++i) {
        JsonValue v;
        std::string error;
        if (!JsonValue::parse(r.lines[i], v, error)) {
            r.parseError = "line " + std::to_string(i + 1) + ": " + error + ": " + r.lines[i];
            // One bad line drops the events parsed before it, so a test cannot pass on half a run.
            r.events.clear();
            break;
        }
        r.events.push_back(std::move(v));
    }
    return r;
}

std::vector<const JsonValue*> HostRun::of(const std::string& ev) const {
    std::vector<const JsonValue*> out;
    for (const auto& e : events)
        if (e["ev"].string == ev) out.push_back(&e);
    return out;
}

const JsonValue* HostRun::lastTree() const {
    auto trees = of("tree");
    return trees.empty() ? nullptr : &(*trees.back())["nodes"];
}

std::vector<std::string> HostRun::sceneClasses() const {
    std::vector<std::string> out;
    for (const JsonValue* e : of("scene")) out.push_back((*e)["class"].string);
    return out;
}

void walkTree(const JsonValue& node, const std::function<void(const JsonValue&)>& fn) {
    if (node.type == JsonValue::Type::Array) {
        for (const JsonValue& n : node.array) walkTree(n, fn);
        return;
    }
    fn(node);
    // A node without children yields a null value with an empty array, which ends the recursion.
    for (const JsonValue& c : node["children"].array) walkTree(c, fn);
}

std::vector<std::string> HostRun::logTexts() const {
    std::vector<std::string> out;
    for (const auto* e : of("log")) out.push_back((*e)["text"].string);
    return out;
}

}  // namespace mazegame::test
