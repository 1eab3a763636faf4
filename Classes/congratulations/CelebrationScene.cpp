/*
 * Builds a party picture out of sprites, particles and guests stacked by z-order, with one back
 * button and a jingle. The sheet added in initializeResources has to be in the frame cache before
 * loadGraphicsResrouces asks for frames by name. Nothing here is timed to end the scene: it stays
 * until the button replaces it with the title.
 */
#include "Classes/congratulations/CelebrationScene.h"

#include "Classes/app/GameSound.h"
#include "Classes/app/ResourcePaths.h"
#include "Classes/congratulations/PartyGuests.h"
#include "Classes/framework/CalmMode.h"
#include "Classes/framework/SceneFactory.h"
#include "Classes/framework/SceneFade.h"
#include "Classes/framework/SceneLinks.h"
#include "Classes/framework/SceneRegistry.h"
#include "platform/actions/Animate.h"
#include "platform/actions/RepeatForever.h"
#include "platform/base/Log.h"
#include "platform/director/Director.h"
#include "platform/director/Transition.h"
#include "platform/particles/ParticleSystem.h"
#include "platform/render/Animation.h"
#include "platform/render/SpriteFrameCache.h"
#include "platform/scene/Menu.h"
#include "platform/scene/MenuItemSprite.h"
#include "platform/scene/Scene.h"
#include "platform/scene/Sprite.h"

namespace {
const char* const kSheet = "scene_21_celebration-hd.plist";
const char* const kJingle = "sfx_congratulations_final_loop_with_applause.mp3";
}  // namespace

mz::RefPtr<CelebrationScene> CelebrationScene::create() {
    return SceneFactory::createLayer<CelebrationScene>();
}

mz::RefPtr<mz::Scene> CelebrationScene::nodeWithScene() {
    return SceneFactory::wrap(create());
}

void CelebrationScene::initializeResources() {
    spriteFrameCache->addSpriteFramesWithFile(getTexturePath(kSheet));
}

void CelebrationScene::initializeViews() {
    loadGraphicsResrouces();
    loadSoundEffects();
}

void CelebrationScene::loadGraphicsResrouces() {
    const float w = winSize.width, h = winSize.height;

    // The candle is added before the picture but still shows in front of it, because its z-order
    // is 0 and the picture's is -1.
    auto candle = mz::Sprite::createWithSpriteFrameName("cmp_candle_light_1.png");
    addChild(candle.get(), kCandleZ);
    candle->setPosition(0.5f * w, 268);

    auto picture = mz::Sprite::createWithSpriteFrameName("scene_21_celebration_iphone_5.png");
    addChild(picture.get(), kPictureZ);
    picture->setPosition(0.5f * w, 0.5f * h);

    auto flicker =
        mz::Animation::createWithSpriteFrameNames({"cmp_candle_light_1.png", "cmp_candle_light_2.png"}, 0.2f);
    // Without an animation the candle simply stays on its first frame.
    if (flicker) candle->runAction(mz::RepeatForever::create(mz::Animate::create(flicker.get())));

    // The x values are picture coordinates shifted by the margin, (568 - 480) / 2 = 44, so the
    // first firework stands at 44 + 194 = 238. Unlike the candle and the picture, these positions
    // do not follow winSize.
    const mz::Vec2 fireworks[] = {{kPictureMargin + 194, 244},
                                  {kPictureMargin + 282, 245},
                                  {kPictureMargin + 181, 204},
                                  {kPictureMargin + 297, 204}};
    // Positions are taken from the front of the list, so a count of 2 would keep the pair at 194
    // and 282. The count indexes the array and must not exceed its four entries.
    const std::size_t fireworkCount = CalmMode::fireworkCount(std::size(fireworks));
    for (std::size_t i = 0; i < fireworkCount; ++i) {
        const mz::Vec2& at = fireworks[i];
        auto firework = mz::ParticleSystem::create(getParticleEffectPath("par_cake_firework.plist"));
        // A missing effect costs only this one firework; the loop goes on with the next.
        if (!firework) continue;  // logged by the particle system
        CalmMode::soften(firework.get(), "par_cake_firework.plist");
        firework->setPosition(at);
        firework->setScale(0.5f);
        // The fireworks share z-order -1 with the picture and show in front of it only because
        // they are added later, so the picture has to come first.
        addChild(firework.get(), kPictureZ);
    }

    // The game's characters come to the party, in front of the picture like the fireworks.
    PartyGuests::addTo(this, w, kPictureZ);

    // The confetti starts at the middle of the top edge. Its z-order of 11 also puts it in front
    // of the back button's menu at 5.
    if (auto confetti =
            mz::ParticleSystem::create(getParticleEffectPath("par_confetti_celerbration.plist"))) {
        CalmMode::soften(confetti.get(), "par_confetti_celerbration.plist");
        confetti->setScale(0.5f);
        confetti->setPosition(0.5f * w, h);
        addChild(confetti.get(), kConfettiZ);
    }

    auto normal = mz::Sprite::createWithSpriteFrameName("cmp_back_unpressed.png");
    auto pressed = mz::Sprite::createWithSpriteFrameName("cmp_back_pressed.png");
    auto back =
        mz::MenuItemSprite::create(normal.get(), pressed.get(), this, &CelebrationScene::backToTitleScene);
    const mz::Size size = normal->getContentSize();
    // Half the button's own size places its centre so that its corner touches the screen's corner.
    // This relies on the menu itself standing at 0, 0.
    back->setPosition(size.width / 2, size.height / 2);
    back->setBackKeyItem(true);
    auto menu = mz::Menu::create({back.get()});
    menu->setPosition(0, 0);
    addChild(menu.get(), kMenuZ);
}

void CelebrationScene::loadSoundEffects() {
    // Once, not looping; playMusic obeys the music switch.
    playMusic(kJingle, false);
}

void CelebrationScene::backToTitleScene(mz::Ref*) {
    // The title is built before anything is replaced, so a failure leaves this scene in place.
    mz::RefPtr<mz::Scene> title = SceneLinks::title();
    if (!title) {
        mz::log("CelebrationScene: the title scene could not be built; staying");
        return;
    }
    director->replaceScene(SceneFade::to(0.5f, title, mz::Color3B::white()));
}

// The builder ignores the string it is given, as this scene has no variants by key.
MZ_REGISTER_SCENE(CelebrationScene, [](const std::string&) { return CelebrationScene::nodeWithScene(); });
