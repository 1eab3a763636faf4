/*
 * Shows a quiet night picture with two lines of text and waits for one of two ways out. The set-up
 * loads the sheets and the font for the language, checks that the background exists, adds the
 * pictures and starts a timer that looks at the date each second. When the date differs from the
 * one noted at set-up, the scene fades to the title; the parent button asks the parental gate
 * instead. Both ways look at leaving_, so nothing more starts once the fade to the title has
 * begun.
 */
#include "Classes/screens/RestScene.h"

#include "Classes/app/Languages.h"
#include "Classes/app/PlayRecord.h"
#include "Classes/app/ResourcePaths.h"
#include "Classes/app/Settings.h"
#include "Classes/app/StringTranslator.h"
#include "Classes/framework/SceneFactory.h"
#include "Classes/framework/SceneFade.h"
#include "Classes/framework/SceneLinks.h"
#include "Classes/framework/SceneRegistry.h"
#include "Classes/screens/ParentalGate.h"
#include "platform/actions/Actions.h"
#include "platform/director/Director.h"
#include "platform/render/SpriteFrameCache.h"
#include "platform/scene/Menu.h"
#include "platform/scene/MenuItemImage.h"
#include "platform/scene/Scene.h"
#include "platform/scene/Sprite.h"
#include "platform/text/FontRegistry.h"
#include "platform/text/Label.h"

namespace {

constexpr const char* kFont = "Arial";
const mz::Color3B kWords{255, 246, 214};
const char* const kDayTimer = "RestScene::day";
// The words stand between the parent button and the moon.
constexpr float kWordsX = 298, kWordsWidth = 290;

// Where the stars glow, canvas points, clear of the words, the moon and the z's; each in its
// own rhythm.
const mz::Vec2 kStars[RestScene::kStarCount] = {{58, 292},  {150, 236}, {224, 188},
                                                {420, 206}, {540, 200}, {524, 300}};

// Adds a sprite by frame name and hands it back. When the frame gives no sprite it adds nothing
// and returns an empty pointer, so callers that animate the result test it first.
mz::RefPtr<mz::Sprite> picture(const char* frame, mz::Vec2 at, mz::Node* parent, int z) {
    auto sprite = mz::Sprite::createWithSpriteFrameName(frame);
    if (!sprite) return {};
    sprite->setPosition(at);
    parent->addChild(sprite.get(), z);
    return sprite;
}

}  // namespace

mz::RefPtr<RestScene> RestScene::create() {
    return SceneFactory::createLayer<RestScene>();
}

mz::RefPtr<mz::Scene> RestScene::scene() {
    return SceneFactory::sceneWith<RestScene>();
}

bool RestScene::init() {
    if (!mz::Layer::init()) return false;
    mz::SpriteFrameCache& frames = mz::SpriteFrameCache::shared();
    frames.addSpriteFramesWithFile(getTexturePath(kSheetFile));
    frames.addSpriteFramesWithFile(getTexturePath(kSharedSheet));
    mz::FontRegistry::shared().setPreferredLanguage(getLanguageInitial(global_language));
    // This sprite is thrown away; it only tests the frame. Without the background the set-up
    // fails, and PlayTimeLimit lets the game go on when it gets no scene. Other missing pictures
    // are simply left out.
    if (!mz::Sprite::createWithSpriteFrameName("bg_rest.png")) return false;
    buildNight();
    day_ = PlayRecord::today();
    schedule(
        kDayTimer, [this](float dt) { checkTheDay(dt); }, 1.0f);
    return true;
}

