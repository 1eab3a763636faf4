/*
 * Parses one JSON text by recursive descent into a tree of values and looks members up by key. A
 * single position moves forward through the text: the first character of a value picks the method
 * that reads it, and arrays and objects call back into the same choice for their contents. Each
 * reading method expects the position on its first character and leaves it just past its last one
 * on success. A failure returns false through all callers, and the outermost one adds the offset
 * to the reason.
 */
#include "tests/host/desktop/JsonValue.h"

#include <cmath>
#include <cstdlib>

namespace mazegame::test {

namespace {

// Serves one parse only: the position and the error are not reset. It refers to the caller's text
// without copying it, so that text must outlive the reader.
class Reader {
public:
    explicit Reader(const std::string& s) : s_(s) {}

    bool document(JsonValue& out, std::string& error) {
        skipSpace();
        if (!value(out, 0)) {
            error = error_ + " at offset " + std::to_string(pos_);
            return false;
        }
        skipSpace();
        // The value must use up the whole text: "1 2" stops here with offset 2.
        if (pos_ != s_.size()) {
            error = "text after the value at offset " + std::to_string(pos_);
            return false;
        }
        return true;
    }

private:
    // Returns false so that callers can write return fail(...). The first reason wins, so the
    // inner, more exact one survives when an outer method fails as well.
    bool fail(const char* why) {
        if (error_.empty()) error_ = why;
        return false;
    }
    // JSON allows just these four characters; isspace would also let a form feed through.
    void skipSpace() {
        while (pos_ < s_.size() &&
               (s_[pos_] == ' ' || s_[pos_] == '\t' || s_[pos_] == '\n' || s_[pos_] == '\r'))
            ++pos_;
    }
    bool literal(const char* word) {
        std::string w(word);
        // compare stops at the end of the text, so a cut-off "tru" is a mismatch and not an
        // overrun. For "truex" this succeeds and the caller refuses the x.
        if (s_.compare(pos_, w.size(), w) != 0) return fail("bad literal");
        pos_ += w.size();
        return true;
    }

    bool value(JsonValue& out, int depth) {
        // Bounds the recursion, and with it the call stack. The outermost value has depth 0, so
        // 201 nested brackets parse if the innermost pair is empty, and one more fails.
        if (depth > 200) return fail("nested too deeply");
        if (pos_ >= s_.size()) return fail("unexpected end");
        char c = s_[pos_];
        if (c == '{') return object(out, depth);
        if (c == '[') return array(out, depth);
        if (c == '"') {
            out.type = JsonValue::Type::String;
            return string(out.string);
        }
        if (c == 't') {
            out.type = JsonValue::Type::Bool;
            out.boolean = true;
            return literal("true");
        }
        // The boolean is not set here: it is false already, because callers hand in a fresh value.
        if (c == 'f') {
            out.type = JsonValue::Type::Bool;
            return literal("false");
        }
        if (c == 'n') {
            out.type = JsonValue::Type::Null;
            return literal("null");
        }
        // Any other character ends up here, so a stray letter or comma is reported as a bad
        // number.
        return number(out);
    }

    bool number(JsonValue& out) {
        std::size_t start = pos_;
        // Moves over a run of digits and returns its length, so 0 means that a required digit is
        // missing.
        auto digits = [&] {
            std::size_t b = pos_;
            while (pos_ < s_.size() && std::isdigit(static_cast<unsigned char>(s_[pos_]))) ++pos_;
            return pos_ - b;
        };
        if (pos_ < s_.size() && s_[pos_] == '-') ++pos_;
        // A leading zero stands alone: "012" yields 0 and leaves "12", which the caller then
        // refuses.
        if (pos_ < s_.size() && s_[pos_] == '0') {
            ++pos_;
        } else if (digits() == 0) {
            return fail("bad number");
        }
        if (pos_ < s_.size() && s_[pos_] == '.') {
            ++pos_;
            if (digits() == 0) return fail("bad fraction");
        }
        if (pos_ < s_.size() && (s_[pos_] == 'e' || s_[pos_] == 'E')) {
            ++pos_;
            if (pos_ < s_.size() && (s_[pos_] == '+' || s_[pos_] == '-')) ++pos_;
            if (digits() == 0) return fail("bad exponent");
        }
        out.type = JsonValue::Type::Number;
        // The checks above admit only JSON's number form; strtod alone would also take hex, "inf"
        // and "nan". A number too large, such as 1e999, becomes infinity without an error.
        out.number = std::strtod(s_.substr(start, pos_ - start).c_str(), nullptr);
        return true;
    }

