/*
 * Runs the orchard maze on top of BaseMaze. Loading puts out four tagged fruits, five to seven
 * apples at shuffled spots, the chipmunk, and hidden basket pictures on the otter. While the otter
 * is dragged, touchMoved tests its box against the fruits, and a taken fruit reveals its basket
 * picture by tag. Taps go to the chipmunk first and then to the apples, and each of these ignores
 * taps until its animation has run out. An apple's readiness is its sprite's user data, 1 for
 * ready and 0 for busy, while the chipmunk has a flag. The scene's lists keep apples and fruits
 * alive until onExit empties them.
 */
#include "Classes/places/OrchardScene.h"

#include "Classes/app/GameSound.h"
#include "Classes/app/PlaceRegistry.h"
#include "Classes/congratulations/WavingFigureCongratulation.h"
#include "Classes/framework/CodingHelper.h"
#include "Classes/framework/SceneFactory.h"
#include "Classes/maze/TapReactionTable.h"
#include "level/LevelLoader.h"
#include "platform/actions/Actions.h"
#include "platform/base/Random.h"
#include "platform/data/Value.h"
#include "platform/input/Touch.h"
#include "platform/render/SpriteFrameCache.h"
#include "platform/scene/Sprite.h"

namespace {

constexpr const char* kMusic = "sfx_scene_9_fruits_background_loop.mp3";
constexpr const char* kMoveSound = "sfx_scene_9_fruits_gopher_move_loop.mp3";
constexpr const char* kAppleSound = "sfx_scene_9_fruits_apple.mp3";
constexpr const char* kChipmunkSound = "sfx_scene_9_fruits_chimpunk.mp3";

// Fruits are drawn over the apples, and both over the trees, which loadGraphicsResources adds at
// 0.
constexpr int kFruitZ = 5;
constexpr int kAppleZ = 3;
// Share of the otter's box on each side that must lie over a fruit before it is taken.
constexpr float kFruitInset = 10;

// The spots' order has a generator of its own: seeding it must not reset the shared source.
mz::RandomStream& shuffleSource() {
    // Lives on between visits, so shuffle() seeds it once and later visits continue the same
    // sequence.
    static mz::RandomStream source("orchard shuffle");
    return source;
}

}  // namespace

MZ_REGISTER_PLACE(
    OrchardScene, OrchardCongratulation,
    {.key = "09_orchard", .player = "cmp_otter_body", .music = kMusic, .movingLoop = kMoveSound});

// Parsed on the first call and then shared by reference. shuffle() works on a copy, so this order
// stays fixed.
const std::vector<mz::Vec2>& OrchardScene::appleSpots() {
    static const std::vector<mz::Vec2> spots = [] {
        std::vector<mz::Vec2> out;
        for (const char* text :
             {"{80, 81}", "{100, 98}", "{176, 159}", "{174, 214}", "{195, 200}", "{182, 300}", "{261, 170}",
              "{437, 268}", "{352, 78}", "{192, 118}", "{174, 104}", "{276, 160}"})
            out.push_back(mz::Value::pointFromString(text));
        return out;
    }();
    return spots;
}

void OrchardScene::initializeViews() {
    backgroundFrameName = "bg_scene_9.png";
    // Taps on the chipmunk are ignored until this is set, since the header starts it as false.
    chipmunkReady = true;
    BaseMaze::initializeViews();
}

// The position is in the otter's own coordinates, so the picture moves along with it.
mz::Sprite* OrchardScene::addToOtter(const char* frame, mz::Vec2 at, bool visible) {
    auto sprite = mz::Sprite::createWithSpriteFrameName(frame);
    sprite->setPosition(at);
    sprite->setVisible(visible);
    if (playerSprite) playerSprite->addChild(sprite.get());
    return sprite.get();
}

