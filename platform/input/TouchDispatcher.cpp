/*
 * Routes finger events to registered handlers in priority order and remembers who claimed which
 * finger. The host's calls find or create the entry in touches_, then go through dispatch(), which
 * offers a new touch to one handler after another until one claims and swallows it, and sends
 * later phases only to claimers. While dispatch() runs, handlers_ neither grows nor shrinks:
 * additions wait in pendingAdds_, removals set a flag, and applyPending() settles both when the
 * outermost dispatch ends.
 */
#include "platform/input/TouchDispatcher.h"

#include <algorithm>

namespace mz {

void TouchDispatcher::addTargetedDelegate(TouchDelegate* delegate, int priority, bool swallowsTouches) {
    if (!delegate) return;
    Handler h{delegate, priority, swallowsTouches, nextOrder_++, {}};
    // Duplicates are not checked at this point; applyPending() sends the entry through this method
    // again, and hasDelegate() is asked then.
    if (dispatching_) {
        pendingAdds_.push_back(h);
        return;
    }
    if (hasDelegate(delegate)) return;
    // Priority decides first, then the order number: adding priority 0 to a list of -128, 0, 5
    // puts the new handler between 0 and 5.
    auto pos =
        std::upper_bound(handlers_.begin(), handlers_.end(), h, [](const Handler& a, const Handler& b) {
            return a.priority != b.priority ? a.priority < b.priority : a.order < b.order;
        });
    handlers_.insert(pos, h);
}

void TouchDispatcher::removeDelegate(TouchDelegate* delegate) {
    for (auto& h : handlers_)
        if (h.delegate == delegate) h.removed = true;
    // Also withdraws an addition that is still waiting, or the delegate would be registered after
    // it had left.
    pendingAdds_.erase(std::remove_if(pendingAdds_.begin(), pendingAdds_.end(),
                                      [&](const Handler& h) { return h.delegate == delegate; }),
                       pendingAdds_.end());
    if (!dispatching_) applyPending();
}

void TouchDispatcher::removeAllDelegates() {
    for (auto& h : handlers_) h.removed = true;
    pendingAdds_.clear();
    if (!dispatching_) applyPending();
}

bool TouchDispatcher::hasDelegate(const TouchDelegate* delegate) const {
    return std::any_of(handlers_.begin(), handlers_.end(),
                       [&](const Handler& h) { return h.delegate == delegate && !h.removed; });
}

void TouchDispatcher::applyPending() {
    handlers_.erase(
        std::remove_if(handlers_.begin(), handlers_.end(), [](const Handler& h) { return h.removed; }),
        handlers_.end());
    auto adds = std::move(pendingAdds_);
    pendingAdds_.clear();
    for (auto& h : adds) addTargetedDelegate(h.delegate, h.priority, h.swallows);
}

TouchDispatcher::ActiveTouch* TouchDispatcher::findTouch(int id) {
    for (auto& t : touches_)
        if (t.id == id) return &t;
    return nullptr;
}

void TouchDispatcher::touchBegan(int id, Vec2 p) {
    if (findTouch(id)) touchCancelled(id);  // a lost end event: finish the old touch first
    RefPtr<Touch> touch(new Touch(id, p));
    touches_.push_back({id, touch});
    if (enabled_) dispatch(Phase::Began, touch.get());
}

void TouchDispatcher::touchMoved(int id, Vec2 p) {
    ActiveTouch* t = findTouch(id);
    if (!t) return;
    RefPtr<Touch> touch = t->touch;
    touch->moveTo(p);
    if (enabled_) dispatch(Phase::Moved, touch.get());
}

void TouchDispatcher::touchEnded(int id, Vec2 p) {
    ActiveTouch* t = findTouch(id);
    if (!t) return;
    // The reference keeps the touch alive once its entry is erased. The entry goes before the
    // dispatch, so a handler that looks at the same id again finds it free.
    RefPtr<Touch> touch = t->touch;
    touches_.erase(touches_.begin() + (t - touches_.data()));
    touch->moveTo(p);
    if (enabled_) dispatch(Phase::Ended, touch.get());
}

void TouchDispatcher::touchCancelled(int id) {
    ActiveTouch* t = findTouch(id);
    if (!t) return;
    RefPtr<Touch> touch = t->touch;
    touches_.erase(touches_.begin() + (t - touches_.data()));
    // Sent even while dispatching is switched off, so claimers can still let go of the touch.
    dispatch(Phase::Cancelled, touch.get());
}

void TouchDispatcher::dispatch(Phase phase, Touch* touch) {
    ++dispatching_;
    int id = touch->getID();
    // Handlers may register or leave during dispatch; both take effect afterwards.
    for (std::size_t i = 0; i < handlers_.size(); ++i) {
        if (handlers_[i].removed) continue;
        TouchDelegate* d = handlers_[i].delegate;
        if (phase == Phase::Began) {
            if (d->touchBegan(touch)) {
                if (i < handlers_.size() && handlers_[i].delegate == d) handlers_[i].claimed.push_back(id);
                // A claim without swallowing lets the handlers further down claim the same touch
                // too.
                if (handlers_[i].swallows) break;
            }
            continue;
        }
        auto& claimed = handlers_[i].claimed;
        auto it = std::find(claimed.begin(), claimed.end(), id);
        if (it == claimed.end()) continue;
        bool swallows = handlers_[i].swallows;
        // End and cancel close the claim before the callback runs, so a later touch that reuses
        // the id starts unclaimed.
        if (phase != Phase::Moved) claimed.erase(it);
        if (phase == Phase::Moved)
            d->touchMoved(touch);
        else if (phase == Phase::Ended)
            d->touchEnded(touch);
        else
            d->touchCancelled(touch);
        if (swallows) break;
    }
    --dispatching_;
    if (!dispatching_) applyPending();
}

}  // namespace mz
