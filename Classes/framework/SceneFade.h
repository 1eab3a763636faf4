#pragma once
// The game's scene changes: a fade through a colour (white between the map and the places, grey
// after a congratulation), or in calm mode a cross-fade that never lights the whole screen up.

#include "platform/base/Geometry.h"
#include "platform/base/RefPtr.h"
#include "platform/scene/Scene.h"

class SceneFade {
public:
    // The transition into `next`; none for no scene.
    static mz::RefPtr<mz::Scene> to(float duration, const mz::RefPtr<mz::Scene>& next,
                                    const mz::Color3B& colour);
    // Makes the director replace the running scene by that transition (nothing for no scene).
    static void replace(float duration, const mz::RefPtr<mz::Scene>& next, const mz::Color3B& colour);
};
