#include "host/desktop/DesktopHostServices.h"

#include <spawn.h>
#include <sys/wait.h>

#include <algorithm>
#include <cctype>
#include <cstring>

#include "platform/base/Log.h"

extern char** environ;

namespace mazegame {

namespace {
bool startsWithNoCase(const std::string& s, const char* prefix) {
    std::size_t n = std::strlen(prefix);
    if (s.size() < n) return false;
    for (std::size_t i = 0; i < n; ++i)
        if (std::tolower(static_cast<unsigned char>(s[i])) != prefix[i]) return false;
    return true;
}
}  // namespace

DesktopHostServices::~DesktopHostServices() {
    reapChildren();
}

bool DesktopHostServices::isAllowedAddress(const std::string& address) {
    bool schemeOk = (startsWithNoCase(address, "http://") && address.size() > 7) ||
                    (startsWithNoCase(address, "https://") && address.size() > 8) ||
                    startsWithNoCase(address, "mailto:");
    if (!schemeOk) return false;
    return std::none_of(address.begin(), address.end(), [](char c) {
        unsigned char u = static_cast<unsigned char>(c);
        return u <= 0x20 || u == 0x7F;
    });
}

std::string DesktopHostServices::percentEncode(const std::string& text) {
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

std::string DesktopHostServices::mailtoForSubject(const std::string& subject) {
    return "mailto:?subject=" + percentEncode(subject);
}

void DesktopHostServices::sendEmail(const std::string& text) {
    launch(mailtoForSubject(text));
}

void DesktopHostServices::openURL(const std::string& address) {
    if (!isAllowedAddress(address)) {
        mz::log("openURL: refused an address that is not http(s) or mailto");
        return;
    }
    launch(address);
}

void DesktopHostServices::showAd(const std::string& accountId, int n) {
    mz::log("showAd: account %s, n = %d (no advertisements on the desktop)", accountId.c_str(), n);
}

void DesktopHostServices::launch(const std::string& address) {
    reapChildren();
    std::string program = "xdg-open";
    std::vector<char*> argv = {program.data(), const_cast<char*>(address.c_str()), nullptr};
    pid_t pid = 0;
    int rc = posix_spawnp(&pid, program.c_str(), nullptr, nullptr, argv.data(), environ);
    if (rc != 0) {
        mz::log("xdg-open could not be started: %s", std::strerror(rc));
        return;
    }
    children_.push_back(pid);
}

void DesktopHostServices::reapChildren() {
    std::erase_if(children_, [](pid_t pid) {
        int status = 0;
        pid_t r = waitpid(pid, &status, WNOHANG);
        return r == pid || r < 0;
    });
}

}  // namespace mazegame
