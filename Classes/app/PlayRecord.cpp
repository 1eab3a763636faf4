#include "Classes/app/PlayRecord.h"

#include <chrono>
#include <cstdio>

#include "Classes/app/PlaceRegistry.h"
#include "Classes/app/ProgressKeys.h"
#include "platform/base/Random.h"
#include "platform/data/UserDefault.h"
#include "platform/director/Director.h"

#ifndef MAZEGAME_PARENTS_CORNER
#error "MAZEGAME_PARENTS_CORNER must be set by the build"
#endif

namespace {

bool enabledFlag = MAZEGAME_PARENTS_CORNER != 0;

// The play clock's timer: one per process, found again by its target and key.
const char* const kClockKey = "PlayRecord::clock";
int clockTarget = 0;
// Seconds the clock gathered and has not written yet; written every kWriteEvery seconds so the
// store is not touched every frame.
double pendingSeconds = 0;
constexpr double kWriteEvery = 30;
// No week holds more play time than this.
constexpr int kWeekSeconds = 7 * 24 * 3600;

// A store value read as a whole number, or `def` when it is absent or no number at all.
int storedInt(const std::string& key, int def) {
    mz::UserDefault& store = mz::UserDefault::shared();
    if (!store.hasKey(key)) return def;
    // Two reads with different defaults tell "not a number" from a stored default.
    int a = store.getIntegerForKey(key, -1), b = store.getIntegerForKey(key, -2);
    return a == b ? a : def;
}

std::chrono::year_month_day dateOf(int day) {
    return std::chrono::year_month_day{std::chrono::year{day / 10000},
                                       std::chrono::month{static_cast<unsigned>(day / 100 % 100)},
                                       std::chrono::day{static_cast<unsigned>(day % 100)}};
}

int dayNumber(const std::chrono::year_month_day& d) {
    return static_cast<int>(d.year()) * 10000 + static_cast<int>(static_cast<unsigned>(d.month())) * 100 +
           static_cast<int>(static_cast<unsigned>(d.day()));
}

// Seconds gathered by a clock that is not running (the director dropped its timers) are lost
// with it: a new clock starts from zero.
double pending() {
    if (!mz::Director::shared().scheduler().isScheduled(&clockTarget, kClockKey)) pendingSeconds = 0;
    return pendingSeconds;
}

// The stored seconds of the current week; 0 for another week and for a value no week can hold
// (a damaged store), which the next write then replaces.
int storedWeekSeconds() {
    if (storedInt(PlayRecord::kWeekStartKey, 0) != PlayRecord::mondayOf(PlayRecord::today())) return 0;
    int stored = storedInt(PlayRecord::kWeekSecondsKey, 0);
    return stored >= 0 && stored <= kWeekSeconds ? stored : 0;
}

}  // namespace

bool PlayRecord::enabled() {
    return enabledFlag;
}

void PlayRecord::setEnabledForTesting(bool on) {
    enabledFlag = on;
}

std::string PlayRecord::finishesKey(const std::string& sceneKey) {
    return "parents_finishes_" + sceneKey;
}

std::string PlayRecord::lastPlayedKey(const std::string& sceneKey) {
    return "parents_last_played_" + sceneKey;
}

void PlayRecord::notePlayed(const std::string& sceneKey) {
    if (!enabled() || sceneKey.empty()) return;
    mz::UserDefault::shared().setIntegerForKey(lastPlayedKey(sceneKey), today());
}

void PlayRecord::noteFinished(const std::string& sceneKey) {
    if (!enabled() || sceneKey.empty()) return;
    int before = storedInt(finishesKey(sceneKey), 0);
    if (before < 0) before = 0;  // a damaged count starts again rather than staying negative
    if (before < 1000000) mz::UserDefault::shared().setIntegerForKey(finishesKey(sceneKey), before + 1);
}

