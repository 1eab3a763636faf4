/*
 * Builds the field in layers, sways the wheat through a shader value and answers taps on the
 * things around the tunnels. The wheat sheet joins the frame cache in the resource step, and
 * loading then creates the sprites, the wheat's shader program and the worm's animation. From then
 * on a scheduled update feeds the shader, while taps go through a table of targets, busy tests,
 * sounds and reactions. Both paths rely on the sprite pointers set while loading, and they stop
 * early once onExit has cleared them.
 */
#include "Classes/places/DigScene.h"

#include <cmath>

#include "Classes/app/PlaceRegistry.h"
#include "Classes/app/ResourcePaths.h"
#include "Classes/congratulations/WavingFigureCongratulation.h"
#include "Classes/framework/CodingHelper.h"
#include "Classes/framework/SceneFactory.h"
#include "Classes/maze/BackdropFrame.h"
#include "Classes/maze/PlaceDecoration.h"
#include "Classes/maze/SkyAndGround.h"
#include "Classes/maze/TapReactionTable.h"
#include "level/LevelLoader.h"
#include "platform/actions/Actions.h"
#include "platform/render/Animation.h"
#include "platform/render/ShaderProgram.h"
#include "platform/render/SpriteFrameCache.h"
#include "platform/scene/Layer.h"
#include "platform/scene/Sprite.h"

namespace {

constexpr const char* kWheatSheet = "scene_02_dig_wheat-hd.plist";
constexpr const char* kMusic = "sfx_scene_2_mole_background_loop.mp3";
constexpr const char* kMoveSound = "sfx_scene_2_mole_moving_loop.mp3";

// Turns once and grows to full size and back while it turns.
void glow(mz::Sprite* s, float turnTime, float angle) {
    // Two separate actions run side by side. Scaling takes 2 + 2 = 4 seconds, so the small glow's
    // 4.5 second turn outlasts it by half a second. The end scale of 0.3 is the one set at load,
    // so a glow finishes at its resting size.
    s->runAction(mz::RotateBy::create(turnTime, angle));
    s->runAction(mz::Sequence::create({mz::ScaleTo::create(2, 1), mz::ScaleTo::create(2, 0.3f)}));
}

mz::RefPtr<mz::FiniteTimeAction> wingBeats(float angle) {
    // One beat is 0.15 seconds out and 0.15 back, so four beats last 1.2 seconds. The two turns
    // cancel out and leave the wing at its starting angle.
    return mz::Repeat::create(
        mz::Sequence::create({mz::RotateBy::create(0.15f, angle), mz::RotateBy::create(0.15f, -angle)}), 4);
}

}  // namespace

MZ_REGISTER_PLACE(DigScene, DigCongratulation,
                  {.key = "02_dig", .player = "cmp_mole", .music = kMusic, .movingLoop = kMoveSound});

void DigScene::initializeResources() {
    BaseMaze::initializeResources();
    spriteFrameCache->addSpriteFramesWithFile(getTexturePath(kWheatSheet));
}

void DigScene::initializeViews() {
    backgroundFrameName = "";
    BaseMaze::initializeViews();
}

void DigScene::setupSchedules() {
    schedule(&DigScene::animationOnWheat);
}

