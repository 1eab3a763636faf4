#pragma once
// Every place of the map, each added from its own .cpp with one MZ_REGISTER_PLACE line: its
// scene and congratulation classes and one PlaceDescription. The number, map entrance, sheet and
// hint names follow from the scene key (the map's regions are data, its region table). The
// factories, the scene registry, the map, the parents' corner and the progress keys all read the
// places from here.
//
// The registrations run as the program's static objects start, so every binary has to link the
// game's library whole (see Classes/CMakeLists.txt).

#include <string>
#include <vector>

#include "platform/base/RefPtr.h"
#include "platform/scene/Scene.h"

// What sets one place apart from the others in the shared code.
struct PlaceFlags {
    // The hint overlay is the centred form: pieces shifted right, the overlay not stretched.
    bool centredHint = false;
};

// How a visit ends.
enum class PlaceFinish {
    byCore,       // the maze core's finish opens the congratulation
    ownSequence,  // several characters or a hand-over of its own; the place opens it itself
};

// What a place says of itself when it registers.
struct PlaceDescription {
    // "07_pyramid": the two-digit number on the map, then the place's name.
    const char* key = "";
    // Unique name of the dragged character in the level; null for places with several.
    const char* player = nullptr;
    // Background loop while the place runs; null: none.
    const char* music = nullptr;
    // Loop while the character is dragged; null: none.
    const char* movingLoop = nullptr;
    PlaceFinish finish = PlaceFinish::byCore;
    PlaceFlags flags{};
};

struct PlaceEntry {
    int number = 0;                        // 1.., the order of the map
    const char* key = "";                  // scene key, "01_race"
    const char* sceneClass = "";           // class name the place's layer reports ("RaceScene")
    const char* congratulationClass = "";  // the congratulation that follows ("RaceCongratulation")
    int entranceTag = 0;                   // contact tag of the place's entrance in the map level
    bool finishedByCore = true;
    PlaceFlags flags{};
    const char* player = nullptr;
    const char* music = nullptr;
    const char* movingLoop = nullptr;
    std::string sheet;            // "scene_07_pyramid-hd.plist"
    std::string hintPathName;     // "scene_7_path": the hint point list
    std::string hintPiecePrefix;  // "cmp_scene_7_path": the overlay's pieces
    // A new scene of the place (its nodeWithScene); empty when its set-up fails.
    mz::RefPtr<mz::Scene> (*newScene)() = nullptr;
    // A new congratulation scene built with the scene key; empty when its set-up fails.
    mz::RefPtr<mz::Scene> (*newCongratulation)(const std::string& key) = nullptr;
};

class PlaceRegistry {
public:
    // The first entrance tag of the map level; place n has kFirstEntranceTag + n - 1.
    static constexpr int kFirstEntranceTag = 8;

    // Every place, in map order.
    static const std::vector<PlaceEntry>& places();
    // The place of a scene key; null for any other key.
    static const PlaceEntry* find(const std::string& sceneKey);
    // The place with that number; null outside.
    static const PlaceEntry* byNumber(int number);
    // The place whose layer reports that class name; null for any other.
    static const PlaceEntry* byClass(const std::string& sceneClass);
    // The scene keys in map order.
    static const std::vector<std::string>& sceneKeys();

    // The entry a description gives; false (with the reason) when its key is not "NN_name" with
    // NN from 01.
    static bool describe(const PlaceDescription& d, PlaceEntry& out, std::string& why);
    // Adds a place; a bad key, or a key or number already taken, is refused with a log line.
    static bool add(const PlaceDescription& d, const char* sceneClass, const char* congratulationClass,
                    mz::RefPtr<mz::Scene> (*newScene)(),
                    mz::RefPtr<mz::Scene> (*newCongratulation)(const std::string& key));

    template <typename Scene>
    static mz::RefPtr<mz::Scene> sceneOf() {
        return Scene::nodeWithScene();
    }
    template <typename Congratulation>
    static mz::RefPtr<mz::Scene> congratulationOf(const std::string& key) {
        return Congratulation::nodeWithSceneName(key);
    }
};

// One line at the end of a place's .cpp:
//   MZ_REGISTER_PLACE(PyramidScene, PyramidCongratulation, {.key = "07_pyramid", ...});
// The class names are taken from the arguments, so they are written once.
#define MZ_REGISTER_PLACE(SceneClass, CongratulationClass, ...)                                              \
    namespace {                                                                                              \
    [[maybe_unused]] const bool kPlaceRegistered = PlaceRegistry::add(                                       \
        PlaceDescription __VA_ARGS__, #SceneClass, #CongratulationClass, PlaceRegistry::sceneOf<SceneClass>, \
        PlaceRegistry::congratulationOf<CongratulationClass>);                                               \
    }                                                                                                        \
    static_assert(true, "")
