#pragma once
// Reads and writes XML property lists (dict, array, string, integer, real, true, false, date,
// data) as Value trees. Dates are kept as their text; data is decoded to a string of bytes.
// Files are untrusted: anything malformed gives a null Value and a log line saying why.

#include <string>
#include <string_view>

#include "platform/data/Value.h"

namespace mz {

class PropertyList {
public:
    // Containers nested deeper than this are refused, on reading and on writing.
    static constexpr int kMaxDepth = 256;

    // The path goes through FileUtils (resource directory first, then the asset root).
    // Result: the root dictionary or array, or null on any failure.
    static Value readFile(const std::string& path);
    // `name` only labels the log lines.
    static Value readString(std::string_view text, const std::string& name = "<string>");
    // Like readString, but a dict entry or array item whose value cannot be read is left out
    // (the first few with a log line) instead of failing the whole list; `leftOut` counts them.
    // Malformed XML still fails as a whole.
    static Value readStringSalvaging(std::string_view text, const std::string& name, int& leftOut);

    // The root must be a dictionary or an array; null entries are left out (plists have no
    // null). Strings with control characters are written as data so the file stays valid XML.
    // The file is replaced atomically; the path is used as given (not looked up).
    static bool writeFile(const std::string& path, const Value& root);
    static bool writeString(const Value& root, std::string& out);
    // Empty on failure.
    static std::string writeString(const Value& root);

private:
    static Value read(std::string_view text, const std::string& name, bool salvage, int& leftOut);
};

}  // namespace mz
