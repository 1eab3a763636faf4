/*
 * Runs a maze whose crossing can be taken over or under a bridge, plus four figures that answer
 * taps. One flag, overTheBridge, ties the crossing together: a contact with a bridge sensor sets
 * it, and placeBlocks reads it after the physics step to move both block bodies and to show or
 * hide the mask. Two figures count as busy while an action runs on them; the bear's head and the
 * cold penguin carry a ready word in their user data instead, 1 for ready and 0 for busy. The
 * level objects, pictures and actions are held in members that onExit clears before the base class
 * exits.
 */
#include "Classes/places/SnowScene.h"

#include "Classes/app/GameSound.h"
#include "Classes/app/PlaceRegistry.h"
#include "Classes/app/ResourcePaths.h"
#include "Classes/congratulations/WavingFigureCongratulation.h"
#include "Classes/framework/SceneFactory.h"
#include "Classes/maze/ContactTag.h"
#include "Classes/maze/FrameAnimation.h"
#include "Classes/maze/PlaceDecoration.h"
#include "Classes/maze/WaveStrips.h"
#include "level/LevelLoader.h"
#include "platform/actions/Actions.h"
#include "platform/base/Log.h"
#include "platform/particles/ParticleSystem.h"
#include "platform/render/SpriteFrameCache.h"
#include "platform/scene/Sprite.h"

namespace {

constexpr const char* kSnow = "par_snow.plist";
// Box2D takes angles in radians, so this is 90 degrees; the sprite actions further down use
// degrees.
constexpr float kQuarterTurn = 1.5707964f;
constexpr float kShiverTime = 4;
constexpr float kSingTime = 4;

// The over-the-bridge placement is given on the canvas; the other one in the art frame.
const mz::Vec2 kOverBlock1{323, 222};
const mz::Vec2 kOverBlock2{323, 178};
// These two lie 40 points apart on one level, 20 to either side of x 273, where the bridge mask
// stands. The over pair is stacked instead: same x, 44 points apart in height.
const mz::Vec2 kUnderBlock1Frame{253, 199};
const mz::Vec2 kUnderBlock2Frame{293, 199};

const BaseMaze::Facing kGoatViews{
    "cmp_goat_side.png",  "cmp_goat_front.png", "cmp_goat_back.png", BaseMaze::FacingView::side, true,
    SnowScene::kFarFinger};

// When the cache has no frame of that name the sprite keeps the picture it has.
void showFrame(mz::Sprite* sprite, const char* name) {
    if (mz::SpriteFrame* frame = mz::SpriteFrameCache::shared().spriteFrameByName(name))
        sprite->setDisplayFrame(frame);
}

}  // namespace

MZ_REGISTER_PLACE(SnowScene, SnowCongratulation,
                  {.key = "13_snow",
                   .player = "cmp_goat_empty",
                   .music = "sfx_scene_13_arctic_background_loop.mp3",
                   .movingLoop = "sfx_scene_13_arctic_eskimo_moving.mp3"});

void SnowScene::initializeViews() {
    backgroundFrameName = "bg_scene_13.png";
    overTheBridge = false;
    // Only the address is stored, so the table has to outlive the scene; as a namespace constant
    // it does.
    facingValues = &kGoatViews;
    BaseMaze::initializeViews();
}

void SnowScene::loadLevelObjects() {
    BaseMaze::loadLevelObjects();
    if (!level) return;
    block1 = level->spriteWithUniqueName("block_1");
    block2 = level->spriteWithUniqueName("block_2");
    block1Body = level->bodyWithUniqueName("block_1");
    block2Body = level->bodyWithUniqueName("block_2");
    // Missing blocks are only logged. placeBlocks tests each body on its own, so if one is absent
    // the other still moves.
    if (!block1Body || !block2Body)
        mz::log("SnowScene: the level lacks the bridge blocks block_1 and block_2");
}

