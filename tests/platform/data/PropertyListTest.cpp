/*
 * Exercises plist text both ways: documents built in memory are written and read back, and
 * hand-written text is read and checked value by value. Input that can't be read must come back as
 * a null Value, with a logged line that names the source and the reason, while a refused write
 * returns false. Reading and writing share one nesting limit, kMaxDepth: the reader is tested
 * right at it, and both sides are tested one level past it.
 */
#include "platform/data/PropertyList.h"

#include <gtest/gtest.h>

#include <string>

#include "platform/data/FileUtils.h"
#include "tests/platform/data/DataTestSupport.h"

namespace mz {
namespace {

// Packs values that a text format tends to lose into one document: empty containers, blank
// strings, mixed kinds in an array and raw bytes.
Value nestedDocument() {
    Value frame = Value::dictionary();
    frame.set("frame", "{{2, 4}, {30, 40}}");
    frame.set("offset", "{0, -1}");
    frame.set("rotated", false);
    Value frames = Value::dictionary();
    frames.set("car.png", frame);
    frames.set("empty", Value::dictionary());

    Value list = Value::array();
    list.push(1);
    list.push(Value(-2.5));
    list.push(true);
    list.push("");
    list.push(Value::array());

    Value doc = Value::dictionary();
    doc.set("frames", frames);
    doc.set("list", list);
    // This is -(2^53 + 1), which a double can't hold: a trip through floating point would give
    // ...992 and fail the equality check.
    doc.set("big", std::int64_t{-9007199254740993});
    // A third has no finite binary or decimal form, so the written digits must be enough to
    // rebuild the same double.
    doc.set("third", 1.0 / 3.0);
    doc.set("escaped", "a < b & c > \"d\" 'e'");
    doc.set("spaces", "   ");
    // The outer blanks belong to the value: strings mustn't be trimmed, though numbers are.
    doc.set("edges", "  padded\ttext\n");
    doc.set("unicode", "Ærø 日本語 ไทย");
    // The explicit length 5 is needed because the second byte is zero; built from the bare
    // literal, the string would end after \x01.
    doc.set("bytes", std::string("\x01\x00\xff\r\n", 5));
    return doc;
}

TEST(PropertyListTest, NestedDocumentRoundTrips) {
    const Value doc = nestedDocument();
    std::string text;
    ASSERT_TRUE(PropertyList::writeString(doc, text));
    EXPECT_NE(text.find("<plist version=\"1.0\">"), std::string::npos);
    EXPECT_NE(text.find("<data>"), std::string::npos);  // the control bytes
    EXPECT_EQ(PropertyList::readString(text), doc);

    test::TempDir dir;
    const std::string path = dir.file("sub/doc.plist");
    ASSERT_TRUE(PropertyList::writeFile(path, doc));
    EXPECT_EQ(PropertyList::readFile(path), doc);
    EXPECT_EQ(dir.entries(), std::vector<std::string>{"sub"});  // no temporary left beside it
}

TEST(PropertyListTest, ReadsEveryElementKind) {
    // The two base64 lines join to aGVsbG8=, which decodes to hello, so line breaks and
    // indentation inside the data element mustn't count.
    const char* text = R"(<?xml version="1.0" encoding="UTF-8"?>
<!DOCTYPE plist PUBLIC "-//Apple//DTD PLIST 1.0//EN" "http://www.apple.com/DTDs/PropertyList-1.0.dtd">
<plist version="1.0">
<!-- a comment -->
<dict>
    <key>zeta</key><integer> +12 </integer>
    <key>alpha</key><real>-0.5e1</real>
    <key>yes</key><true/>
    <key>no</key><false/>
    <key>when</key><date>2013-05-01T10:00:00Z</date>
    <key>blob</key><data>
        aGVs
        bG8=
    </data>
    <key>cdata</key><string><![CDATA[<raw>]]></string>
    <key>empty</key><string/>
    <key>list</key><array><string>x</string><dict/></array>
    <key>zeta</key><integer>13</integer>
</dict>
</plist>)";
    Value v = PropertyList::readString(text);
    ASSERT_TRUE(v.isDictionary());
    EXPECT_EQ(v["zeta"], Value(13));               // a repeated key takes the later value ...
    EXPECT_EQ(v.asDictionary()[0].first, "zeta");  // ... in its first place
    EXPECT_EQ(v["alpha"], Value(-5.0));
    EXPECT_EQ(v["yes"], Value(true));
    EXPECT_EQ(v["no"], Value(false));
    EXPECT_EQ(v["when"], Value("2013-05-01T10:00:00Z"));
    EXPECT_EQ(v["blob"], Value("hello"));
    EXPECT_EQ(v["cdata"], Value("<raw>"));
    EXPECT_EQ(v["empty"], Value(""));
    EXPECT_EQ(v["list"][0], Value("x"));
    EXPECT_TRUE(v["list"][1].isDictionary());

