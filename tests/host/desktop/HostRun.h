#pragma once
// Runs the desktop binary in headless mode as a child process (the way scripts, benchmarks and
// bug reports use it) and collects its exit status, its stderr and its parsed event lines.

#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "tests/host/desktop/JsonValue.h"

namespace mazegame::test {

struct HostRun {
    int status = -1;  // exit status; -1 if it did not exit normally
    std::string out, err;
    std::vector<std::string> lines;  // stdout split into lines
    std::vector<JsonValue> events;   // each line parsed (only if every line parsed)
    std::string parseError;          // first line that is not valid JSON, with the reason

    // Runs `binary args...` with `stdinText` on standard input inside `workDir`. Runs on the GL
    // driver pass `driverLeaks`: Mesa keeps a few allocations it frees nowhere, in libraries it
    // unloads before the leak checker of a sanitizer build looks, so no suppression can name them.
    static HostRun run(const std::vector<std::string>& args, const std::string& stdinText,
                       const std::filesystem::path& workDir, bool driverLeaks = false);

    // Events of one kind, in order.
    std::vector<const JsonValue*> of(const std::string& ev) const;
    // Log event texts, in order.
    std::vector<std::string> logTexts() const;
    // The nodes of the last `tree` event; null when there was none.
    const JsonValue* lastTree() const;
    // The class of every scene that started, in order.
    std::vector<std::string> sceneClasses() const;
};

// Calls `fn` on every node of a tree event's nodes (an array of nodes or one node), depth first.
void walkTree(const JsonValue& node, const std::function<void(const JsonValue&)>& fn);

// The binary under test and a resources folder for it (the generated tree when it exists,
// otherwise an empty folder, so the game runs on its missing-file fallbacks).
std::string hostBinary();
std::filesystem::path resourcesFor(const std::filesystem::path& workDir);

// A fresh folder for one test's runs (stores, screenshots), named after the kind of test, the
// process and the case, and the resources those runs use; removed again with the object.
struct ScratchFolder {
    ScratchFolder(const std::string& kind, const std::string& name);
    ~ScratchFolder();
    ScratchFolder(const ScratchFolder&) = delete;
    ScratchFolder& operator=(const ScratchFolder&) = delete;

    std::filesystem::path dir, res;
};

}  // namespace mazegame::test