void SnowScene::loadGraphicsResources() {
    waveCount = WaveStrips::addTo(this, winSize, true);
    BaseMaze::loadGraphicsResources();

    bridgeMask = addFramePicture("cmp_bridge_mask.png", {273, 182.5f}, kBridgeMaskZ);
    bridgeMask->setScaleX(kFrameStretch);

    // The raft and the waving penguin float in the open sea below the ice maze: at their old
    // heights (112, 108) the maze's bottom wall ran through them.
    mz::Sprite* raft = addFramePicture("cmp_raft.png", {408, 44}, -1);
    // Down 5 and up 5 cancel out, so the raft bobs in a four-second cycle without drifting however
    // long it repeats.
    raft->runAction(mz::RepeatForever::create(
        mz::Sequence::create({mz::MoveBy::create(2, {0, -5}), mz::MoveBy::create(2, {0, 5})})));

    // Lower than (52, 159), inside its corridor: there an ice wall ran through the walrus.
    walrus = addFramePicture("cmp_walrus_0.png", {52, 128}, -1);
    // Built once and kept for later taps. The running-action test in animationOfObject prevents it
    // from being started again while it still plays.
    walrusAction = FrameAnimation::create({"cmp_walrus_1.png", "cmp_walrus_2.png"}, 0.15f, 4, false);

    penguin1 = addFramePicture("cmp_penguin_1_1.png", {308, 48}, -1);
    penguin1Action = FrameAnimation::create({"cmp_penguin_1_2.png", "cmp_penguin_1_1.png"}, 0.15f, 4, false);

    // A little right of (175, 204), where an ice wall of the maze ran through the cold penguin.
    penguin3 = addFramePicture("cmp_penguin_3_1.png", {188, 204}, 0);
    // Marks the penguin ready; without this word animationOfObject would ignore every tap on it.
    penguin3->setUserData(1);
    scarf = PlaceDecoration::add(penguin3, "cmp_scarf.png", {32, 32}, -1);
    scarf->setAnchorPoint({0, 1});
    scarf->runAction(mz::RepeatForever::create(
        mz::Sequence::create({mz::RotateBy::create(0.3f, -20), mz::RotateBy::create(0.3f, 20)})));
    // A child of the scene, not of the penguin, so it has to be given the penguin's position.
    shiver = PlaceDecoration::add(this, "cmp_shiver_1.png", penguin3->getPosition(), 0);
    shiver->setVisible(false);
    shiverAction = FrameAnimation::create({"cmp_shiver_1.png", "cmp_shiver_2.png"}, 0.2f, 10, true);

    bearBody = addFramePicture("cmp_polar_bear_body.png", {212, 16}, -1);
    bearHead = PlaceDecoration::add(bearBody, "cmp_polar_bear_head_1.png", {31, 40}, 0);
    bearHead->setAnchorPoint({0.5f, 0.8f});
    bearHead->setUserData(1);
    auto singing = mz::Sprite::createWithSpriteFrameName("cmp_polar_bear_head_2.png");
    const mz::Size headSize = singing->getContentSize();
    singing->setPosition(headSize.width / 2, headSize.height / 2);
    singing->setVisible(false);
    // As a child of the plain head, the singing head rocks along with it and needs no action of
    // its own.
    bearHead->addChild(singing.get(), 0);
    bearSingingHead = singing.get();
    musicNote = PlaceDecoration::add(bearBody, "cmp_music_note.png", {25, 29}, 0);
    musicNote->setVisible(false);

    if (auto snow = mz::ParticleSystem::create(getParticleEffectPath(kSnow))) addChild(snow.get(), kSnowZ);

    // The crossing starts under the bridge; show it before the first step.
    placeBlocks();
}

void SnowScene::setupCollisionHandling() {
    BaseMaze::setupCollisionHandling();
    if (!level) return;
    for (int tag = ContactTag::firstBridgeSensor; tag <= ContactTag::lastBridgeSensor; ++tag)
        level->registerBeginOrEndCollisionCallback(ContactTag::player, tag, this,
                                                   &SnowScene::isBridgeSensorFired);
}

// Only records which way the goat goes. The bodies are moved later, from afterStep, because Box2D
// does not allow SetTransform while the world is stepping. The result depends on the tag alone, so
// hearing the same sensor twice changes nothing.
void SnowScene::isBridgeSensorFired(mz::LevelContactInfo* info) {
    if (!info || !info->spriteB()) return;
    const int tag = info->spriteB()->getTag();
    overTheBridge = !ContactTag::leadsUnderTheBridge(tag);
}

// ---------------------------------------------------------------- the crossing

mz::Vec2 SnowScene::overBlockPosition(int block) const {
    return block == 1 ? kOverBlock1 : kOverBlock2;
}

// Converts from the art frame, so that callers get canvas points here just as from
// overBlockPosition.
mz::Vec2 SnowScene::underBlockPosition(int block) const {
    return framePosition(block == 1 ? kUnderBlock1Frame : kUnderBlock2Frame);
}

void SnowScene::afterStep() {
    BaseMaze::afterStep();
    placeBlocks();
}

// Puts both blocks where the flag wants them. Over the bridge, block 1 goes to (323, 222) at angle
// 0; under it, to the converted frame point (253, 199), turned a quarter. The placement is
// absolute, so repeating it with the same flag does no harm, and afterStep does so without
// checking for a change.
void SnowScene::placeBlocks() {
    const float angle = overTheBridge ? 0 : kQuarterTurn;
    if (block1Body)
        block1Body->SetTransform(
            mz::LevelLoader::pointsToMeters(overTheBridge ? overBlockPosition(1) : underBlockPosition(1)),
            angle);
    if (block2Body)
        block2Body->SetTransform(
            mz::LevelLoader::pointsToMeters(overTheBridge ? overBlockPosition(2) : underBlockPosition(2)),
            angle);
    if (bridgeMask) bridgeMask->setVisible(!overTheBridge);
}

