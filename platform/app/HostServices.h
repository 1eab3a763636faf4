#pragma once
// The services the game asks of its host app: send a mail, open a link, show an advertisement,
// tell the device language, say whether a part's data is there. Each host installs its own implementation
// (JNI calls into the mobile app, xdg-open on a desktop, a recorder in headless runs); without one, the calls
// do nothing and the language is unknown.

#include <memory>
#include <optional>
#include <string>

namespace mz {

class HostServices {
public:
    virtual ~HostServices() = default;
    virtual void sendEmail(const std::string&) {}
    virtual void openURL(const std::string&) {}
    virtual void showAd(const std::string& /*accountId*/, int /*n*/) {}
    // The device's language code ("en", "zh-Hans", ...), or nothing if the host cannot tell.
    virtual std::optional<std::string> getCurrentLanguage() { return std::nullopt; }
    // Whether the data of a part of the game is on this device: a place (by its scene key) or
    // kSettingsPart or kMapPart. A host that fetches data when it is needed (the browser) starts fetching it
    // at the first ask and answers false until it is there.
    virtual bool dataReady(const std::string& /*part*/) { return true; }
    // The settings, the parental gate and the parents' corner: their pictures and the fonts of
    // their words.
    static constexpr const char* kSettingsPart = "settings";
    // The map: its pictures and its regions' music.
    static constexpr const char* kMapPart = "map";

    static HostServices& shared();
    // Null restores the do-nothing services.
    static void install(std::unique_ptr<HostServices> services);
};

}  // namespace mz
