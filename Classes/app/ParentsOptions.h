#pragma once
// The options a grown-up sets in the parents' corner, each kept in the user-defaults store under
// a key of its own and off (or at full volume) by default: buttons for the left hand, a gentler
// drag, a calm mode, the music and effects volumes, a daily play time and new mazes. With every option at
// its default the game plays as it always did. Stored values are untrusted: one that is not a
// whole number or not among an option's values is taken as the default, with a log line.

#include <array>
#include <string>

class ParentsOptions {
public:
    enum class Option {
        leftHanded,
        gentleDrag,
        calm,
        musicVolume,
        effectsVolume,
        dailyMinutes,
        newMazes,
        count
    };
    static constexpr int kOptionCount = static_cast<int>(Option::count);

    // One option: its store key, its default, and the values it may take (a range from low to
    // high, or, when `steps` is not empty, only those).
    struct Spec {
        Option option;
        const char* key;
        int defaultValue;
        int low;
        int high;
        std::array<int, 6> steps;  // zeros after the last step; all zero for a range
        int stepCount;
    };
    static const std::array<Spec, kOptionCount>& specs();
    static const Spec& spec(Option option);

    static constexpr const char* kLeftHandedKey = "parents_left_handed";
    static constexpr const char* kGentleDragKey = "parents_gentle_drag";
    static constexpr const char* kCalmKey = "parents_calm";
    static constexpr const char* kMusicVolumeKey = "parents_music_volume";
    static constexpr const char* kEffectsVolumeKey = "parents_effects_volume";
    static constexpr const char* kDailyMinutesKey = "parents_daily_minutes";
    // 0 off, 1 small, 2 as designed, 3 tricky: a new maze at every visit (NewMazeSetting).
    static constexpr const char* kNewMazesKey = "parents_new_mazes";

    // Reads every option from the store (at start and whenever the title loads the settings)
    // and hands the volumes to the sound player.
    static void load();
    // Stores a new value (not flushed); a value the option cannot take is refused.
    static bool set(Option option, int value);
    static int value(Option option);
    // Whether `value` is one the option can take.
    static bool accepts(Option option, int value);
    // The option's next value after `value` in its steps (wrapping round); for a volume, the
    // next lower of 100, 75, 50, 25, 0 (and from 0 back to 100).
    static int nextValue(Option option, int value);

    static bool leftHanded() { return value(Option::leftHanded) != 0; }
    static bool gentleDrag() { return value(Option::gentleDrag) != 0; }
    static bool calm() { return value(Option::calm) != 0; }
    static int musicVolume() { return value(Option::musicVolume); }
    static int effectsVolume() { return value(Option::effectsVolume); }
    static int dailyMinutes() { return value(Option::dailyMinutes); }
    static int newMazes() { return value(Option::newMazes); }

    // The sound player's music and effects volumes (0..1) from the two options.
    static void applyVolumes();

    // Back to the defaults without touching the store (tests).
    static void resetForTesting();

private:
    static int read(const Spec& spec);
};
