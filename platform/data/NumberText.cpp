#include "platform/data/NumberText.h"

#include <algorithm>
#include <cerrno>
#include <clocale>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <limits>

namespace mz {

namespace {

bool isDigit(char c) {
    return c >= '0' && c <= '9';
}

// Case-insensitive match of a lower-case word at p.
bool startsWithWord(const char* p, const char* last, const char* word) {
    for (; *word; ++word, ++p) {
        if (p == last) return false;
        char c = *p;
        if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
        if (c != *word) return false;
    }
    return true;
}

// The C library's conversions use the locale's decimal point; the texts always use '.'.
char localeDecimalPoint() {
    const char* point = std::localeconv()->decimal_point;
    return point && *point ? *point : '.';
}

// End of the number's text at first, following the from_chars grammar, or nullptr. `special`
// tells inf/nan apart (1 infinity, 2 nan).
const char* scanNumber(const char* first, const char* last, int& special) {
    special = 0;
    const char* p = first;
    if (p != last && *p == '-') ++p;
    if (startsWithWord(p, last, "infinity")) {
        special = 1;
        return p + 8;
    }
    if (startsWithWord(p, last, "inf")) {
        special = 1;
        return p + 3;
    }
    if (startsWithWord(p, last, "nan")) {
        special = 2;
        p += 3;
        // "nan(chars)" as from_chars takes it; an unclosed parenthesis is not part of the number.
        if (p != last && *p == '(') {
            const char* q = p + 1;
            while (q != last &&
                   (isDigit(*q) || (*q >= 'a' && *q <= 'z') || (*q >= 'A' && *q <= 'Z') || *q == '_'))
                ++q;
            if (q != last && *q == ')') p = q + 1;
        }
        return p;
    }
    std::size_t digits = 0;
    while (p != last && isDigit(*p)) ++p, ++digits;
    if (p != last && *p == '.') {
        ++p;
        while (p != last && isDigit(*p)) ++p, ++digits;
    }
    if (digits == 0) return nullptr;
    if (p != last && (*p == 'e' || *p == 'E')) {
        const char* q = p + 1;
        if (q != last && (*q == '+' || *q == '-')) ++q;
        if (q != last && isDigit(*q)) {
            while (q != last && isDigit(*q)) ++q;
            p = q;
        }
    }
    return p;
}

template <typename T>
T convert(const char* text, char** end);
template <>
double convert<double>(const char* text, char** end) {
    return std::strtod(text, end);
}
template <>
float convert<float>(const char* text, char** end) {
    return std::strtof(text, end);
}

template <typename T>
const char* parse(const char* first, const char* last, T& out) {
    if (!first || first == last) return nullptr;
    int special = 0;
    const char* end = scanNumber(first, last, special);
    if (!end) return nullptr;
    bool negative = *first == '-';
    if (special == 1) {
        out = negative ? -std::numeric_limits<T>::infinity() : std::numeric_limits<T>::infinity();
        return end;
    }
    if (special == 2) {
        out = negative ? -std::numeric_limits<T>::quiet_NaN() : std::numeric_limits<T>::quiet_NaN();
        return end;
    }
    // The checked text only holds digits, '-', '.', 'e', '+': the C conversion reads all of it.
    std::string text(first, end);
    char point = localeDecimalPoint();
    if (point != '.')
        for (char& c : text)
            if (c == '.') c = point;
    errno = 0;
    char* stop = nullptr;
    T v = convert<T>(text.c_str(), &stop);
    if (stop != text.c_str() + text.size()) return nullptr;
    if (errno == ERANGE && std::isinf(v)) return nullptr;  // too large; tiny values round to 0
    out = v;
    return end;
}

std::string printed(const char* pattern, int precision, double value, char point) {
    char buf[400];  // the fixed form of the largest double has 309 digits
    int n = std::snprintf(buf, sizeof buf, pattern, precision, value);
    if (n <= 0 || n >= static_cast<int>(sizeof buf)) return "0";
    std::string text(buf, static_cast<std::size_t>(n));
    if (point != '.')
        for (char& c : text)
            if (c == point) c = '.';
    return text;
}

// The fewest significant digits that read back to the value, then the shorter of the fixed and
// the scientific spelling of them (fixed on a tie), as std::to_chars writes.
template <typename T>
std::string format(T value, int maxDigits) {
    if (std::isnan(value)) return "nan";
    if (std::isinf(value)) return value < 0 ? "-inf" : "inf";
    const char point = localeDecimalPoint();
    const double d = static_cast<double>(value);
    std::string scientific;
    int digits = 1;
    for (; digits <= maxDigits; ++digits) {
        scientific = printed("%.*e", digits - 1, d, point);
        T back{};
        if (parse(scientific.data(), scientific.data() + scientific.size(), back) && back == value) break;
    }
    digits = std::min(digits, maxDigits);
    int exponent = std::atoi(scientific.c_str() + scientific.find('e') + 1);
    std::string fixed = printed("%.*f", std::max(0, digits - 1 - exponent), d, point);
    return fixed.size() <= scientific.size() ? fixed : scientific;
}

}  // namespace

const char* realFromChars(const char* first, const char* last, double& out) {
    return parse(first, last, out);
}

const char* realFromChars(const char* first, const char* last, float& out) {
    return parse(first, last, out);
}

bool realFromText(std::string_view text, double& out) {
    auto blank = [](char c) {
        return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\f' || c == '\v';
    };
    while (!text.empty() && blank(text.front())) text.remove_prefix(1);
    while (!text.empty() && blank(text.back())) text.remove_suffix(1);
    if (text.size() > 1 && text[0] == '+' && text[1] != '-' && text[1] != '+') text.remove_prefix(1);
    const char* last = text.data() + text.size();
    double v = 0;
    if (realFromChars(text.data(), last, v) != last || text.empty()) return false;
    out = v;
    return true;
}

std::string realToChars(double value) {
    return format(value, std::numeric_limits<double>::max_digits10);
}

std::string realToChars(float value) {
    return format(value, std::numeric_limits<float>::max_digits10);
}

}  // namespace mz
