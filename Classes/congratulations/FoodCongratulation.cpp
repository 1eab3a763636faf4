/*
 * Builds one figure from three animal groups, pops it in as a whole and then waves the arms of all
 * three. The arms are created in runActionsOfPlayer and kept in member pointers, so the figure
 * must be built before the start step uses them.
 */
#include "Classes/congratulations/FoodCongratulation.h"

#include "Classes/congratulations/CongratulationFigure.h"
#include "Classes/framework/SceneFactory.h"
#include "platform/scene/Node.h"
#include "platform/scene/Sprite.h"

namespace {

using Part = CongratulationFigure::Part;
constexpr int kBody = CongratulationFigure::kBodyZ;
constexpr int kLimb = CongratulationFigure::kLimbZ;
constexpr mz::Vec2 kCentre = CongratulationFigure::kCentreAnchor;

// One animal: a group node at `offset` from the figure's origin, the body and its two arms.
void addAnimal(mz::Node* figure, mz::Vec2 offset, const Part& body, const Part& left, const Part& right,
               mz::Sprite** leftArm, mz::Sprite** rightArm) {
    // With a group node for each animal, the part offsets are relative to that animal, and moving
    // the group moves body and arms together.
    mz::RefPtr<mz::Node> group = CongratulationFigure::create();
    group->setPosition(offset);
    CongratulationFigure::addPart(group.get(), body);
    *leftArm = CongratulationFigure::addPart(group.get(), left);
    *rightArm = CongratulationFigure::addPart(group.get(), right);
    // The local reference ends with this function, so from here on the figure keeps the group
    // alive. The arm pointers handed back own nothing.
    figure->addChild(group.get());
}

}  // namespace

void FoodCongratulation::runActionsOfPlayer() {
    mz::RefPtr<mz::Node> figure = CongratulationFigure::create();
    // The cat and the mouse stand at frame positions; the figure node stands at the centre.
    const mz::Vec2 centre = screenCentre();
    // Subtracting the centre turns a screen position into an offset from the figure, which itself
    // stands at the centre. The left arm is anchored at its lower right corner and the right arm
    // at its lower left, the ends next to the body.
    addAnimal(figure.get(), framePosition(356, 164) - centre,
              {"cmp_scene_19_congratulation_cat_body.png", kCentre, {0, 0}, kBody},
              {"cmp_scene_19_congratulation_cat_left_arm.png", {1, 0}, {-15, -8}, kLimb},
              {"cmp_scene_19_congratulation_cat_right_arm.png", {0, 0}, {12, -8}, kLimb}, &catLeftArm,
              &catRightArm);
    addAnimal(figure.get(), framePosition(123, 156) - centre,
              {"cmp_scene_19_congratulation_mouse_body.png", kCentre, {0, 0}, kBody},
              {"cmp_scene_19_congratulation_mouse_left_arm.png", {1, 0}, {-12, -1}, kLimb},
              {"cmp_scene_19_congratulation_mouse_right_arm.png", {0, 0}, {12, -1}, kLimb}, &mouseLeftArm,
              &mouseRightArm);
    // Offset 0, 0 leaves the dog at the figure's origin. Its group is added last, so it is drawn
    // over the other two where they overlap.
    addAnimal(figure.get(), {0, 0}, {"cmp_scene_19_congratulation_dog_body.png", kCentre, {0, 0}, kBody},
              {"cmp_scene_19_congratulation_dog_left_arm.png", {1, 0}, {-20, -10}, kLimb},
              {"cmp_scene_19_congratulation_dog_right_arm.png", {0, 0}, {13, -10}, kLimb}, &dogLeftArm,
              &dogRightArm);
    popInFigure(figure.get(), [this] { runActionsOfPlayerCallback1(); });
    runAfter(kReturnTime, [this] { runActionsOfPlayerCallback2(); });
}

void FoodCongratulation::runActionsOfPlayerCallback1() {
    // No null checks are needed here, because wave skips a missing limb.
    CongratulationFigure::wave(catLeftArm, catRightArm);
    CongratulationFigure::wave(mouseLeftArm, mouseRightArm);
    CongratulationFigure::wave(dogLeftArm, dogRightArm);
}

void FoodCongratulation::runActionsOfPlayerCallback2() {
    returnToMap(kFigureFadeColor);
}