PlayRecord::Place PlayRecord::place(const std::string& sceneKey) {
    Place p;
    p.sceneKey = sceneKey;
    p.finished = mz::UserDefault::shared().getBoolForKey(finishedKey(sceneKey), false);
    p.finishes = storedInt(finishesKey(sceneKey), 0);
    if (p.finishes < 0) p.finishes = 0;
    p.lastPlayedDay = storedInt(lastPlayedKey(sceneKey), 0);
    if (!isDay(p.lastPlayedDay)) p.lastPlayedDay = 0;
    return p;
}

std::vector<PlayRecord::Place> PlayRecord::places() {
    std::vector<Place> out;
    for (const std::string& key : PlaceRegistry::sceneKeys()) out.push_back(place(key));
    return out;
}

int PlayRecord::secondsThisWeek() {
    double total = static_cast<double>(storedWeekSeconds()) + pending();
    return static_cast<int>(total < kWeekSeconds ? total : kWeekSeconds);
}

void PlayRecord::startPlayClock() {
    if (!enabled()) return;
    mz::Scheduler& scheduler = mz::Director::shared().scheduler();
    if (scheduler.isScheduled(&clockTarget, kClockKey)) return;
    pendingSeconds = 0;
    scheduler.schedule(
        &clockTarget, kClockKey,
        [](float dt) {
            pendingSeconds += dt;
            if (pendingSeconds >= kWriteEvery) storePlayTime();
        },
        0, mz::kRepeatForever, 0, false);
}

void PlayRecord::addPlayTime(double seconds) {
    if (seconds <= 0) return;
    mz::UserDefault& store = mz::UserDefault::shared();
    int monday = mondayOf(today());
    double total = static_cast<double>(storedWeekSeconds()) + seconds;
    if (total > kWeekSeconds) total = kWeekSeconds;
    if (storedInt(kWeekStartKey, 0) != monday) store.setIntegerForKey(kWeekStartKey, monday);
    store.setIntegerForKey(kWeekSecondsKey, static_cast<int>(total));
}

void PlayRecord::storePlayTime() {
    // Whole seconds go to the store; the fraction waits for the next write.
    double whole = static_cast<double>(static_cast<long long>(pending()));
    if (whole < 1) return;
    pendingSeconds -= whole;
    addPlayTime(whole);
}

void PlayRecord::clearPlaces() {
    mz::UserDefault& store = mz::UserDefault::shared();
    for (const std::string& key : PlaceRegistry::sceneKeys()) {
        store.setIntegerForKey(finishesKey(key), 0);
        store.setIntegerForKey(lastPlayedKey(key), 0);
    }
}

int PlayRecord::today() {
    return dayOf(mz::Random::shared().clock());
}

int PlayRecord::dayOf(std::time_t t) {
    std::tm local{};
    if (!localtime_r(&t, &local)) return 0;
    return (local.tm_year + 1900) * 10000 + (local.tm_mon + 1) * 100 + local.tm_mday;
}

bool PlayRecord::isDay(int day) {
    if (day < 19000101 || day > 99991231) return false;
    return dateOf(day).ok();
}

int PlayRecord::mondayOf(int day) {
    if (!isDay(day)) return 0;
    std::chrono::sys_days d{dateOf(day)};
    std::chrono::weekday wd{d};
    // iso_encoding: Monday 1 .. Sunday 7.
    d -= std::chrono::days{wd.iso_encoding() - 1};
    return dayNumber(std::chrono::year_month_day{d});
}

std::string PlayRecord::dayText(int day) {
    if (!isDay(day)) return {};
    char text[16];
    std::snprintf(text, sizeof text, "%04d-%02d-%02d", day / 10000, day / 100 % 100, day % 100);
    return text;
}

void setSceneFinished(const std::string& sceneKey) {
    mz::UserDefault& store = mz::UserDefault::shared();
    store.setBoolForKey(finishedKey(sceneKey), true);
    PlayRecord::noteFinished(sceneKey);
    store.flush();
}