void DigScene::loadGraphicsResources() {
    // The base version of this method is not called: the sky, the frame, the ground and, at the
    // end, the menu buttons are put in place here.
    backgroundSprite = SkyAndGround::addSky(this, "bg_scene_2_sky.png", winSize);
    mz::RefPtr<mz::LayerColor> frame = BackdropFrame::centred(winSize);
    addChild(frame.get(), -1);
    backdropFrame = frame.get();

    wheat = addFramePicture("cmp_wheat.png", {332, 266}, 0);
    // Needs the wheat sprite made just above, because the program is attached to it.
    buildWheatShader();
    mouse = addFramePicture("cmp_dig_mouse.png", {242, 242}, 0);
    // After the mouse, so the mouse hides behind the ground until it peeks out.
    ground = SkyAndGround::addGround(this, "bg_scene_2_ground.png", winSize, 0);

    // In the bottom tunnel's bend, beside the mole's way up rather than on it.
    shoe = addFramePicture("cmp_shoe.png", {218, 48}, 1);
    bone = addFramePicture("cmp_bone.png", {188, 198}, 1);
    diamond = addFramePicture("cmp_diamond.png", {312, 41}, 2);
    // Both glows copy the diamond's position and lie at z 1, under its 2, so they shine out from
    // behind it wherever it is placed.
    smallDiamondGlow = PlaceDecoration::add(this, "cmp_diamond_glow_small.png", diamond->getPosition(), 1);
    smallDiamondGlow->setScale(0.3f);
    bigDiamondGlow = PlaceDecoration::add(this, "cmp_diamond_glow_big.png", diamond->getPosition(), 1);
    bigDiamondGlow->setScale(0.3f);
    television = addFramePicture("cmp_tv.png", {360, 218}, 1);
    // A child of the television, so its place is relative to that sprite and it moves along if the
    // television is moved.
    televisionGlow = PlaceDecoration::add(television, "cmp_tv_glow.png", {26, 16}, 0);
    televisionGlow->setVisible(false);

    // The cicada's parts hang on one empty node and are placed relative to it. By z order the
    // second head (3) covers the left wing (2), which covers the first head and the right wing
    // (1).
    auto group = mz::Node::create();
    group->setPosition(framePosition({416, 167}));
    addChild(group.get(), 1);
    cicada = group.get();
    cicadaFirstHead = PlaceDecoration::add(cicada, "cmp_cicada_head.png", {0, 0}, 1);
    cicadaSecondHead = PlaceDecoration::add(cicada, "cmp_cicada_head.png", {0, 13}, 3);
    cicadaLeftWing = PlaceDecoration::add(cicada, "cmp_cicada_left_wing.png", {0, 13}, 2);
    // The wings turn about their anchors: the left one's top right corner and the right one's top
    // left corner meet at (0, 13), so they beat from a common hinge.
    cicadaLeftWing->setAnchorPoint({1, 1});
    cicadaRightWing = PlaceDecoration::add(cicada, "cmp_cicada_right_wing.png", {0, 13}, 1);
    cicadaRightWing->setAnchorPoint({0, 1});

    earthworm = addFramePicture("cmp_earthworm_1.png", {312, 232}, 1);
    // 1 means the worm has yet to wriggle; the first tap sets it to 0.
    earthworm->setUserData(1);

    // Frame 2 twice; the sheet has no frame 3.
    mz::RefPtr<mz::Animation> worm = mz::Animation::createWithSpriteFrameNames(
        {"cmp_earthworm_2.png", "cmp_earthworm_2.png", "cmp_earthworm_4.png", "cmp_earthworm_5.png",
         "cmp_earthworm_6.png", "cmp_earthworm_7.png"},
        0.15f);
    // Kept in a member because it is made here but run at the first tap on the worm. It stays null
    // if no animation could be made, and the tap checks for that.
    if (worm) wormAnimation = mz::Animate::create(worm.get());

    loadMenuButtons();
}

void DigScene::buildWheatShader() {
    // The platform binds a_position 0 and a_texCoord 2 and supplies its standard uniforms itself.
    mz::RefPtr<mz::ShaderProgram> program =
        mz::ShaderProgram::createWithFragmentFile(getGameDataPath(kWheatShader));
    if (!program) {
        // Logged by the program; the wheat then stands still, drawn as any sprite.
        bendUniform = -1;
        return;
    }
    // Matches sin(0) = 0, so the wheat starts from the same value the update begins with.
    program->setUniformFloat(kBendUniform, 0);
    wheat->setShaderProgram(program.get());
    // Serves as a flag that the program exists, not as a location: the uniform is set by name.
    bendUniform = 0;
}

