/*
 * Decides by scheme and byte values whether an address may be opened, and builds mail addresses
 * whose subject is percent-encoded byte by byte. It keeps no state.
 */
#include "host/common/HostAddress.h"

#include <algorithm>
#include <cctype>
#include <cstring>

namespace mazegame {

namespace {
// The prefix must be given in lower case, because only the characters of s are lowered before
// comparing.
bool startsWithNoCase(const std::string& s, const char* prefix) {
    std::size_t n = std::strlen(prefix);
    if (s.size() < n) return false;
    for (std::size_t i = 0; i < n; ++i)
        if (std::tolower(static_cast<unsigned char>(s[i])) != prefix[i]) return false;
    return true;
}
}  // namespace

bool HostAddress::isAllowed(const std::string& address) {
    bool schemeOk = (startsWithNoCase(address, "http://") && address.size() > 7) ||
                    (startsWithNoCase(address, "https://") && address.size() > 8) ||
                    startsWithNoCase(address, "mailto:");
    if (!schemeOk) return false;
    return std::none_of(address.begin(), address.end(), [](char c) {
        unsigned char u = static_cast<unsigned char>(c);
        return u <= 0x20 || u == 0x7F;
    });
}

std::string HostAddress::percentEncode(const std::string& text) {
    static const char* hex = "0123456789ABCDEF";
    std::string out;
    for (char c : text) {
        unsigned char u = static_cast<unsigned char>(c);
        if (std::isalnum(u) || u == '-' || u == '.' || u == '_' || u == '~') {
            out += c;
        } else {
            out += '%';
            // High half first, then low half: a space (0x20) becomes "%20".
            out += hex[u >> 4];
            out += hex[u & 15];
        }
    }
    return out;
}

std::string HostAddress::mailtoForSubject(const std::string& subject) {
    return "mailto:?subject=" + percentEncode(subject);
}

}  // namespace mazegame
