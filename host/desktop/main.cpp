// The desktop binary: the game in a window, or with --headless a scripted run on a simulated
// clock that reports JSON-lines events.

#include <cstdio>
#include <string>

#include "Classes/app/PlaceRegistry.h"
#include "host/desktop/CommandLine.h"
#include "host/desktop/DesktopWindow.h"
#include "host/desktop/HeadlessHost.h"

int main(int argc, char** argv) {
    mazegame::CommandLine options;
    std::string error;
    if (!options.parse(argc, argv, error)) {
        std::fprintf(stderr, "mazegame: %s\n%s", error.c_str(), mazegame::CommandLine::usage());
        return mazegame::HeadlessHost::kUsageError;
    }
    if (options.help) {
        std::fputs(mazegame::CommandLine::usage(), stdout);
        return 0;
    }
    if (options.version) {
        std::printf("mazegame %s\n", MAZEGAME_VERSION);
        return 0;
    }
    if (options.places) {
        for (const PlaceEntry& p : PlaceRegistry::places())
            std::printf("%d %s %s %s\n", p.number, p.key, p.sceneClass, p.congratulationClass);
        return 0;
    }
    if (options.headless) {
        mazegame::HeadlessHost host(options);
        return host.run();
    }
    mazegame::DesktopWindow window(options);
    return window.run();
}
