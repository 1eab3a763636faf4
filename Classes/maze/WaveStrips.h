#pragma once
// The strips of "cmp_wave.png" that slide down behind the picture of the sea places, each
// re-entering at the top when it has left the bottom, so the water seems to flow for ever.

#include "platform/base/Geometry.h"

namespace mz {
class Node;
}

class WaveStrips {
public:
    static constexpr float kSecondsPerStrip = 3;

    // Adds the strips to `parent` at z-order -1, strip 1 at the bottom: ceil(window height /
    // picture height) of them, one more with `extraStrip`. Returns how many were added (0 when
    // the picture is missing).
    static int addTo(mz::Node* parent, mz::Size window, bool extraStrip);
};
