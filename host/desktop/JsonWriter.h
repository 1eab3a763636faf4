#pragma once
// Builds one JSON text (an event line) with correct string escaping. Strings that are not valid
// UTF-8 (paths and log lines from untrusted data) are repaired with U+FFFD so every line parses.

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace mz {
class Value;
}

namespace mazegame {

class JsonWriter {
public:
    JsonWriter& beginObject();
    JsonWriter& endObject();
    JsonWriter& beginArray();
    JsonWriter& endArray();
    // Inside an object: the key of the next value.
    JsonWriter& key(std::string_view k);

    JsonWriter& value(std::string_view s);
    JsonWriter& value(const char* s) { return value(std::string_view(s ? s : "")); }
    JsonWriter& value(const std::string& s) { return value(std::string_view(s)); }
    JsonWriter& value(bool b);
    JsonWriter& value(int i) { return value(static_cast<std::int64_t>(i)); }
    JsonWriter& value(unsigned i) { return value(static_cast<std::int64_t>(i)); }
    JsonWriter& value(std::int64_t i);
    // Non-finite numbers have no JSON form and are written as null.
    JsonWriter& value(double d);
    JsonWriter& value(const mz::Value& v);
    JsonWriter& null();

    const std::string& str() const { return out_; }

    // The quoted, escaped form of a string.
    static std::string quote(std::string_view s);

private:
    void separate();

    std::string out_;
    // One entry per open container: true once it holds an element.
    std::vector<bool> hasElement_;
    bool afterKey_ = false;
};

}  // namespace mazegame
