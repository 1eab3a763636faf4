/*
 * Turns each host call into a record of its name and arguments and passes it to the listener, if
 * one is set.
 */
#include "host/desktop/RecordingHostServices.h"

namespace mazegame {

void RecordingHostServices::sendEmail(const std::string& text) {
    report({"sendEmail", {text}, false, 0});
}

void RecordingHostServices::openURL(const std::string& address) {
    report({"openURL", {address}, false, 0});
}

void RecordingHostServices::showAd(const std::string& accountId, int n) {
    report({"showAd", {accountId}, true, n});
}

std::optional<std::string> RecordingHostServices::getCurrentLanguage() {
    report({"getCurrentLanguage", {}, false, 0});
    // Read after reporting, so a listener that calls setLanguage changes this answer.
    return language_;
}

}  // namespace mazegame