// ---------------------------------------------------------------- taps

void SnowScene::animationOfObject(mz::Vec2 point) {
    auto inside = [&point](mz::Sprite* s) { return s && s->boundingBox().containsPoint(point); };
    // A penguin that is still waving does not swallow the tap; the checks below get it. A started
    // wave returns at once, whereas the bear and the cold penguin can both answer one tap.
    if (inside(penguin1) && penguin1->numberOfRunningActions() == 0 && penguin1Action) {
        playSoundEffect("sfx_scene_13_arctic_penguin_wave.mp3");
        penguin1->runAction(penguin1Action);
        return;
    }
    if (inside(walrus) && walrus->numberOfRunningActions() == 0 && walrusAction) {
        playSoundEffect("sfx_scene_13_arctic_sealion.mp3");
        walrus->runAction(walrusAction);
        return;
    }
    // The head hangs inside the body's space, so its box is taken on the canvas.
    const bool onBear =
        inside(bearBody) ||
        (bearHead && bearHead->boundingBox().containsPoint(bearBody->convertToNodeSpace(point)));
    if (onBear && bearHead->getUserData() == 1) animationOfBear();
    if (inside(penguin3) && penguin3->getUserData() == 1) animationOfColdPenguin();
}

void SnowScene::animationOfBear() {
    playSoundEffect("sfx_scene_13_arctic_polar_bear.mp3");
    // Set before the sequence starts, so a further tap is refused until the last callback restores
    // 1.
    bearHead->setUserData(0);
    mz::Sprite* head = bearHead;
    mz::Sprite* singing = bearSingingHead;
    mz::Sprite* note = musicNote;
    runAction(mz::Sequence::create({
        mz::CallFunc::create([head, singing, note] {
            note->setVisible(true);
            singing->setVisible(true);
            // Turns of 10, -20 and 10 degrees add up to zero, so the head ends where it began. One
            // round takes 0.8 seconds and five take 4, which matches kSingTime; with a shorter
            // kSingTime a new tap could start a second rocking on top of the first.
            head->runAction(mz::Repeat::create(
                mz::Sequence::create({mz::RotateBy::create(0.2f, 10), mz::RotateBy::create(0.4f, -20),
                                      mz::RotateBy::create(0.2f, 10)}),
                5));
        }),
        mz::DelayTime::create(kSingTime),
        mz::CallFunc::create([head, singing, note] {
            note->setVisible(false);
            singing->setVisible(false);
            head->setUserData(1);
        }),
    }));
}

void SnowScene::animationOfColdPenguin() {
    playSoundEffect("sfx_scene_13_arctic_penguin_cold.mp3");
    // Busy from the tap on: a second tap in the same frame must not start it twice.
    penguin3->setUserData(0);
    mz::Sprite* penguin = penguin3;
    mz::Sprite* theScarf = scarf;
    mz::Sprite* theShiver = shiver;
    // A counted reference, so the sequence keeps the animation alive even after onExit has cleared
    // the member.
    mz::RefPtr<mz::Animate> shake = shiverAction;
    runAction(mz::Sequence::create({
        mz::CallFunc::create([penguin, theScarf, theShiver, shake] {
            showFrame(penguin, "cmp_penguin_3_2.png");
            penguin->setUserData(0);
            theScarf->setVisible(false);
            theShiver->setVisible(true);
            if (shake) theShiver->runAction(shake);
        }),
        mz::DelayTime::create(kShiverTime),
        mz::CallFunc::create([penguin, theScarf, theShiver] {
            showFrame(penguin, "cmp_penguin_3_1.png");
            // Ends whatever is left of the shivering, so the next tap starts the shared animation
            // on an idle sprite.
            theShiver->stopAllActions();
            penguin->setUserData(1);
            theScarf->setVisible(true);
            theShiver->setVisible(false);
        }),
    }));
}

void SnowScene::onExit() {
    // The bodies go with the level; nothing may move them afterwards.
    block1Body = block2Body = nullptr;
    block1 = block2 = nullptr;
    penguin1Action = nullptr;
    walrusAction = nullptr;
    shiverAction = nullptr;
    // With null members the tap tests find nothing and placeBlocks leaves the mask alone.
    bridgeMask = penguin1 = penguin3 = shiver = scarf = walrus = nullptr;
    bearBody = bearHead = bearSingingHead = musicNote = nullptr;
    BaseMaze::onExit();
}
