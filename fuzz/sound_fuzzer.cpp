// Sound files through the real player on SDL's dummy driver: every effect goes through the
// player's own loading (mp3 only: anything else is refused before the mixer sees it), is played
// and unloaded again.

#include <cstdlib>
#include <memory>

#include "fuzz/FuzzSupport.h"
#include "platform/audio/SdlSoundPlayer.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    mz::fuzz::quietLogs();
    static mz::SdlSoundPlayer* player = [] {
        setenv("SDL_AUDIODRIVER", "dummy", 1);
        auto* p = new mz::SdlSoundPlayer();  // one device for the whole run
        p->setAssetRoot(mz::fuzz::scratch().string());
        p->open();
        return p;
    }();
    const int channels = player->channelCount();
    for (const char* name : {"fx.mp3", "fx.wav"}) {
        mz::fuzz::writeScratch(name, data, size);
        unsigned id = player->playEffect(name, false);
        unsigned loop = player->playEffect(name, true);
        player->pauseEffect(loop);
        player->resumeEffect(loop);
        player->stopEffect(id);
        player->unloadEffect(name);
    }
    // A damaged sound must not grow the mixer.
    if (player->channelCount() != channels) std::abort();
    return 0;
}
