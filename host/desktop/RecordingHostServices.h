#pragma once
// Host services of the headless host: nothing leaves the process; every call is reported to a
// listener (the event stream), and the device language is whatever the script says.

#include <functional>
#include <string>
#include <vector>

#include "platform/app/HostServices.h"

namespace mazegame {

class RecordingHostServices : public mz::HostServices {
public:
    struct Call {
        std::string name;                // "sendEmail", "openURL", "showAd", "getCurrentLanguage"
        std::vector<std::string> texts;  // text arguments in order
        bool hasNumber = false;          // showAd's n
        int number = 0;
    };
    using Listener = std::function<void(const Call&)>;

    explicit RecordingHostServices(std::string language) : language_(std::move(language)) {}
    void setListener(Listener l) { listener_ = std::move(l); }
    void setLanguage(std::string code) { language_ = std::move(code); }
    const std::string& language() const { return language_; }

    void sendEmail(const std::string& text) override;
    void openURL(const std::string& address) override;
    void showAd(const std::string& accountId, int n) override;
    std::optional<std::string> getCurrentLanguage() override;

private:
    void report(const Call& c) {
        if (listener_) listener_(c);
    }
    std::string language_;
    Listener listener_;
};

}  // namespace mazegame