void RestScene::buildNight() {
    const mz::Size win = mz::Director::shared().getWinSize();
    const float W = win.width, H = win.height;
    picture("bg_rest.png", {W / 2, H / 2}, this, -2);
    if (auto ground = picture("bg_rest_ground.png", {W / 2, 0}, this, -1)) ground->setAnchorPoint({0.5f, 0});

    // The moon rocks slowly, the stars glow up and down, never faster than a breath.
    if (auto moon = picture("cmp_rest_moon.png", {488, 246}, this, 0))
        moon->runAction(mz::RepeatForever::create(
            mz::Sequence::create({mz::EaseInOut::create(mz::RotateTo::create(3.0f, 8), 2),
                                  mz::EaseInOut::create(mz::RotateTo::create(3.0f, -4), 2)})));
    for (int i = 0; i < kStarCount; ++i) {
        auto star = picture("cmp_rest_star.png", kStars[i], this, 0);
        if (!star) continue;
        // Star 0 takes 1.6 s each way and star 5 takes 3.35 s, so the stars drift out of step.
        const float beat = 1.6f + 0.35f * static_cast<float>(i);
        star->setScale(i % 2 ? 0.8f : 1.0f);
        star->runAction(mz::RepeatForever::create(
            mz::Sequence::create({mz::FadeTo::create(beat, 110), mz::FadeTo::create(beat, 255)})));
    }
    picture("cmp_rest_house.png", {112, 122}, this, 1);
    picture("cmp_rest_bed.png", {352, 96}, this, 2);
    // Little z's float up from the sleeper and fade away.
    if (auto zzz = picture("cmp_rest_zzz.png", {330, 128}, this, 3)) {
        zzz->setOpacity(0);
        // One round lasts 3 s: the 2.4 s rise runs beside three parts of 0.8 s each, then comes a
        // pause of 0.6 s. Place must come first, because MoveBy is relative and each round would
        // otherwise begin where the last one ended.
        zzz->runAction(mz::RepeatForever::create(mz::Sequence::create({
            mz::Place::create({330, 128}),
            mz::Spawn::create({mz::MoveBy::create(2.4f, {26, 34}),
                               mz::Sequence::create({mz::FadeIn::create(0.8f), mz::DelayTime::create(0.8f),
                                                     mz::FadeOut::create(0.8f)})}),
            mz::DelayTime::create(0.6f),
        })));
    }

    // One line each, scaled down to the room where a language needs more.
    if (auto title = mz::Label::create(StringTranslator::dataForKey("PARENTS_REST_TITLE"), kFont, 26)) {
        title->setColor(kWords);
        title->setPosition({kWordsX, H - 40});
        const float w = title->getContentSize().width;
        // Only shrinks: a title 580 wide gets scale 0.5, a narrower one than the room keeps its
        // size.
        if (w > kWordsWidth) title->setScale(kWordsWidth / w);
        addChild(title.get(), 4);
    }
    if (auto line = mz::Label::create(StringTranslator::dataForKey("PARENTS_REST_TOMORROW"), kFont, 15)) {
        line->setColor(kWords);
        line->setPosition({kWordsX, H - 76});
        const float w = line->getContentSize().width;
        if (w > kWordsWidth) line->setScale(kWordsWidth / w);
        addChild(line.get(), 4);
    }

    // The way out for a grown-up: the title's parent button, through the gate.
    auto button = mz::MenuItemImage::create("btn_parent_unpressed.png", "btn_parent_pressed.png",
                                            mz::MenuItem::bind(this, &RestScene::onParentButton));
    if (button) {
        button->setPosition({W / 6, 278});
        parentButton_ = button.get();
        if (auto menu = mz::Menu::create({button.get()})) {
            // With the menu at the origin, the button's position counts in the layer's own
            // coordinates.
            menu->setPosition({0, 0});
            addChild(menu.get(), 5);
        }
    }
}

void RestScene::onParentButton(mz::Ref*) {
    if (!leaving_) ParentalGate::ask(ParentalGate::Purpose::EndRest);
}

void RestScene::checkTheDay(float) {
    // A different date ends the rest even when it is earlier, as after the clock is set back. The
    // timer may run again during the fade, so leaving_ keeps it from replacing the scene twice.
    if (leaving_ || PlayRecord::today() == day_) return;
    leaving_ = true;
    SceneFade::replace(0.5f, SceneLinks::title(), mz::Color3B{255, 255, 255});
}

void RestScene::onExit() {
    unschedule(kDayTimer);
    parentButton_ = nullptr;
    mz::Layer::onExit();
}

MZ_REGISTER_SCENE(RestScene, [](const std::string&) { return RestScene::scene(); });