void OrchardScene::loadGraphicsResources() {
    BaseMaze::loadGraphicsResources();

    struct FruitSpot {
        const char* frame;
        mz::Vec2 at;
        // Chooses the basket picture and sound in fruitsCollisionDetection; a new fruit needs its
        // own case there.
        int tag;
    };
    const FruitSpot spots[] = {{"cmp_banana.png", {229, 263}, 1},
                               {"cmp_mangosteen.png", {407, 214}, 2},
                               {"cmp_orange.png", {306, 42}, 3},
                               {"cmp_pineapple.png", {75, 151}, 4}};
    fruits.clear();
    for (const FruitSpot& f : spots) {
        mz::Sprite* fruit = addFramePicture(f.frame, f.at, kFruitZ);
        fruit->setTag(f.tag);
        fruits.emplace_back(fruit);
    }

    // Arm and body sit at -1, behind the trees at 0, until the callbacks move them out.
    chipmunkArm = addFramePicture("cmp_chipmunk_arm.png", {196, 212}, -1);
    // The arm turns about the middle of its left edge, so the wave swings from that end and not
    // from the centre.
    chipmunkArm->setAnchorPoint({0, 0.5f});
    chipmunkArm->setRotation(90);
    chipmunkArm->setScale(0.5f);
    chipmunkBody = addFramePicture("cmp_chipmunk_body.png", {202, 226}, -1);
    chipmunkBody->setScale(0.5f);
    addFramePicture("cmp_trees.png", {185, 155}, 0);

    // A handful of apples at spots that change from visit to visit, popping up one by one.
    const std::vector<mz::Vec2> shuffled = shuffle(appleSpots());
    // Gives 5, 6 or 7 apples. There are 12 spots, so the size test in the loop only matters if the
    // list of spots gets shorter than that.
    const unsigned count = 5 + mz::crand::arc4random() % 3;
    apples.clear();
    for (unsigned i = 0; i < count && i < shuffled.size(); ++i) {
        auto apple = mz::Sprite::createWithSpriteFrameName("cmp_apple.png");
        apple->setPosition(framePosition(shuffled[i]));
        // Not ready yet: a tap does nothing until loadGraphicsResourcesCallback2 sets 1.
        apple->setUserData(0);
        apples.push_back(apple);
    }
    for (std::size_t k = 0; k < apples.size(); ++k) {
        mz::Sprite* apple = apples[k].get();
        // The wait grows with the index: apple 0 comes at once, apple 4 after 0.4 to 0.6 seconds.
        // Until then an apple has no parent and only the list keeps it alive.
        const float delay = static_cast<float>(k) * randomValueBetween(0.1f, 0.15f);
        runAction(mz::Sequence::create({mz::DelayTime::create(delay), mz::CallFunc::create([this, apple] {
                                            loadGraphicsResourcesCallback(apple);
                                        })}));
    }

    // In the otter's basket, the arm in front of the fruit.
    bananaBasket = addToOtter("cmp_basket_banana.png", {37, 35}, false);
    pineappleBasket = addToOtter("cmp_basket_pineapple.png", {35, 37}, false);
    orangeBasket = addToOtter("cmp_basket_orange.png", {30, 36}, false);
    mangosteenBasket = addToOtter("cmp_basket_mangosteen.png", {27, 37}, false);
    otterArm = addToOtter("cmp_otter_arm.png", {25, 33}, true);
}

std::vector<mz::Vec2> OrchardScene::shuffle(const std::vector<mz::Vec2>& list) {
    if (!shuffleSource().isSeeded())
        shuffleSource().seed(static_cast<std::uint64_t>(mz::crand::time(nullptr)));
    std::vector<mz::Vec2> out = list;
    const std::size_t count = out.size();
    for (std::size_t i = 0; i < count; ++i) {
        // Picks from the entries not yet placed, i itself included. With 12 entries, i = 3 and a
        // draw of 20, 20 % 9 is 2, so entries 3 and 5 change places. An empty list never gets
        // here, so the remainder is never taken by zero.
        const std::size_t j = i + static_cast<std::size_t>(shuffleSource().next()) % (count - i);
        std::swap(out[i], out[j]);
    }
    return out;
}

