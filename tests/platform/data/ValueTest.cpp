/*
 * Pins down how a Value turns into other types, how container lookups behave, and how points,
 * sizes and rectangles are read from and written as brace text. The conversion and parsing checks
 * run from tables, one row per input with its expected results. A conversion or lookup that can't
 * succeed hands back a default or a null Value, so calls can be chained without a test at each
 * step. Malformed geometry text makes the parse functions return false and zero their output.
 */
#include "platform/data/Value.h"

#include <gtest/gtest.h>

#include <climits>
#include <cstdint>

namespace mz {
namespace {

// kDef marks "the caller's default comes back".
constexpr int kDefInt = -7;
constexpr double kDefReal = -7.5;
constexpr int kDefBool = -1;
const std::string kDefString = "<def>";

// One Value with its expected result for each conversion; a kDef constant in a column means the
// Value can't be converted to that type.
struct ConversionCase {
    const char* name;
    Value v;
    int asInt;
    double asDouble;
    int asBool;  // 0, 1 or kDefBool
    std::string asString;
};

TEST(ValueTest, ConvertsBetweenKindsWithSafeDefaults) {
    // Numbers outside int clamp: 5000000000 gives INT_MAX, not its low 32 bits. Reals lose their
    // fraction toward zero, so -2.75 gives -2 and not -3. Text must parse as a whole, apart from
    // blanks around it, so 12abc is no number. Empty text is the odd one: no number, yet false as
    // a bool.
    const ConversionCase cases[] = {
        {"null", Value(), kDefInt, kDefReal, kDefBool, kDefString},
        {"true", Value(true), 1, 1, 1, "true"},
        {"false", Value(false), 0, 0, 0, "false"},
        {"int", Value(42), 42, 42, 1, "42"},
        {"zero", Value(0), 0, 0, 0, "0"},
        {"int64 above int", Value(std::int64_t{5000000000}), INT_MAX, 5e9, 1, "5000000000"},
        {"int64 below int", Value(std::int64_t{-5000000000}), INT_MIN, -5e9, 1, "-5000000000"},
        {"real", Value(2.75), 2, 2.75, 1, "2.75"},
        {"negative real truncates", Value(-2.75), -2, -2.75, 1, "-2.75"},
        {"huge real clamps", Value(1e300), INT_MAX, 1e300, 1, "1e+300"},
        {"real zero", Value(0.0), 0, 0, 0, "0"},
        {"digits", Value("12"), 12, 12, 1, "12"},
        {"spaced real text", Value(" 3.5 "), 3, 3.5, 1, " 3.5 "},
        {"plus sign", Value("+4"), 4, 4, 1, "+4"},
        {"negative text", Value("-9"), -9, -9, 1, "-9"},
        {"text zero", Value("0"), 0, 0, 0, "0"},
        {"word true", Value("true"), 1, 1, 1, "true"},
        {"word YES", Value("YES"), 1, 1, 1, "YES"},
        {"word no", Value("no"), 0, 0, 0, "no"},
        {"word False", Value("False"), 0, 0, 0, "False"},
        {"not a number", Value("abc"), kDefInt, kDefReal, kDefBool, "abc"},
        {"trailing junk", Value("12abc"), kDefInt, kDefReal, kDefBool, "12abc"},
        {"empty text", Value(""), kDefInt, kDefReal, 0, ""},
        {"nan text", Value("nan"), kDefInt, kDefReal, kDefBool, "nan"},
        {"array", Value::array(), kDefInt, kDefReal, kDefBool, kDefString},
        {"dictionary", Value::dictionary(), kDefInt, kDefReal, kDefBool, kDefString},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(c.v.asInt(kDefInt), c.asInt);
        EXPECT_EQ(c.v.asDouble(kDefReal), c.asDouble);
        EXPECT_FLOAT_EQ(c.v.asFloat(static_cast<float>(kDefReal)), static_cast<float>(c.asDouble));
        if (c.asBool == kDefBool) {
            EXPECT_TRUE(c.v.asBool(true));
            EXPECT_FALSE(c.v.asBool(false));
        } else {
            // The default passed is the opposite of the expected answer, so falling back to it
            // can't pass for a real conversion.
            EXPECT_EQ(c.v.asBool(c.asBool == 0), c.asBool == 1);
        }
        EXPECT_EQ(c.v.asString(kDefString), c.asString);
    }
}

TEST(ValueTest, RealTextIsExactAndShortest) {
    for (double d : {0.1, 1.0 / 3.0, -123456.789, 1e-300, 5.0}) {
        SCOPED_TRACE(d);
        EXPECT_EQ(Value(Value(d).asString()).asDouble(), d);
    }
    // Enough digits but no more: seventeen significant digits would give 0.10000000000000001.
    EXPECT_EQ(Value(0.1).asString(), "0.1");
    EXPECT_EQ(Value(std::int64_t{INT64_MAX}).asInt64(), INT64_MAX);
    // Above the signed range the number is clamped; a plain cast would typically turn it into -1.
    EXPECT_EQ(Value(static_cast<unsigned long long>(UINT64_MAX)).asInt64(), INT64_MAX);
}

TEST(ValueTest, ContainerLookupsGiveNullWhenAbsent) {
    Value doc = Value::dictionary();
    doc.set("b", 1);
    doc.set("a", "x");
    Value list = Value::array();
    list.push(Value(3.5));
    doc.set("list", list);
    doc.set("b", 2);  // replaces in place

    ASSERT_EQ(doc.size(), 3u);
    // Entries keep the order in which keys first came, not alphabetical order.
    EXPECT_EQ(doc.asDictionary()[0].first, "b");
    EXPECT_EQ(doc.asDictionary()[1].first, "a");
    EXPECT_EQ(doc["b"].asInt(), 2);
    EXPECT_EQ(doc["list"][0].asDouble(), 3.5);

    EXPECT_TRUE(doc["missing"].isNull());
    EXPECT_TRUE(doc["list"][1].isNull());
    EXPECT_TRUE(doc["a"]["deeper"][7].isNull());  // lookups through non-containers are safe
    EXPECT_EQ(doc["missing"].asInt(5), 5);
    EXPECT_TRUE(doc["a"].asArray().empty());
    EXPECT_EQ(doc.find("nope"), nullptr);

    EXPECT_TRUE(doc.remove("a"));
    EXPECT_FALSE(doc.remove("a"));
    EXPECT_EQ(doc.size(), 2u);

    Value scalar(7);
    scalar.set("k", true);  // a set on a scalar makes it a dictionary
    EXPECT_TRUE(scalar.isDictionary());
    EXPECT_TRUE(scalar["k"].asBool());
}

enum class Form { Point, Size, Rect };

// Point and Size rows use a and b; a Rect row has its origin in a and b and its size in c and d.
// Rejected rows hold zeros, the expected output after a failure.
struct GeometryCase {
    Form form;
    const char* text;
    bool ok;
    float a, b, c, d;
};

TEST(ValueTest, ParsesBraceFormsAndRejectsMalformed) {
    // Blanks are allowed around numbers, braces and commas. 1e99 is a fine double but lies beyond
    // the float maximum of about 3.4e38, so it is rejected like nan and inf.
    const GeometryCase cases[] = {
        {Form::Point, "{1, 2}", true, 1, 2, 0, 0},
        {Form::Point, "{1,2}", true, 1, 2, 0, 0},
        {Form::Point, "  { -1.5 ,\t2e1 }  ", true, -1.5f, 20, 0, 0},
        {Form::Point, "{+3, .5}", true, 3, 0.5f, 0, 0},
        {Form::Point, "{1, 2", false, 0, 0, 0, 0},
        {Form::Point, "{1 2}", false, 0, 0, 0, 0},
        {Form::Point, "{1, 2, 3}", false, 0, 0, 0, 0},
        {Form::Point, "1, 2", false, 0, 0, 0, 0},
        {Form::Point, "{a, b}", false, 0, 0, 0, 0},
        {Form::Point, "", false, 0, 0, 0, 0},
        {Form::Point, "{1, 2}x", false, 0, 0, 0, 0},
        {Form::Point, "{nan, 1}", false, 0, 0, 0, 0},
        {Form::Point, "{inf, 1}", false, 0, 0, 0, 0},
        {Form::Point, "{1e99, 1}", false, 0, 0, 0, 0},
        {Form::Size, "{ 10 , 20 }", true, 10, 20, 0, 0},
        {Form::Size, "{10}", false, 0, 0, 0, 0},
        {Form::Rect, "{{1, 2}, {3, 4}}", true, 1, 2, 3, 4},
        {Form::Rect, " { { 1 ,2 },{3,4} } ", true, 1, 2, 3, 4},
        {Form::Rect, "{{-0.5, 2}, {3, 4.25}}", true, -0.5f, 2, 3, 4.25f},
        {Form::Rect, "{{1, 2}, {3}}", false, 0, 0, 0, 0},
        {Form::Rect, "{1, 2, 3, 4}", false, 0, 0, 0, 0},
        {Form::Rect, "{{1, 2}, {3, 4}", false, 0, 0, 0, 0},
        {Form::Rect, "{{1, 2} {3, 4}}", false, 0, 0, 0, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        switch (c.form) {
            case Form::Point: {
                // Starts at 9 so that a failed parse is seen to overwrite the output: for {1, 2
                // without its closing brace, p must end as (0, 0).
                Vec2 p{9, 9};
                EXPECT_EQ(Value::parsePoint(c.text, p), c.ok);
                EXPECT_EQ(p, Vec2(c.a, c.b));
                EXPECT_EQ(Value(c.text).asPoint(), Vec2(c.a, c.b));
                break;
            }
            case Form::Size: {
                Size s{9, 9};
                EXPECT_EQ(Value::parseSize(c.text, s), c.ok);
                EXPECT_EQ(s, Size(c.a, c.b));
                EXPECT_EQ(Value(c.text).asSize(), Size(c.a, c.b));
                break;
            }
            case Form::Rect: {
                Rect r{9, 9, 9, 9};
                EXPECT_EQ(Value::parseRect(c.text, r), c.ok);
                EXPECT_EQ(r, Rect(c.a, c.b, c.c, c.d));
                EXPECT_EQ(Value(c.text).asRect(), Rect(c.a, c.b, c.c, c.d));
                break;
            }
        }
    }
    EXPECT_EQ(Value(12).asPoint(), Vec2());  // not text at all
}

TEST(ValueTest, WritesBraceFormsThatReadBack) {
    EXPECT_EQ(Value::stringFromPoint({1.5f, -2}), "{1.5, -2}");
    EXPECT_EQ(Value::stringFromSize({568, 320}), "{568, 320}");
    EXPECT_EQ(Value::stringFromRect({0, 0.25f, 10, 20}), "{{0, 0.25}, {10, 20}}");
    // These have no exact binary form, so the text needs enough digits to read back as equal
    // floats.
    const Rect r{0.1f, -3.3f, 1e-3f, 123456.7f};
    EXPECT_EQ(Value::rectFromString(Value::stringFromRect(r)), r);
    const Vec2 p{1.0f / 3.0f, 7};
    EXPECT_EQ(Value::pointFromString(Value::stringFromPoint(p)), p);
}

}  // namespace
}  // namespace mz
