/*
 * Runs a maze whose six bridge bodies stand in one of two poses, chosen by the single flag
 * bridgeState. Sensor contacts only set the flag; afterStep then applies it to the bodies, the
 * three bridge pictures and their highlights. The hint overlay reports pieces through a
 * notification, which marks a highlight in its user data, and afterStep shows a marked one only
 * while the flag suits it. A scheduled check clears the marks once the overlay is hidden. The note
 * is dragged by a mouse joint that touchBegan creates and endDrag removes.
 */
#include "Classes/places/PhoneScene.h"

#include "Classes/app/GameSound.h"
#include "Classes/app/PlaceRegistry.h"
#include "Classes/congratulations/PhoneCongratulation.h"
#include "Classes/framework/SceneFactory.h"
#include "Classes/maze/BackdropFrame.h"
#include "Classes/maze/ContactTag.h"
#include "Classes/maze/PathLayer.h"
#include "level/LevelLoader.h"
#include "platform/base/Log.h"
#include "platform/data/ValueObject.h"
#include "platform/director/NotificationCenter.h"
#include "platform/render/SpriteFrameCache.h"
#include "platform/scene/Sprite.h"

namespace {

constexpr const char* kNotification = "BridgeMask";
// The hint overlay lies below the bridge pictures, which cover it where they overlap; the
// highlights lie above both.
constexpr int kBridgeZ = 10;
constexpr int kHighlightZ = 11;
constexpr int kHintZ = 1;
// The bridge pictures were drawn for the stretch as the art tools rounded it.
constexpr float kPictureStretch = BackdropFrame::kRoundedStretch;

// Unique names of the sprites in the level. The order must match the rows of kPoses, as both are
// read with the same index.
const char* const kBridgeNames[PhoneScene::kBridgeCount] = {"block1body1", "block1body2", "block2body1",
                                                            "block2body2", "block3body1", "block3body2"};

// The position is in frame points and is converted only when applied. The angle is in radians, as
// Box2D takes it: -1.91986 is about -110 degrees.
struct Pose {
    mz::Vec2 at;
    float angle;
};
// [body][state]: state 0, then state 1. The two block 3 angles of state 1 are -160 radians, as
// the bridge art was laid out with.
const Pose kPoses[PhoneScene::kBridgeCount][2] = {
    {{{106, 130}, -1.91986f}, {{100, 141}, -0.0872665f}},
    {{{84, 131}, -1.91986f}, {{92, 120}, -0.139626f}},
    {{{148, 43}, -2.49582f}, {{172, 46.5f}, -3.52557f}},
    {{{173, 33}, -2.33874f}, {{150, 30}, -0.226893f}},
    {{{166, 67}, -1.64061f}, {{177, 81}, -160.0f}},
    {{{190, 73}, -1.43117f}, {{178.6f, 58.6f}, -160.0f}},
};

// Piece indices of the hint that reach a bridge, in the order of the highlights.
constexpr int kHighlightPieces[3] = {4, 19, 25};

}  // namespace

MZ_REGISTER_PLACE(PhoneScene, PhoneCongratulation,
                  {.key = "17_phone",
                   .player = "cmp_note",
                   .music = "sfx_scene_17_octopus_background_loop.mp3",
                   .movingLoop = "sfx_scene_17_octopus_music_note_moving.mp3"});

// State false reads the first column of kPoses and true the second. An index out of range gives
// the zero point, and bridgeAngle likewise gives 0.
mz::Vec2 PhoneScene::bridgeFramePosition(int i, bool state) {
    return i >= 0 && i < kBridgeCount ? kPoses[i][state ? 1 : 0].at : mz::Vec2();
}

float PhoneScene::bridgeAngle(int i, bool state) {
    return i >= 0 && i < kBridgeCount ? kPoses[i][state ? 1 : 0].angle : 0;
}

void PhoneScene::initializeViews() {
    backgroundFrameName = "bg_scene_17.png";
    hintPiecePrefix = "scene_17_path";
    // Removing first keeps a repeated call from leaving two observers that would both answer.
    mz::NotificationCenter::shared().removeObserver(this, kNotification);
    mz::NotificationCenter::shared().addObserver(
        this, [this](mz::Ref* object) { handleNotification(object); }, kNotification);
    observing = true;
    // Each visit starts in state 1, whatever the last contact of an earlier one left.
    bridgeState = true;
    BaseMaze::initializeViews();
}

void PhoneScene::loadLevelObjects() {
    BaseMaze::loadLevelObjects();
    for (int i = 0; i < kBridgeCount; ++i) {
        mz::Sprite* sprite = level ? level->spriteWithUniqueName(kBridgeNames[i]) : nullptr;
        // A bridge that isn't found stays null and afterStep passes over it, so the others still
        // work.
        bridgeBodies[i] = sprite && level ? level->bodyOfSprite(sprite) : nullptr;
        if (level && !bridgeBodies[i])
            mz::log("PhoneScene: level level_17_phone.plhs has no bridge \"%s\" with a body",
                    kBridgeNames[i]);
    }
}

