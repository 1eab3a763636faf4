/*
 * Converts text between UTF-8 and the UTF-16 of Java strings, passing through whole code points in
 * both directions. Malformed input becomes U+FFFD instead of an error. The JNI calls exchange
 * UTF-16 units, so JNI's modified UTF-8 is not involved.
 */
#include "host/jni/JniText.h"

#include <vector>

namespace {

constexpr char32_t kReplacement = 0xFFFD;

// Expects a code point up to U+10FFFF. U+20AC takes the three-byte branch and gives E2 82 AC.
void appendUtf8(std::string& out, char32_t c) {
    if (c < 0x80) {
        out += static_cast<char>(c);
    } else if (c < 0x800) {
        out += static_cast<char>(0xC0 | (c >> 6));
        out += static_cast<char>(0x80 | (c & 0x3F));
    } else if (c < 0x10000) {
        out += static_cast<char>(0xE0 | (c >> 12));
        out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (c & 0x3F));
    } else {
        out += static_cast<char>(0xF0 | (c >> 18));
        out += static_cast<char>(0x80 | ((c >> 12) & 0x3F));
        out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (c & 0x3F));
    }
}

void appendUtf16(std::u16string& out, char32_t c) {
    if (c < 0x10000) {
        out += static_cast<char16_t>(c);
    } else {
        // The 20 bits left are split in two halves: U+1F600 becomes 0xF600, then D83D and DE00.
        c -= 0x10000;
        out += static_cast<char16_t>(0xD800 + (c >> 10));
        out += static_cast<char16_t>(0xDC00 + (c & 0x3FF));
    }
}

}  // namespace

std::u16string JniText::utf8ToUtf16(const std::string& text) {
    std::u16string out;
    // No sequence yields more UTF-16 units than it has bytes, so this is enough for the whole
    // result.
    out.reserve(text.size());
    const auto* s = reinterpret_cast<const unsigned char*>(text.data());
    std::size_t n = text.size(), i = 0;
    while (i < n) {
        unsigned char b = s[i];
        int extra;
        // `min` is the smallest value that needs this length; C0 80 decodes to 0, below 0x80, and
        // is refused as overlong.
        char32_t c, min;
        if (b < 0x80) {
            out += static_cast<char16_t>(b);
            ++i;
            continue;
        } else if ((b & 0xE0) == 0xC0) {
            extra = 1, c = b & 0x1F, min = 0x80;
        } else if ((b & 0xF0) == 0xE0) {
            extra = 2, c = b & 0x0F, min = 0x800;
        } else if ((b & 0xF8) == 0xF0) {
            extra = 3, c = b & 0x07, min = 0x10000;
        } else {
            out += static_cast<char16_t>(kReplacement);
            ++i;
            continue;
        }
        std::size_t j = i + 1;
        for (int k = 0; k < extra; ++k, ++j) {
            // Stops at the first byte that does not continue the sequence, leaving j on it.
            if (j >= n || (s[j] & 0xC0) != 0x80) break;
            c = (c << 6) | (s[j] & 0x3F);
        }
        bool complete = j == i + 1 + static_cast<std::size_t>(extra);
        // Overlong forms, surrogate code points and values past U+10FFFF are malformed too.
        if (!complete || c < min || c > 0x10FFFF || (c >= 0xD800 && c <= 0xDFFF)) {
            out += static_cast<char16_t>(kReplacement);
            // Resumes at the byte that broke the sequence: E2 82 41 gives one U+FFFD and then "A".
            // As j is at least i + 1, the loop always advances.
            i = j;
            continue;
        }
        appendUtf16(out, c);
        i = j;
    }
    return out;
}

std::string JniText::utf16ToUtf8(const std::u16string& text) {
    std::string out;
    out.reserve(text.size());
    for (std::size_t i = 0; i < text.size(); ++i) {
        char32_t c = text[i];
        if (c >= 0xD800 && c <= 0xDBFF && i + 1 < text.size() && text[i + 1] >= 0xDC00 &&
            text[i + 1] <= 0xDFFF) {
            // Reverses appendUtf16: D83D DE00 gives 0x10000 + 0xF400 + 0x200, which is 0x1F600.
            // The extra ++i skips the second half.
            c = 0x10000 + ((c - 0xD800) << 10) + (text[i + 1] - 0xDC00);
            ++i;
        } else if (c >= 0xD800 && c <= 0xDFFF) {
            c = kReplacement;  // an unpaired half
        }
        appendUtf8(out, c);
    }
    return out;
}

jstring JniText::toJava(JNIEnv* env, const std::string& text) {
    std::u16string u = utf8ToUtf16(text);
    static_assert(sizeof(jchar) == sizeof(char16_t));
    jstring s = env->NewString(reinterpret_cast<const jchar*>(u.data()), static_cast<jsize>(u.size()));
    // Clears the exception of a failed allocation, so callers see only a null and must test for
    // it. Otherwise they own the local reference.
    if (!s && env->ExceptionCheck()) env->ExceptionClear();
    return s;
}

std::string JniText::fromJava(JNIEnv* env, jstring text) {
    if (!text) return {};
    jsize n = env->GetStringLength(text);
    std::u16string u(static_cast<std::size_t>(n), u'\0');
    // Copies into our own buffer, so there is nothing to release afterwards.
    env->GetStringRegion(text, 0, n, reinterpret_cast<jchar*>(u.data()));
    return utf16ToUtf8(u);
}
