/*
 * Drives the figures that celebrate by waving from one table, with a row for each scene key.
 * initWithSceneName picks the row and refuses a key that has none; runActionsOfPlayer then builds
 * the sprites from that row, and the start step waves the limbs when the pop-in is over. Because
 * the row is chosen during set-up, the later steps use it without checking. A further waving
 * figure needs a row here rather than new building code.
 */
#include "Classes/congratulations/WavingFigureCongratulation.h"

#include <array>

#include "Classes/framework/SceneFactory.h"
#include "platform/base/Log.h"
#include "platform/scene/Node.h"
#include "platform/scene/Sprite.h"

namespace {

using Part = CongratulationFigure::Part;
constexpr mz::Vec2 kCentre = CongratulationFigure::kCentreAnchor;
constexpr int kBody = CongratulationFigure::kBodyZ;
constexpr int kLimb = CongratulationFigure::kLimbZ;
// A null frame marks a part as absent, and runActionsOfPlayer skips it. Rows that leave out the
// last part, the one behind the body, get the same effect, since an omitted part is initialised
// empty. The anchor is a fraction of the sprite's size: {1, 0} is a limb's lower right corner and
// {0, 0} its lower left, so the offset gives the spot where that corner meets the figure. For
// "04_space" the z values 1, 0 and -1 put the arm between body and rocket.
constexpr Part kNoLimb{nullptr, {0, 0}, {0, 0}, 0};

// clang-format off
const std::array kFigures = {
    // scene key, class; body; left limb: frame, anchor, offset, z; right limb; still part behind
    WavingFigureCongratulation::Figure{"02_dig", "DigCongratulation",
        Part{"cmp_scene_2_congratulation_mole_body.png", kCentre, {0, 0}, kBody},
        Part{"cmp_scene_2_congratulation_mole_left_arm.png", {1, 0.2f}, {-24, -6}, kLimb},
        Part{"cmp_scene_2_congratulation_mole_right_arm.png", {0, 0}, {24, -6}, kLimb}},
    WavingFigureCongratulation::Figure{"03_funfair", "FunfairCongratulation",
        Part{"cmp_scene_3_congratulation_tiger_body.png", kCentre, {10, 0}, kBody},
        Part{"cmp_scene_3_congratulation_tiger_left_arm.png", {1, 0}, {-35, -11}, kLimb},
        Part{"cmp_scene_3_congratulation_tiger_right_arm.png", {0, 0}, {16, -10}, kLimb}},
    // the raccoon sits between its rocket and its body
    WavingFigureCongratulation::Figure{"04_space", "SpaceCongratulation",
        Part{"cmp_scene_4_congratulation_racoon_body.png", kCentre, {0, 0}, 1},
        Part{"cmp_scene_4_congratulation_racoon_arm.png", {1, 0}, {-15, -14}, 0},
        kNoLimb,
        Part{"cmp_scene_4_congratulation_rocket.png", kCentre, {-3, 0}, -1}},
    WavingFigureCongratulation::Figure{"05_garden", "GardenCongratulation",
        Part{"cmp_scene_5_congratulation_hippo_body.png", kCentre, {0, 0}, kBody},
        Part{"cmp_scene_5_congratulation_hippo_left_arm.png", {1, 0}, {-30, -5}, kLimb},
        Part{"cmp_scene_5_congratulation_hippo_right_arm.png", {0, 0}, {34, -5}, kLimb}},
    WavingFigureCongratulation::Figure{"06_snail", "SnailCongratulation",
        Part{"cmp_scene_6_congratulation_snail_body.png", kCentre, {0, 0}, kBody},
        Part{"cmp_scene_6_congratulation_snail_left_eye.png", {1, 0}, {81, 26}, kLimb},
        Part{"cmp_scene_6_congratulation_snail_right_eye.png", {0, 0}, {90, 23}, kLimb}},
    WavingFigureCongratulation::Figure{"07_pyramid", "PyramidCongratulation",
        Part{"cmp_scene_7_congratulation_cat_body.png", kCentre, {0, 0}, kBody},
        Part{"cmp_scene_7_congratulation_cat_left_arm.png", {1, 0}, {-29, -16}, kLimb},
        Part{"cmp_scene_7_congratulation_cat_right_arm.png", {0, 0}, {14, -16}, kLimb}},
    WavingFigureCongratulation::Figure{"09_orchard", "OrchardCongratulation",
        Part{"cmp_scene_9_congratulation_otter_body.png", kCentre, {0, 0}, kBody},
        Part{"cmp_scene_9_congratulation_otter_left_arm.png", {1, 0}, {-18, -2}, kLimb},
        Part{"cmp_scene_9_congratulation_otter_right_arm.png", {0, 0}, {28, -2}, kLimb}},
    WavingFigureCongratulation::Figure{"10_farm", "FarmCongratulation",
        Part{"cmp_scene_10_congratulation_kangaroo_body.png", kCentre, {0, 0}, kBody},
        Part{"cmp_scene_10_congratulation_kangaroo_left_arm.png", {1, 0}, {-22, -2}, kLimb},
        Part{"cmp_scene_10_congratulation_kangaroo_right_arm.png", {0, 0}, {22, -2}, kLimb}},
    // the goat waves its one arm
    WavingFigureCongratulation::Figure{"13_snow", "SnowCongratulation",
        Part{"cmp_scene_13_congratulation_goat_body.png", kCentre, {0, 0}, kBody},
        kNoLimb,
        Part{"cmp_scene_13_congratulation_goat_arm.png", {0, 0}, {24, -2}, kLimb}},
    WavingFigureCongratulation::Figure{"15_island", "IslandCongratulation",
        Part{"cmp_scene_15_congratulation_lion_body.png", kCentre, {0, 0}, kBody},
        Part{"cmp_scene_15_congratulation_lion_left_arm.png", {1, 0}, {-20, -15}, kLimb},
        Part{"cmp_scene_15_congratulation_lion_right_arm.png", {0, 0}, {25, -15}, kLimb}},
    // the pig waves its one arm
    WavingFigureCongratulation::Figure{"18_treasure", "TreasureCongratulation",
        Part{"cmp_scene_18_congratulation_pig_body.png", kCentre, {0, 0}, kBody},
        kNoLimb,
        Part{"cmp_scene_18_congratulation_pig_arm.png", {0, 0}, {71, -18}, kLimb}},
    // the queen's arm at the left, the worker's at the right
    WavingFigureCongratulation::Figure{"20_ant", "AntCongratulation",
        Part{"cmp_scene_20_congratulation_ant_body.png", kCentre, {0, 0}, kBody},
        Part{"cmp_scene_20_congratulation_ant_queen_arm.png", {0.6f, 0}, {-108, 28}, kLimb},
        Part{"cmp_scene_20_congratulation_ant_worker_arm.png", {0, 0}, {98, 27}, kLimb}},
};
// clang-format on

}  // namespace

