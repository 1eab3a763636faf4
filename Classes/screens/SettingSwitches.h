#pragma once
// The three stored switches (music, sound, hint) as the settings and the parents' corner show
// them: a press flips the process-wide setting, stores its key and shows the new state on the
// pressed toggle button; the music switch also starts or stops the title music.

namespace mz {
class Ref;
}

class SettingSwitches {
public:
    static constexpr const char* kTitleMusic = "sfx_title_music_loop.mp3";

    // Toggle states of the switch and language buttons: the first picture ("lbl_on.png", the
    // chosen language) and the second ("lbl_off.png", an unchosen language).
    static constexpr unsigned kStateOn = 0;
    static constexpr unsigned kStateOff = 1;

    // The toggle state that shows a switch value (only 0 is off).
    static unsigned stateOf(int value);

    static void toggleMusic(mz::Ref* sender);
    static void toggleVoice(mz::Ref* sender);
    static void toggleHint(mz::Ref* sender);

private:
    // Flips `global`, stores it under `key` and returns the new value.
    static int toggle(mz::Ref* sender, int& global, const char* key);
};
