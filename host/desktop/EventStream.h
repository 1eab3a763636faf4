#pragma once
// The headless host's JSON-lines event output: every line is one object that starts with the
// simulated time "t" and the event name "ev". Lines are flushed as they are written so a run
// that dies still leaves everything before it.

#include <cstdio>
#include <functional>
#include <string>

#include "host/desktop/JsonWriter.h"

namespace mazegame {

class EventStream {
public:
    EventStream() = default;
    EventStream(const EventStream&) = delete;
    EventStream& operator=(const EventStream&) = delete;
    ~EventStream();

    // "-" writes to standard output, empty writes nowhere. False when the file cannot be opened.
    bool open(const std::string& target);
    bool isOpen() const { return out_ != nullptr; }
    void setClock(std::function<double()> clock) { clock_ = std::move(clock); }
    double now() const { return clock_ ? clock_() : 0.0; }

    // An object with "t" and "ev" written; add fields, then pass it to emit().
    JsonWriter begin(const char* ev) const;
    void emit(JsonWriter& event);

private:
    std::FILE* out_ = nullptr;
    bool ownsFile_ = false;
    std::function<double()> clock_;
};

}  // namespace mazegame
