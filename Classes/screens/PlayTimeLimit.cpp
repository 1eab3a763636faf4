#include "Classes/screens/PlayTimeLimit.h"

#include <algorithm>

#include "Classes/app/ParentsOptions.h"
#include "Classes/app/PlayRecord.h"
#include "Classes/congratulations/SceneCongratulation.h"
#include "Classes/framework/SceneFade.h"
#include "Classes/maze/BaseMaze.h"
#include "Classes/screens/ParentalGate.h"
#include "Classes/screens/ParentsCorner.h"
#include "Classes/screens/RestScene.h"
#include "Classes/screens/SelectionScene.h"
#include "platform/app/HostServices.h"
#include "platform/base/Log.h"
#include "platform/data/UserDefault.h"
#include "platform/director/Director.h"
#include "platform/scene/Scene.h"

namespace {

const char* const kTimerKey = "PlayTimeLimit::tick";
int timerTarget = 0;
// No day holds more.
constexpr double kDaySeconds = 24 * 3600;
// The count is written this often, and when the game goes to the background.
constexpr double kWriteEvery = 30;

struct Count {
    int day = 0;  // the day counted, 0 before the store was read
    double seconds = 0;
    double unwritten = 0;
};
Count count;
// The scene the wind-down last moved on from (asked once per scene), and how long the map has shown.
const mz::Scene* movedOnFrom = nullptr;
float mapShown = 0;

// A whole number from the store, or `def` for none or anything else.
int storedInt(const char* key, int def) {
    mz::UserDefault& store = mz::UserDefault::shared();
    if (!store.hasKey(key)) return def;
    const int a = store.getIntegerForKey(key, -1), b = store.getIntegerForKey(key, -2);
    return a == b ? a : def;
}

// Brings the count to today: the stored count when it is today's, else a new day from zero.
void catchUp() {
    const int today = PlayRecord::today();
    if (count.day == today) return;
    count = Count{};
    count.day = today;
    if (storedInt(PlayTimeLimit::kDayKey, 0) != today) return;
    const int stored = storedInt(PlayTimeLimit::kDaySecondsKey, 0);
    if (stored >= 0 && stored <= kDaySeconds) {
        count.seconds = stored;
    } else {
        mz::log("PlayTimeLimit: the stored play time of today (%d s) cannot be; counting from 0", stored);
    }
}

// The main layer of a running scene that is not in a transition.
mz::Node* runningLayer() {
    mz::Scene* running = mz::Director::shared().getRunningScene();
    if (!running || running->isTransition() || running->getChildren().empty()) return nullptr;
    return running->getChildren().front();
}

}  // namespace

void PlayTimeLimit::start() {
    mz::Scheduler& scheduler = mz::Director::shared().scheduler();
    if (scheduler.isScheduled(&timerTarget, kTimerKey)) return;
    scheduler.schedule(
        &timerTarget, kTimerKey, [](float dt) { tick(dt); }, 0, mz::kRepeatForever, 0, false);
}

void PlayTimeLimit::tick(float dt) {
    catchUp();
    if (dt > 0) {
        count.seconds = std::min(kDaySeconds, count.seconds + dt);
        count.unwritten += dt;
    }
    if (count.unwritten >= kWriteEvery) store();
    if (isReached())
        windDown(dt);
    else
        mapShown = 0;
}

int PlayTimeLimit::secondsToday() {
    catchUp();
    return static_cast<int>(count.seconds);
}

bool PlayTimeLimit::isReached() {
    const int minutes = ParentsOptions::dailyMinutes();
    if (minutes <= 0 || !PlayRecord::enabled()) return false;
    catchUp();
    if (storedInt(kLiftedDayKey, 0) == count.day) return false;
    return count.seconds >= minutes * 60.0;
}

void PlayTimeLimit::liftForToday() {
    catchUp();
    mz::UserDefault::shared().setIntegerForKey(kLiftedDayKey, count.day);
}

void PlayTimeLimit::store() {
    if (count.day == 0) return;
    mz::UserDefault& store = mz::UserDefault::shared();
    store.setIntegerForKey(kDayKey, count.day);
    store.setIntegerForKey(kDaySecondsKey, static_cast<int>(count.seconds));
    count.unwritten = 0;
}

void PlayTimeLimit::resetForTesting() {
    count = Count{};
    movedOnFrom = nullptr;
    mapShown = 0;
}

void PlayTimeLimit::windDown(float dt) {
    mz::Node* layer = runningLayer();
    if (!layer) return;
    const mz::Scene* scene = mz::Director::shared().getRunningScene();
    if (scene == movedOnFrom) return;  // already on its way
    // A grown-up is at the gate or in the corner, or the child is already resting.
    if (dynamic_cast<RestScene*>(layer) || dynamic_cast<ParentalGate*>(layer) ||
        dynamic_cast<ParentsCorner*>(layer))
        return;
    // A congratulation plays to its end and goes to the map by itself; so does a finished maze.
    if (dynamic_cast<SceneCongratulation*>(layer)) return;
    if (auto* maze = dynamic_cast<BaseMaze*>(layer)) {
        if (maze->isFinished() || maze->isLeaving()) return;
        movedOnFrom = scene;
        maze->backButtonClicked();
        return;
    }
    if (dynamic_cast<SelectionScene*>(layer)) {
        mapShown += dt;
        if (mapShown < kMapSeconds) return;
    }
    // A browser may still be fetching the rest picture (it comes with the settings' data).
    if (!mz::HostServices::shared().dataReady(mz::HostServices::kSettingsPart)) return;
    mz::RefPtr<mz::Scene> rest = RestScene::scene();
    if (!rest) {
        mz::log("PlayTimeLimit: the rest picture could not be built; the game goes on");
        movedOnFrom = scene;  // asked once for this scene, not every frame
        return;
    }
    mapShown = 0;
    movedOnFrom = scene;
    SceneFade::replace(kFadeSeconds, rest, mz::Color3B{255, 255, 255});
}