    // Writes a code point as one to four bytes, six bits in each byte after the first. 0xE9 gives
    // 0xC0|3 and 0x80|0x29, the bytes C3 A9. The caller has already ruled out surrogates.
    static void appendUtf8(std::string& out, unsigned cp) {
        if (cp < 0x80) {
            out += static_cast<char>(cp);
        } else if (cp < 0x800) {
            out += static_cast<char>(0xC0 | (cp >> 6));
            out += static_cast<char>(0x80 | (cp & 0x3F));
        } else if (cp < 0x10000) {
            out += static_cast<char>(0xE0 | (cp >> 12));
            out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
            out += static_cast<char>(0x80 | (cp & 0x3F));
        } else {
            out += static_cast<char>(0xF0 | (cp >> 18));
            out += static_cast<char>(0x80 | ((cp >> 12) & 0x3F));
            out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
            out += static_cast<char>(0x80 | (cp & 0x3F));
        }
    }

    bool hex4(unsigned& out) {
        if (pos_ + 4 > s_.size()) return fail("short \\u escape");
        out = 0;
        for (int i = 0; i < 4; ++i) {
            char c = s_[pos_++];
            out <<= 4;
            if (c >= '0' && c <= '9')
                out |= static_cast<unsigned>(c - '0');
            else if (c >= 'a' && c <= 'f')
                out |= static_cast<unsigned>(c - 'a' + 10);
            else if (c >= 'A' && c <= 'F')
                out |= static_cast<unsigned>(c - 'A' + 10);
            else
                return fail("bad \\u escape");
        }
        return true;
    }

    // Reads keys as well as values and stores the decoded text, without quotes or escapes.
    bool string(std::string& out) {
        ++pos_;  // opening quote
        out.clear();
        while (true) {
            if (pos_ >= s_.size()) return fail("unterminated string");
            unsigned char c = static_cast<unsigned char>(s_[pos_]);
            if (c == '"') {
                ++pos_;
                return true;
            }
            if (c < 0x20) return fail("raw control character in a string");
            if (c == '\\') {
                ++pos_;
                if (pos_ >= s_.size()) return fail("unterminated escape");
                char e = s_[pos_++];
                switch (e) {
                    case '"':
                        out += '"';
                        break;
                    case '\\':
                        out += '\\';
                        break;
                    case '/':
                        out += '/';
                        break;
                    case 'b':
                        out += '\b';
                        break;
                    case 'f':
                        out += '\f';
                        break;
                    case 'n':
                        out += '\n';
                        break;
                    case 'r':
                        out += '\r';
                        break;
                    case 't':
                        out += '\t';
                        break;
                    case 'u': {
                        unsigned cp;
                        if (!hex4(cp)) return false;
                        if (cp >= 0xD800 && cp <= 0xDBFF) {
                            unsigned lo;
                            if (s_.compare(pos_, 2, "\\u") != 0) return fail("lone surrogate");
                            pos_ += 2;
                            if (!hex4(lo) || lo < 0xDC00 || lo > 0xDFFF) return fail("bad surrogate pair");
                            // Each half carries ten bits: D83D DE00 gives 0x10000 + 0xF400 + 0x200
                            // = 0x1F600.
                            cp = 0x10000 + ((cp - 0xD800) << 10) + (lo - 0xDC00);
                        } else if (cp >= 0xDC00 && cp <= 0xDFFF) {
                            return fail("lone surrogate");
                        }
                        appendUtf8(out, cp);
                        break;
                    }
                    default:
                        return fail("bad escape");
                }
                continue;
            }
            // utf8 copies the whole sequence and moves the position itself, so the single-byte
            // step below must not run after it.
            if (c >= 0x80 && !utf8(out)) return false;
            if (c < 0x80) {
                out += static_cast<char>(c);
                ++pos_;
            }
        }
    }

