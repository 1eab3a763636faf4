/*
 * Turns the argument vector into the fields of CommandLine and supplies the help text. One pass
 * runs from left to right: each option writes its field at once, and the first bad one ends the
 * pass with a message in `error`, leaving what earlier options wrote in place. A repeated option
 * overwrites its earlier value. Window and headless options may be mixed freely, as no check here
 * compares one option with another.
 */
#include "host/desktop/CommandLine.h"

#include <charconv>
#include <cstring>

namespace mazegame {

namespace {
// Accepts a decimal number only when it fills the whole text. An empty text, a leading space or
// plus sign, and a value too large for T are all refused. A minus sign is read for signed types
// only, so "-1" fails for the unsigned seed but parses for a size, which is why callers check
// sizes against a range.
template <typename T>
bool parseInteger(const char* text, T& out) {
    const char* end = text + std::strlen(text);
    auto [ptr, ec] = std::from_chars(text, end, out);
    // from_chars stops quietly at the first character it can't use: "640px" gives 640 without an
    // error, and only ptr != end shows the rest.
    return ec == std::errc() && ptr == end && ptr != text;
}
}  // namespace

const char* CommandLine::usage() {
    return "usage: mazegame [--language CODE] [--store FILE] [--resources DIR] [--seed N]\n"
           "                [--fullscreen] [--window WxH]\n"
           "       mazegame --headless [--resources DIR] [--store FILE] [--script FILE|-] [--events FILE|-]\n"
           "                [--language CODE] [--seed N] [--renderer null|gl] [--surface W H]\n"
           "       mazegame --version | --help | --places\n"
           "\n"
           "  --language CODE   the device language on the first start (default: the locale's)\n"
           "  --store FILE      the progress and settings file (default: the user's data folder)\n"
           "  --resources DIR   the generated app data (default: the build's Resources)\n"
           "  --seed N          every random choice from seed N (default: a new seed each start)\n"
           "  --fullscreen      start in fullscreen; F11 switches, and the choice is remembered\n"
           "  --window WxH      the window's size (default 1136x640, the canvas at 2x)\n"
           "  --headless        run a script on a simulated clock, report JSON-lines events\n"
           "  --places          list the places: number, key, scene class, congratulation class\n"
           "  keys in the window: F11 fullscreen, Escape the screen's back button\n";
}

bool CommandLine::parse(int argc, char** argv, std::string& error) {
    for (int i = 1; i < argc; ++i) {
        std::string arg = argv[i];
        // Takes the following argument as the value of the current option. Moving i past it keeps
        // the loop from reading the value as an option of its own. The value is taken as it
        // stands, even when it starts with dashes.
        auto next = [&](const char*& value) {
            if (i + 1 >= argc) {
                error = arg + " needs a value";
                return false;
            }
            value = argv[++i];
            return true;
        };
        const char* v = nullptr;
        if (arg == "--headless") {
            headless = true;
        } else if (arg == "--help" || arg == "-h") {
            help = true;
        } else if (arg == "--places") {
            places = true;
        } else if (arg == "--version") {
            version = true;
        } else if (arg == "--fullscreen") {
            fullscreen = true;
        } else if (arg == "--window") {
            if (!next(v)) return false;
            std::string size = v;
            // The split is at the first small x: "1280x720" gives "1280" and "720", while
            // "1280x720x2" leaves "720x2", which parseInteger refuses. A size of 0x0 can't be
            // given, so 0 in the fields still means the default size.
            std::size_t x = size.find('x');
            if (x == std::string::npos || !parseInteger(size.substr(0, x).c_str(), windowWidth) ||
                !parseInteger(size.substr(x + 1).c_str(), windowHeight) || windowWidth < 160 ||
                windowHeight < 90 || windowWidth > 16384 || windowHeight > 16384) {
                error = "--window needs WIDTHxHEIGHT between 160x90 and 16384x16384, not '" + size + "'";
                return false;
            }
        } else if (arg == "--smoke-test") {
            smokeTest = true;
        } else if (arg == "--startup-report") {
            startupReport = true;
        } else if (arg == "--resources") {
            if (!next(v)) return false;
            resources = v;
        } else if (arg == "--store") {
            if (!next(v)) return false;
            store = v;
        } else if (arg == "--script") {
            if (!next(v)) return false;
            script = v;
        } else if (arg == "--events") {
            if (!next(v)) return false;
            events = v;
        } else if (arg == "--language") {
            if (!next(v)) return false;
            language = v;
            // Empty is the field's mark for "not given", so an empty value can't be let through as
            // a code.
            if (language.empty()) {
                error = "--language needs a language code";
                return false;
            }
        } else if (arg == "--seed") {
            if (!next(v)) return false;
            if (!parseInteger(v, seed)) {
                error = std::string("--seed needs a non-negative integer, not '") + v + "'";
                return false;
            }
            // Seed 0 is a valid choice and also the field's default; this flag tells the two
            // apart.
            hasSeed = true;
        } else if (arg == "--renderer") {
            if (!next(v)) return false;
            renderer = v;
            if (renderer != "null" && renderer != "gl") {
                error = "--renderer is null or gl, not '" + renderer + "'";
                return false;
            }
        } else if (arg == "--surface") {
            const char* w = nullptr;
            const char* h = nullptr;
            // Width and height are two separate arguments, unlike the joined form of --window. The
            // width is fetched first, so "--surface 800" at the end fails on the missing height.
            if (!next(w) || !next(h)) return false;
            if (!parseInteger(w, surfaceWidth) || !parseInteger(h, surfaceHeight) || surfaceWidth < 1 ||
                surfaceHeight < 1 || surfaceWidth > 16384 || surfaceHeight > 16384) {
                error = "--surface needs a width and height in pixels between 1 and 16384";
                return false;
            }
        } else {
            error = "unknown option '" + arg + "'";
            return false;
        }
    }
    return true;
}

}  // namespace mazegame
