// The desktop host's pieces on their own: JSON escaping, the script grammar, locale to language
// code, the address checks of the desktop services, frame statistics.

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>
#include <tuple>
#include <utility>

#include "host/common/HostAddress.h"
#include "host/desktop/DesktopHostServices.h"
#include "host/desktop/FrameStats.h"
#include "host/desktop/HeadlessScript.h"
#include "host/desktop/JsonWriter.h"
#include "host/desktop/LocaleLanguage.h"
#include "platform/data/Value.h"
#include "tests/host/desktop/JsonValue.h"
#include "tests/support/DecimalCommaLocale.h"

namespace mazegame {
namespace {

using test::JsonValue;

// Runs small pure helpers on fixed inputs and compares their results with hand-worked answers.
// Most tests walk a table of input and expected output, naming the failing row in the message.
// JSON text is checked twice, byte for byte and by reading it back with the tests' own parser. The
// parsers return success and fill output arguments, so a test asserts on the result before it
// looks at those arguments. Each test builds its own objects and shares no fixture with the
// others.
TEST(JsonWriterTest, StringsAreEscapedAndAlwaysValidUtf8) {
    struct Case {
        std::string in, quoted, decoded;
    };
    // For valid input, decoded equals in; for broken UTF-8 it differs, since the bad bytes are
    // lost. The truncated, overlong and surrogate rows expect one U+FFFD per bad byte, so
    // \xED\xA0\x80 gives three. The NUL row passes an explicit length of 5, because a string built
    // from a plain literal would end at the NUL.
    const Case cases[] = {
        {"plain", "\"plain\"", "plain"},
        {"say \"hi\"", "\"say \\\"hi\\\"\"", "say \"hi\""},
        {"a\\b", "\"a\\\\b\"", "a\\b"},
        {"line\nnext\ttab\r", "\"line\\nnext\\ttab\\r\"", "line\nnext\ttab\r"},
        {std::string("nul\0x", 5), "\"nul\\u0000x\"", std::string("nul\0x", 5)},
        {"\x01\x1f", "\"\\u0001\\u001f\"", "\x01\x1f"},
        {"caf\xC3\xA9 \xE6\x97\xA5 \xF0\x9F\x98\x80", "\"caf\xC3\xA9 \xE6\x97\xA5 \xF0\x9F\x98\x80\"",
         "caf\xC3\xA9 \xE6\x97\xA5 \xF0\x9F\x98\x80"},
        // Broken UTF-8 from untrusted data becomes U+FFFD, byte by byte.
        {"bad\xFF", "\"bad\xEF\xBF\xBD\"", "bad\xEF\xBF\xBD"},
        {"cut\xE6\x97", "\"cut\xEF\xBF\xBD\xEF\xBF\xBD\"", "cut\xEF\xBF\xBD\xEF\xBF\xBD"},
        {"long\xC0\x80", "\"long\xEF\xBF\xBD\xEF\xBF\xBD\"", "long\xEF\xBF\xBD\xEF\xBF\xBD"},
        {"sur\xED\xA0\x80", "\"sur\xEF\xBF\xBD\xEF\xBF\xBD\xEF\xBF\xBD\"",
         "sur\xEF\xBF\xBD\xEF\xBF\xBD\xEF\xBF\xBD"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.quoted);
        std::string q = JsonWriter::quote(c.in);
        EXPECT_EQ(q, c.quoted);
        JsonValue v;
        std::string error;
        // Stops the test on a parse failure, because v would then hold nothing worth comparing.
        ASSERT_TRUE(JsonValue::parse(q, v, error)) << error;
        EXPECT_EQ(v.string, c.decoded);
    }
}

TEST(JsonWriterTest, ContainersValuesAndNumbers) {
    mz::Value dict = mz::Value::dictionary();
    // "n" is set before "list" and expected in that order, so the output must follow insertion and
    // not sort the keys.
    dict.set("n", 3);
    dict.set("list",
             mz::Value(mz::Value::Array{mz::Value(true), mz::Value(1.5), mz::Value("s"), mz::Value()}));
    JsonWriter w;
    w.beginObject();
    // The calls chain, and the writer puts in the commas itself: none after an opening bracket,
    // one between siblings.
    w.key("empty").beginArray().endArray();
    w.key("nested").beginObject().key("a").beginArray().value(1).value(-2).endArray().endObject();
    w.key("value").value(dict);
    // JSON has no spelling for NaN or infinity, so both must come out as null to keep the document
    // parseable.
    w.key("nan").value(std::numeric_limits<double>::quiet_NaN());
    w.key("inf").value(std::numeric_limits<double>::infinity());
    // Sixteen digits are enough here to read back the same double; a fixed 17-digit format would
    // print 0.33333333333333331 and fail the comparison.
    w.key("third").value(1.0 / 3.0);
    w.endObject();
    EXPECT_EQ(w.str(),
              "{\"empty\":[],\"nested\":{\"a\":[1,-2]},\"value\":{\"n\":3,\"list\":[true,1.5,\"s\",null]},"
              "\"nan\":null,\"inf\":null,\"third\":0.3333333333333333}");
    JsonValue v;
    std::string error;
    EXPECT_TRUE(JsonValue::parse(w.str(), v, error)) << error;
}

TEST(HeadlessScriptTest, ParsesArgumentsCommentsAndNames) {
    std::vector<ScriptCommand> cmds;
    std::string error;
    // Seven lines give six commands, since the comment-only first line yields none. The input also
    // covers a trailing comment, a CRLF ending, and numbers with an exponent or a leading plus.
    ASSERT_TRUE(
        HeadlessScript::parse("  # header\n"
                              "scene FoodScene 19_food  # with a key\n"
                              "scene TitleScene\r\n"
                              "path 2 0 0 1e1 -5.5 +3 4\n"
                              "screenshot out dir/my shot.png   \n"
                              "language zh-Hant\n"
                              "frames 0\n",
                              cmds, error))
        << error;
    ASSERT_EQ(cmds.size(), 6u);
    EXPECT_EQ(cmds[0].kind, ScriptCommand::Kind::Scene);
    EXPECT_EQ(cmds[0].line, 2);
    EXPECT_EQ(cmds[0].text, "FoodScene");
    EXPECT_TRUE(cmds[0].hasKey);
    EXPECT_EQ(cmds[0].key, "19_food");
    EXPECT_EQ(cmds[1].text, "TitleScene");
    EXPECT_FALSE(cmds[1].hasKey);
    EXPECT_EQ(cmds[2].numbers, (std::vector<double>{2, 0, 0, 10, -5.5, 3, 4}));
    // The path keeps its inner spaces but loses the three trailing ones.
    EXPECT_EQ(cmds[3].text, "out dir/my shot.png");
    EXPECT_EQ(cmds[4].text, "zh-Hant");
    EXPECT_EQ(cmds[5].numbers, (std::vector<double>{0}));
    EXPECT_EQ(cmds[5].line, 7);
}

TEST(HeadlessScriptTest, NumbersReadTheSameUnderADecimalCommaLocale) {
    // Must stay in scope during the parse calls. A number reader that follows the C locale would
    // stop at the point and read 1.5 as 1.
    mz::test::DecimalCommaLocale comma;
    if (!comma.active()) GTEST_SKIP() << "no decimal-comma locale installed";
    std::vector<ScriptCommand> cmds;
    std::string error;
    ASSERT_TRUE(HeadlessScript::parse("wait 1.5\ntap -0.25 2.5e1\n", cmds, error)) << error;
    ASSERT_EQ(cmds.size(), 2u);
    EXPECT_EQ(cmds[0].numbers, (std::vector<double>{1.5}));
    EXPECT_EQ(cmds[1].numbers, (std::vector<double>{-0.25, 25}));
    // the locale's own spelling is not a script number
    EXPECT_FALSE(HeadlessScript::parse("wait 1,5\n", cmds, error));
}

TEST(LocaleLanguageTest, LocalesToGameLanguageCodes) {
    // The region matters only for Chinese: CN, SG and a bare zh give Simplified, TW and HK
    // Traditional. Both Norwegian variants fold into nb, and the old Indonesian code in becomes
    // id. Letter case, a hyphen separator, the encoding and the @ modifier make no difference.
    const std::pair<const char*, const char*> cases[] = {
        {"en_US.UTF-8", "en"},
        {"C", "en"},
        {"POSIX", "en"},
        {"C.UTF-8", "en"},
        {"", "en"},
        {"de_DE.UTF-8", "de"},
        {"ja_JP.eucJP", "ja"},
        {"pt_BR.UTF-8", "pt"},
        {"pt_PT", "pt"},
        {"zh_CN.UTF-8", "zh-Hans"},
        {"zh_SG", "zh-Hans"},
        {"zh", "zh-Hans"},
        {"zh_TW.UTF-8", "zh-Hant"},
        {"zh_HK", "zh-Hant"},
        {"zh_Hant_TW", "zh-Hant"},
        {"nb_NO.UTF-8", "nb"},
        {"no_NO", "nb"},
        {"nn_NO", "nb"},
        {"sr_RS@latin", "sr"},
        {"in_ID", "id"},
        {"EL_gr", "el"},
        {"fr-CA", "fr"},
    };
    for (const auto& [locale, code] : cases) EXPECT_EQ(LocaleLanguage::codeForLocale(locale), code) << locale;
}

TEST(DesktopHostServicesTest, OnlyWebAndMailAddressesAreOpened) {
    // The scheme is matched without regard to case but must match whole, so httpsx fails. A web
    // address needs something after the slashes, whitespace anywhere rejects it, and mailto may
    // lack a recipient.
    const std::pair<const char*, bool> cases[] = {
        {"https://example.org/app", true},
        {"HTTP://example.org", true},
        {"mailto:someone@example.org", true},
        {"mailto:?subject=Hi", true},
        {"https://", false},
        {"file:///etc/passwd", false},
        {"javascript:alert(1)", false},
        {"-h", false},
        {"", false},
        {"https://a.org/ b", false},
        {"https://a.org/\nb", false},
        {"ftp://example.org", false},
        {"httpsx://example.org", false},
    };
    for (const auto& [address, ok] : cases)
        EXPECT_EQ(DesktopHostServices::isAllowedAddress(address), ok) << address;

    EXPECT_EQ(DesktopHostServices::percentEncode("a-Z_0.~"), "a-Z_0.~");
    // The percent sign is encoded too; otherwise text that already holds %20 would decode to
    // something else.
    EXPECT_EQ(DesktopHostServices::percentEncode("x y&z=1?#%"), "x%20y%26z%3D1%3F%23%25");
    // Encoding works on bytes, not characters, so the two-byte é becomes two escapes.
    EXPECT_EQ(DesktopHostServices::percentEncode("\xC3\xA9\n"), "%C3%A9%0A");
    std::string mail = DesktopHostServices::mailtoForSubject("Feedback & ideas");
    EXPECT_EQ(mail, HostAddress::mailtoFor(HostAddress::feedbackRecipient(), "Feedback & ideas"));
    EXPECT_FALSE(HostAddress::feedbackRecipient().empty()) << "the feedback mail has no recipient";
    // The generated mail address has to pass the same check as any other address.
    EXPECT_TRUE(DesktopHostServices::isAllowedAddress(mail));
}

TEST(HostAddressTest, FeedbackMailHasItsRecipientAndNoExtraFields) {
    // Only the last @ of the recipient stays literal. In the third row the earlier @, the ? and
    // the = are escaped, leaving the ? before subject as the only one that starts the fields.
    const std::tuple<const char*, const char*, const char*> cases[] = {
        {"kids@example.org", "Feedback & ideas", "mailto:kids@example.org?subject=Feedback%20%26%20ideas"},
        {"", "Hi", "mailto:?subject=Hi"},
        // A recipient cannot smuggle in a second address or header fields.
        {"a@b.org?cc=x@y.org", "Hi", "mailto:a%40b.org%3Fcc%3Dx@y.org?subject=Hi"},
        {"a,b@c.org", "Hi", "mailto:a%2Cb@c.org?subject=Hi"},
    };
    for (const auto& [to, subject, want] : cases) EXPECT_EQ(HostAddress::mailtoFor(to, subject), want) << to;
}

TEST(HostAddressTest, StoreSearchBecomesTheStoresWebPage) {
    const std::string web = "https://store.example/search?q=";
    const std::pair<const char*, const char*> cases[] = {
        {"market://search?q=pub:Mazegame%20Kids", "https://store.example/search?q=pub:Mazegame%20Kids"},
        {"https://example.org/app", "https://example.org/app"},
        {"market://details?id=x", "market://details?id=x"},
    };
    for (const auto& [address, want] : cases)
        EXPECT_EQ(HostAddress::webStoreAddress(address, web), want) << address;
    std::string built = HostAddress::webStoreAddress("market://search?q=pub:X");
    // rfind with position 0 tests for a prefix: it returns 0 on a match and npos otherwise.
    EXPECT_EQ(built.rfind("https://", 0), 0u) << built;
    EXPECT_TRUE(HostAddress::isAllowed(built)) << built;
}

TEST(FrameStatsTest, MeanNearestRankP99AndMaximumDrawCalls) {
    // With no frames there is nothing to divide by or rank, and both figures are 0.
    FrameStats none;
    EXPECT_EQ(none.meanMs(), 0);
    EXPECT_EQ(none.p99Ms(), 0);

    FrameStats s;
    // Times arrive in descending order, so the percentile cannot rely on arrival order. The sum
    // 5050 over 100 frames gives 50.5, rank 99 of 100 is the value 99, and i % 7 peaks at 6.
    for (int i = 100; i >= 1; --i) s.addFrame(i, static_cast<unsigned>(i % 7));
    EXPECT_EQ(s.frames(), 100u);
    EXPECT_DOUBLE_EQ(s.meanMs(), 50.5);
    EXPECT_EQ(s.p99Ms(), 99);
    EXPECT_EQ(s.drawCallsMax(), 6u);

    FrameStats one;
    one.addFrame(4, 2);
    // With one frame the nearest rank rounds up to 1, which is that frame.
    EXPECT_EQ(one.p99Ms(), 4);
    EXPECT_GT(FrameStats::peakRssMb(), 0);
}

// A soak of days must not keep every frame time: past the first frames only a fixed histogram
// grows, and its percentile stays within 1% above the exact one.
TEST(FrameStatsTest, LongRunKeepsBoundedMemoryAndAnAccurateP99) {
    FrameStats s;
    const unsigned n = 1000000;
    // Cycles through 0.01 to 10.00 a thousand times. The mean is 0.01 * 500.5 = 5.005, and rank
    // 990000 falls on the 990th step, 9.9.
    for (unsigned i = 0; i < n; ++i) s.addFrame(0.01 * (i % 1000 + 1), 1);
    EXPECT_EQ(s.frames(), n);
    EXPECT_LE(s.keptFrameTimes(), FrameStats::kExactFrames);
    EXPECT_NEAR(s.meanMs(), 5.005, 1e-9);
    EXPECT_GE(s.p99Ms(), 9.9 - 1e-9);
    // The upper limit is 9.999, the one percent allowed for histogram rounding.
    EXPECT_LE(s.p99Ms(), 9.9 * 1.01);

    // A single huge frame past the histogram's range still counts, as the maximum.
    FrameStats spikes;
    // Every 50th frame is huge, 2% of the total, so the 99th percentile lands among them. Twice
    // kExactFrames pushes the run past the exactly kept times.
    for (unsigned i = 0; i < 2 * FrameStats::kExactFrames; ++i) spikes.addFrame(i % 50 == 0 ? 1e9 : 2, 0);
    EXPECT_DOUBLE_EQ(spikes.p99Ms(), 1e9);
}

}  // namespace
}  // namespace mazegame
