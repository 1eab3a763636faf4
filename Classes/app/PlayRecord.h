#pragma once
// What the parents' corner shows about the child's play, kept in the user-defaults store under
// keys of its own: how often each place was finished, the day it was last played, and the play
// time of the current week. The progress keys the map reads are not touched here, and a store
// that has none of these keys simply reads as "nothing recorded yet".

#include <ctime>
#include <string>
#include <vector>

class PlayRecord {
public:
    // What the corner shows for one place.
    struct Place {
        std::string sceneKey;
        bool finished = false;  // the map's finish key
        int finishes = 0;       // 0 when never recorded or unreadable
        int lastPlayedDay = 0;  // YYYYMMDD, 0 when never played or unreadable
    };

    // Whether the build has the parents' corner (the build setting); tests can switch it.
    static bool enabled();
    static void setEnabledForTesting(bool on);

    // Store keys of one place: its finish count (integer) and last-played day (integer YYYYMMDD).
    static std::string finishesKey(const std::string& sceneKey);
    static std::string lastPlayedKey(const std::string& sceneKey);
    // The Monday (YYYYMMDD) of the week the play time belongs to, and the seconds played in it.
    static constexpr const char* kWeekStartKey = "parents_week_start";
    static constexpr const char* kWeekSecondsKey = "parents_week_seconds";

    // A place's maze was started: today becomes its last-played day (not flushed).
    static void notePlayed(const std::string& sceneKey);
    // A place was finished: one more finish (the caller flushes with the finish key).
    static void noteFinished(const std::string& sceneKey);

    // The twenty places in map order, as the store has them.
    static std::vector<Place> places();
    static Place place(const std::string& sceneKey);
    // Seconds played in the current week (0 when the stored week is another one).
    static int secondsThisWeek();

    // Counts play time from now on: every frame that the director runs while the game is on
    // screen (a paused director adds nothing). Safe to call again; one clock runs.
    static void startPlayClock();
    // Adds played seconds to the current week (a new week starts again from zero).
    static void addPlayTime(double seconds);
    // Writes what the clock gathered since its last write (not flushed).
    static void storePlayTime();

    // Forgets every finish count and last-played day (the corner's progress reset; no flush).
    static void clearPlaces();

    // Today as YYYYMMDD in local time, from the game's simulated "now".
    static int today();
    static int dayOf(std::time_t t);
    // The Monday of the week holding `day` (YYYYMMDD); 0 for a day that is no date.
    static int mondayOf(int day);
    // Whether `day` is a real date YYYYMMDD (year 1970..9999).
    static bool isDay(int day);
    // "2026-12-24" for 20261224; empty for a day that is no date.
    static std::string dayText(int day);
};

// Stores a place's finish key (true), notes the finish in the play record and flushes at once,
// so a kill right after keeps it.
void setSceneFinished(const std::string& sceneKey);