void PhoneScene::loadGraphicsResources() {
    BaseMaze::loadGraphicsResources();
    // Takes frame points. Only the mask pictures get the horizontal stretch; the octopus keeps its
    // own width.
    auto add = [this](const char* frame, mz::Vec2 at, int z, bool stretched) {
        auto sprite = mz::Sprite::createWithSpriteFrameName(frame);
        sprite->setPosition(framePosition(at));
        if (stretched) sprite->setScaleX(kPictureStretch);
        addChild(sprite.get(), z);
        return sprite.get();
    };
    octopus = add("cmp_octopus.png", {84, 261}, -1, false);
    mask3 = add("cmp_mask_3.png", {261, 73.5f}, kBridgeZ, true);
    mask4 = add("cmp_mask_4.png", {305.5f, 254}, kBridgeZ, true);
    bridge1 = add("cmp_mask_1_1.png", {96, 131}, kBridgeZ, true);
    bridge2 = add("cmp_mask_2_1.png", {176, 69}, kBridgeZ, true);
    bridge5 = add("cmp_mask_5_1.png", {161, 35.5f}, kBridgeZ, true);
    // Each highlight has the same position and stretch as its bridge picture, one layer higher, so
    // it covers it exactly. Move the two together.
    bridge1Highlight = add("cmp_mask_1_2.png", {96, 131}, kHighlightZ, true);
    bridge2Highlight = add("cmp_mask_2_2.png", {176, 69}, kHighlightZ, true);
    bridge5Highlight = add("cmp_mask_5_2.png", {161, 35.5f}, kHighlightZ, true);
    // The same rule as in afterStep, so the pictures are right before the first step: state 1
    // shows bridge 2 and hides 1 and 5.
    bridge1->setVisible(!bridgeState);
    bridge2->setVisible(bridgeState);
    bridge5->setVisible(!bridgeState);
    for (mz::Sprite* h : {bridge1Highlight, bridge2Highlight, bridge5Highlight}) {
        h->setVisible(false);
        // User data 1 means the hint has reached this bridge, 0 that it hasn't. Visibility alone
        // can't tell, as afterStep also hides marked highlights.
        h->setUserData(0);
    }
}

mz::Sprite* PhoneScene::getBridgePicture(int i) const {
    mz::Sprite* const pictures[3] = {bridge1, bridge2, bridge5};
    return i >= 0 && i < 3 ? pictures[i] : nullptr;
}

mz::Sprite* PhoneScene::getBridgeHighlight(int i) const {
    mz::Sprite* const highlights[3] = {bridge1Highlight, bridge2Highlight, bridge5Highlight};
    return i >= 0 && i < 3 ? highlights[i] : nullptr;
}

void PhoneScene::setupCollisionHandling() {
    if (!level) return;
    level->enableCollisionHandling();
    // The base version isn't called, so the goal contact has to be registered here too. The cast
    // makes the object's type match the BaseMaze method.
    level->registerBeginOrEndCollisionCallback(ContactTag::player, ContactTag::goal,
                                               static_cast<BaseMaze*>(this), &BaseMaze::isGameFinished);
    // Both ends of the tag range are included, and all the sensors share one callback that tells
    // them apart by tag.
    for (int tag = ContactTag::firstBridgeSensor; tag <= ContactTag::lastBridgeSensor; ++tag)
        level->registerBeginOrEndCollisionCallback(ContactTag::player, tag, this,
                                                   &PhoneScene::isBridgeSensorFired);
}

void PhoneScene::setupSchedules() {
    schedule(&PhoneScene::detectHintButtonStateus, 0);
}

// ---------------------------------------------------------------- bridges

void PhoneScene::isBridgeSensorFired(mz::LevelContactInfo* info) {
    if (!info || !info->spriteB()) return;
    // The sensor's tag is the second of the registered pair, so it is read from sprite B.
    const int tag = info->spriteB()->getTag();
    // Beginning and end alike: passing a sensor leaves the state it sets.
    bridgeState = !ContactTag::leadsUnderTheBridge(tag);
}

// Box2D doesn't allow a body to be placed while the world is stepping, so the sensor callback only
// changes the flag and the bodies are moved here.
void PhoneScene::afterStep() {
    BaseMaze::afterStep();
    if (!world) return;
    for (int i = 0; i < kBridgeCount; ++i) {
        if (!bridgeBodies[i]) continue;
        const Pose& pose = kPoses[i][bridgeState ? 1 : 0];
        // Put back after every sub-step, so the note cannot push a bridge away.
        bridgeBodies[i]->SetTransform(mz::LevelLoader::pointsToMeters(framePosition(pose.at)), pose.angle);
        // SetTransform leaves the speeds alone; what a push had given the bridge would carry it
        // out of its pose in the next step.
        bridgeBodies[i]->SetLinearVelocity(b2Vec2(0, 0));
        bridgeBodies[i]->SetAngularVelocity(0);
    }
    if (bridge1) bridge1->setVisible(!bridgeState);
    if (bridge2) bridge2->setVisible(bridgeState);
    if (bridge5) bridge5->setVisible(!bridgeState);
    // Needs both the hint's mark and the fitting state. If bridge 2 is marked while the state is
    // 0, it stays dark but keeps its mark, and lights up when the state turns to 1.
    if (bridge1Highlight) bridge1Highlight->setVisible(bridge1Highlight->getUserData() == 1 && !bridgeState);
    if (bridge2Highlight) bridge2Highlight->setVisible(bridge2Highlight->getUserData() == 1 && bridgeState);
    if (bridge5Highlight) bridge5Highlight->setVisible(bridge5Highlight->getUserData() == 1 && !bridgeState);
}

