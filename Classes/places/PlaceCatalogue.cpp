/*
 * Builds one constant table of places on first use and answers lookups from it. find and byNumber
 * walk the rows and hand out pointers into the table, while sceneKeys derives its list from the
 * same rows, so table order is also key order. The two templates turn a class's static factory
 * into a plain function pointer that a row can hold. Looking up a row creates no scene; calling
 * one of its pointers does.
 */
#include "Classes/places/PlaceCatalogue.h"

#include "Classes/congratulations/AmbulanceCongratulation.h"
#include "Classes/congratulations/FarmCongratulation.h"
#include "Classes/congratulations/FoodCongratulation.h"
#include "Classes/congratulations/HomeCongratulation.h"
#include "Classes/congratulations/LostCongratulation.h"
#include "Classes/congratulations/PhoneCongratulation.h"
#include "Classes/congratulations/PipeCongratulation.h"
#include "Classes/congratulations/RaceCongratulation.h"
#include "Classes/congratulations/SnowCongratulation.h"
#include "Classes/congratulations/SpaceCongratulation.h"
#include "Classes/congratulations/TreasureCongratulation.h"
#include "Classes/congratulations/WaterfallCongratulation.h"
#include "Classes/congratulations/WavingFigureCongratulation.h"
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

// Rows hold function pointers of one common type, and each instantiation supplies one for its
// class. T needs a static nodeWithScene() whose result converts to a scene reference.
template <typename T>
mz::RefPtr<mz::Scene> scene() {
    return T::nodeWithScene();
}

// The key is not bound into the pointer, so the caller has to pass it, and it should be the key of
// the same row.
template <typename T>
mz::RefPtr<mz::Scene> congratulation(const std::string& key) {
    return T::nodeWithSceneName(key);
}

constexpr bool kCore = true;  // the maze core's finish opens the congratulation
// Used by rows 1, 3, 4, 5, 14 and 19. RaceScene also registers itself with
// PlaceFinish::ownSequence, so a change to its row means looking there too.
constexpr bool kOwn = false;  // the place finishes through a sequence of its own
constexpr PlaceFlags kPlain{};
// Used by rows 4 and 6; the other rows keep the default flags.
constexpr PlaceFlags kCentredHint{.centredHint = true};

}  // namespace

// The local static is built once, even if several threads make the first call together, and is
// constant afterwards, so references and row pointers stay valid while the program runs. The
// entrance tag is the number plus 7 (row 1 has 8, row 20 has 27), and each region takes five
// places in a row. A new row needs a number and key of its own, because lookups stop at the first
// match.
const std::vector<PlaceEntry>& PlaceCatalogue::places() {
    // clang-format off
    static const std::vector<PlaceEntry> t = {
        // no key        region scene class  congratulation class  tag finish flags
        {1, "01_race", 1, "RaceScene", "RaceCongratulation", 8, kOwn, kPlain,
         scene<RaceScene>, congratulation<RaceCongratulation>},
        {2, "02_dig", 1, "DigScene", "DigCongratulation", 9, kCore, kPlain,
         scene<DigScene>, congratulation<DigCongratulation>},
        {3, "03_funfair", 1, "FunfairScene", "FunfairCongratulation", 10, kOwn, kPlain,
         scene<FunfairScene>, congratulation<FunfairCongratulation>},
        {4, "04_space", 1, "SpaceScene", "SpaceCongratulation", 11, kOwn, kCentredHint,
         scene<SpaceScene>, congratulation<SpaceCongratulation>},
        {5, "05_garden", 1, "GardenScene", "GardenCongratulation", 12, kOwn, kPlain,
         scene<GardenScene>, congratulation<GardenCongratulation>},
        {6, "06_snail", 2, "SnailScene", "SnailCongratulation", 13, kCore, kCentredHint,
         scene<SnailScene>, congratulation<SnailCongratulation>},
        {7, "07_pyramid", 2, "PyramidScene", "PyramidCongratulation", 14, kCore, kPlain,
         scene<PyramidScene>, congratulation<PyramidCongratulation>},
        {8, "08_lost", 2, "LostScene", "LostCongratulation", 15, kCore, kPlain,
         scene<LostScene>, congratulation<LostCongratulation>},
        {9, "09_orchard", 2, "OrchardScene", "OrchardCongratulation", 16, kCore, kPlain,
         scene<OrchardScene>, congratulation<OrchardCongratulation>},
        {10, "10_farm", 2, "FarmScene", "FarmCongratulation", 17, kCore, kPlain,
         scene<FarmScene>, congratulation<FarmCongratulation>},
        {11, "11_ambulance", 3, "AmbulanceScene", "AmbulanceCongratulation", 18, kCore, kPlain,
         scene<AmbulanceScene>, congratulation<AmbulanceCongratulation>},
        {12, "12_waterfall", 3, "WaterfallScene", "WaterfallCongratulation", 19, kCore, kPlain,
         scene<WaterfallScene>, congratulation<WaterfallCongratulation>},
        {13, "13_snow", 3, "SnowScene", "SnowCongratulation", 20, kCore, kPlain,
         scene<SnowScene>, congratulation<SnowCongratulation>},
        {14, "14_home", 3, "HomeScene", "HomeCongratulation", 21, kOwn, kPlain,
         scene<HomeScene>, congratulation<HomeCongratulation>},
        {15, "15_island", 3, "IslandScene", "IslandCongratulation", 22, kCore, kPlain,
         scene<IslandScene>, congratulation<IslandCongratulation>},
        {16, "16_pipe", 4, "PipeScene", "PipeCongratulation", 23, kCore, kPlain,
         scene<PipeScene>, congratulation<PipeCongratulation>},
        {17, "17_phone", 4, "PhoneScene", "PhoneCongratulation", 24, kCore, kPlain,
         scene<PhoneScene>, congratulation<PhoneCongratulation>},
        {18, "18_treasure", 4, "TreasureScene", "TreasureCongratulation", 25, kCore, kPlain,
         scene<TreasureScene>, congratulation<TreasureCongratulation>},
        {19, "19_food", 4, "FoodScene", "FoodCongratulation", 26, kOwn, kPlain,
         scene<FoodScene>, congratulation<FoodCongratulation>},
        {20, "20_ant", 4, "AntScene", "AntCongratulation", 27, kCore, kPlain,
         scene<AntScene>, congratulation<AntCongratulation>},
    };
    // clang-format on
    return t;
}

// Comparing a std::string with the row's char pointer compares the text, not addresses. The match
// is exact: "16_pipe" finds row 16, while "pipe" or an empty key gives null. The row stays the
// table's; callers must not delete it.
const PlaceEntry* PlaceCatalogue::find(const std::string& sceneKey) {
    for (const PlaceEntry& e : places())
        if (sceneKey == e.key) return &e;
    return nullptr;
}

// Searching instead of indexing means that 0, 21 or a negative number simply runs out of rows and
// gives null.
const PlaceEntry* PlaceCatalogue::byNumber(int number) {
    for (const PlaceEntry& e : places())
        if (e.number == number) return &e;
    return nullptr;
}

const std::vector<std::string>& PlaceCatalogue::sceneKeys() {
    // Calling places() in the initializer builds the table first if nobody has asked for it yet.
    // Index 15 holds "16_pipe", one less than the place number.
    static const std::vector<std::string> keys = [] {
        std::vector<std::string> k;
        for (const PlaceEntry& e : places()) k.emplace_back(e.key);
        return k;
    }();
    return keys;
}
