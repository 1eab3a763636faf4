#pragma once
// The two ways every congratulation is built, written once: CongratulationOf<PipeCongratulation>
// gives PipeCongratulation::createWithName(key) (the layer; empty if its set-up fails) and
// nodeWithSceneName(key) (the layer as the only child of a new scene). The class keeps its
// constructor protected and befriends SceneFactory.

#include <string>
#include <utility>

#include "Classes/congratulations/SceneCongratulation.h"
#include "Classes/framework/SceneFactory.h"

template <typename Congratulation>
class CongratulationOf : public SceneCongratulation {
public:
    static mz::RefPtr<Congratulation> createWithName(std::string key) {
        return SceneFactory::createLayerWithName<Congratulation>(std::move(key));
    }
    static mz::RefPtr<mz::Scene> nodeWithSceneName(std::string key) {
        return SceneFactory::wrap(createWithName(std::move(key)));
    }
};