void DigScene::animationOnWheat(float dt) {
    elapsed += dt;
    if (bendUniform < 0 || !wheat || !wheat->getShaderProgram()) return;
    // The sine swings between -1 and 1, so the bend stays within 0.05 either way. It peaks after
    // about 1.57 seconds, and a full sway takes about 6.28.
    wheat->getShaderProgram()->setUniformFloat(kBendUniform, std::sin(elapsed) * kBendAmplitude);
}

// ---------------------------------------------------------------- taps

void DigScene::animationOfObject(mz::Vec2 point) {
    // The pictures are set together and cleared together, so the shoe stands for them all; the
    // rows below use the others unchecked.
    if (!shoe) return;
    const TapReactionTable taps = {
        {{shoe},
         TapReactionTable::whileRunning(shoe),
         "sfx_scene_2_mole_boot.mp3",
         [this] { shoe->runAction(CodingHelper::getRotateLeftAndRightActionWihtDuration(0.1f, 20, true)); }},
        {{bone},
         TapReactionTable::whileRunning(bone),
         "sfx_scene_2_mole_bone.mp3",
         [this] { bone->runAction(CodingHelper::getRotateLeftAndRightActionWihtDuration(0.1f, 20, false)); }},
        // The diamond itself never moves, so every tap adds to the glows' turns.
        {{diamond},
         {},
         "sfx_scene_2_mole_diamond_shine.mp3",
         [this] {
             glow(smallDiamondGlow, 4.5f, 360);
             glow(bigDiamondGlow, 4, -720);
         }},
        // The head is small: a finger just beside it still counts.
        {{TapReactionTable::inGroup(cicadaFirstHead, cicada, 10)},
         TapReactionTable::whileRunning(cicadaLeftWing),
         "sfx_scene_2_mole_cicada.mp3",
         [this] {
             // Opposite angles mirror the beat. Both wings take equally long, so watching the left
             // one is enough for the busy test.
             cicadaLeftWing->runAction(wingBeats(15));
             cicadaRightWing->runAction(wingBeats(-15));
         }},
        {{television},
         {},
         "sfx_scene_2_mole_mouse_tv.mp3",
         [this] {
             // Six blinks of 0.2 seconds end on a hide, which leaves the glow invisible as it was
             // at load.
             televisionGlow->runAction(
                 mz::Repeat::create(mz::Sequence::create({mz::Show::create(), mz::DelayTime::create(0.1f),
                                                          mz::Hide::create(), mz::DelayTime::create(0.1f)}),
                                    6));
         }},
        {{mouse},
         TapReactionTable::whileRunning(mouse),
         "sfx_scene_2_mole_mouse_field.mp3",
         [this] {
             // Up 20, a second's wait and down 20 bring the mouse back to its place after 1.6
             // seconds. The busy test keeps a second tap from adding another 20 while it is up.
             mouse->runAction(
                 mz::Sequence::create({mz::MoveBy::create(0.3f, {0, 20}), mz::DelayTime::create(1),
                                       mz::MoveBy::create(0.3f, {0, -20})}));
         }},
        // The worm always answers with its sound, but wriggles only once.
        {{earthworm},
         {},
         "sfx_scene_2_mole_worm.mp3",
         [this] {
             if (earthworm->getUserData() != 1) return;
             earthworm->setUserData(0);
             if (wormAnimation) earthworm->runAction(wormAnimation);
         }},
    };
    taps.react(point);
}

void DigScene::onExit() {
    // The sprite members are plain pointers into the scene's tree, so they are cleared before the
    // base class leaves the scene; the worm's action is released here too.
    wormAnimation = nullptr;
    earthworm = mouse = wheat = nullptr;
    shoe = bone = diamond = smallDiamondGlow = bigDiamondGlow = televisionGlow = television = nullptr;
    cicada = nullptr;
    cicadaFirstHead = cicadaSecondHead = cicadaLeftWing = cicadaRightWing = ground = nullptr;
    BaseMaze::onExit();
}
