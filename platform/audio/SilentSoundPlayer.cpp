/*
 * Effect ids count up from 1; the path and loop arguments are ignored.
 */
#include "platform/audio/SilentSoundPlayer.h"

namespace mz {

unsigned SilentSoundPlayer::playEffect(const std::string&, bool) {
    return ++lastId_;
}

}  // namespace mz