std::span<const WavingFigureCongratulation::Figure> WavingFigureCongratulation::figures() {
    return kFigures;
}

// Compares the text of the keys, row by row, and needs an exact match: "02_dig" finds the first
// row, while "17_phone" has none and gives null. The pointer leads into the constant table, so it
// stays valid and the caller must not free it.
const WavingFigureCongratulation::Figure* WavingFigureCongratulation::figureFor(const std::string& sceneKey) {
    for (const Figure& f : kFigures)
        if (sceneKey == f.sceneKey) return &f;
    return nullptr;
}

bool WavingFigureCongratulation::initWithSceneName(std::string key) {
    // This figure is the table row, not the placed node that the base class keeps under the same
    // name and returns from getFigure. It is looked up before the base set-up, so an unknown key
    // fails before any sheet is loaded, and while the key, moved away below, is still intact for
    // the log line.
    figure = figureFor(key);
    if (!figure) {
        mz::log("WavingFigureCongratulation: no waving figure for \"%s\"", key.c_str());
        return false;
    }
    return SceneCongratulation::initWithSceneName(std::move(key));
}

const char* WavingFigureCongratulation::className() const {
    // Before a successful set-up there is no row, so the general name is given; with the row for
    // "02_dig" it is "DigCongratulation".
    return figure ? figure->className : "WavingFigureCongratulation";
}

// Needs a successful initWithSceneName first, as the row is read here without a null check.
void WavingFigureCongratulation::runActionsOfPlayer() {
    mz::RefPtr<mz::Node> node = CongratulationFigure::create();
    // Yields null for an absent part, so one call serves every row, whichever parts it has.
    auto add = [&node](const CongratulationFigure::Part& part) {
        return part.frame ? CongratulationFigure::addPart(node.get(), part) : nullptr;
    };
    // What covers what follows from each part's z value; the order of adding matters only between
    // parts with equal z.
    add(figure->behind);
    add(figure->body);
    // The goat and the pig have no left limb and the raccoon has no right one, so one of these two
    // pointers can be null.
    leftLimb = add(figure->leftLimb);
    rightLimb = add(figure->rightLimb);
    popInFigure(node.get(), [this] { runActionsOfPlayerCallback1(); });
    // Counted from the start of the pop-in, so with the limbs starting at 1.5 s there are 2.5 s of
    // waving before the fade begins.
    runAfter(kReturnTime, [this] { runActionsOfPlayerCallback2(); });
}

void WavingFigureCongratulation::runActionsOfPlayerCallback1() {
    // Both limbs go into one call, and for a figure with one arm the other argument is null.
    CongratulationFigure::wave(leftLimb, rightLimb);
}

void WavingFigureCongratulation::runActionsOfPlayerCallback2() {
    returnToMap(kFigureFadeColor);
}
