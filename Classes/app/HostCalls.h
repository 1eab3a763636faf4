#pragma once
// The host services the game calls, forwarded to the installed mz::HostServices.

#include <string>

// A null text is skipped without a call.
void sendEmail(const char* text);
void sendEmail(const std::string& text);
void openURL(const char* address);
void openURL(const std::string& address);
// Passes the build's ad account identifier with n.
void showAd(int n);
// The device's language code as the host tells it; empty when the host cannot tell.
std::string getCurrentLanguage();
// The ad account identifier of this build (15 characters).
const char* getAdAccountId();
