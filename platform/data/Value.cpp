#include "platform/data/Value.h"

#include <charconv>
#include <cmath>
#include <initializer_list>
#include <limits>
#include <optional>
#include <string_view>

#include "platform/data/NumberText.h"

namespace mz {

namespace {

// Getters hand these out by reference when there is nothing to return, so a miss needs no
// allocation and the reference never points at a temporary.
const Value kNull;
const Value::Array kEmptyArray;
const Value::Dictionary kEmptyDictionary;

bool isSpace(char c) {
    return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\f' || c == '\v';
}

std::string_view trim(std::string_view s) {
    while (!s.empty() && isSpace(s.front())) s.remove_prefix(1);
    while (!s.empty() && isSpace(s.back())) s.remove_suffix(1);
    return s;
}

bool equalsIgnoreCase(std::string_view a, std::string_view b) {
    if (a.size() != b.size()) return false;
    for (std::size_t i = 0; i < a.size(); ++i) {
        char x = a[i], y = b[i];
        if (x >= 'A' && x <= 'Z') x = static_cast<char>(x - 'A' + 'a');
        if (y >= 'A' && y <= 'Z') y = static_cast<char>(y - 'A' + 'a');
        if (x != y) return false;
    }
    return true;
}

// The number grammar rejects a leading '+', which people do write in data files.
std::string_view dropPlus(std::string_view s) {
    // "+5" becomes "5", but "+", "+-5" and "++5" stay as they are, so the integer parser still
    // rejects them.
    if (s.size() > 1 && s[0] == '+' && s[1] != '-' && s[1] != '+') s.remove_prefix(1);
    return s;
}

std::optional<std::int64_t> parseInteger(std::string_view s) {
    s = dropPlus(trim(s));
    std::int64_t v = 0;
    auto [end, ec] = std::from_chars(s.data(), s.data() + s.size(), v);
    // Requiring the end of the text makes "12abc" and "1.5" fail here instead of yielding 12 and
    // 1. Overflow fails through ec.
    if (ec != std::errc() || end != s.data() + s.size() || s.empty()) return std::nullopt;
    return v;
}

std::optional<double> parseReal(std::string_view s) {
    double v = 0;
    if (!realFromText(s, v) || !std::isfinite(v)) return std::nullopt;
    return v;
}

std::optional<bool> parseBoolWord(std::string_view s) {
    s = trim(s);
    if (equalsIgnoreCase(s, "true") || equalsIgnoreCase(s, "yes")) return true;
    if (equalsIgnoreCase(s, "false") || equalsIgnoreCase(s, "no")) return false;
    return std::nullopt;
}

// Truncates towards zero and saturates, because casting NaN or an out-of-range double to an
// integer is undefined behaviour.
std::optional<std::int64_t> realToInt64(double d) {
    if (std::isnan(d)) return std::nullopt;
    constexpr double kLimit = 9223372036854775808.0;  // 2^63
    // The int64 maximum has no exact double, so the test is against 2^63 and includes equality.
    // The lower test is strict because -2^63 itself fits.
    if (d >= kLimit) return std::numeric_limits<std::int64_t>::max();
    if (d < -kLimit) return std::numeric_limits<std::int64_t>::min();
    return static_cast<std::int64_t>(d);
}

// The brace forms: a cursor over the text that skips spaces before every token.
struct Scanner {
    // Borrowed text; i is the offset of the next unread character and stays within its size.
    std::string_view s;
    std::size_t i = 0;

