/*
 * Routes each message to the presenter held in a function-local static, or to the log while that
 * function is empty. Setting a presenter replaces it for the whole process.
 */
#include "platform/app/MessageBox.h"

#include "platform/base/Log.h"

namespace mz {

namespace {
std::function<void(const std::string&, const std::string&)>& presenter() {
    static std::function<void(const std::string&, const std::string&)> p;
    return p;
}
}  // namespace

void MessageBox::show(const std::string& message, const std::string& title) {
    if (presenter())
        presenter()(message, title);
    else
        log("%s: %s", title.c_str(), message.c_str());
}

void MessageBox::setPresenter(std::function<void(const std::string&, const std::string&)> p) {
    presenter() = std::move(p);
}

}  // namespace mz
