// Every place composed as one picture: at rest, while each decoration's tap reaction runs, at
// points along each character's hint route with the hint showing, and in its congratulation; the
// map too. The rules (CompositionRules) are
// checked on the real scenes with the generated pictures, whose boxes are their opaque pixels;
// the exceptions are tests/game/composition_exceptions.txt.

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <map>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "Classes/app/ParentsOptions.h"
#include "Classes/app/PlaceRegistry.h"
#include "Classes/maze/BaseMaze.h"
#include "Classes/maze/NewMazeSetting.h"
#include "Classes/maze/PathLayer.h"
#include "Classes/maze/RuntimeMaze.h"
#include "Classes/screens/SelectionScene.h"
#include "level/LevelLoader.h"
#include "platform/data/UserDefault.h"
#include "platform/director/Director.h"
#include "platform/scene/MenuItem.h"
#include "platform/scene/Scene.h"
#include "platform/scene/Sprite.h"
#include "tests/game/CompositionRules.h"
#include "tests/game/CompositionSnapshot.h"
#include "tests/game/PlaceTestSupport.h"
#include "tests/game/SelectionTestSupport.h"

namespace mz::test {
namespace {

using Role = CompositionSnapshot::Role;

std::string exceptionsFile() {
    const char* src = std::getenv("MAZEGAME_SOURCE_DIR");
    return std::string(src ? src : ".") + "/tests/game/composition_exceptions.txt";
}

const CompositionRules& rules() {
    static const CompositionRules kRules = CompositionRules::fromFile(exceptionsFile());
    return kRules;
}

CompositionSnapshot snapshotOf(const Node* stage, const LevelLoader* level, b2World* world) {
    CompositionSnapshot snap = CompositionSnapshot::of(stage, level, BaseMaze::kMenuTag);
    if (world) snap.addWallsOf(world, level);
    return snap;
}

// The faults of one scope with the moments they were seen; a known scope only prints them, and
// fails once it has none left.
class FaultLog {
public:
    // `tapping`: seen while a tap reaction runs.
    void add(const std::string& when, const std::vector<CompositionRules::Fault>& found,
             bool tapping = false) {
        for (const CompositionRules::Fault& f : found) {
            const std::string text = f.rule + ": " + f.text;
            if (!moments_.count(text)) faults_.push_back(text);
            moments_[text].push_back(when);
            if (!tapping) seenAtOtherMoments_.insert(text);
        }
        tapsLooked_ |= tapping;
    }
    void report(const std::string& scope) {
        const bool known = rules().isKnown(scope);
        const bool tapsKnown = rules().areTapsKnown(scope);
        if (known && faults_.empty())
            ADD_FAILURE() << scope << " keeps every rule now: take it off " << exceptionsFile();
        bool tapFaults = false;
        for (const std::string& f : faults_) {
            std::string when;
            for (const std::string& m : moments_[f]) when += (when.empty() ? "" : ", ") + m;
            const std::string line = scope + " " + f + " (" + when + ")";
            const bool onlyTapping = !seenAtOtherMoments_.count(f);
            tapFaults |= onlyTapping;
            if (known)
                std::cout << "[known] " << line << "\n";
            else if (tapsKnown && onlyTapping)
                std::cout << "[taps known] " << line << "\n";
            else
                ADD_FAILURE() << line;
        }
        if (tapsKnown && tapsLooked_ && !tapFaults)
            ADD_FAILURE() << scope << " keeps every rule while tapping now: take its taps line off "
                          << exceptionsFile();
        faults_.clear();
        moments_.clear();
        seenAtOtherMoments_.clear();
        tapsLooked_ = false;
    }

private:
    std::vector<std::string> faults_;                          // in the order first seen
    std::map<std::string, std::vector<std::string>> moments_;  // fault -> when it was seen
    std::set<std::string> seenAtOtherMoments_;                 // faults seen not only while tapping
    bool tapsLooked_ = false;                                  // some moments were while tapping
};

class PlaceCompositionTest : public PlaceFixture<BaseMaze>, public ::testing::WithParamInterface<PlaceEntry> {
protected:
    void TearDown() override {
        ParentsOptions::resetForTesting();
        PlaceFixture<BaseMaze>::TearDown();
    }
    void look(const std::string& when, const CompositionRules::Scope& scope, const Node* stage,
              const LevelLoader* level, b2World* world) {
        log.add(when, rules().check(snapshotOf(stage, level, world), scope));
    }
    void lookAtThePlace(const std::string& when, bool tapping = false) {
        CompositionRules::Scope scope;
        scope.name = GetParam().key;
        log.add(when, rules().check(snapshotOf(place, place->getLevel(), place->getWorld()), scope), tapping);
    }
    // Every goal of the level is drawn (the goal checks need it seen).
    void expectTheGoalsShow() {
        CompositionSnapshot snap = snapshotOf(place, place->getLevel(), nullptr);
        for (Sprite* goal : place->getLevel()->allSprites()) {
            const int tag = goal->getTag();
            if (tag != 2 && tag != 4 && tag != 6) continue;
            bool seen = false;
            for (const CompositionSnapshot::Item* item : snap.withRole(Role::goal))
                seen |= item->node == goal;
            if (!seen) log.add("at rest", {{"goal", "the goal " + goal->getName() + " cannot be seen"}});
        }
    }
    // Taps every decoration in turn (at the middle of its box) and looks while its reaction runs:
    // a reaction that widens or moves a picture (a lighthouse's beam) must keep the rules too.
    void lookDuringTheTaps() {
        std::vector<std::pair<std::string, Vec2>> targets;
        const CompositionSnapshot atRest = snapshotOf(place, place->getLevel(), nullptr);
        for (const CompositionSnapshot::Item* d : atRest.withRole(Role::decoration))
            targets.emplace_back(d->name, Vec2(d->box.midX(), d->box.midY()));
        for (const auto& [name, at] : targets) {
            touchDown(at);
            touchUp(at);
            for (int step = 1; step <= 3; ++step) {
                advance(kTapLook);
                lookAtThePlace("tapping " + name + " +" + std::to_string(step * 5 / 10) + "." +
                                   std::to_string(step * 5 % 10) + " s",
                               true);
            }
        }
        advance(10);  // every reaction over before the routes are walked
    }
    static constexpr float kTapLook = 0.5f;
    bool hintShowing() const {
        for (Node* child : place->getChildren())
            if (auto* overlay = dynamic_cast<PathLayer*>(child); overlay && overlay->isVisible())
                for (const auto& piece : overlay->getPieces())
                    if (piece->isVisible()) return true;
        return false;
    }
    // Drags the current character along its hint route, looking at a third and two thirds of it.
    void dragAlongTheHint(int drag) {
        if (!hintShowing()) {
            place->hintButtonClicked();
            advance(9);  // the pieces appear 0.2 s apart
        }
        const std::vector<Vec2> points = place->hintPointsForDrag();
        if (points.size() < 2) return;
        const std::size_t firstLook = points.size() / 3, secondLook = 2 * points.size() / 3;
        touchDown(points.front());
        for (std::size_t i = 1; i < points.size() && !place->isFinished(); ++i) {
            const Vec2 a = points[i - 1], b = points[i];
            const int n = std::max(1, static_cast<int>(a.distance(b) / 150 * 60));
            for (int k = 1; k <= n; ++k) {
                touchMove(a + (b - a) * (static_cast<float>(k) / n));
                frames(1);
            }
            if (i == firstLook || i == secondLook)
                lookAtThePlace("route " + std::to_string(drag + 1) + " at " +
                               (i == firstLook ? "1/3" : "2/3"));
        }
        frames(30);
        touchUp(points.back());
        frames(2);
    }
    FaultLog log;
};

TEST(CompositionExceptions, EveryLineReads) {
    EXPECT_TRUE(rules().problems().empty()) << rules().problems().front();
}

// The back and hint buttons stand in the button corners, the back one in its layout's corner.
void expectTheButtonsInTheirCorners(BaseMaze* place, bool leftHanded) {
    Node* menu = place->getChildByTag(BaseMaze::kMenuTag);
    ASSERT_NE(menu, nullptr);
    int found = 0;
    for (const Node* item : menu->getChildren()) {
        const auto* button = dynamic_cast<const MenuItem*>(item);
        if (!button) continue;
        const Vec2 at = button->getPosition();
        const bool atLeft = at.x<CompositionRules::kCorner, atRight = at.x> 568 - CompositionRules::kCorner;
        EXPECT_TRUE(at.y < CompositionRules::kCorner && (atLeft || atRight)) << at.x << "," << at.y;
        EXPECT_EQ(atLeft, button->isBackKeyItem() != leftHanded)
            << (button->isBackKeyItem() ? "back" : "hint");
        ++found;
    }
    EXPECT_EQ(found, 2);
}

TEST_P(PlaceCompositionTest, AtRestAndAlongTheHintRoutes) {
    if (!hasPlaceResources()) GTEST_SKIP() << "needs the generated pictures";
    ASSERT_NE(startScene(GetParam().newScene()), nullptr);
    frames(40);
    expectTheButtonsInTheirCorners(place, false);
    lookAtThePlace("at rest");
    expectTheGoalsShow();
    lookDuringTheTaps();
    for (int drag = 0; drag < 3 && !place->isFinished(); ++drag) dragAlongTheHint(drag);
    EXPECT_TRUE(place->isFinished()) << "the hint routes lead to the goal";
    log.report(GetParam().key);

    for (int i = 0; i < 6 * 60 && runningClass() != GetParam().congratulationClass; ++i) frames(1);
    ASSERT_EQ(runningClass(), GetParam().congratulationClass);
    advance(1.5f);
    CompositionRules::Scope scope;
    scope.name = std::string(GetParam().key) + "/congratulation";
    scope.walls = scope.buttonCorners = scope.mazeFigures = false;
    look("congratulation", scope, Director::shared().getRunningScene()->getChildren().front(), nullptr,
         nullptr);
    log.report(scope.name);
}

// For a left hand the buttons change corners; the place keeps every rule all the same.
TEST_P(PlaceCompositionTest, LeftHandedAtRestAndAlongTheHintRoutes) {
    if (!hasPlaceResources()) GTEST_SKIP() << "needs the generated pictures";
    ASSERT_TRUE(ParentsOptions::set(ParentsOptions::Option::leftHanded, 1));
    ASSERT_NE(startScene(GetParam().newScene()), nullptr);
    frames(40);
    expectTheButtonsInTheirCorners(place, true);
    lookAtThePlace("at rest, left-handed");
    for (int drag = 0; drag < 3 && !place->isFinished(); ++drag) dragAlongTheHint(drag);
    EXPECT_TRUE(place->isFinished()) << "the hint routes lead to the goal";
    log.report(GetParam().key);
}

// With new mazes on, every place that draws them is composed as one picture at 50 seeds: a new
// maze each, its walls clear of the place's pictures (their boxes), nothing in the button
// corners, its hint routes leading each character to its goal. The seeds go round the three
// kinds (small, as designed, tricky).
TEST_P(PlaceCompositionTest, NewMazesAtFiftySeeds) {
    if (!hasPlaceResources()) GTEST_SKIP() << "needs the generated pictures";
    if (const char* reason = NewMazeSetting::fixedReason(GetParam().key))
        GTEST_SKIP() << GetParam().key << " keeps its fixed maze: " << reason;
    constexpr int kSeeds = 50;
    for (int seed = 1; seed <= kSeeds; ++seed) {
        const int variant = 1 + seed % 3;
        const std::string when = "seed " + std::to_string(seed) + " kind " + std::to_string(variant);
        UserDefault::shared().setIntegerForKey(NewMazeSetting::kKey, variant);
        NewMazeSetting::setSeedForTesting(static_cast<std::uint32_t>(seed));
        clearLog();
        if (seed == 1) {
            ASSERT_NE(startScene(GetParam().newScene()), nullptr);
        } else {
            scene = GetParam().newScene();
            Director::shared().replaceScene(scene.get());
            frames(1);
            place = dynamic_cast<BaseMaze*>(scene->getChildren().front());
            ASSERT_NE(place, nullptr);
        }
        frames(40);  // as the fixed maze is looked at
        ASSERT_NE(place->getNewMaze(), nullptr) << when << ": the place kept its fixed maze";
        for (const std::string& line : logLines())
            if (line.find("fixed maze") != std::string::npos || line.find("not found") != std::string::npos)
                ADD_FAILURE() << when << ": " << line;
        lookAtThePlace(when + " at rest");
        // As many drags as the headless host's hint gives: a drag the finger loses at a sharp
        // turn goes on from where the character was left.
        for (int drag = 0; drag < 8 && !place->isFinished(); ++drag) dragAlongTheHint(drag);
        EXPECT_TRUE(place->isFinished()) << when << ": the hint routes lead to the goal";
        // The next visit starts once the congratulation has taken over.
        for (int i = 0; i < 6 * 60 && runningClass() != GetParam().congratulationClass; ++i) frames(1);
    }
    NewMazeSetting::setSeedForTesting(std::nullopt);
    log.report(GetParam().key);
}

// The drawing of every picture of the manifests (as the build assembles them, the places' lines
// written in): frame name -> its recipe and settings (the manifest line without its size), so two
// names drawn alike show as the same picture.
std::map<std::string, std::string> drawingsOfTheManifests() {
    const char* lists = std::getenv("MAZEGAME_ASSET_LISTS_DIR");
    std::map<std::string, std::string> out;
    for (const auto& file :
         std::filesystem::directory_iterator(std::string(lists ? lists : ".").append("/manifest"))) {
        std::ifstream in(file.path());
        for (std::string line; std::getline(in, line);) {
            std::istringstream words(line);
            std::string name, size, rest, word;
            if (!(words >> name >> size) || name[0] == '#') continue;
            while (words >> word) rest += (rest.empty() ? "" : " ") + word;
            out[name] = rest;
        }
    }
    return out;
}

// Each place's goal is a picture of its own: no two places draw their goals alike.
class PlaceGoalsTest : public PlaceFixture<BaseMaze> {};

TEST_F(PlaceGoalsTest, NoTwoPlacesShareAGoalPicture) {
    if (!hasPlaceResources()) GTEST_SKIP() << "needs the generated pictures";
    const std::map<std::string, std::string> drawings = drawingsOfTheManifests();
    std::map<std::string, std::string> owner;  // drawing -> the place whose goal it is
    std::vector<std::string> shared;
    bool first = true;
    for (const PlaceEntry& e : PlaceRegistry::places()) {
        if (first) {
            ASSERT_NE(startScene(e.newScene()), nullptr);
            first = false;
        } else {
            scene = e.newScene();
            Director::shared().replaceScene(scene.get());
            frames(2);
            place = dynamic_cast<BaseMaze*>(scene->getChildren().front());
            ASSERT_NE(place, nullptr) << e.key;
        }
        std::set<std::string> mine;
        for (Sprite* s : place->getLevel()->allSprites())
            if (s->getTag() == 2 || s->getTag() == 4 || s->getTag() == 6) {
                auto it = drawings.find(s->frameName());
                ASSERT_NE(it, drawings.end())
                    << e.key << ": the goal picture " << s->frameName() << " is in no manifest";
                if (it->second != "transparent") mine.insert(it->second);  // drawn by the place itself
            }
        for (const std::string& drawing : mine) {
            auto [it, fresh] = owner.emplace(drawing, e.key);
            if (!fresh)
                shared.push_back(std::string(e.key) + " draws its goal as " + it->second +
                                 " does: " + drawing);
        }
    }
    for (const std::string& line : shared) {
        if (rules().isKnown(line.substr(0, line.find(' '))))
            std::cout << "[known] " << line << "\n";
        else
            ADD_FAILURE() << line;
    }
}

// The map's four screens as one picture: its signs and scenery off its walls, its edges and each
// other.
class MapCompositionTest : public ::gametest::SelectionFixture {};

TEST_F(MapCompositionTest, TheFourScreens) {
    SelectionScene* map = start("");
    ASSERT_NE(map, nullptr);
    frames(30);
    CompositionRules::Scope scope;
    scope.name = "map";
    scope.buttonCorners = scope.mazeFigures = false;
    scope.canvas = Rect(0, 0, 4 * 568, 320);
    FaultLog log;
    log.add("at rest", rules().check(snapshotOf(map, map->getLevel(), map->getWorld()), scope));
    log.report(scope.name);
}

std::string nameOf(const ::testing::TestParamInfo<PlaceEntry>& info) {
    return info.param.sceneClass;
}

INSTANTIATE_TEST_SUITE_P(Catalogue, PlaceCompositionTest, ::testing::ValuesIn(PlaceRegistry::places()),
                         nameOf);

}  // namespace
}  // namespace mz::test
