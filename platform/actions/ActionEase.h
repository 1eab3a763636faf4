#pragma once
// An interval action run with its progress bent by one of the easing curves (EaseCurve.h). The
// family's names (EaseIn, EaseBounceOut, ...) are this one class template, one instance per curve,
// so `EaseIn::create(action, 2)` makes an ease-in and reversing it gives an `EaseOut`.

#include "platform/actions/ActionInterval.h"
#include "platform/actions/EaseCurve.h"

namespace mz {

class ActionEase : public ActionInterval {
public:
    void startWithTarget(Node* target) override;
    void stop() override;
    void update(float t) override;
    // The curve: eased progress for linear progress t in [0, 1].
    float ease(float t) const { return easeCurveInfo(curve_).ease(t, parameter_); }
    EaseCurve getCurve() const { return curve_; }
    ActionInterval* getInnerAction() const { return inner_.get(); }
    // The power of the rate curves, the period of the elastic ones.
    float getRate() const { return parameter_; }
    void setRate(float rate) { parameter_ = rate; }
    float getPeriod() const { return parameter_; }
    void setPeriod(float period) { parameter_ = period; }

protected:
    explicit ActionEase(EaseCurve curve) : curve_(curve), parameter_(easeCurveInfo(curve).defaultParameter) {}
    bool initWithAction(RefPtr<ActionInterval> action, float parameter);
    // The inner action reversed, or nothing when it cannot be.
    RefPtr<ActionInterval> reversedInner() const;

    RefPtr<ActionInterval> inner_;

private:
    EaseCurve curve_;
    float parameter_;
};

template <EaseCurve C>
class Ease : public ActionEase {
public:
    static RefPtr<Ease> create(RefPtr<ActionInterval> action,
                               float parameter = easeCurveInfo(C).defaultParameter) {
        RefPtr<Ease> a(new Ease());
        if (!a->initWithAction(std::move(action), parameter)) return {};
        return a;
    }
    // The mirrored curve over the reversed action.
    RefPtr<FiniteTimeAction> reverse() const override {
        RefPtr<ActionInterval> r = reversedInner();
        if (!r) return {};
        return Ease<easeCurveInfo(C).mirrored>::create(r, getRate());
    }

private:
    Ease() : ActionEase(C) {}
};

using EaseIn = Ease<EaseCurve::In>;
using EaseOut = Ease<EaseCurve::Out>;
using EaseInOut = Ease<EaseCurve::InOut>;
using EaseSineIn = Ease<EaseCurve::SineIn>;
using EaseSineOut = Ease<EaseCurve::SineOut>;
using EaseSineInOut = Ease<EaseCurve::SineInOut>;
using EaseBackIn = Ease<EaseCurve::BackIn>;
using EaseBackOut = Ease<EaseCurve::BackOut>;
using EaseBackInOut = Ease<EaseCurve::BackInOut>;
using EaseBounceIn = Ease<EaseCurve::BounceIn>;
using EaseBounceOut = Ease<EaseCurve::BounceOut>;
using EaseBounceInOut = Ease<EaseCurve::BounceInOut>;
using EaseElasticIn = Ease<EaseCurve::ElasticIn>;
using EaseElasticOut = Ease<EaseCurve::ElasticOut>;
using EaseElasticInOut = Ease<EaseCurve::ElasticInOut>;

}  // namespace mz