float OrchardScene::randomValueBetween(float low, float high) {
    // Dividing by 2 to the 32nd maps the draw to a share of the range: 2147483648 gives 0.5, which
    // between 0.1 and 0.15 becomes 0.125.
    return static_cast<float>(mz::crand::arc4random()) / 4294967296.0f * (high - low) + low;
}

void OrchardScene::loadGraphicsResourcesCallback(mz::Sprite* apple) {
    // The list holds the apples; one no longer in it is gone with the visit.
    bool held = false;
    // Compares addresses only. The delayed call holds a plain pointer, which must not be followed
    // before the list is known to hold the apple.
    for (const auto& a : apples) held = held || a.get() == apple;
    // An apple that already has a parent has been added before and must not be added twice.
    if (!held || apple->getParent()) return;
    addChild(apple, kAppleZ);
    apple->runAction(mz::Sequence::create(
        {mz::ScaleTo::create(0.2f, 1.0f),
         mz::CallFunc::create([this, apple] { loadGraphicsResourcesCallback2(apple); })}));
}

void OrchardScene::loadGraphicsResourcesCallback2(mz::Sprite* apple) {
    apple->setUserData(1);
}

// ---------------------------------------------------------------- taps

void OrchardScene::animationOfObject(mz::Vec2 point) {
    // The chipmunk keeps its own ready flag and sound.
    const TapReactionTable taps = {
        {{chipmunkBody}, {}, nullptr, [this] { animationOfChipmunk(); }},
    };
    // A tap the chipmunk's entry takes goes no further, even if an apple lies under the same
    // point.
    if (taps.react(point)) return;
    // Then the apples, in the order they grew; each keeps its own readiness.
    for (const auto& apple : apples) {
        // The first apple under the point ends the search even when it is busy, so a tap never
        // falls through to an overlapping one.
        if (apple->boundingBox().containsPoint(point)) {
            animationOfTheApple(apple.get());
            return;
        }
    }
}

void OrchardScene::animationOfTheApple(mz::Sprite* apple) {
    // Covers apples still waiting to appear as well as those in the middle of the 2.4 seconds
    // below.
    if (apple->getUserData() != 1) return;
    // Busy at once, not only when the sequence starts next frame: two taps within one frame
    // must not drop it twice.
    apple->setUserData(0);
    apple->runAction(mz::Sequence::create({
        mz::CallFunc::create([this, apple] { animationOfTheAppleCallback1(apple); }),
        mz::ScaleTo::create(0.2f, 0.1f),
        mz::Hide::create(),
        mz::DelayTime::create(2),
        mz::Show::create(),
        mz::ScaleTo::create(0.2f, 1.0f),
        mz::CallFunc::create([this, apple] { animationOfTheAppleCallback2(apple); }),
    }));
}

void OrchardScene::animationOfTheAppleCallback1(mz::Sprite* apple) {
    apple->setUserData(0);
    playSoundEffect(kAppleSound);
}

void OrchardScene::animationOfTheAppleCallback2(mz::Sprite* apple) {
    apple->setUserData(1);
}

void OrchardScene::animationOfChipmunk() {
    // The moves and turns below are relative, so a second run started before the first ends would
    // mix with it.
    if (!chipmunkReady) return;
    chipmunkReady = false;
    playSoundEffect(kChipmunkSound);
    // Callback 3 comes at 0.5 + 2.3 = 2.8 seconds, just after the arm's last move ends at 0.5 +
    // 2.2 = 2.7. Lengthen this wait along with the wave.
    runAction(mz::Sequence::create({
        mz::CallFunc::create([this] { animationOfChipmunkCallback1(); }),
        mz::DelayTime::create(0.5f),
        mz::CallFunc::create([this] { animationOfChipmunkCallback2(); }),
        mz::DelayTime::create(2.3f),
        mz::CallFunc::create([this] { animationOfChipmunkCallback3(); }),
    }));
}

