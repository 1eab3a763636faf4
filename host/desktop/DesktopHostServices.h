#pragma once
// Host services of the desktop window: links and mails open in the user's programs through
// xdg-open (started with an argument vector, never a shell, and only for http(s) and mailto
// addresses); advertisements are only logged; the language comes from the locale.

#include <sys/types.h>
#include <string>
#include <vector>

#include "platform/app/HostServices.h"

namespace mazegame {

class DesktopHostServices : public mz::HostServices {
public:
    explicit DesktopHostServices(std::string language) : language_(std::move(language)) {}
    ~DesktopHostServices() override;

    // The text is the mail's subject; recipient and body are left to the mail program.
    void sendEmail(const std::string& text) override;
    void openURL(const std::string& address) override;
    void showAd(const std::string& accountId, int n) override;
    std::optional<std::string> getCurrentLanguage() override { return language_; }

    // Collects finished xdg-open processes; the window loop calls it now and then.
    void reapChildren();

    // The shared rules of HostAddress, under the names the desktop tests use.
    // True for an http, https or mailto address without control characters or spaces.
    static bool isAllowedAddress(const std::string& address);
    // RFC 3986 percent-encoding of everything but the unreserved characters.
    static std::string percentEncode(const std::string& text);
    static std::string mailtoForSubject(const std::string& subject);

private:
    void launch(const std::string& address);

    std::string language_;
    std::vector<pid_t> children_;
    bool adNoted_ = false;
};

}  // namespace mazegame
