#include "Classes/places/PlaceFactory.h"

#include <functional>

#include "Classes/places/AmbulanceScene.h"
#include "Classes/places/AntScene.h"
#include "Classes/places/DigScene.h"
#include "Classes/places/FarmScene.h"
#include "Classes/places/FoodScene.h"
#include "Classes/places/FunfairScene.h"
#include "Classes/places/GardenScene.h"
#include "Classes/places/HomeScene.h"
#include "Classes/places/IslandScene.h"
#include "Classes/places/LostScene.h"
#include "Classes/places/OrchardScene.h"
#include "Classes/places/PhoneScene.h"
#include "Classes/places/PipeScene.h"
#include "Classes/places/PyramidScene.h"
#include "Classes/places/RaceScene.h"
#include "Classes/places/SnailScene.h"
#include "Classes/places/SnowScene.h"
#include "Classes/places/SpaceScene.h"
#include "Classes/places/TreasureScene.h"
#include "Classes/places/WaterfallScene.h"

namespace {

struct Entry {
    const char* key;
    const char* className;
    // Empty until the place's scene class exists.
    std::function<mz::RefPtr<mz::Scene>()> build;
};

const std::vector<Entry>& table() {
    static const std::vector<Entry> t = {
        {"01_race", "RaceScene", [] { return RaceScene::nodeWithScene(); }},
        {"02_dig", "DigScene", [] { return DigScene::nodeWithScene(); }},
        {"03_funfair", "FunfairScene", [] { return FunfairScene::nodeWithScene(); }},
        {"04_space", "SpaceScene", [] { return SpaceScene::nodeWithScene(); }},
        {"05_garden", "GardenScene", [] { return GardenScene::nodeWithScene(); }},
        {"06_snail", "SnailScene", [] { return SnailScene::nodeWithScene(); }},
        {"07_pyramid", "PyramidScene", [] { return PyramidScene::nodeWithScene(); }},
        {"08_lost", "LostScene", [] { return LostScene::nodeWithScene(); }},
        {"09_orchard", "OrchardScene", [] { return OrchardScene::nodeWithScene(); }},
        {"10_farm", "FarmScene", [] { return FarmScene::nodeWithScene(); }},
        {"11_ambulance", "AmbulanceScene", [] { return AmbulanceScene::nodeWithScene(); }},
        {"12_waterfall", "WaterfallScene", [] { return WaterfallScene::nodeWithScene(); }},
        {"13_snow", "SnowScene", [] { return SnowScene::nodeWithScene(); }},
        {"14_home", "HomeScene", [] { return HomeScene::nodeWithScene(); }},
        {"15_island", "IslandScene", [] { return IslandScene::nodeWithScene(); }},
        {"16_pipe", "PipeScene", [] { return PipeScene::nodeWithScene(); }},
        {"17_phone", "PhoneScene", [] { return PhoneScene::nodeWithScene(); }},
        {"18_treasure", "TreasureScene", [] { return TreasureScene::nodeWithScene(); }},
        {"19_food", "FoodScene", [] { return FoodScene::nodeWithScene(); }},
        {"20_ant", "AntScene", [] { return AntScene::nodeWithScene(); }},
    };
    return t;
}

const Entry* find(const std::string& key) {
    for (const Entry& e : table())
        if (key == e.key) return &e;
    return nullptr;
}

}  // namespace

const std::vector<std::string>& PlaceFactory::sceneKeys() {
    static const std::vector<std::string> keys = [] {
        std::vector<std::string> k;
        for (const Entry& e : table()) k.emplace_back(e.key);
        return k;
    }();
    return keys;
}

std::string PlaceFactory::classNameForKey(const std::string& sceneKey) {
    const Entry* e = find(sceneKey);
    return e ? e->className : "";
}

bool PlaceFactory::isBuilt(const std::string& sceneKey) {
    const Entry* e = find(sceneKey);
    return e && e->build;
}

mz::RefPtr<mz::Scene> PlaceFactory::nodeWithSceneKey(const std::string& sceneKey) {
    const Entry* e = find(sceneKey);
    if (!e || !e->build) return {};
    return e->build();
}
