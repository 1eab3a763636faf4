/*
 * Builds a hidden run of path sprites from a point list and plays them in as a timed hint. After
 * set-up the state decides what a press does: hidden starts the play, shown hides it, and a press
 * in between does nothing. Two sets of actions run side by side, one on each piece for its own
 * appearance and one on the layer for the change of state, so cancelling a play means stopping
 * both.
 */
#include "Classes/maze/PathLayer.h"

#include <cstdio>

#include "Classes/app/ResourcePaths.h"
#include "Classes/maze/BackdropFrame.h"
#include "Classes/maze/GeneratedHintLists.h"
#include "platform/actions/Actions.h"
#include "platform/app/MessageBox.h"
#include "platform/base/Log.h"
#include "platform/data/PropertyList.h"
#include "platform/data/ValueObject.h"
#include "platform/director/NotificationCenter.h"
#include "platform/render/SpriteFrameCache.h"
#include "platform/scene/Sprite.h"

namespace {
constexpr float kFrameStretch = BackdropFrame::kStretch;
}  // namespace

mz::RefPtr<PathLayer> PathLayer::createWithFileName(const std::string& pathName,
                                                    const std::string& piecePrefix, float delay,
                                                    bool centred) {
    mz::RefPtr<PathLayer> layer(new PathLayer());
    if (!layer->initWithTextureFileName(pathName, piecePrefix, delay, centred)) return {};
    return layer;
}

mz::RefPtr<PathLayer> PathLayer::createWithFileName(const std::string& pathName,
                                                    const std::string& piecePrefix) {
    return createWithFileName(pathName, piecePrefix, 0.2f, false);
}

bool PathLayer::initWithTextureFileName(const std::string& pathName, const std::string& piecePrefix,
                                        float delay, bool isCentred) {
    if (!mz::Node::init()) return false;
    delayPerPiece = delay;
    centred = isCentred;
    const bool generated = GeneratedHintLists::find(pathName) != nullptr;
    mz::Value points = GeneratedHintLists::read(pathName);
    mz::SpriteFrameCache::shared().addSpriteFramesWithFile(getTexturePath((pathName + "-hd.plist").c_str()));
    // A route of a maze drawn at run time may be longer than the sheet has pieces: its pieces
    // take the sheet's pictures round again.
    int pictures = 0;
    // Counts the sheet's numbered pictures by asking until one is missing. With pictures 1 to 12
    // the count ends at 12, so piece 13 takes (13 - 1) % 12 + 1 = picture 1. A count of 0 turns
    // the wrapping off.
    if (generated) {
        char name[160];
        do std::snprintf(name, sizeof name, "%s_%d.png", piecePrefix.c_str(), pictures + 1);
        while (mz::SpriteFrameCache::shared().hasSpriteFrame(name) && ++pictures < 10000);
    }

    // The size of the list sets the number of pieces, and keys are looked up from 1 to that
    // number, so the numbering must have no gaps. An empty list shows the message box, yet set-up
    // still succeeds with no pieces.
    pieceCount = points.isDictionary() ? static_cast<int>(points.asDictionary().size()) : 0;
    if (pieceCount == 0) {
        char text[256];
        std::snprintf(text, sizeof text, "%s function:%s line:%d", "PathLayer.cpp", "initWithTextureFileName",
                      __LINE__);
        mz::MessageBox::show(text, "Assert error");
    }

    // Centred, the points move 44 to the right and the layer keeps scale 1; otherwise the layer's
    // x scale stretches the points too.
    float xOffset = centred ? 44.f : 0.f;
    float overlayScale = centred ? 1.0f : kFrameStretch;
    char key[128], picture[160];
    for (int i = 1; i <= pieceCount; ++i) {
        std::snprintf(key, sizeof key, "%s_%d", piecePrefix.c_str(), i);
        std::snprintf(picture, sizeof picture, "%s_%d.png", piecePrefix.c_str(),
                      pictures > 0 ? (i - 1) % pictures + 1 : i);
        // In this one path pieces 9 and 10 both show the tenth picture at the tenth position.
        if (std::string(key) == "cmp_scene_3_path_9") {
            std::snprintf(key, sizeof key, "%s", "cmp_scene_3_path_10");
            std::snprintf(picture, sizeof picture, "%s", "cmp_scene_3_path_10.png");
        }
        mz::Vec2 position;
        // A point that cannot be read is only logged; the piece is still made, so indexes and
        // timing keep matching pieceCount.
        if (!mz::Value::parsePoint(points.get(key).asString(""), position))
            mz::log("PathLayer: no position for hint piece \"%s\" in \"%s.plist\"", key, pathName.c_str());
        auto piece = mz::Sprite::createWithSpriteFrameName(picture);
        piece->setPosition(position + mz::Vec2(xOffset, 0));
        piece->setScaleX(kFrameStretch);
        piece->setVisible(false);
        addChild(piece.get());
        pieces.push_back(piece);
    }
    state = kHidden;
    setScaleX(overlayScale);
    return true;
}

void PathLayer::buttonTaped() {
    if (state == kHidden)
        showOneByOneWithDelay();
    else if (state == kShown)
        hideAllPath();
}

void PathLayer::showOneByOneWithDelay() {
    if (state != kHidden) return;
    // Counted as displaying at once, so a second press in the same frame is ignored too.
    state = kDisplaying;
    // Piece k appears after k delays, and the state turns to shown after pieceCount delays. Ten
    // pieces at 0.2 s: the last appears at 1.8 s, shown follows at 2 s.
    float total = static_cast<float>(pieceCount) * delayPerPiece;
    runAction(mz::Sequence::create({mz::CallFunc::create([this] { state = kDisplaying; }),
                                    mz::DelayTime::create(total),
                                    mz::CallFunc::create([this] { state = kShown; })}));
    for (std::size_t k = 0; k < pieces.size(); ++k) {
        int index = static_cast<int>(k);
        pieces[k]->runAction(mz::Sequence::create(
            {mz::DelayTime::create(static_cast<float>(k) * delayPerPiece), mz::Show::create(),
             mz::CallFunc::create([this, index] { announce(index); })}));
    }
}

// Also works in the middle of a play: pieces still waiting would otherwise appear later, and the
// layer's pending callback would set kShown on a hidden path.
void PathLayer::hideAllPath() {
    for (auto& p : pieces) {
        p->stopAllActions();
        p->setVisible(false);
    }
    stopAllActions();
    state = kHidden;
}

void PathLayer::showAllPath() {
    for (auto& p : pieces) p->setVisible(true);
    state = kShown;
}

void PathLayer::enableNotificationWithNumbers(const std::vector<int>& numbers) {
    notificationNumbers.insert(notificationNumbers.end(), numbers.begin(), numbers.end());
}

// The index counts from 0, so number 0 announces the piece whose name ends in _1. A number listed
// twice posts twice.
void PathLayer::announce(int index) {
    for (int n : notificationNumbers) {
        if (n != index) continue;
        mz::Value dict = mz::Value::dictionary();
        dict.set("key", index);
        mz::NotificationCenter::shared().postNotification("BridgeMask", mz::ValueObject::create(dict).get());
    }
}

void PathLayer::onExit() {
    mz::Node::onExit();
    pieces.clear();
    notificationNumbers.clear();
}
