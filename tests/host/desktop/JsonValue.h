#pragma once
// A strict JSON reader for the tests: the event lines must parse exactly, with nothing after
// the value, so a writer fault (a stray comma, a raw control character, bad UTF-8) fails a test.

#include <map>
#include <memory>
#include <string>
#include <vector>

namespace mazegame::test {

class JsonValue {
public:
    enum class Type { Null, Bool, Number, String, Array, Object };

    // False with `error` set when `text` is not exactly one JSON value.
    static bool parse(const std::string& text, JsonValue& out, std::string& error);

    Type type = Type::Null;
    bool boolean = false;
    double number = 0;
    std::string string;
    std::vector<JsonValue> array;
    std::vector<std::pair<std::string, JsonValue>> object;

    bool has(const std::string& key) const { return find(key) != nullptr; }
    const JsonValue* find(const std::string& key) const;
    // A null value when the key is missing.
    const JsonValue& operator[](const std::string& key) const;
};

}  // namespace mazegame::test
