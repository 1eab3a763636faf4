#pragma once
// Host services of the browser page: links and mails open through window.open in a new tab
// (only http(s) and mailto addresses, the desktop's rules; a store search opens the store's web
// page); advertisements are only logged; the
// language is the browser's.

#include <string>

#include "platform/app/HostServices.h"

namespace mazegame {

class WebHostServices : public mz::HostServices {
public:
    explicit WebHostServices(std::string language) : language_(std::move(language)) {}

    // The text is the mail's subject; the recipient is the build's feedback address.
    void sendEmail(const std::string& text) override;
    void openURL(const std::string& address) override;
    void showAd(const std::string& accountId, int n) override;
    std::optional<std::string> getCurrentLanguage() override { return language_; }
    // Asks the page, which fetches each part's data when it is first needed.
    bool dataReady(const std::string& part) override;
    // The page's title and lang follow the game's language (folder code).
    static void showLanguage(const std::string& code);

    // The game's language code of the browser's preferred language ("en" when it has none).
    static std::string browserLanguage();

private:
    std::string language_;
};

}  // namespace mazegame
