/*
 * Keeps the installed services in a function-local static that is built on first use and never
 * left null.
 */
#include "platform/app/HostServices.h"

namespace mz {

namespace {
std::unique_ptr<HostServices>& slot() {
    static std::unique_ptr<HostServices> services = std::make_unique<HostServices>();
    return services;
}
}  // namespace

HostServices& HostServices::shared() {
    return *slot();
}

void HostServices::install(std::unique_ptr<HostServices> services) {
    // This destroys the previous object, so references taken from shared() before the call end
    // here.
    slot() = services ? std::move(services) : std::make_unique<HostServices>();
}

}  // namespace mz
