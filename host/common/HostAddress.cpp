/*
 * Judges which web and mail addresses are acceptable, builds mailto addresses and turns store
 * searches into web ones. It keeps no state between calls. mailtoForSubject passes the recipient
 * set by the build to mailtoFor, which encodes both parts through percentEncode. isAllowed refuses
 * the market scheme, so a store search has to go through webStoreAddress before it can pass.
 */
#include "host/common/HostAddress.h"

#include <algorithm>
#include <cctype>
#include <cstring>

#ifndef MAZEGAME_FEEDBACK_EMAIL
#error "MAZEGAME_FEEDBACK_EMAIL must be set by the build"
#endif
#ifndef MAZEGAME_STORE_WEB_SEARCH
#error "MAZEGAME_STORE_WEB_SEARCH must be set by the build"
#endif

namespace mazegame {

namespace {
// Only `s` is lowered, so `prefix` must be given in lower case.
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

// Works byte by byte, so a UTF-8 letter of two bytes becomes two escapes; '&' (0x26) becomes
// "%26".
std::string HostAddress::percentEncode(const std::string& text) {
    static const char* hex = "0123456789ABCDEF";
    std::string out;
    for (char c : text) {
        unsigned char u = static_cast<unsigned char>(c);
        if (std::isalnum(u) || u == '-' || u == '.' || u == '_' || u == '~') {
            out += c;
        } else {
            out += '%';
            out += hex[u >> 4];
            out += hex[u & 15];
        }
    }
    return out;
}

std::string HostAddress::mailtoForSubject(const std::string& subject) {
    return mailtoFor(feedbackRecipient(), subject);
}

std::string HostAddress::mailtoFor(const std::string& recipient, const std::string& subject) {
    // The address keeps its '@'; everything else outside the unreserved set is encoded, so a
    // recipient can never add header fields of its own.
    std::string to;
    // Splits at the last '@': "a@b@c" gives "a%40b@c". Without one the recipient stays empty.
    std::size_t at = recipient.rfind('@');
    if (at != std::string::npos)
        to = percentEncode(recipient.substr(0, at)) + "@" + percentEncode(recipient.substr(at + 1));
    return "mailto:" + to + "?subject=" + percentEncode(subject);
}

std::string HostAddress::feedbackRecipient() {
    return MAZEGAME_FEEDBACK_EMAIL;
}

std::string HostAddress::webStoreAddress(const std::string& address, const std::string& webSearch) {
    static const char* const kStoreSearch = "market://search?q=";
    if (!startsWithNoCase(address, kStoreSearch)) return address;
    // The search words are appended as they stand, already encoded or not, so the base must end
    // where they belong.
    return (webSearch.empty() ? std::string(MAZEGAME_STORE_WEB_SEARCH) : webSearch) +
           address.substr(std::strlen(kStoreSearch));
}

}  // namespace mazegame
