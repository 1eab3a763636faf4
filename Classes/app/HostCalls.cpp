/*
 * Forwards mail, web address, ad and language requests to the installed host services; the build
 * stops if the ad account identifier is not defined.
 */
#include "Classes/app/HostCalls.h"

#include "platform/app/HostServices.h"

#ifndef MAZEGAME_AD_ACCOUNT_ID
#error "MAZEGAME_AD_ACCOUNT_ID must come from the build settings"
#endif

void sendEmail(const char* text) {
    // Keeps a null pointer from being converted to std::string, which would be undefined
    // behaviour.
    if (!text) return;
    mz::HostServices::shared().sendEmail(text);
}

void sendEmail(const std::string& text) {
    mz::HostServices::shared().sendEmail(text);
}

void openURL(const char* address) {
    if (!address) return;
    mz::HostServices::shared().openURL(address);
}

void openURL(const std::string& address) {
    mz::HostServices::shared().openURL(address);
}

void showAd(int n) {
    mz::HostServices::shared().showAd(getAdAccountId(), n);
}

// Gives the host's raw code, not a language index.
std::string getCurrentLanguage() {
    return mz::HostServices::shared().getCurrentLanguage().value_or(std::string());
}

const char* getAdAccountId() {
    return MAZEGAME_AD_ACCOUNT_ID;
}