    // One valid UTF-8 sequence copied through.
    bool utf8(std::string& out) {
        unsigned char c = static_cast<unsigned char>(s_[pos_]);
        // The lead byte gives the length. C0 and C1 could only start overlong forms and get 0;
        // bytes above F4 come out as 3 and are caught by the second test below.
        std::size_t n = c >= 0xF0 && c <= 0xF4 ? 4 : c >= 0xE0 ? 3 : c >= 0xC2 && c <= 0xDF ? 2 : 0;
        if (n == 0 || (c >= 0xF0 && n != 4) || pos_ + n > s_.size()) return fail("invalid UTF-8");
        unsigned cp = c & (n == 2 ? 0x1F : n == 3 ? 0x0F : 0x07);
        for (std::size_t k = 1; k < n; ++k) {
            unsigned char cc = static_cast<unsigned char>(s_[pos_ + k]);
            if ((cc & 0xC0) != 0x80) return fail("invalid UTF-8");
            cp = (cp << 6) | (cc & 0x3F);
        }
        // Refuses what the lead byte alone can't show: overlong forms (E0 80 80 would be 0), code
        // points above 0x10FFFF and encoded surrogates (ED A0 80 is 0xD800).
        if ((n == 3 && cp < 0x800) || (n == 4 && (cp < 0x10000 || cp > 0x10FFFF)) ||
            (cp >= 0xD800 && cp <= 0xDFFF))
            return fail("invalid UTF-8");
        out.append(s_, pos_, n);
        pos_ += n;
        return true;
    }

    bool array(JsonValue& out, int depth) {
        out.type = JsonValue::Type::Array;
        ++pos_;
        skipSpace();
        // The empty array is settled before the loop, so a "]" after a comma, as in "[1,]", is
        // read as a value and fails.
        if (pos_ < s_.size() && s_[pos_] == ']') {
            ++pos_;
            return true;
        }
        while (true) {
            JsonValue element;
            skipSpace();
            if (!value(element, depth + 1)) return false;
            out.array.push_back(std::move(element));
            skipSpace();
            if (pos_ >= s_.size()) return fail("unterminated array");
            if (s_[pos_] == ',') {
                ++pos_;
                continue;
            }
            if (s_[pos_] == ']') {
                ++pos_;
                return true;
            }
            return fail("expected , or ]");
        }
    }

    bool object(JsonValue& out, int depth) {
        out.type = JsonValue::Type::Object;
        ++pos_;
        skipSpace();
        if (pos_ < s_.size() && s_[pos_] == '}') {
            ++pos_;
            return true;
        }
        while (true) {
            skipSpace();
            // After a comma this refuses "}" too, so a trailing comma fails as it does in arrays.
            if (pos_ >= s_.size() || s_[pos_] != '"') return fail("expected a key");
            std::string key;
            if (!string(key)) return false;
            skipSpace();
            if (pos_ >= s_.size() || s_[pos_] != ':') return fail("expected :");
            ++pos_;
            skipSpace();
            JsonValue v;
            if (!value(v, depth + 1)) return false;
            // Members keep their order in the text, and a repeated key is stored again, not
            // replaced.
            out.object.emplace_back(std::move(key), std::move(v));
            skipSpace();
            if (pos_ >= s_.size()) return fail("unterminated object");
            if (s_[pos_] == ',') {
                ++pos_;
                continue;
            }
            if (s_[pos_] == '}') {
                ++pos_;
                return true;
            }
            return fail("expected , or }");
        }
    }

    const std::string& s_;
    std::size_t pos_ = 0;
    std::string error_;
};

}  // namespace

// Clears what out held before. After a failure it may contain the part read so far, so use it only
// when this returns true.
bool JsonValue::parse(const std::string& text, JsonValue& out, std::string& error) {
    out = JsonValue();
    Reader r(text);
    return r.document(out, error);
}

// Searches in text order, so the first of several equal keys wins. A value that is not an object
// has no members and gives nullptr.
const JsonValue* JsonValue::find(const std::string& key) const {
    for (const auto& [k, v] : object)
        if (k == key) return &v;
    return nullptr;
}

const JsonValue& JsonValue::operator[](const std::string& key) const {
    // One shared null value stands in for every missing key, so lookups can be chained: a missing
    // member reads as an empty string, 0 or false. Use has or find to tell a missing key from a
    // stored null.
    static const JsonValue none;
    const JsonValue* v = find(key);
    return v ? *v : none;
}

}  // namespace mazegame::test