void OrchardScene::animationOfChipmunkCallback1() {
    if (!chipmunkBody || !chipmunkArm) return;
    chipmunkBody->runAction(mz::MoveBy::create(0.5f, {10, 10}));
    chipmunkArm->runAction(mz::MoveBy::create(0.5f, {10, 10}));
}

void OrchardScene::animationOfChipmunkCallback2() {
    if (!chipmunkBody || !chipmunkArm) return;
    // The turns cancel out: -105, three pairs of 30 and -30, then 105. With the move back by -10,
    // the arm ends where it started, ready for the next tap.
    chipmunkArm->runAction(mz::Sequence::create({
        mz::RotateBy::create(0.5f, -105),
        mz::RotateBy::create(0.2f, 30),
        mz::RotateBy::create(0.2f, -30),
        mz::RotateBy::create(0.2f, 30),
        mz::RotateBy::create(0.2f, -30),
        mz::RotateBy::create(0.2f, 30),
        mz::RotateBy::create(0.2f, -30),
        mz::Spawn::create({mz::MoveBy::create(0.5f, {-10, -10}), mz::RotateBy::create(0.5f, 105)}),
    }));
    // Waits out the arm's first turn and the six short ones, 0.5 + 6 * 0.2 = 1.7 seconds, so body
    // and arm go back together.
    chipmunkBody->runAction(
        mz::Sequence::create({mz::DelayTime::create(1.7f), mz::MoveBy::create(0.5f, {-10, -10})}));
}

void OrchardScene::animationOfChipmunkCallback3() {
    chipmunkReady = true;
}

// ---------------------------------------------------------------- dragging

void OrchardScene::touchMoved(mz::Touch* touch) {
    const mz::Vec2 point = convertTouchToNodeSpace(touch);
    // No joint means no drag is under way, and then no fruit is collected either.
    if (!mouseJoint) return;
    // No far-finger rule here: the otter follows wherever the finger goes.
    fruitsCollisionDetection();
    setTarget(point, mouseJoint);
}

void OrchardScene::fruitsCollisionDetection() {
    if (!playerSprite) return;
    // Shrinks the otter's box by 10 on each side, so merely brushing a fruit with the edge of the
    // picture doesn't take it.
    const mz::Rect otter = RectInset(playerSprite->boundingBox(), kFruitInset, kFruitInset);
    mz::Sprite* taken = nullptr;
    for (const auto& fruit : fruits) {
        if (fruit->isVisible() && fruit->boundingBox().intersectsRect(otter)) {
            taken = fruit.get();
            break;
        }
    }
    // A fruit being dismissed is still visible and may still overlap. Its running action marks it
    // as taken, so the sound and the dismissal don't start again on each move of the finger.
    if (!taken || taken->numberOfRunningActions() != 0) return;

    switch (taken->getTag()) {
        case 1:
            if (bananaBasket) bananaBasket->setVisible(true);
            playSoundEffect("sfx_scene_9_fruits_bananas.mp3");
            break;
        case 2:
            if (mangosteenBasket) mangosteenBasket->setVisible(true);
            playSoundEffect("sfx_scene_9_fruits_blueberry.mp3");
            break;
        case 3:
            if (orangeBasket) orangeBasket->setVisible(true);
            playSoundEffect("sfx_scene_9_fruits_orange.mp3");
            break;
        case 4:
            if (pineappleBasket) pineappleBasket->setVisible(true);
            playSoundEffect("sfx_scene_9_fruits_pineapple.mp3");
            break;
        default:
            break;
    }
    taken->runAction(CodingHelper::getRotateToDismissActionWihtDuration(0.5f));
}

void OrchardScene::onExit() {
    // Emptied before the base class leaves, so a late loadGraphicsResourcesCallback finds no apple
    // in the list and returns.
    apples.clear();
    fruits.clear();
    // These plain pointers don't keep their sprites alive; cleared, they make the null checks in
    // the callbacks hold.
    otterArm = bananaBasket = pineappleBasket = orangeBasket = mangosteenBasket = nullptr;
    chipmunkArm = chipmunkBody = nullptr;
    BaseMaze::onExit();
}
