#pragma once
// A small variant for data read from property lists and the user-defaults store: null, bool,
// integer, real, string, array and dictionary. Getters never fail: a missing key or a value of
// the wrong kind gives the caller's default, numbers and number-like strings convert freely.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <variant>
#include <vector>

#include "platform/base/Geometry.h"

namespace mz {

class Value {
public:
    enum class Type { Null, Bool, Integer, Real, String, Array, Dictionary };

    using Array = std::vector<Value>;
    using Entry = std::pair<std::string, Value>;
    // Dictionaries keep their keys in insertion order (so a written file reads like its source);
    // setting an existing key replaces its value in place.
    using Dictionary = std::vector<Entry>;

    Value() = default;
    Value(std::nullptr_t) {}
    Value(bool b) : data_(b) {}
    Value(int i) : data_(static_cast<std::int64_t>(i)) {}
    Value(long i) : data_(static_cast<std::int64_t>(i)) {}
    Value(long long i) : data_(static_cast<std::int64_t>(i)) {}
    Value(unsigned i) : data_(static_cast<std::int64_t>(i)) {}
    // Above the int64 range the value saturates.
    Value(unsigned long i) : data_(clampUnsigned(i)) {}
    Value(unsigned long long i) : data_(clampUnsigned(i)) {}
    Value(float d) : data_(static_cast<double>(d)) {}
    Value(double d) : data_(d) {}
    Value(const char* s) : data_(std::string(s ? s : "")) {}
    Value(std::string_view s) : data_(std::string(s)) {}
    Value(std::string s) : data_(std::move(s)) {}
    Value(Array a) : data_(std::move(a)) {}
    Value(Dictionary d) : data_(std::move(d)) {}

    static Value array() { return Value(Array{}); }
    static Value dictionary() { return Value(Dictionary{}); }

    Type type() const { return static_cast<Type>(data_.index()); }
    bool isNull() const { return type() == Type::Null; }
    bool isBool() const { return type() == Type::Bool; }
    bool isInteger() const { return type() == Type::Integer; }
    bool isReal() const { return type() == Type::Real; }
    bool isNumber() const { return isInteger() || isReal(); }
    bool isString() const { return type() == Type::String; }
    bool isArray() const { return type() == Type::Array; }
    bool isDictionary() const { return type() == Type::Dictionary; }

    // Numbers convert to each other (reals truncate towards zero and clamp to the target range),
    // bools count as 0/1, strings are parsed ("12", "1.5", "true"/"yes", "false"/"no").
    int asInt(int def = 0) const;
    std::int64_t asInt64(std::int64_t def = 0) const;
    float asFloat(float def = 0) const;
    double asDouble(double def = 0) const;
    // Strings: "true"/"yes"/"1" and "false"/"no"/"0"/"" (any case), other numbers: non-zero.
    bool asBool(bool def = false) const;
    // Strings as they are, numbers in their shortest exact form, bools as "true"/"false".
    std::string asString(const std::string& def = "") const;
    // The point, size and rect text forms; anything else gives the zero value.
    Vec2 asPoint() const { return pointFromString(stringView()); }
    Size asSize() const { return sizeFromString(stringView()); }
    Rect asRect() const { return rectFromString(stringView()); }

    // Empty containers when the value is not of that kind.
    const Array& asArray() const;
    const Dictionary& asDictionary() const;
    // Turns the value into an empty container first if it is of another kind.
    Array& mutableArray();
    Dictionary& mutableDictionary();

    // Element count of an array or dictionary, else 0.
    std::size_t size() const;
    // A null value when the key or index is absent or this is not a container.
    const Value& get(std::string_view key) const;
    const Value& operator[](std::string_view key) const { return get(key); }
    const Value& at(std::size_t index) const;
    const Value& operator[](std::size_t index) const { return at(index); }
    bool hasKey(std::string_view key) const { return find(key) != nullptr; }
    const Value* find(std::string_view key) const;
    Value* find(std::string_view key);

    // Makes this a dictionary if it is not one.
    void set(std::string_view key, Value v);
    bool remove(std::string_view key);
    // Makes this an array if it is not one.
    void push(Value v);

    bool operator==(const Value& o) const { return data_ == o.data_; }

    // "{x, y}", "{w, h}" and "{{x, y}, {w, h}}", spaces allowed anywhere between the tokens.
    // Malformed text gives the zero value and false.
    static bool parsePoint(std::string_view text, Vec2& out);
    static bool parseSize(std::string_view text, Size& out);
    static bool parseRect(std::string_view text, Rect& out);
    static Vec2 pointFromString(std::string_view text);
    static Size sizeFromString(std::string_view text);
    static Rect rectFromString(std::string_view text);
    static std::string stringFromPoint(Vec2 p);
    static std::string stringFromSize(Size s);
    static std::string stringFromRect(const Rect& r);
    // Shortest text that reads back to the same double.
    static std::string formatReal(double d);

private:
    static std::int64_t clampUnsigned(unsigned long long i) {
        return i > static_cast<unsigned long long>(INT64_MAX) ? INT64_MAX : static_cast<std::int64_t>(i);
    }
    std::string_view stringView() const;
    std::optional<std::int64_t> toInt64() const;
    std::optional<double> toDouble() const;

    std::variant<std::monostate, bool, std::int64_t, double, std::string, Array, Dictionary> data_;
};

}  // namespace mz