    void spaces() {
        while (i < s.size() && isSpace(s[i])) ++i;
    }
    bool eat(char c) {
        spaces();
        if (i < s.size() && s[i] == c) {
            ++i;
            return true;
        }
        return false;
    }
    // On failure the cursor may already have moved past spaces or a plus sign, and nothing rewinds
    // it, so callers give up the whole parse.
    bool number(float& out) {
        spaces();
        if (i < s.size() && s[i] == '+') ++i;
        const char* begin = s.data() + i;
        const char* last = s.data() + s.size();
        const char* end = realFromChars(begin, last, out);
        if (!end || end == begin || !std::isfinite(out)) return false;
        i = static_cast<std::size_t>(end - s.data());
        return true;
    }
    // The && chain fixes the token order and stops at the first mismatch, by which time a may
    // already be written.
    bool pair(float& a, float& b) { return eat('{') && number(a) && eat(',') && number(b) && eat('}'); }
    bool atEnd() {
        spaces();
        return i == s.size();
    }
};

std::string formatFloat(float f) {
    return realToChars(f);
}

}  // namespace

// The view borrows the stored string, so it must not outlive a change to this value. Other kinds
// give an empty view.
std::string_view Value::stringView() const {
    if (auto* s = std::get_if<std::string>(&data_)) return *s;
    return {};
}

std::optional<std::int64_t> Value::toInt64() const {
    switch (type()) {
        case Type::Bool:
            return std::get<bool>(data_) ? 1 : 0;
        case Type::Integer:
            return std::get<std::int64_t>(data_);
        case Type::Real:
            return realToInt64(std::get<double>(data_));
        case Type::String: {
            std::string_view s = stringView();
            // Integers are tried first to keep digits a double would lose: "9007199254740993" is
            // 2^53 + 1 and would round. "1.5" fails here, then reads as a real and truncates to 1.
            if (auto i = parseInteger(s)) return i;
            if (auto d = parseReal(s)) return realToInt64(*d);
            if (auto b = parseBoolWord(s)) return *b ? 1 : 0;
            return std::nullopt;
        }
        default:
            return std::nullopt;
    }
}

std::optional<double> Value::toDouble() const {
    switch (type()) {
        case Type::Bool:
            return std::get<bool>(data_) ? 1.0 : 0.0;
        case Type::Integer:
            return static_cast<double>(std::get<std::int64_t>(data_));
        case Type::Real:
            return std::get<double>(data_);
        case Type::String: {
            std::string_view s = stringView();
            if (auto d = parseReal(s)) return d;
            if (auto b = parseBoolWord(s)) return *b ? 1.0 : 0.0;
            return std::nullopt;
        }
        default:
            return std::nullopt;
    }
}

std::int64_t Value::asInt64(std::int64_t def) const {
    return toInt64().value_or(def);
}

int Value::asInt(int def) const {
    auto v = toInt64();
    if (!v) return def;
    constexpr std::int64_t lo = std::numeric_limits<int>::min(), hi = std::numeric_limits<int>::max();
    // Clamped while still 64 bits wide; narrowing first would wrap. With a 32-bit int, 3000000000
    // gives 2147483647.
    return static_cast<int>(*v < lo ? lo : (*v > hi ? hi : *v));
}

double Value::asDouble(double def) const {
    return toDouble().value_or(def);
}

float Value::asFloat(float def) const {
    auto v = toDouble();
    return v ? static_cast<float>(*v) : def;
}

bool Value::asBool(bool def) const {
    switch (type()) {
        case Type::Bool:
            return std::get<bool>(data_);
        case Type::Integer:
            return std::get<std::int64_t>(data_) != 0;
        case Type::Real:
            return std::get<double>(data_) != 0.0;
        case Type::String: {
            std::string_view s = trim(stringView());
            // Empty or blank text is false even when def is true; def is only for text that is
            // neither a known word nor a number.
            if (s.empty()) return false;
            if (auto b = parseBoolWord(s)) return *b;
            if (auto d = parseReal(s)) return *d != 0.0;
            return def;
        }
        default:
            return def;
    }
}

std::string Value::asString(const std::string& def) const {
    switch (type()) {
        case Type::Bool:
            return std::get<bool>(data_) ? "true" : "false";
        case Type::Integer:
            return std::to_string(std::get<std::int64_t>(data_));
        case Type::Real:
            return formatReal(std::get<double>(data_));
        case Type::String:
            return std::get<std::string>(data_);
        default:
            return def;
    }
}

const Value::Array& Value::asArray() const {
    if (auto* a = std::get_if<Array>(&data_)) return *a;
    return kEmptyArray;
}

const Value::Dictionary& Value::asDictionary() const {
    if (auto* d = std::get_if<Dictionary>(&data_)) return *d;
    return kEmptyDictionary;
}

Value::Array& Value::mutableArray() {
    // Whatever the value held before is discarded, so calling this on a dictionary loses its
    // entries.
    if (!isArray()) data_ = Array{};
    return std::get<Array>(data_);
}

Value::Dictionary& Value::mutableDictionary() {
    if (!isDictionary()) data_ = Dictionary{};
    return std::get<Dictionary>(data_);
}

std::size_t Value::size() const {
    if (auto* a = std::get_if<Array>(&data_)) return a->size();
    if (auto* d = std::get_if<Dictionary>(&data_)) return d->size();
    return 0;
}

// A linear scan returning the first match. The pointer leads into the entry vector, so adding or
// removing entries can invalidate it.
const Value* Value::find(std::string_view key) const {
    if (auto* d = std::get_if<Dictionary>(&data_)) {
        for (auto& e : *d)
            if (e.first == key) return &e.second;
    }
    return nullptr;
}

Value* Value::find(std::string_view key) {
    return const_cast<Value*>(static_cast<const Value*>(this)->find(key));
}

// A missing key and a stored null look the same here; find tells them apart. Chained lookups
// through absent keys simply end in null.
const Value& Value::get(std::string_view key) const {
    const Value* v = find(key);
    return v ? *v : kNull;
}

const Value& Value::at(std::size_t index) const {
    if (auto* a = std::get_if<Array>(&data_))
        if (index < a->size()) return (*a)[index];
    return kNull;
}

// Because v is taken by value, it is complete before the old contents can be discarded, so a value
// may be stored inside itself as a copy.
void Value::set(std::string_view key, Value v) {
    Dictionary& d = mutableDictionary();
    for (auto& e : d) {
        if (e.first == key) {
            e.second = std::move(v);
            return;
        }
    }
    d.emplace_back(std::string(key), std::move(v));
}

bool Value::remove(std::string_view key) {
    if (auto* d = std::get_if<Dictionary>(&data_)) {
        for (auto it = d->begin(); it != d->end(); ++it) {
            if (it->first == key) {
                // Later entries shift down and keep their order. The erase invalidates the
                // iterator, hence the immediate return.
                d->erase(it);
                return true;
            }
        }
    }
    return false;
}

void Value::push(Value v) {
    mutableArray().push_back(std::move(v));
}

bool Value::parsePoint(std::string_view text, Vec2& out) {
    Scanner sc{text};
    float x = 0, y = 0;
    // Parsing into locals keeps a half-read pair out of the result: "{1, x}" leaves out at zero,
    // not at 1. Trailing text after the brace also fails.
    if (sc.pair(x, y) && sc.atEnd()) {
        out = {x, y};
        return true;
    }
    out = {};
    return false;
}

bool Value::parseSize(std::string_view text, Size& out) {
    Vec2 p;
    // On failure parsePoint has already reset p, so the size comes out as zero without a separate
    // branch.
    bool ok = parsePoint(text, p);
    out = {p.x, p.y};
    return ok;
}

bool Value::parseRect(std::string_view text, Rect& out) {
    Scanner sc{text};
    float x = 0, y = 0, w = 0, h = 0;
    // For "{{1, 2}, {3, 4}}" the outer brace is eaten, the first pair gives x=1 and y=2, the
    // second w=3 and h=4, then the closing brace must end the text.
    if (sc.eat('{') && sc.pair(x, y) && sc.eat(',') && sc.pair(w, h) && sc.eat('}') && sc.atEnd()) {
        out = {x, y, w, h};
        return true;
    }
    out = {};
    return false;
}

Vec2 Value::pointFromString(std::string_view text) {
    Vec2 p;
    // The result can be ignored because p is already zero when parsing fails.
    parsePoint(text, p);
    return p;
}

Size Value::sizeFromString(std::string_view text) {
    Size s;
    parseSize(text, s);
    return s;
}

Rect Value::rectFromString(std::string_view text) {
    Rect r;
    parseRect(text, r);
    return r;
}

// Appended piece by piece: GCC 12 misreads "{" + std::string chains as overlapping copies
// (-Wrestrict) once they are inlined.
namespace {
// The parts are views of the callers' temporary strings, which live until the call's full
// expression ends, so they must not be kept. Parts "1" and "2" give "{1, 2}".
std::string braced(std::initializer_list<std::string_view> parts) {
    std::string out = "{";
    bool first = true;
    for (std::string_view part : parts) {
        if (!first) out += ", ";
        out += part;
        first = false;
    }
    out += '}';
    return out;
}
}  // namespace

std::string Value::stringFromPoint(Vec2 p) {
    return braced({formatFloat(p.x), formatFloat(p.y)});
}

std::string Value::stringFromSize(Size s) {
    return braced({formatFloat(s.width), formatFloat(s.height)});
}

std::string Value::stringFromRect(const Rect& r) {
    // Each inner call adds its own braces and this one the outer pair, giving the nested form
    // parseRect reads.
    return braced({stringFromPoint(r.origin), stringFromSize(r.size)});
}

std::string Value::formatReal(double d) {
    return realToChars(d);
}

}  // namespace mz
