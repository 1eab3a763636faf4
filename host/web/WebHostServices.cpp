#include "host/web/WebHostServices.h"

#include <emscripten.h>

#include <cstdlib>

#include "host/common/HostAddress.h"
#include "host/desktop/LocaleLanguage.h"
#include "platform/base/Log.h"

namespace mazegame {

namespace {

// noopener: the opened page gets no handle back to the game's page.
EM_JS(void, mz_open_window, (const char* address),
      { window.open(UTF8ToString(address), "_blank", "noopener"); });

// Returns a malloc'ed string that the caller must free. The extra byte holds the terminating zero:
// "pt-BR" needs 6.
EM_JS(char*, mz_browser_language, (), {
    var code = (navigator.languages && navigator.languages[0]) || navigator.language || "";
    var size = lengthBytesUTF8(code) + 1;
    var out = _malloc(size);
    stringToUTF8(code, out, size);
    return out;
});

EM_JS(int, mz_data_ready, (const char* part), {
    var page = Module.mazegame;
    return page && page.dataReady ? (page.dataReady(UTF8ToString(part)) ? 1 : 0) : 1;
});

EM_JS(void, mz_show_language, (const char* code), {
    var page = Module.mazegame;
    if (page && page.showLanguage) page.showLanguage(UTF8ToString(code));
});

}  // namespace

bool WebHostServices::dataReady(const std::string& part) {
    return mz_data_ready(part.c_str()) != 0;
}

void WebHostServices::showLanguage(const std::string& code) {
    mz_show_language(code.c_str());
}

void WebHostServices::sendEmail(const std::string& text) {
    mz_open_window(HostAddress::mailtoForSubject(text).c_str());
}

void WebHostServices::openURL(const std::string& address) {
    // The browser has no store app: its search opens as the store's web page.
    const std::string page = HostAddress::webStoreAddress(address);
    if (!HostAddress::isAllowed(page)) {
        mz::log("openURL: refused an address that is not http(s) or mailto");
        return;
    }
    mz_open_window(page.c_str());
}

void WebHostServices::showAd(const std::string& accountId, int n) {
    mz::log("showAd: account %s, n = %d (no advertisements in the browser)", accountId.c_str(), n);
}

// Copies the text into a string before freeing the browser's buffer; an empty code is still passed
// on to the locale rules.
std::string WebHostServices::browserLanguage() {
    char* raw = mz_browser_language();
    std::string code = raw ? raw : "";
    free(raw);
    // "zh-TW", "pt-BR", "nb-NO": the same rules as a desktop locale name.
    return LocaleLanguage::codeForLocale(code);
}

}  // namespace mazegame
