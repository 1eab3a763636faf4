/*
 * Appends JSON text piece by piece to one string, with commas placed automatically. Every value,
 * key and opening bracket first goes through separate(), which consults a stack with one flag per
 * open container and a flag for a key still waiting for its value. Callers must balance begin and
 * end calls and write a key before each value in an object, since neither is checked.
 */
#include "host/desktop/JsonWriter.h"

#include <cmath>
#include <cstdio>

#include "platform/data/NumberText.h"
#include "platform/data/Value.h"

namespace mazegame {

namespace {

// Length of the valid UTF-8 sequence at s[i], or 0 if the bytes there are not one.
std::size_t utf8SequenceLength(std::string_view s, std::size_t i) {
    // Bytes are read as unsigned because char may be signed, which would make the range
    // comparisons below fail for values from 0x80 up.
    auto byte = [&](std::size_t k) { return static_cast<unsigned char>(s[k]); };
    unsigned char c = byte(i);
    std::size_t n;
    std::uint32_t cp;
    if (c < 0x80) return 1;
    // 0xC0 and 0xC1 could only start overlong two-byte forms, so starting at 0xC2 spares n == 2 an
    // overlong test later.
    if (c >= 0xC2 && c <= 0xDF) {
        n = 2;
        cp = c & 0x1F;
    } else if (c >= 0xE0 && c <= 0xEF) {
        n = 3;
        cp = c & 0x0F;
    } else if (c >= 0xF0 && c <= 0xF4) {
        n = 4;
        cp = c & 0x07;
    } else {
        return 0;
    }
    if (i + n > s.size()) return 0;
    for (std::size_t k = 1; k < n; ++k) {
        unsigned char cc = byte(i + k);
        if ((cc & 0xC0) != 0x80) return 0;
        // Each continuation byte adds six bits: E2 82 AC gives 0x2, then 0x82, then 0x20AC.
        cp = (cp << 6) | (cc & 0x3F);
    }
    // Overlong forms, surrogates and values above U+10FFFF are not valid UTF-8.
    if ((n == 3 && cp < 0x800) || (n == 4 && (cp < 0x10000 || cp > 0x10FFFF))) return 0;
    if (cp >= 0xD800 && cp <= 0xDFFF) return 0;
    return n;
}

}  // namespace

std::string JsonWriter::quote(std::string_view s) {
    std::string out;
    out.reserve(s.size() + 2);
    out += '"';
    for (std::size_t i = 0; i < s.size();) {
        unsigned char c = static_cast<unsigned char>(s[i]);
        if (c >= 0x80) {
            std::size_t n = utf8SequenceLength(s, i);
            if (n == 0) {
                // These bytes are U+FFFD in UTF-8. Only one input byte is skipped, so a sequence
                // cut short after E2 82 yields two replacements, and a valid character right after
                // a bad byte is kept.
                out += "\xEF\xBF\xBD";
                ++i;
            } else {
                out.append(s.substr(i, n));
                i += n;
            }
            continue;
        }
        switch (c) {
            case '"':
                out += "\\\"";
                break;
            case '\\':
                out += "\\\\";
                break;
            case '\b':
                out += "\\b";
                break;
            case '\f':
                out += "\\f";
                break;
            case '\n':
                out += "\\n";
                break;
            case '\r':
                out += "\\r";
                break;
            case '\t':
                out += "\\t";
                break;
            default:
                if (c < 0x20 || c == 0x7F) {
                    char buf[8];
                    std::snprintf(buf, sizeof buf, "\\u%04x", c);
                    out += buf;
                } else {
                    out += static_cast<char>(c);
                }
        }
        ++i;
    }
    out += '"';
    return out;
}

// Writes the comma due before the next item. After a key nothing is due, as key() has already
// separated the pair, so an object comes out as {"a":1,"b":2}. At the top level the stack is empty
// and no comma is written, so two values there would run together.
void JsonWriter::separate() {
    if (afterKey_) {
        afterKey_ = false;
        return;
    }
    if (!hasElement_.empty()) {
        if (hasElement_.back()) out_ += ',';
        hasElement_.back() = true;
    }
}

JsonWriter& JsonWriter::beginObject() {
    separate();
    out_ += '{';
    // Pushed after separate(), which has to mark this container as an element of its parent, not
    // of itself.
    hasElement_.push_back(false);
    return *this;
}

JsonWriter& JsonWriter::endObject() {
    out_ += '}';
    // pop_back on an empty vector is undefined, so an unmatched end call only adds its bracket.
    if (!hasElement_.empty()) hasElement_.pop_back();
    return *this;
}

JsonWriter& JsonWriter::beginArray() {
    separate();
    out_ += '[';
    hasElement_.push_back(false);
    return *this;
}

JsonWriter& JsonWriter::endArray() {
    out_ += ']';
    if (!hasElement_.empty()) hasElement_.pop_back();
    return *this;
}

JsonWriter& JsonWriter::key(std::string_view k) {
    separate();
    out_ += quote(k);
    out_ += ':';
    afterKey_ = true;
    return *this;
}

JsonWriter& JsonWriter::value(std::string_view s) {
    separate();
    out_ += quote(s);
    return *this;
}

JsonWriter& JsonWriter::value(bool b) {
    separate();
    out_ += b ? "true" : "false";
    return *this;
}

JsonWriter& JsonWriter::value(std::int64_t i) {
    separate();
    out_ += std::to_string(i);
    return *this;
}

JsonWriter& JsonWriter::value(double d) {
    // Must return before separate(): null() calls it too, and a second call would write a stray
    // comma inside an array.
    if (!std::isfinite(d)) return null();
    separate();
    out_ += mz::realToChars(d);
    return *this;
}

JsonWriter& JsonWriter::null() {
    separate();
    out_ += "null";
    return *this;
}

// Walks arrays and dictionaries by recursion, so the call depth follows the nesting of the data.
JsonWriter& JsonWriter::value(const mz::Value& v) {
    using T = mz::Value::Type;
    switch (v.type()) {
        case T::Null:
            return null();
        case T::Bool:
            return value(v.asBool());
        case T::Integer:
            return value(v.asInt64());
        case T::Real:
            return value(v.asDouble());
        case T::String:
            return value(v.asString());
        case T::Array:
            beginArray();
            for (const auto& e : v.asArray()) value(e);
            return endArray();
        case T::Dictionary:
            beginObject();
            for (const auto& [k, e] : v.asDictionary()) {
                key(k);
                value(e);
            }
            return endObject();
    }
    // Reached only for a type value outside the cases above; writing null still gives a pending
    // key its value.
    return null();
}

}  // namespace mazegame