    Value arr = PropertyList::readString("<plist><array><integer>1</integer></array></plist>");
    ASSERT_TRUE(arr.isArray());
    EXPECT_EQ(arr[0].asInt(), 1);
}

// The number of arrays equals depth: nested(2) gives two opening tags, then two closing ones,
// inside one plist element.
std::string nested(int depth) {
    std::string s = "<plist>";
    for (int i = 0; i < depth; ++i) s += "<array>";
    for (int i = 0; i < depth; ++i) s += "</array>";
    return s + "</plist>";
}

TEST(PropertyListTest, BadDocumentsGiveNullAndSayWhy) {
    struct Case {
        const char* name;
        std::string text;
        // Looked for in the log together with the source name, so a case that fails for another
        // cause doesn't pass.
        const char* reason;
    };
    // The overflow row has twenty digits, past the signed 64-bit maximum of 9223372036854775807.
    // The row with 100000 levels must be turned down with the same message as one level too many.
    const Case cases[] = {
        {"empty", "", "malformed XML"},
        {"not xml", "hello", "malformed XML"},
        {"truncated", "<plist><dict><key>a</key><string>x", "malformed XML"},
        {"mismatched", "<plist><dict></array></plist>", "malformed XML"},
        {"wrong root", "<dict><key>a</key><true/></dict>", "root element is <dict>"},
        {"scalar top", "<plist><string>x</string></plist>", "no dict or array"},
        {"empty plist", "<plist/>", "no dict or array"},
        {"two tops", "<plist><dict/><array/></plist>", "more than one"},
        {"key without value", "<plist><dict><key>a</key></dict></plist>", "key 'a' has no value"},
        {"value without key", "<plist><dict><string>x</string></dict></plist>", "where a <key> was expected"},
        {"key in array", "<plist><array><key>a</key></array></plist>", "<key> outside a dict"},
        {"bad integer", "<plist><array><integer>12x</integer></array></plist>", "bad integer"},
        {"integer overflow", "<plist><array><integer>99999999999999999999</integer></array></plist>",
         "bad integer"},
        {"bad real", "<plist><array><real>1.2.3</real></array></plist>", "bad real"},
        {"bad base64", "<plist><array><data>@@@@</data></array></plist>", "bad base64"},
        {"element in string", "<plist><array><string>a<b/></string></array></plist>", "inside <string>"},
        {"unknown element", "<plist><array><foo/></array></plist>", "unknown element <foo>"},
        {"too deep", nested(PropertyList::kMaxDepth + 1), "nesting deeper than 256"},
        {"far too deep", nested(100000), "nesting deeper than 256"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Created anew for each case, so a message from an earlier one can't satisfy this check.
        test::LogCapture logs;
        EXPECT_TRUE(PropertyList::readString(c.text, "bad.plist").isNull());
        EXPECT_TRUE(logs.contains("bad.plist", c.reason)) << (logs.lines.empty() ? "" : logs.lines.back());
    }
    EXPECT_TRUE(PropertyList::readString(nested(PropertyList::kMaxDepth)).isArray());
}

TEST(PropertyListTest, MissingFileGivesNullAndNamesIt) {
    test::TempDir dir;
    test::LogCapture logs;
    const std::string path = dir.file("absent.plist");
    EXPECT_TRUE(PropertyList::readFile(path).isNull());
    EXPECT_TRUE(logs.contains("absent.plist"));
}

TEST(PropertyListTest, WritingRefusesWhatCannotBeReadBack) {
    test::LogCapture logs;
    std::string out;
    EXPECT_FALSE(PropertyList::writeString(Value("scalar"), out));
    EXPECT_FALSE(PropertyList::writeString(Value(), out));

    // Starts as one array and gains one wrapper per pass, so it ends at kMaxDepth + 1 levels, one
    // too many.
    Value deep = Value::array();
    for (int i = 0; i < PropertyList::kMaxDepth; ++i) {
        Value outer = Value::array();
        outer.push(std::move(deep));
        deep = std::move(outer);
    }
    EXPECT_FALSE(PropertyList::writeString(deep, out));
    EXPECT_TRUE(logs.contains("nesting deeper"));

    test::TempDir dir;
    // A refused document mustn't leave even an empty file behind.
    EXPECT_FALSE(PropertyList::writeFile(dir.file("x.plist"), Value(3)));
    EXPECT_TRUE(dir.entries().empty());

    // Plists have no null: such entries are left out.
    Value withNull = Value::dictionary();
    withNull.set("gone", Value());
    withNull.set("kept", 1);
    Value back = PropertyList::readString(PropertyList::writeString(withNull));
    EXPECT_EQ(back.size(), 1u);
    EXPECT_EQ(back["kept"].asInt(), 1);
}

}  // namespace
}  // namespace mz
