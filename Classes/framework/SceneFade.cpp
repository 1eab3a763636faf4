/*
 * Picks the transition by the calm option at the moment of the change.
 */
#include "Classes/framework/SceneFade.h"

#include "Classes/app/ParentsOptions.h"
#include "platform/director/Director.h"
#include "platform/director/Transition.h"
#include "platform/director/TransitionCrossFade.h"

mz::RefPtr<mz::Scene> SceneFade::to(float duration, const mz::RefPtr<mz::Scene>& next,
                                    const mz::Color3B& colour) {
    if (!next) return {};
    // The colour is not used in calm mode.
    if (ParentsOptions::calm()) return mz::TransitionCrossFade::create(duration, next);
    return mz::TransitionFade::create(duration, next, colour);
}

void SceneFade::replace(float duration, const mz::RefPtr<mz::Scene>& next, const mz::Color3B& colour) {
    // Without a next scene there is no transition, and the director keeps the running scene.
    if (mz::RefPtr<mz::Scene> t = to(duration, next, colour)) mz::Director::shared().replaceScene(t);
}
