#pragma once
// Implemented by the main layer of a scene built with a scene key, so hosts can report which
// place a running scene shows (the headless "scene" event).

#include <string>

class SceneKeyHolder {
public:
    virtual ~SceneKeyHolder() = default;
    // The scene key the layer was built with ("05_garden"), empty for none.
    virtual std::string sceneKey() const = 0;
};
