#pragma once
// The desktop binary's options: without --headless it opens the window; with it, it runs a
// script on a simulated clock.

#include <cstdint>
#include <string>

namespace mazegame {

struct CommandLine {
    bool headless = false;
    bool help = false;
    bool version = false;
    // Print the registered places ("number key scene-class congratulation-class"), then quit.
    bool places = false;
    // Window only: start in fullscreen (remembered for later starts, as F11 is).
    bool fullscreen = false;
    // Window only: the window's size in screen points; 0 x 0 is the canvas at 2x.
    int windowWidth = 0;
    int windowHeight = 0;
    std::string resources;  // empty: the build's generated Resources tree
    std::string store;      // empty: the user's data folder
    std::string script;     // "-": standard input; empty: no script
    std::string events;     // "-": standard output; empty: none
    std::string language;   // empty: from the environment (window) or "en" (headless)
    bool hasSeed = false;
    std::uint64_t seed = 0;
    std::string renderer = "null";
    int surfaceWidth = 1136;
    int surfaceHeight = 640;
    // Window only, for tests: click the canvas centre, check it arrived, and quit.
    bool smokeTest = false;
    // Window only, for the start-up benchmark: print the time of each start-up phase, then quit
    // once the sound device is open.
    bool startupReport = false;

    // False with a message in `error` for an unknown option or a bad value.
    bool parse(int argc, char** argv, std::string& error);
    static const char* usage();
};

}  // namespace mazegame