// ---------------------------------------------------------------- hint and its highlights

void PhoneScene::hintButtonClicked() {
    // The overlay is made on the first press and used again afterwards. If it can't be created,
    // nothing is stored and the next press tries again.
    if (!hintLayer) {
        mz::RefPtr<PathLayer> overlay =
            PathLayer::createWithFileName(hintPathName, hintPiecePrefix, 0.2f, false);
        if (!overlay) return;
        overlay->setPosition(0, 0);
        addChild(overlay.get(), kHintZ);
        hintLayer = overlay.get();
        // Asks for reports on just the pieces that have a highlight, before the tap below sets the
        // overlay going.
        hintLayer->enableNotificationWithNumbers(
            {kHighlightPieces[0], kHighlightPieces[1], kHighlightPieces[2]});
    }
    hintLayer->buttonTaped();
}

void PhoneScene::handleNotification(mz::Ref* object) {
    auto* holder = dynamic_cast<mz::ValueObject*>(object);
    if (!holder || !holder->value().isDictionary()) return;
    const mz::Value* key = holder->value().find("key");
    if (!key) return;
    // A value that can't be read as a number becomes -1, which matches no piece.
    const int piece = key->asInt(-1);
    mz::Sprite* highlights[3] = {bridge1Highlight, bridge2Highlight, bridge5Highlight};
    for (int i = 0; i < 3; ++i) {
        // The position in kHighlightPieces is also the highlight's index: piece 19 is entry 1 and
        // lights bridge 2.
        if (piece != kHighlightPieces[i] || !highlights[i]) continue;
        highlights[i]->setVisible(true);
        // This mark is what lasts; the visibility set above is decided anew by the next afterStep.
        highlights[i]->setUserData(1);
    }
}

void PhoneScene::detectHintButtonStateus(float) {
    // Marks are dropped only when the overlay is fully hidden. Left at 1, they would make
    // afterStep go on showing highlights without a hint.
    if (!hintLayer || hintLayer->getState() != PathLayer::kHidden) return;
    for (mz::Sprite* h : {bridge1Highlight, bridge2Highlight, bridge5Highlight}) {
        if (!h) continue;
        h->setVisible(false);
        h->setUserData(0);
    }
}

// ---------------------------------------------------------------- the note

bool PhoneScene::touchBegan(mz::Touch* touch) {
    const mz::Vec2 point = convertTouchToNodeSpace(touch);
    // An existing joint means a drag is already under way, so a second finger can't start another.
    if (mouseJoint || finished || !playerSprite || !playerBody) return false;
    if (!withinReach(playerSprite, point)) return false;
    // Free to spin against the walls while dragged.
    playerBody->SetFixedRotation(false);
    mouseJoint = mouseJointForBody(playerBody, point);
    // The looping sound's id is kept so that endDrag can pause it.
    movingEffectId = playSoundEffect(movingSoundName, true);
    return true;
}

void PhoneScene::touchEnded(mz::Touch*) {
    endDrag();
}

void PhoneScene::touchCancelled(mz::Touch*) {
    endDrag();
}

// Shared by touchEnded and touchCancelled, so an interrupted drag also loses its joint and its
// sound.
void PhoneScene::endDrag() {
    destroyMouseJoint();
    pauseEffect(movingEffectId);
    // Undoes the free spin from touchBegan: the note stops turning and holds its angle, but only
    // while its sprite's user data is 1.
    if (playerSprite && playerBody && playerSprite->getUserData() == 1) {
        playerBody->SetAngularVelocity(0);
        playerBody->SetFixedRotation(true);
    }
}

void PhoneScene::onExit() {
    // The observer captured a plain pointer to this scene, so it must be gone before the scene is.
    // The flag keeps the removal to visits that registered one.
    if (observing) mz::NotificationCenter::shared().removeObserver(this, kNotification);
    observing = false;
    // The bodies aren't owned here. With the pointers cleared, afterStep, the getters and the hint
    // methods find null instead of something from the past visit.
    for (b2Body*& b : bridgeBodies) b = nullptr;
    bridge1 = bridge2 = bridge5 = nullptr;
    bridge1Highlight = bridge2Highlight = bridge5Highlight = nullptr;
    mask3 = mask4 = octopus = nullptr;
    BaseMaze::onExit();
}
