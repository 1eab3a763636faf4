/*
 * Supplies the default for actions without an inverse: an empty pointer, which callers must check
 * for.
 */
#include "platform/actions/FiniteTimeAction.h"

namespace mz {

RefPtr<FiniteTimeAction> FiniteTimeAction::reverse() const {
    return {};
}

}  // namespace mz
