#pragma once

#include "platform/base/Geometry.h"

namespace mz {
class Layer;
}

// The grown-ups' screens (the gate and the corner) share one backdrop and set the text
// language before their first label.
class ParentsBackground {
public:
    // Sets the labels' language and adds the backdrop under everything of the layer, centred on a
    // screen of the given size; false when the sheet has no backdrop.
    static bool add(mz::Layer* layer, const mz::Size& screen);
};
