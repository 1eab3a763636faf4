// Scripts of the headless host: parsing must accept or name the bad line, never crash, and every
// accepted command must carry the arguments its kind needs.

#include <cmath>
#include <cstdlib>

#include "fuzz/FuzzSupport.h"
#include "host/desktop/HeadlessScript.h"

// Parses the input as a script and aborts when the result breaks the parser's contract, which the
// fuzzer records as a crash. A refusal must give an error starting with "line "; an accepted
// script has each command checked for its line number, argument count and finite values.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    mz::fuzz::quietLogs();
    std::vector<mazegame::ScriptCommand> commands;
    std::string error;
    if (!mazegame::HeadlessScript::parse(mz::fuzz::asText(data, size), commands, error)) {
        if (error.rfind("line ", 0) != 0) std::abort();
        return 0;
    }
    using Kind = mazegame::ScriptCommand::Kind;
    for (const auto& c : commands) {
        if (c.line <= 0) std::abort();
        std::size_t n = c.numbers.size();
        switch (c.kind) {
            case Kind::Wait:
            case Kind::Frames:
                if (n != 1) std::abort();
                break;
            case Kind::Tap:
            case Kind::Down:
            case Kind::Move:
            case Kind::Up:
            case Kind::Surface:
                if (n != 2) std::abort();
                break;
            case Kind::Drag:
                if (n != 5) std::abort();
                break;
            case Kind::Path:
                // The count must be odd and at least five: 5 and 7 pass, 6 aborts.
                if (n < 5 || n % 2 == 0) std::abort();
                break;
            default:
                break;
        }
        // Covers kinds without a count check too; this n hides the count above.
        for (double n : c.numbers)
            if (!std::isfinite(n)) std::abort();
    }
    return 0;
}
