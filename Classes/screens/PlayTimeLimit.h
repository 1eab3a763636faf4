#pragma once
// The daily play time a grown-up can set in the parents' corner. Every frame the director runs
// (so only while the game is in the foreground) counts towards today, kept in the store under
// keys of its own; the day is the date of the host's clock. Once today's time reaches the limit,
// the game winds down gently: a maze in play goes back to the map (one just finished plays its
// congratulation first), the map shows for a moment, and then the rest picture stays until the
// next day or until a grown-up passes the gate, which lifts the limit for the rest of the day.

#include <string>

class PlayTimeLimit {
public:
    static constexpr const char* kDayKey = "parents_play_day";  // YYYYMMDD
    static constexpr const char* kDaySecondsKey = "parents_play_day_seconds";
    static constexpr const char* kLiftedDayKey = "parents_rest_lifted_day";  // YYYYMMDD
    // How long the map shows before the rest picture.
    static constexpr float kMapSeconds = 1.5f;
    static constexpr float kFadeSeconds = 0.5f;

    // Starts counting (once; safe to call again): a timer of the director's scheduler, which a
    // paused director does not run.
    static void start();
    // One frame of play: counts dt towards today and, at the limit, moves the game on.
    static void tick(float dt);

    // Seconds played today, as far as counted.
    static int secondsToday();
    // Whether the limit is on and reached today, and not lifted.
    static bool isReached();
    // A grown-up passed the gate at the rest picture: no limit for the rest of today.
    static void liftForToday();
    // Writes today's count to the store (not flushed): also when the game goes to the background.
    static void store();

    // Forgets what was counted in this process (tests).
    static void resetForTesting();

private:
    static void windDown(float dt);
};
