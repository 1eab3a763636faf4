/*
 * Writes events as JSON lines to a file, to standard output or to nowhere: begin() stamps an
 * object, the caller adds its fields, and emit() closes, writes and flushes it.
 */
#include "host/desktop/EventStream.h"

#include <cmath>

namespace mazegame {

EventStream::~EventStream() {
    if (out_ && ownsFile_) std::fclose(out_);
}

bool EventStream::open(const std::string& target) {
    if (out_ && ownsFile_) std::fclose(out_);
    out_ = nullptr;
    ownsFile_ = false;
    if (target.empty()) return true;
    if (target == "-") {
        out_ = stdout;
        return true;
    }
    out_ = std::fopen(target.c_str(), "w");
    ownsFile_ = out_ != nullptr;
    return out_ != nullptr;
}

JsonWriter EventStream::begin(const char* ev) const {
    JsonWriter w;
    // Microseconds are plenty and keep the lines readable; rounding keeps "t" monotonic.
    double t = std::round(now() * 1e6) / 1e6;
    w.beginObject().key("t").value(t).key("ev").value(ev);
    return w;
}

// Closes the object even when no output is open, so callers can build events without checking
// isOpen() first.
void EventStream::emit(JsonWriter& event) {
    event.endObject();
    if (!out_) return;
    std::fputs(event.str().c_str(), out_);
    std::fputc('\n', out_);
    std::fflush(out_);
}

}  // namespace mazegame
