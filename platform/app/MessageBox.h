#pragma once
// The platform's message box. Hosts without a dialog (desktop, headless, tests) show it as a
// log line; a host may install its own presenter.

#include <functional>
#include <string>

namespace mz {

class MessageBox {
public:
    static void show(const std::string& message, const std::string& title);
    // Empty restores the log line.
    static void setPresenter(
        std::function<void(const std::string& message, const std::string& title)> presenter);
};

}  // namespace mz
