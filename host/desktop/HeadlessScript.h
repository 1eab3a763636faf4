#pragma once
// The headless host's script: one command per line, '#' starts a comment. The whole script is
// parsed before anything runs, so a broken line stops the run before it changes any state.

#include <string>
#include <vector>

namespace mazegame {

struct ScriptCommand {
    enum class Kind {
        Wait,
        Frames,
        Tap,
        Down,
        Move,
        Up,
        Cancel,
        Drag,
        Path,
        Hint,
        Date,
        Scene,
        Background,
        Foreground,
        ContextLost,
        Surface,
        Language,
        Tree,
        Screenshot,
        Key,
        Quit,
    };
    Kind kind = Kind::Quit;
    int line = 0;                 // 1-based line number in the script
    std::vector<double> numbers;  // the numeric arguments in order
    std::string text;             // scene class, language code, file name or key name
    std::string key;              // scene key
    bool hasKey = false;
};

class HeadlessScript {
public:
    // False with `error` set to "line N: ..." for the first line that cannot be parsed.
    static bool parse(const std::string& source, std::vector<ScriptCommand>& out, std::string& error);
};

}  // namespace mazegame
