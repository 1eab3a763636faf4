#pragma once
// Frame-by-frame animations of sheet frames, as the places and congratulations play them: the
// frames in order, `delay` seconds each, `loops` times; the last frame stays unless `restore`
// asks for the original one back.

#include <string>
#include <vector>

#include "platform/actions/Animate.h"
#include "platform/base/RefPtr.h"

class FrameAnimation {
public:
    // Empty when the animation cannot be made (the platform logs missing frames).
    static mz::RefPtr<mz::Animate> create(const std::vector<std::string>& frames, float delay,
                                          unsigned loops = 1, bool restore = false);
};
