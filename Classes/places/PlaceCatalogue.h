#pragma once
// The twenty places in one table: everything that ties a place to the rest of the game (its scene
// key, region, scene and congratulation classes, map entrance, finish and own flags). The place
// and congratulation factories, the scene registry, the map's entrances and the progress keys
// are all read from here, so a new place is one row.

#include <string>
#include <vector>

#include "platform/base/RefPtr.h"
#include "platform/scene/Scene.h"

// What sets one place apart from the others in the shared code.
struct PlaceFlags {
    // The hint overlay is the centred form: pieces shifted right, the overlay not stretched.
    bool centredHint = false;
};

struct PlaceEntry {
    int number;                       // 1..20, the order of the map
    const char* key;                  // scene key, "01_race"
    int region;                       // map region 1..4
    const char* sceneClass;           // class name the place's layer reports ("RaceScene")
    const char* congratulationClass;  // the congratulation that follows ("RaceCongratulation")
    int entranceTag;                  // contact tag of the place's entrance in the map level
    // False for the places that finish through a sequence of their own (several characters,
    // their own hand-over); the maze core's finish opens the congratulation of the others.
    bool finishedByCore;
    PlaceFlags flags;
    // A new scene of the place (its nodeWithScene); empty when its set-up fails.
    mz::RefPtr<mz::Scene> (*newScene)();
    // A new congratulation scene built with the scene key; empty when its set-up fails.
    mz::RefPtr<mz::Scene> (*newCongratulation)(const std::string& key);
};

class PlaceCatalogue {
public:
    // Every place, in map order.
    static const std::vector<PlaceEntry>& places();
    // The place of a scene key; null for any other key.
    static const PlaceEntry* find(const std::string& sceneKey);
    // The place with that number (1..20); null outside.
    static const PlaceEntry* byNumber(int number);
    // The scene keys in map order.
    static const std::vector<std::string>& sceneKeys();
};
