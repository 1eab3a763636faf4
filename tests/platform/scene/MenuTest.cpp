/*
 * Drives a menu with simulated touches and checks which item fires, which is highlighted and what
 * reaches a layer below. The fixture runs a scene with one menu placed at the origin, so an item's
 * position is also the canvas point to tap. Most tests add items to that menu, send touches
 * through the fixture's helpers and read counters that the callbacks raise. The last tests let a
 * callback destroy its own menu or scene, so object lifetime matters as much as hit testing.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/director/Director.h"
#include "platform/render/Image.h"
#include "platform/render/SpriteFrameCache.h"
#include "platform/render/Texture2D.h"
#include "platform/scene/Layer.h"
#include "platform/scene/Menu.h"
#include "platform/scene/MenuItem.h"
#include "platform/scene/MenuItemImage.h"
#include "platform/scene/MenuItemSprite.h"
#include "platform/scene/MenuItemToggle.h"
#include "platform/scene/Scene.h"
#include "platform/scene/Sprite.h"
#include "tests/support/DirectorFixture.h"

namespace mz {
namespace {

// A layer below the menu that records the touches it gets.
class RecordingLayer : public Layer {
public:
    static RefPtr<RecordingLayer> create() {
        RefPtr<RecordingLayer> l(new RecordingLayer());
        l->init();
        return l;
    }
    // Returning true claims the touch. The count therefore rises once per touch that gets past the
    // menu, which lets a test tell a swallowed tap from one that fell through.
    bool touchBegan(Touch*) override {
        ++began;
        return true;
    }
    int began = 0;
};

class MenuTest : public DirectorFixture {
protected:
    // The base set-up goes first because run() and frames() rely on the fixture. The menu is moved
    // to (0, 0) because a new one sits at the canvas centre, which would shift the tap point of
    // each item.
    void SetUp() override {
        DirectorFixture::SetUp();
        auto scene = Scene::create();
        scene_ = scene.get();
        run(scene);
        auto menu = Menu::create();
        menu->setPosition(0, 0);
        scene_->addChild(menu, 5, 101);
        menu_ = menu.get();
        frames(1);
    }
    void TearDown() override {
        // The cache is shared and outlives the test, so the frame is taken out by name. This runs
        // after each test although only the image item test adds it, so removing an unknown name
        // has to be harmless.
        SpriteFrameCache::shared().removeSpriteFrameByName("menu_test_normal.png");
        DirectorFixture::TearDown();
    }
    // A 40 x 20 item centred at `centre` that counts its activations.
    MenuItem* button(Vec2 centre, int* hits, int z = 0) {
        // The callback keeps the raw `hits` pointer, so the counter must live as long as the item
        // can be tapped. The returned pointer owns nothing: it stays good while the menu holds the
        // item. With centre (100, 100) the item covers x 80 to 120 and y 90 to 110.
        auto item = MenuItem::create([hits, this](Ref* sender) {
            ++*hits;
            lastSender_ = sender;
        });
        item->setContentSize({40, 20});
        item->setPosition(centre);
        menu_->addChild(item, z);
        return item.get();
    }
    // The 64 bytes fill 4 x 4 pixels of four channels. The content size is set apart from the
    // texture, so an item can have any size without a larger image.
    RefPtr<Sprite> picture(float w, float h) {
        Image image;
        image.initWithPixels(4, 4, std::vector<std::uint8_t>(64, 255), true);
        auto t = Texture2D::createWithImage(image, 1);
        auto s = Sprite::createWithTexture(t, Rect{{0, 0}, {4, 4}});
        s->setContentSize({w, h});
        return s;
    }

    // Plain pointers without ownership: the running scene holds the menu. A test that removes the
    // menu or replaces the scene must not use them afterwards.
    Scene* scene_ = nullptr;
    Menu* menu_ = nullptr;
    Ref* lastSender_ = nullptr;
};

// The first point of a path is the press and the last is the release. A path of two points
// therefore has no move at all.
struct PressCase {
    const char* name;
    std::vector<Vec2> path;  // down, moves..., up
    int activations;
};

TEST_F(MenuTest, PressAndReleaseActivateOnlyInside) {
    // The item ends at x 120 and y 110, so (120, 110) is its corner and counts as inside. The case
    // without a move needs the release point itself to be tested, since nothing else reports that
    // the finger left.
    const PressCase table[] = {
        {"tap inside", {{100, 100}, {100, 100}}, 1},
        {"tap on the edge", {{120, 110}, {120, 110}}, 1},
        {"tap outside", {{200, 100}, {200, 100}}, 0},
        {"press inside, release outside", {{100, 100}, {100, 150}, {100, 150}}, 0},
        {"press inside, release outside with no move between", {{100, 100}, {100, 150}}, 0},
        {"press inside, wander off and back", {{100, 100}, {300, 300}, {105, 95}, {105, 95}}, 1},
        {"press outside, release inside", {{200, 100}, {100, 100}, {100, 100}}, 0},
    };
    int hits = 0;
    MenuItem* item = button({100, 100}, &hits);
    for (const auto& c : table) {
        // One item serves all the cases, so the count starts afresh and the selected check below
        // makes sure no press leaks into the next case.
        hits = 0;
        touchDown(c.path.front());
        // Sends just the points between press and release: i = 1 and 2 for a path of four, none
        // for a path of two.
        for (std::size_t i = 1; i + 1 < c.path.size(); ++i) touchMove(c.path[i]);
        touchUp(c.path.back());
        EXPECT_EQ(hits, c.activations) << c.name;
        EXPECT_FALSE(item->isSelected()) << c.name;
    }
    tap({100, 100});
    EXPECT_EQ(lastSender_, item);
}

// Selection follows the finger during one press: y 200 is off the item, y 101 is back on it. A
// cancel then clears the selection without activating, even though the finger was on the item at
// that moment.
TEST_F(MenuTest, SelectedWhileTheFingerIsOnTheItem) {
    int hits = 0;
    MenuItem* item = button({100, 100}, &hits);
    touchDown({100, 100});
    EXPECT_TRUE(item->isSelected());
    touchMove({100, 200});
    EXPECT_FALSE(item->isSelected());
    touchMove({100, 101});
    EXPECT_TRUE(item->isSelected());
    touchCancel();
    EXPECT_FALSE(item->isSelected());
    EXPECT_EQ(hits, 0);
}

TEST_F(MenuTest, DisabledHiddenAndSwitchedOffAreIgnored) {
    auto layer = RecordingLayer::create();
    // At this priority the layer comes after the menu, so its count rises only when the menu
    // declines a touch.
    layer->setTouchPriority(-127);
    layer->setTouchEnabled(true);
    scene_->addChild(layer);
    frames(1);
    int hits = 0;
    MenuItem* item = button({100, 100}, &hits);

    // Each switch is turned back on before the next is tried, so a failure points to one switch
    // alone.
    item->setEnabled(false);
    tap({100, 100});
    EXPECT_EQ(hits, 0);
    EXPECT_EQ(layer->began, 1);  // the touch fell through to the layer
    item->setEnabled(true);

    item->setVisible(false);
    tap({100, 100});
    EXPECT_EQ(hits, 0);
    item->setVisible(true);

    menu_->setEnabled(false);
    tap({100, 100});
    EXPECT_EQ(hits, 0);
    menu_->setEnabled(true);

    menu_->setTouchEnabled(false);
    tap({100, 100});
    EXPECT_EQ(hits, 0);
    menu_->setTouchEnabled(true);

    menu_->setVisible(false);
    tap({100, 100});
    EXPECT_EQ(hits, 0);
    menu_->setVisible(true);

    // Five taps were declined: item disabled, item hidden, menu disabled, menu touch off, menu
    // hidden. The tap that follows must hit the item and leave this count alone, which also proves
    // that every switch was restored.
    EXPECT_EQ(layer->began, 5);
    tap({100, 100});
    EXPECT_EQ(hits, 1);
    EXPECT_EQ(layer->began, 5);
}

TEST_F(MenuTest, SwitchingOffMidPressDoesNotActivateAndLeavesTheMenuUsable) {
    int hits = 0;
    button({100, 100}, &hits);
    touchDown({100, 100});
    menu_->setTouchEnabled(false);  // the finish of a maze switches the menu off
    touchUp({100, 100});
    EXPECT_EQ(hits, 0);
    // A tap right after switching back on shows that the broken-off press left no state behind
    // that would block the next one.
    menu_->setTouchEnabled(true);
    tap({100, 100});
    EXPECT_EQ(hits, 1);

    touchDown({100, 100});
    menu_->setEnabled(false);
    touchUp({100, 100});
    // Still 1 from the tap above: disabling the menu during a press also stops the release from
    // activating.
    EXPECT_EQ(hits, 1);
}

TEST_F(MenuTest, MenuSeesTouchesBeforeALayerAtMinus127) {
    // Registered before the menu, at -127: the menu must still come first.
    auto scene = Scene::create();
    // A scene of its own is needed because the fixture's menu is already in the running scene, so
    // a layer added there would always come second.
    auto layer = RecordingLayer::create();
    layer->setTouchPriority(-127);
    layer->setTouchEnabled(true);
    scene->addChild(layer);
    int hits = 0;
    auto item = MenuItem::create([&](Ref*) { ++hits; });
    item->setContentSize({40, 20});
    item->setPosition(50, 50);
    auto menu = Menu::create({item});
    menu->setPosition(0, 0);
    scene->addChild(menu, 5);
    Director::shared().replaceScene(scene);
    frames(2);
    // Taps go to the running scene, so the test stops here if the two frames did not complete the
    // swap.
    ASSERT_EQ(Director::shared().getRunningScene(), scene.get());

    tap({50, 50});
    EXPECT_EQ(hits, 1);
    EXPECT_EQ(layer->began, 0);  // claimed and swallowed by the menu
    // This point lies outside the item, which covers 30 to 70 by 40 to 60. The menu claims a touch
    // only when an item is under it, so the layer gets this one.
    tap({300, 200});
    EXPECT_EQ(layer->began, 1);
}

// The items overlap: `high` covers x 80 to 120, `low` 90 to 130 and `later` 85 to 125. So 108 lies
// in all three and the highest z wins, 128 lies in `low` alone, and 124 lies in the two of equal
// z, where the one added last wins.
TEST_F(MenuTest, TopmostItemWins) {
    int low = 0, high = 0, later = 0;
    button({100, 100}, &high, 2);
    button({110, 100}, &low, 1);
    button({105, 100}, &later, 1);  // same z, added later: drawn above `low`
    tap({108, 100});
    EXPECT_EQ(high, 1);
    EXPECT_EQ(low + later, 0);
    tap({128, 100});
    EXPECT_EQ(later, 0);
    EXPECT_EQ(low, 1);
    tap({124, 100});
    EXPECT_EQ(later, 1);
}

TEST_F(MenuTest, HitTestFollowsTheItemTransform) {
    int hits = 0;
    MenuItem* item = button({200, 100}, &hits);
    // The item now spans x 160 to 240 and y 80 to 120. The tap at (235, 115) would miss it
    // unscaled, where x ends at 220.
    item->setScale(2);  // 80 x 40 on screen
    tap({235, 115});
    EXPECT_EQ(hits, 1);
    item->setScale(1);
    // The item now spans x 190 to 210 and y 80 to 120. So (200, 118) hits only because of the
    // rotation, and (215, 100), inside the unrotated box, must miss.
    item->setRotation(90);  // 20 wide, 40 tall
    tap({200, 118});
    EXPECT_EQ(hits, 2);
    tap({215, 100});
    EXPECT_EQ(hits, 2);
}

TEST_F(MenuTest, ToggleCyclesBeforeTheCallback) {
    std::vector<unsigned> seen;
    MenuItemToggle* toggle = nullptr;
    auto on = MenuItem::create();
    auto off = MenuItem::create();
    auto third = MenuItem::create();
    for (auto* i : {on.get(), off.get(), third.get()}) i->setContentSize({30, 30});
    // The cast holds because the toggle passes itself as the sender, not the state item on
    // display. The index is read inside the callback to catch the moment at which it changes.
    auto t = MenuItemToggle::create(
        [&](Ref* sender) { seen.push_back(static_cast<MenuItemToggle*>(sender)->getSelectedIndex()); },
        {on, off, third});
    toggle = t.get();
    toggle->setPosition(300, 200);
    menu_->addChild(toggle);
    EXPECT_EQ(toggle->getSelectedIndex(), 0u);
    EXPECT_EQ(toggle->getContentSize(), (Size{30, 30}));
    for (int i = 0; i < 4; ++i) tap({300, 200});
    // From index 0, four taps give 1, 2, 0 and 1: the index has already moved on when the callback
    // runs, and it wraps after the third state.
    EXPECT_EQ(seen, (std::vector<unsigned>{1, 2, 0, 1}));
    // Only the current state is on display.
    EXPECT_EQ(toggle->getChildrenCount(), 1u);
    EXPECT_EQ(toggle->getChildren()[0], off.get());
    EXPECT_EQ(toggle->selectedItem(), off.get());

    toggle->setSelectedIndex(7);  // out of range: ignored
    EXPECT_EQ(toggle->getSelectedIndex(), 1u);
    toggle->setSelectedIndex(2);
    EXPECT_EQ(toggle->getChildren()[0], third.get());

    // Disabling the toggle is passed on to the state it shows, and the tap below must add no fifth
    // entry.
    toggle->setEnabled(false);
    EXPECT_FALSE(third->isEnabled());
    tap({300, 200});
    EXPECT_EQ(seen.size(), 4u);
}

TEST_F(MenuTest, SpriteItemShowsThePictureOfItsState) {
    auto normal = picture(60, 30);
    auto selected = picture(60, 30);
    auto disabled = picture(60, 30);
    int hits = 0;
    auto item = MenuItemSprite::create(normal, selected, disabled, [&](Ref*) { ++hits; });
    item->setPosition(100, 200);
    menu_->addChild(item);
    EXPECT_EQ(item->getContentSize(), (Size{60, 30}));
    // Writes one letter per visible picture in the order normal, selected, disabled, so one
    // comparison also catches two pictures shown at once.
    auto visible = [&] {
        std::string s;
        s += normal->isVisible() ? 'N' : '-';
        s += selected->isVisible() ? 'S' : '-';
        s += disabled->isVisible() ? 'D' : '-';
        return s;
    };
    EXPECT_EQ(visible(), "N--");
    touchDown({100, 200});
    EXPECT_EQ(visible(), "-S-");
    touchUp({100, 200});
    EXPECT_EQ(visible(), "N--");
    item->setEnabled(false);
    EXPECT_EQ(visible(), "--D");
    item->setEnabled(true);
    EXPECT_EQ(hits, 1);

    // Without a selected picture the normal one stays up while pressed.
    auto plain = picture(10, 10);
    auto two = MenuItemSprite::create(plain, nullptr);
    two->setPosition(300, 50);
    menu_->addChild(two);
    touchDown({300, 50});
    EXPECT_TRUE(plain->isVisible());
    touchUp({300, 50});
}

// A target for the callback form that takes an object and a member function. It keeps the senders
// so the test can check both how often it was called and by whom.
class Receiver {
public:
    void onButton(Ref* sender) { senders.push_back(sender); }
    std::vector<Ref*> senders;
};

TEST_F(MenuTest, ImageItemsFromFrameNamesOrMissingPictures) {
    auto frameSprite = picture(4, 4);
    SpriteFrameCache::shared().addSpriteFrame(frameSprite->displayFrame(), "menu_test_normal.png");
    Receiver receiver;
    auto item =
        MenuItemImage::create("menu_test_normal.png", "no_such_pressed.png", &receiver, &Receiver::onButton);
    ASSERT_TRUE(item);
    EXPECT_EQ(item->getContentSize(), (Size{4, 4}));
    ASSERT_NE(item->getSelectedImage(), nullptr);  // an empty sprite stands in
    EXPECT_TRUE(logged("no_such_pressed.png"));
    item->setPosition(50, 250);
    menu_->addChild(item);
    tap({51, 251});
    ASSERT_EQ(receiver.senders.size(), 1u);
    EXPECT_EQ(receiver.senders[0], item.get());

    auto single = MenuItemImage::create("menu_test_normal.png", "");
    EXPECT_EQ(single->getSelectedImage(), nullptr);
    // Takes the item out of the menu before `receiver`, a local that the item calls, goes out of
    // scope.
    menu_->removeAllChildren();
}

TEST_F(MenuTest, CallbackMayTearDownTheMenu) {
    int hits = 0;
    auto item = MenuItem::create([&](Ref*) {
        ++hits;
        menu_->removeFromParent();  // the last count of the menu and its items goes here
    });
    item->setContentSize({40, 20});
    item->setPosition(100, 100);
    menu_->addChild(item);
    // Drops the test's own reference. With it the item would survive its own removal, and the test
    // could not show that the callback may free the item it runs in.
    item = nullptr;
    tap({100, 100});
    EXPECT_EQ(hits, 1);
    // Looked up by tag because `menu_` points to a destroyed menu by now.
    EXPECT_EQ(scene_->getChildByTag(101), nullptr);
    tap({100, 100});
    EXPECT_EQ(hits, 1);
}

TEST_F(MenuTest, CallbackMayReplaceTheScene) {
    int hits = 0;
    auto item = MenuItem::create([&](Ref*) {
        ++hits;
        Director::shared().replaceScene(Scene::create());
    });
    item->setContentSize({40, 20});
    item->setPosition(100, 100);
    menu_->addChild(item);
    tap({100, 100});
    // Gives the director time to swap scenes, so the second tap lands in the new empty scene and
    // the count stays at 1.
    frames(2);
    tap({100, 100});
    EXPECT_EQ(hits, 1);
}

TEST_F(MenuTest, DefaultMenuCoversTheCanvasAtItsCentre) {
    auto m = Menu::create();
    Size win = Director::shared().getWinSize();
    EXPECT_EQ(m->getPosition(), (Vec2{win.width / 2, win.height / 2}));
    EXPECT_EQ(m->getContentSize(), win);
    // Items of a centred menu are placed relative to the canvas centre.
    int hits = 0;
    auto item = MenuItem::create([&](Ref*) { ++hits; });
    item->setContentSize({20, 20});
    // Local (0, 0) must land on the canvas centre. If a centre anchor were applied to this
    // canvas-sized menu, that point would move to the canvas corner and the tap would miss.
    item->setPosition(0, 0);
    m->addChild(item);
    scene_->addChild(m);
    frames(1);
    tap({win.width / 2, win.height / 2});
    EXPECT_EQ(hits, 1);
    EXPECT_EQ(m->getTouchPriority(), kMenuHandlerPriority);
}

}  // namespace
}  // namespace mz
