/*
 * Formats each message into one string, then passes that line to stderr and the sink as the two
 * file-level settings allow.
 */
#include "platform/base/Log.h"

#include <cstdarg>
#include <cstdio>
#include <vector>

namespace mz {

namespace {
LogSink g_sink;
bool g_toStderr = true;
}  // namespace

void log(const char* format, ...) {
    va_list args;
    va_start(args, format);
    va_list copy;
    va_copy(copy, args);
    // Measures through the copy, since this pass uses up its argument list; "abc" gives 3, so the
    // buffer below takes 4 bytes with the terminator.
    int n = std::vsnprintf(nullptr, 0, format, copy);
    va_end(copy);
    std::string line;
    if (n > 0) {
        std::vector<char> buf(static_cast<size_t>(n) + 1);
        std::vsnprintf(buf.data(), buf.size(), format, args);
        line.assign(buf.data(), static_cast<size_t>(n));
    }
    va_end(args);
    if (g_toStderr) std::fprintf(stderr, "%s\n", line.c_str());
    if (g_sink) g_sink(line);
}

void setLogSink(LogSink sink) {
    g_sink = std::move(sink);
}

void setLogToStderr(bool enabled) {
    g_toStderr = enabled;
}

}  // namespace mz
