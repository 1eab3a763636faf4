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
    // "mailto:RECIPIENT?subject=..." with the feedback recipient of the build settings and the
    // subject percent-encoded.
    static std::string mailtoForSubject(const std::string& subject);
    // The same for any recipient ("mailto:?subject=..." for none).
    static std::string mailtoFor(const std::string& recipient, const std::string& subject);
    // The feedback mail's recipient (build setting MAZEGAME_FEEDBACK_EMAIL).
    static std::string feedbackRecipient();
    // A store search address ("market://search?q=...") as the store's https search page (build
    // setting MAZEGAME_STORE_WEB_SEARCH, or `webSearch` when given), for a host without the
    // store's app; any other address unchanged.
    static std::string webStoreAddress(const std::string& address, const std::string& webSearch = {});
};

}  // namespace mazegame
