#include "platform/data/NumberText.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <cstring>
#include <limits>
#include <random>
#include <string>

#include "tests/support/DecimalCommaLocale.h"

namespace mz {
namespace {

// Parses the whole text; -1 when no number starts there, else how many characters were read.
template <typename T>
long readPrefix(const std::string& text, T& out) {
    const char* end = realFromChars(text.data(), text.data() + text.size(), out);
    return end ? static_cast<long>(end - text.data()) : -1;
}

TEST(NumberTextTest, ReadsTheFromCharsGrammarAndNothingElse) {
    struct Case {
        const char* text;
        long consumed;  // -1: rejected
        double value;
    };
    const double inf = std::numeric_limits<double>::infinity();
    const Case cases[] = {
        {"0", 1, 0},         {"42", 2, 42},     {"-2.75", 5, -2.75},
        {"0.1", 3, 0.1},     {".5", 2, 0.5},    {"5.", 2, 5},
        {"1e3", 3, 1000},    {"1E-2", 4, 0.01}, {"2.5e+10", 7, 2.5e10},
        {"1e", 1, 1},        // an exponent without digits is not part of the number
        {"1e+", 1, 1},       // nor is a bare sign
        {"3.5abc", 3, 3.5},  // the caller decides whether trailing text is an error
        {"7,5", 1, 7},       // only '.' is a decimal point, whatever the locale
        {"1.2.3", 3, 1.2},   {"inf", 3, inf},   {"-Infinity", 9, -inf},
        {"infinit", 3, inf}, {"0x1p3", 1, 0},  // no hexadecimal: the "0" is the number
        {"", -1, 0},         {"+1", -1, 0},    // no leading plus
        {" 1", -1, 0},                         // no leading space
        {"-", -1, 0},        {".", -1, 0},      {"-.", -1, 0},
        {"e5", -1, 0},       {"abc", -1, 0},    {"1e999", -1, 0},  // too large for a double
        {"-1e999", -1, 0},
    };
    for (const Case& c : cases) {
        double v = -123.0;
        long consumed = readPrefix(c.text, v);
        EXPECT_EQ(consumed, c.consumed) << '"' << c.text << '"';
        if (c.consumed < 0)
            EXPECT_EQ(v, -123.0) << "a rejected text leaves the output alone: \"" << c.text << '"';
        else
            EXPECT_EQ(v, c.value) << '"' << c.text << '"';
    }

    double nan = 0;
    EXPECT_EQ(readPrefix(std::string("nan"), nan), 3);
    EXPECT_TRUE(std::isnan(nan));
    EXPECT_EQ(readPrefix(std::string("NaN(1)x"), nan), 6);
    EXPECT_EQ(readPrefix(std::string("nan(1"), nan), 3);

    float f = 0;
    EXPECT_EQ(readPrefix(std::string("1e39"), f), -1) << "too large for a float";
    EXPECT_EQ(readPrefix(std::string("0.1"), f), 3);
    EXPECT_EQ(f, 0.1f) << "read straight to float, not rounded twice through double";
    // Tiny values round toward zero instead of failing.
    double tiny = 1;
    EXPECT_EQ(readPrefix(std::string("1e-400"), tiny), 6);
    EXPECT_EQ(tiny, 0.0);
}

// A whole data value: blanks around and one '+' allowed, nothing else after the number.
TEST(NumberTextTest, ReadsAWholeTextAsOneNumber) {
    struct Case {
        const char* text;
        bool read;
        double value;
    };
    const Case cases[] = {
        {"12.5", true, 12.5}, {" 12.5", true, 12.5}, {"12.5 \t", true, 12.5}, {"\n-3\r\n", true, -3},
        {"+3", true, 3},      {" +0.5 ", true, 0.5}, {"1e-3", true, 0.001},   {"", false, 0},
        {"   ", false, 0},    {"+", false, 0},       {"+-5", false, 0},       {"++5", false, 0},
        {"+ 5", false, 0},    {"12abc", false, 0},   {"big", false, 0},       {"1,5", false, 0},
        {"1 2", false, 0},    {"0x10", false, 0},    {"1e999", false, 0},
    };
    for (const Case& c : cases) {
        double v = -123.0;
        EXPECT_EQ(realFromText(c.text, v), c.read) << '"' << c.text << '"';
        EXPECT_EQ(v, c.read ? c.value : -123.0) << '"' << c.text << '"';
    }
    double inf = 0;
    EXPECT_TRUE(realFromText(" inf", inf)) << "the caller decides whether infinity is usable";
    EXPECT_TRUE(std::isinf(inf));
}

TEST(NumberTextTest, WritesTheShortestTextThatReadsBack) {
    struct Case {
        double value;
        const char* text;
    };
    const Case cases[] = {
        {0, "0"},
        {-0.0, "-0"},
        {1, "1"},
        {-2.75, "-2.75"},
        {0.1, "0.1"},
        {1.0 / 3.0, "0.3333333333333333"},
        {2.5e10, "2.5e+10"},
        {123000.0, "123000"},
        {0.0001, "1e-04"},
        {0.001, "0.001"},
        {1e20, "1e+20"},
        {1e-5, "1e-05"},
        {123456.0, "123456"},
        {5e-324, "5e-324"},
        {std::numeric_limits<double>::max(), "1.7976931348623157e+308"},
        {std::numeric_limits<double>::infinity(), "inf"},
        {-std::numeric_limits<double>::infinity(), "-inf"},
        {std::numeric_limits<double>::quiet_NaN(), "nan"},
    };
    for (const Case& c : cases) EXPECT_EQ(realToChars(c.value), c.text) << c.value;
    EXPECT_EQ(realToChars(0.1f), "0.1") << "a float's own shortest digits, not its double's";
    EXPECT_EQ(realToChars(3.4028235e38f), "3.4028235e+38");
    EXPECT_EQ(realToChars(-1.5f), "-1.5");
}

// Every double and float written reads back bit for bit: random bit patterns over the whole
// range plus the edges, and values made of few digits.
TEST(NumberTextTest, RoundTripsEveryValue) {
    std::mt19937_64 random(20261224);
    auto check = [](double d) {
        std::string text = realToChars(d);
        double back = 0;
        ASSERT_EQ(readPrefix(text, back), static_cast<long>(text.size())) << text;
        ASSERT_EQ(std::memcmp(&back, &d, sizeof d), 0) << text;
    };
    auto checkFloat = [](float f) {
        std::string text = realToChars(f);
        float back = 0;
        ASSERT_EQ(readPrefix(text, back), static_cast<long>(text.size())) << text;
        ASSERT_EQ(std::memcmp(&back, &f, sizeof f), 0) << text;
    };
    for (int i = 0; i < 20000; ++i) {
        std::uint64_t bits = random();
        double d = 0;
        std::memcpy(&d, &bits, sizeof d);
        if (std::isfinite(d)) check(d);
        std::uint32_t fbits = static_cast<std::uint32_t>(bits >> 32);
        float f = 0;
        std::memcpy(&f, &fbits, sizeof f);
        if (std::isfinite(f)) checkFloat(f);
        check(static_cast<double>(static_cast<std::int64_t>(bits % 2000001) - 1000000) / 1000.0);
    }
    for (double d : {std::numeric_limits<double>::min(), std::numeric_limits<double>::denorm_min(),
                     std::numeric_limits<double>::max(), std::numeric_limits<double>::lowest(),
                     std::numeric_limits<double>::epsilon(), -0.0})
        check(d);
    for (float f : {std::numeric_limits<float>::min(), std::numeric_limits<float>::denorm_min(),
                    std::numeric_limits<float>::max(), std::numeric_limits<float>::lowest()})
        checkFloat(f);
}

// A locale with a decimal comma changes neither what is written nor what is read.
TEST(NumberTextTest, IgnoresTheLocalesDecimalComma) {
    test::DecimalCommaLocale comma;
    if (!comma.active()) GTEST_SKIP() << "no locale with a decimal comma is installed";
    double v = 0;
    EXPECT_EQ(readPrefix(std::string("2.5"), v), 3);
    EXPECT_EQ(v, 2.5);
    EXPECT_EQ(realToChars(2.5), "2.5");
    double whole = 0;
    EXPECT_TRUE(realFromText(" 2.5 ", whole));
    EXPECT_EQ(whole, 2.5);
    EXPECT_FALSE(realFromText("2,5", whole)) << "a comma is no decimal point in data files";
}

}  // namespace
}  // namespace mz
