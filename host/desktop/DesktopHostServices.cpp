/*
 * Hands web and mail addresses to xdg-open as child processes and keeps their process ids until
 * they can be collected. Addresses are checked or built through HostAddress, then both paths meet
 * in launch.
 */
#include "host/desktop/DesktopHostServices.h"

#include <spawn.h>
#include <sys/wait.h>

#include <cstring>

#include "host/common/HostAddress.h"
#include "platform/base/Log.h"

extern char** environ;

namespace mazegame {

DesktopHostServices::~DesktopHostServices() {
    reapChildren();
}

bool DesktopHostServices::isAllowedAddress(const std::string& address) {
    return HostAddress::isAllowed(address);
}

std::string DesktopHostServices::percentEncode(const std::string& text) {
    return HostAddress::percentEncode(text);
}

std::string DesktopHostServices::mailtoForSubject(const std::string& subject) {
    return HostAddress::mailtoForSubject(subject);
}

// The address is built here with the mailto prefix and an encoded subject, so it goes to launch
// without openURL's check.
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
    // Every scene change asks; the desktop shows none, which is worth saying once.
    if (adNoted_) return;
    adNoted_ = true;
    mz::log("showAd: account %s, n = %d (no advertisements on the desktop; said once per run)",
            accountId.c_str(), n);
}

void DesktopHostServices::launch(const std::string& address) {
    reapChildren();
    std::string program = "xdg-open";
    std::vector<char*> argv = {program.data(), const_cast<char*>(address.c_str()), nullptr};
    pid_t pid = 0;
    // posix_spawnp returns the error number itself, hence strerror(rc) and not errno.
    int rc = posix_spawnp(&pid, program.c_str(), nullptr, nullptr, argv.data(), environ);
    if (rc != 0) {
        mz::log("xdg-open could not be started: %s", std::strerror(rc));
        return;
    }
    children_.push_back(pid);
}

// WNOHANG keeps this from blocking the window loop. waitpid gives 0 for a child still running,
// which stays listed; a finished child, or an id that can't be waited for, is dropped.
void DesktopHostServices::reapChildren() {
    std::erase_if(children_, [](pid_t pid) {
        int status = 0;
        pid_t r = waitpid(pid, &status, WNOHANG);
        return r == pid || r < 0;
    });
}

}  // namespace mazegame
