/*
 * Converts between property-list XML and Value trees, with pugixml doing the parsing and printing.
 * On reading, the private read() checks the outer structure first (well-formed XML, a plist root,
 * exactly one dict or array in it), then hands that element to a Reader, whose read, readDict and
 * readArray call each other down the tree. The Reader holds the first error and the salvage count,
 * so one instance serves one document. Writing mirrors this: writeNode appends elements
 * recursively to a pugixml document, which is printed only once the whole tree has succeeded. Both
 * directions start at depth 1 and apply the same depth limit, and failures end in a log line and a
 * null Value or false.
 */
#include "platform/data/PropertyList.h"

#include <pugixml.hpp>

#include <charconv>
#include <sstream>

#include "platform/base/Log.h"
#include "platform/data/AtomicFile.h"
#include "platform/data/FileUtils.h"
#include "platform/data/NumberText.h"

namespace mz {

namespace {

// Indexed by a six-bit value, 0 to 63; base64Digit is the inverse and must stay in step with it.
const char kBase64[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";

bool isXmlSpace(char c) {
    return c == ' ' || c == '\t' || c == '\n' || c == '\r';
}

// The result is a view into the caller's text, so that text must outlive it.
std::string_view trim(std::string_view s) {
    while (!s.empty() && isXmlSpace(s.front())) s.remove_prefix(1);
    while (!s.empty() && isXmlSpace(s.back())) s.remove_suffix(1);
    return s;
}

int base64Digit(char c) {
    if (c >= 'A' && c <= 'Z') return c - 'A';
    if (c >= 'a' && c <= 'z') return c - 'a' + 26;
    if (c >= '0' && c <= '9') return c - '0' + 52;
    if (c == '+') return 62;
    if (c == '/') return 63;
    return -1;
}

// Gathers six bits per digit and emits three bytes for every four digits: "TWFu" gives "Man".
// Blanks are skipped anywhere, since data is often wrapped over lines. Once a '=' has been seen, a
// further digit is an error. On false, out may hold the bytes decoded so far.
bool decodeBase64(std::string_view in, std::string& out) {
    out.clear();
    unsigned bits = 0;
    int count = 0, padding = 0;
    for (char c : in) {
        if (isXmlSpace(c)) continue;
        if (c == '=') {
            ++padding;
            continue;
        }
        int d = base64Digit(c);
        if (d < 0 || padding > 0) return false;
        bits = (bits << 6) | static_cast<unsigned>(d);
        if (++count == 4) {
            out.push_back(static_cast<char>((bits >> 16) & 0xff));
            out.push_back(static_cast<char>((bits >> 8) & 0xff));
            out.push_back(static_cast<char>(bits & 0xff));
            bits = 0;
            count = 0;
        }
    }
    // A single left-over digit carries only six bits, too few for a byte. Padding itself is
    // optional: "TQ" decodes like "TQ==".
    if (padding > 2 || count == 1) return false;
    // Two digits hold 12 bits, of which the low 4 are filler: for "TQ", 19 * 64 + 16 = 1232, and
    // 1232 >> 4 is 77, 'M'.
    if (count == 2) out.push_back(static_cast<char>((bits >> 4) & 0xff));
    // Three digits hold 18 bits, the low 2 being filler, hence shifts of 10 and 2: "TWE=" gives
    // "Ma".
    if (count == 3) {
        out.push_back(static_cast<char>((bits >> 10) & 0xff));
        out.push_back(static_cast<char>((bits >> 2) & 0xff));
    }
    return true;
}

std::string encodeBase64(std::string_view in) {
    std::string out;
    // Four characters for each group of three bytes, rounded up: 4 bytes give (4 + 2) / 3 * 4 = 8.
    out.reserve((in.size() + 2) / 3 * 4);
    std::size_t i = 0;
    // Written as i + 2 < size because size() - 2 would wrap round for inputs shorter than two
    // bytes.
    for (; i + 2 < in.size(); i += 3) {
        unsigned v = (static_cast<unsigned char>(in[i]) << 16) |
                     (static_cast<unsigned char>(in[i + 1]) << 8) | static_cast<unsigned char>(in[i + 2]);
        out += kBase64[(v >> 18) & 63];
        out += kBase64[(v >> 12) & 63];
        out += kBase64[(v >> 6) & 63];
        out += kBase64[v & 63];
    }
    std::size_t rest = in.size() - i;
    // One or two bytes remain. They fill the top of a 24-bit group and '=' stands for the missing
    // ones: "M" gives "TQ==", "Ma" gives "TWE=".
    if (rest > 0) {
        unsigned v = static_cast<unsigned char>(in[i]) << 16;
        if (rest == 2) v |= static_cast<unsigned char>(in[i + 1]) << 8;
        out += kBase64[(v >> 18) & 63];
        out += kBase64[(v >> 12) & 63];
        out += rest == 2 ? kBase64[(v >> 6) & 63] : '=';
        out += '=';
    }
    return out;
}

// Characters XML 1.0 cannot carry in text (and a carriage return, which reading turns into a
// line feed): such strings are written as data.
bool needsData(std::string_view s) {
    for (char c : s) {
        // Where char is signed, the bytes of non-ASCII UTF-8 are negative and would pass for
        // control characters without this cast.
        auto u = static_cast<unsigned char>(c);
        if ((u < 0x20 && u != '\t' && u != '\n') || u == 0x7f) return true;
    }
    return false;
}

class Reader {
public:
    std::string error;
    // Salvaging: a dict entry or array item that cannot be read is left out instead of failing
    // the whole list; each is counted, and the first few are logged under `name`.
    bool salvage = false;
    int leftOut = 0;
    std::string name;

    // Dispatches on the element name; out is assigned only on success. The depth limit applies to
    // containers alone, so a scalar inside a container at the deepest allowed level still reads.
    // The local name is the element's and hides the member that labels log lines.
    bool read(const pugi::xml_node& node, int depth, Value& out) {
        std::string_view name = node.name();
        if (name == "dict" || name == "array") {
            if (depth > PropertyList::kMaxDepth)
                return fail("nesting deeper than " + std::to_string(PropertyList::kMaxDepth) + " levels");
            return name == "dict" ? readDict(node, depth, out) : readArray(node, depth, out);
        }
        if (name == "true" || name == "false") {
            out = Value(name == "true");
            return true;
        }
        std::string text;
        if (!textOf(node, text)) return false;
        // Text is kept untrimmed here, unlike for numbers, because blanks belong to a string's
        // value.
        if (name == "string" || name == "date") {
            out = Value(std::move(text));
            return true;
        }
        if (name == "integer") {
            std::string_view t = trim(text);
            // std::from_chars takes no leading '+', so one is dropped. A lone "+" is kept and then
            // fails to parse.
            if (t.size() > 1 && t[0] == '+') t.remove_prefix(1);
            std::int64_t v = 0;
            auto [end, ec] = std::from_chars(t.data(), t.data() + t.size(), v);
            // The end check rejects trailing text such as "12abc", and ec rejects values beyond 64
            // bits such as 9223372036854775808.
            if (t.empty() || ec != std::errc() || end != t.data() + t.size())
                return fail("bad integer '" + text + "'");
            out = Value(v);
            return true;
        }
        if (name == "real") {
            std::string_view t = trim(text);
            if (t.size() > 1 && t[0] == '+') t.remove_prefix(1);
            double v = 0;
            const char* end = realFromChars(t.data(), t.data() + t.size(), v);
            // "inf" and "nan" pass this check, so a real read from a file need not be finite.
            if (t.empty() || !end || end != t.data() + t.size()) return fail("bad real '" + text + "'");
            out = Value(v);
            return true;
        }
        if (name == "data") {
            std::string bytes;
            if (!decodeBase64(text, bytes)) return fail("bad base64 in <data>");
            out = Value(std::move(bytes));
            return true;
        }
        if (name == "key") return fail("<key> outside a dict");
        return fail("unknown element <" + std::string(name) + ">");
    }

private:
    // Keeps the first reason, which is the innermost one, while false travels up through the
    // callers. It returns false so that a caller can write return fail(...).
    bool fail(std::string why) {
        if (error.empty()) error = std::move(why);
        return false;
    }

    // Joins all text and CDATA pieces, since one value may be split over several nodes:
    // ab<![CDATA[<c]]> gives "ab<c". A nested element is an error rather than being silently
    // dropped.
    bool textOf(const pugi::xml_node& node, std::string& out) {
        out.clear();
        for (auto c : node.children()) {
            if (c.type() == pugi::node_pcdata || c.type() == pugi::node_cdata)
                out += c.value();
            else if (c.type() == pugi::node_element)
                return fail("element <" + std::string(c.name()) + "> inside <" + node.name() + ">");
        }
        return true;
    }

    // With salvaging on: notes what is left out and clears the error so reading goes on.
    bool leaveOut(const std::string& what) {
        if (!salvage) return false;
        constexpr int kLogged = 10;
        // The first ten are logged one by one, the eleventh yields a single closing notice, and
        // later ones are only counted.
        if (++leftOut <= kLogged)
            log("PropertyList: %s: left out %s: %s", name.c_str(), what.c_str(), error.c_str());
        else if (leftOut == kLogged + 1)
            log("PropertyList: %s: more entries left out, not listed", name.c_str());
        error.clear();
        return true;
    }

    // Walks the children as alternating keys and values, with haveKey telling which is due. When
    // salvaging, an unreadable key leaves haveKey false, so its value then stands where a key was
    // expected and is left out too: one bad key adds 2 to the count.
    bool readDict(const pugi::xml_node& node, int depth, Value& out) {
        Value dict = Value::dictionary();
        bool haveKey = false;
        std::string key;
        for (auto c : node.children()) {
            if (c.type() != pugi::node_element) continue;
            if (!haveKey) {
                bool ok = std::string_view(c.name()) == "key"
                              ? textOf(c, key)
                              : fail(std::string("<").append(c.name()).append(
                                    "> where a <key> was expected in a dict"));
                if (ok)
                    haveKey = true;
                else if (!leaveOut("an element of a dict"))
                    return false;
                continue;
            }
            // Cleared before the value is read, so that a value left out uses up its key and the
            // next element is taken as a key again.
            haveKey = false;
            Value v;
            if (!read(c, depth + 1, v)) {
                if (leaveOut("key '" + key + "'")) continue;
                return false;
            }
            // A repeated key keeps its first place and takes the later value.
            dict.set(key, std::move(v));
        }
        // The dict ended right after a key. The fail call only records the reason, which leaveOut
        // then logs or the caller reports.
        if (haveKey) {
            fail("key '" + key + "' has no value");
            if (!leaveOut("key '" + key + "'")) return false;
        }
        out = std::move(dict);
        return true;
    }

    bool readArray(const pugi::xml_node& node, int depth, Value& out) {
        Value arr = Value::array();
        for (auto c : node.children()) {
            if (c.type() != pugi::node_element) continue;
            Value v;
            // When salvaging, a left-out item closes the gap, so later items move to lower
            // indexes.
            if (!read(c, depth + 1, v)) {
                if (leaveOut("an array item")) continue;
                return false;
            }
            arr.push(std::move(v));
        }
        out = std::move(arr);
        return true;
    }
};

// Appends v under parent. On false the document is left partly built and must be discarded, as
// writeString does.
bool writeNode(pugi::xml_node parent, const Value& v, int depth, std::string& error) {
    switch (v.type()) {
        case Value::Type::Null:
            // Nothing is appended, so the array [1, null, 2] is written with two items.
            return true;
        case Value::Type::Bool:
            parent.append_child(v.asBool() ? "true" : "false");
            return true;
        case Value::Type::Integer:
            parent.append_child("integer").text().set(std::to_string(v.asInt64()).c_str());
            return true;
        case Value::Type::Real:
            parent.append_child("real").text().set(Value::formatReal(v.asDouble()).c_str());
            return true;
        case Value::Type::String: {
            const std::string s = v.asString();
            // A zero byte also takes this path; c_str() would otherwise cut the string there.
            // Reading gives back an equal string either way, since data decodes to a string Value.
            if (needsData(s))
                parent.append_child("data").text().set(encodeBase64(s).c_str());
            else
                parent.append_child("string").text().set(s.c_str());
            return true;
        }
        case Value::Type::Array:
        case Value::Type::Dictionary:
            break;
    }
    // Checked only after the scalars have returned, matching Reader::read, so a tree that can be
    // written is not too deep to read back.
    if (depth > PropertyList::kMaxDepth) {
        error = "nesting deeper than " + std::to_string(PropertyList::kMaxDepth) + " levels";
        return false;
    }
    if (v.isArray()) {
        pugi::xml_node arr = parent.append_child("array");
        for (auto& e : v.asArray())
            if (!writeNode(arr, e, depth + 1, error)) return false;
        return true;
    }
    pugi::xml_node dict = parent.append_child("dict");
    for (auto& [key, value] : v.asDictionary()) {
        // Must come before the key is written: a key without a value would make readDict fail.
        if (value.isNull()) continue;
        dict.append_child("key").text().set(key.c_str());
        if (!writeNode(dict, value, depth + 1, error)) return false;
    }
    return true;
}

}  // namespace

Value PropertyList::readFile(const std::string& path) {
    std::string text;
    if (!FileUtils::shared().getContents(path, text)) {
        log("PropertyList: cannot read %s: file missing or unreadable", path.c_str());
        return {};
    }
    // The full path serves only as the label in log lines; the text is already loaded.
    return readString(text, FileUtils::shared().fullPathForFilename(path));
}

Value PropertyList::readString(std::string_view text, const std::string& name) {
    // Required by read() but of no interest here: without salvaging the first bad value fails the
    // list, so it stays 0.
    int leftOut = 0;
    return read(text, name, false, leftOut);
}

Value PropertyList::readStringSalvaging(std::string_view text, const std::string& name, int& leftOut) {
    return read(text, name, true, leftOut);
}

// Shared by both public readers. When salvaging, it can fail only in the checks before the Reader
// runs, because leaveOut then absorbs each error below the root container.
Value PropertyList::read(std::string_view text, const std::string& name, bool salvage, int& leftOut) {
    leftOut = 0;
    pugi::xml_document doc;
    pugi::xml_parse_result res =
        doc.load_buffer(text.data(), text.size(), pugi::parse_default | pugi::parse_ws_pcdata_single);
    if (!res) {
        log("PropertyList: cannot read %s: malformed XML (%s at offset %lld)", name.c_str(),
            res.description(), static_cast<long long>(res.offset));
        return {};
    }
    pugi::xml_node root = doc.document_element();
    if (std::string_view(root.name()) != "plist") {
        log("PropertyList: cannot read %s: root element is <%s>, not <plist>", name.c_str(), root.name());
        return {};
    }
    pugi::xml_node top;
    for (auto c : root.children()) {
        if (c.type() != pugi::node_element) continue;
        if (top) {
            log("PropertyList: cannot read %s: <plist> holds more than one value", name.c_str());
            return {};
        }
        top = c;
    }
    // The view points into doc, which lives until the function returns.
    std::string_view topName = top ? top.name() : "";
    if (topName != "dict" && topName != "array") {
        log("PropertyList: cannot read %s: <plist> holds no dict or array", name.c_str());
        return {};
    }
    Reader reader;
    reader.salvage = salvage;
    reader.name = name;
    Value out;
    bool ok = reader.read(top, 1, out);
    leftOut = reader.leftOut;
    if (!ok) {
        log("PropertyList: cannot read %s: %s", name.c_str(), reader.error.c_str());
        return {};
    }
    return out;
}

// Clears out first and fills it only at the end, so it is empty after any failure.
bool PropertyList::writeString(const Value& root, std::string& out) {
    out.clear();
    if (!root.isDictionary() && !root.isArray()) {
        log("PropertyList: cannot write: the root is not a dictionary or an array");
        return false;
    }
    pugi::xml_document doc;
    pugi::xml_node decl = doc.append_child(pugi::node_declaration);
    decl.append_attribute("version") = "1.0";
    decl.append_attribute("encoding") = "UTF-8";
    doc.append_child(pugi::node_doctype)
        .set_value(
            "plist PUBLIC \"-//Apple//DTD PLIST 1.0//EN\" "
            "\"http://www.apple.com/DTDs/PropertyList-1.0.dtd\"");
    pugi::xml_node plist = doc.append_child("plist");
    plist.append_attribute("version") = "1.0";
    std::string error;
    if (!writeNode(plist, root, 1, error)) {
        log("PropertyList: cannot write: %s", error.c_str());
        return false;
    }
    std::ostringstream s;
    doc.save(s, "\t", pugi::format_default, pugi::encoding_utf8);
    out = s.str();
    return true;
}

std::string PropertyList::writeString(const Value& root) {
    std::string out;
    // The result can be ignored because out stays empty on failure, which is what this overload
    // promises.
    writeString(root, out);
    return out;
}

bool PropertyList::writeFile(const std::string& path, const Value& root) {
    std::string text;
    // The text is built completely before the disk is touched, so a tree that cannot be written
    // leaves an existing file as it was.
    if (!writeString(root, text)) {
        log("PropertyList: nothing written to %s", path.c_str());
        return false;
    }
    return AtomicFile::write(path, text);
}

}  // namespace mz
