/*
 * Turns the text of a script into a list of commands, or into one message about the first bad
 * line. The parser cuts each line at '#', trims it and looks its first word up in a table that
 * gives the command's kind and how many numbers it takes. Numeric commands then go through one
 * shared path: convert each word, check the count, check the ranges. The others have a branch each
 * that fills the text, key or numbers. Nothing is executed here.
 */
#include "host/desktop/HeadlessScript.h"

#include <cctype>
#include <cmath>
#include <cstdio>
#include <sstream>

#include "platform/data/NumberText.h"

namespace mazegame {

namespace {

using Kind = ScriptCommand::Kind;

// One row per command word. The two counts steer the parser: a row with -1 skips number parsing
// and relies on its own branch for argument checks.
struct Syntax {
    const char* name;
    Kind kind;
    int minNumbers;  // -1: the arguments are not numbers
    // Inclusive. When it equals minNumbers, the error message names the exact count.
    int maxNumbers;
};

const Syntax kSyntax[] = {
    {"wait", Kind::Wait, 1, 1},
    {"frames", Kind::Frames, 1, 1},
    {"tap", Kind::Tap, 2, 2},
    {"down", Kind::Down, 2, 2},
    {"move", Kind::Move, 2, 2},
    {"up", Kind::Up, 2, 2},
    {"cancel", Kind::Cancel, 0, 0},
    {"drag", Kind::Drag, 5, 5},
    {"path", Kind::Path, 5, 1 << 20},
    {"hint", Kind::Hint, 0, 0},
    {"scene", Kind::Scene, -1, -1},
    {"background", Kind::Background, 0, 0},
    {"foreground", Kind::Foreground, 0, 0},
    {"contextlost", Kind::ContextLost, 0, 0},
    {"surface", Kind::Surface, 2, 2},
    {"language", Kind::Language, -1, -1},
    {"tree", Kind::Tree, 0, 0},
    {"screenshot", Kind::Screenshot, -1, -1},
    {"key", Kind::Key, -1, -1},
    {"date", Kind::Date, -1, -1},
    {"quit", Kind::Quit, 0, 0},
};

// Writes `out` only on success. The finite check stops a value that overflows a double, such as
// 1e999, from reaching the range checks.
bool parseNumber(const std::string& token, double& out) {
    if (token.empty()) return false;
    // Scripts use plain decimals: no "inf"/"nan" spellings; read whatever the C locale says.
    for (char c : token)
        if (!(std::isdigit(static_cast<unsigned char>(c)) || c == '.' || c == '-' || c == '+' || c == 'e' ||
              c == 'E'))
            return false;
    double v = 0;
    if (!mz::realFromText(token, v) || !std::isfinite(v)) return false;
    out = v;
    return true;
}

// Judges the value, not the spelling, so 1e3 and 60.0 both count as whole.
bool isWholeNumber(double v) {
    return std::floor(v) == v;
}

std::string trim(const std::string& s) {
    // Including '\r' lets scripts with CRLF line ends parse like the rest, since getline only
    // removes the '\n'.
    std::size_t b = s.find_first_not_of(" \t\r");
    if (b == std::string::npos) return {};
    std::size_t e = s.find_last_not_of(" \t\r");
    return s.substr(b, e - b + 1);
}

// Checks the numbers a command takes beyond their count. Empty when they are fine.
std::string checkNumbers(const ScriptCommand& c) {
    // The indexing below is unchecked: the caller must have verified the count against the table
    // first.
    const auto& n = c.numbers;
    switch (c.kind) {
        case Kind::Wait:
            if (n[0] < 0) return "wait needs a time of 0 seconds or more";
            if (n[0] > 24 * 3600) return "wait is limited to one day";
            break;
        case Kind::Frames:
            if (n[0] < 0 || !isWholeNumber(n[0])) return "frames needs a whole number of 0 or more";
            // 24 * 3600 * 60 is 5,184,000 frames, one simulated day at 60 frames a second,
            // matching the limit on wait.
            if (n[0] > 24 * 3600 * 60) return "frames is limited to one day";
            break;
        case Kind::Drag:
            // The time comes last here, after two points, whereas path puts it first.
            if (n[4] < 0 || n[4] > 3600) return "drag needs a time between 0 and 3600 seconds";
            break;
        case Kind::Path:
            // One time plus x,y pairs is always an odd count: 5 numbers are a time and two points,
            // while 6 would leave an x without its y.
            if (n.size() % 2 == 0) return "path needs a time followed by pairs of coordinates";
            if (n[0] < 0 || n[0] > 3600) return "path needs a time between 0 and 3600 seconds";
            break;
        case Kind::Surface:
            if (!isWholeNumber(n[0]) || !isWholeNumber(n[1]) || n[0] < 1 || n[1] < 1 || n[0] > 16384 ||
                n[1] > 16384)
                return "surface needs a width and height in pixels between 1 and 16384";
            break;
        default:
            break;
    }
    return {};
}

}  // namespace

// On failure `out` still holds the commands before the bad line, so callers must check the result
// before using it. `error` is not touched on success.
bool HeadlessScript::parse(const std::string& source, std::vector<ScriptCommand>& out, std::string& error) {
    out.clear();
    std::istringstream in(source);
    std::string raw;
    int lineNo = 0;
    auto fail = [&](const std::string& why) {
        error = "line " + std::to_string(lineNo) + ": " + why;
        return false;
    };
    while (std::getline(in, raw)) {
        // Counted before blank and comment lines are skipped, so messages match the line numbers
        // an editor shows.
        ++lineNo;
        // Without a '#', find gives npos and substr keeps the whole line. The cut comes before any
        // parsing, so no argument, not even a file name, can contain '#'.
        std::string line = raw.substr(0, raw.find('#'));
        line = trim(line);
        if (line.empty()) continue;

        std::istringstream words(line);
        std::string name;
        words >> name;
        const Syntax* syntax = nullptr;
        for (const auto& s : kSyntax)
            if (name == s.name) syntax = &s;
        if (!syntax) return fail("unknown command '" + name + "'");

        ScriptCommand cmd;
        cmd.kind = syntax->kind;
        cmd.line = lineNo;
        std::vector<std::string> args;
        for (std::string w; words >> w;) args.push_back(w);

        // Commands without arguments come this way too: `quit 5` fails on the count and `quit now`
        // on the number.
        if (syntax->minNumbers >= 0) {
            for (const auto& a : args) {
                double v;
                if (!parseNumber(a, v)) return fail(name + ": '" + a + "' is not a number");
                cmd.numbers.push_back(v);
            }
            int count = static_cast<int>(cmd.numbers.size());
            if (count < syntax->minNumbers || count > syntax->maxNumbers) {
                if (syntax->minNumbers == syntax->maxNumbers)
                    return fail(name + " takes " + std::to_string(syntax->minNumbers) + " argument(s), not " +
                                std::to_string(count));
                return fail(name + " takes at least " + std::to_string(syntax->minNumbers) + " arguments");
            }
            // Must follow the count check, because checkNumbers indexes straight into the list.
            std::string why = checkNumbers(cmd);
            if (!why.empty()) return fail(why);
        } else if (cmd.kind == Kind::Scene) {
            if (args.empty() || args.size() > 2)
                return fail("scene takes a class name and an optional scene key");
            cmd.text = args[0];
            if (args.size() == 2) {
                cmd.key = args[1];
                cmd.hasKey = true;
            }
        } else if (cmd.kind == Kind::Language) {
            if (args.size() != 1) return fail("language takes one language code");
            cmd.text = args[0];
        } else if (cmd.kind == Kind::Key) {
            // Only the keys the game answers; the window's own keys (F11) have no meaning here.
            if (args.size() != 1 || args[0] != "escape") return fail("key takes a key name: escape");
            cmd.text = args[0];
        } else if (cmd.kind == Kind::Date) {
            // The host's wall-clock date from now on, YYYY-MM-DD (its time of day: noon, then on).
            int y = 0, m = 0, d = 0;
            // Catches anything after the day: 2024-05-067 reads 06 as the day and 7 as the tail,
            // so sscanf returns 4 instead of 3 and the date is refused.
            char tail = 0;
            if (args.size() != 1 || std::sscanf(args[0].c_str(), "%4d-%2d-%2d%c", &y, &m, &d, &tail) != 3 ||
                y < 1971 || y > 9999 || m < 1 || m > 12 || d < 1 || d > 31)
                return fail("date takes a day as YYYY-MM-DD");
            cmd.text = args[0];
            cmd.numbers = {static_cast<double>(y), static_cast<double>(m), static_cast<double>(d)};
        } else if (cmd.kind == Kind::Screenshot) {
            // The rest of the line, so a file name may contain spaces.
            std::string file = trim(line.substr(name.size()));
            if (file.empty()) return fail("screenshot takes a file name");
            cmd.text = file;
        }
        out.push_back(std::move(cmd));
    }
    // A script that is empty or holds only comments succeeds with no commands.
    return true;
}

}  // namespace mazegame
