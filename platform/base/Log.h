#pragma once
// printf-style log lines to stderr; a sink lets a host (the headless event stream) see them too.

#include <functional>
#include <string>

namespace mz {

using LogSink = std::function<void(const std::string& line)>;

void log(const char* format, ...) __attribute__((format(printf, 1, 2)));

// Replaces the sink (empty: none). Lines go to stderr unless writing there is switched off.
void setLogSink(LogSink sink);
void setLogToStderr(bool enabled);

}  // namespace mz
