#pragma once
// The addresses a host may hand to the user's programs (browser, mail) and the mail address of a
// subject, the same rules on every host that opens links.

#include <string>

namespace mazegame {

class HostAddress {
public:
    // True for an http, https or mailto address without control characters or spaces.
    static bool isAllowed(const std::string& address);
    // RFC 3986 percent-encoding of everything but the unreserved characters.
    static std::string percentEncode(const std::string& text);
    // "mailto:?subject=..." with the subject percent-encoded.
    static std::string mailtoForSubject(const std::string& subject);
};

}  // namespace mazegame
