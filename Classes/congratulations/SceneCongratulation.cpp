/*
 * Runs a congratulation from its set-up to the fade back to the map, and supplies the helpers that
 * place and animate a figure. initializeViews sets the order: sound, the place's sheet and the
 * background, then the rays, then the figure through the virtual runActionsOfPlayer, and the
 * confetti last. The way back is timed by an action on the layer and ends in returnToMap, which a
 * flag limits to one use. The sprite and node members are plain pointers to children held by the
 * scene tree, so onExit clears them before the base layer leaves.
 */
#include "Classes/congratulations/SceneCongratulation.h"

#include <cstdio>

#include "Classes/app/GameSound.h"
#include "Classes/app/ResourcePaths.h"
#include "Classes/framework/CalmMode.h"
#include "Classes/framework/SceneFactory.h"
#include "Classes/framework/SceneFade.h"
#include "Classes/framework/SceneLinks.h"
#include "Classes/framework/SceneRegistry.h"
#include "platform/actions/Actions.h"
#include "platform/base/Log.h"
#include "platform/base/Random.h"
#include "platform/director/Director.h"
#include "platform/director/Transition.h"
#include "platform/particles/ParticleSystem.h"
#include "platform/render/SpriteFrameCache.h"
#include "platform/scene/Scene.h"
#include "platform/scene/Sprite.h"

const mz::Color3B SceneCongratulation::kBaseFadeColor{255, 255, 255};
const mz::Color3B SceneCongratulation::kFigureFadeColor{225, 225, 225};

mz::RefPtr<SceneCongratulation> SceneCongratulation::createWithName(std::string key) {
    return SceneFactory::createLayerWithName<SceneCongratulation>(std::move(key));
}

mz::RefPtr<mz::Scene> SceneCongratulation::nodeWithSceneName(std::string key) {
    return SceneFactory::wrap(createWithName(std::move(key)));
}

bool SceneCongratulation::initWithSceneName(std::string key) {
    if (!WBLayer::init()) return false;
    // The key is stored only after the base set-up, so initializeResources, which runs during that
    // set-up, cannot use sceneName. The sheet named after the key is therefore loaded later, in
    // loadGraphicsResources.
    sceneName = std::move(key);
    return true;
}

std::string SceneCongratulation::jingleName(int number) {
    // An int prints as at most 11 characters, so the name needs no more than 20 + 11 + 4
    // characters and the end mark, 36 in all.
    char name[64];
    std::snprintf(name, sizeof name, "sfx_congratulations_%d.mp3", number);
    return name;
}

void SceneCongratulation::initializeResources() {
    spriteFrameCache->addSpriteFramesWithFile(getTexturePath("scene_congratulation_bg-hd.plist"));
    spriteFrameCache->addSpriteFramesWithFile(getTexturePath("scene_congratulation_glow-hd.plist"));
}

void SceneCongratulation::initializeViews() {
    // Touches reach the layer and are not claimed: the child cannot leave early.
    setTouchEnabled(true);
    // Has to come before runActionsOfPlayer: the figure's sprites are made by frame name, and
    // those frames are in the sheet loaded here.
    loadGraphicsResources();

    const mz::Vec2 centre = screenCentre();
    auto addAtCentre = [&](const char* frame) {
        mz::RefPtr<mz::Sprite> s = mz::Sprite::createWithSpriteFrameName(frame);
        s->setPosition(centre);
        s->setVisible(true);
        addChild(s.get(), kRaysZ);
        return s.get();
    };
    // All four share kRaysZ, so the order of adding sets the overlap, with the glow on top.
    hugeRay = addAtCentre("cmp_huge_ray.png");
    largeRay = addAtCentre("cmp_large_ray.png");
    smallRay = addAtCentre("cmp_small_ray.png");
    glow = addAtCentre("cmp_glow.png");
    for (mz::Sprite* ray : {hugeRay, largeRay, smallRay})
        ray->runAction(mz::RepeatForever::create(mz::RotateBy::create(kRayTurnTime, -360.0f)));

    runActionsOfPlayer();

    confetti = addParticles("par_confetti_celerbration.plist", {0.5f * winSize.width, winSize.height}, 0.5f);
}

void SceneCongratulation::loadGraphicsResources() {
    loadSoundEffects();

    // The key "17_phone" gives "17_phone_congratulation-hd.plist".
    spriteFrameCache->addSpriteFramesWithFile(getTexturePath(sceneName + "_congratulation-hd.plist"));

    // Two copies side by side, overlapping by 2 points so no seam shows while they slide right
    // by one window width; then the node jumps back to where it started.
    mz::RefPtr<mz::Node> scroller = mz::Node::create();
    // In a window 480 points wide the copies start centred at x = -240 and x = 238. Once the
    // scroller has moved by 480, the left copy is centred at 240, the middle of the window, and
    // has taken the place of the right one.
    const mz::Vec2 places[] = {{-0.5f * winSize.width, 0.5f * winSize.height},
                               {0.5f * winSize.width - 2.0f, 0.5f * winSize.height}};
    for (const mz::Vec2& p : places) {
        mz::RefPtr<mz::Sprite> bg = mz::Sprite::createWithSpriteFrameName("cmp_bg_congratulation.png");
        bg->setPosition(p);
        bg->setScaleX(kFrameStretch);
        scroller->addChild(bg.get());
    }
    addChild(scroller.get(), kBackgroundZ);
    scroller->runAction(mz::RepeatForever::create(
        mz::Sequence::create({mz::MoveBy::create(kScrollTime, mz::Vec2{winSize.width, 0.0f}),
                              mz::Place::create(mz::Vec2{0.0f, 0.0f})})));
    background = scroller.get();
}

void SceneCongratulation::loadSoundEffects() {
    // A draw of 7 gives 7 mod 5 + 1 = jingle 3.
    jingleNumber = jingleNumberFor(mz::crand::arc4random());
    // Obeys the music switch: nothing plays when it is off.
    playMusic(jingleName(jingleNumber), false);
}

void SceneCongratulation::runActionsOfPlayer() {
    // An override replaces this timer as well, so it must schedule its own return or the scene
    // stays up.
    runAfter(kBaseReturnDelay, [this] { runActionsOfPlayerCallback(); });
}

void SceneCongratulation::runActionsOfPlayerCallback() {
    returnToMap(kBaseFadeColor);
}

void SceneCongratulation::onExit() {
    // The children go with the base layer's leaving step; forget them first.
    glow = hugeRay = largeRay = smallRay = nullptr;
    figure = background = nullptr;
    confetti = nullptr;
    WBLayer::onExit();
}

// ---------------------------------------------------------------- the shared figure pattern

void SceneCongratulation::placeFigure(mz::Node* node) {
    if (!node) return;
    node->setVisible(true);
    node->setScale(kStartScale);
    node->setPosition(screenCentre());
    addChild(node, kFigureZ);
    figure = node;
}

// Takes 0.5 + 1 = 1.5 s in all, from scale 0.1 to 0.5 and on to 1. With the return at kReturnTime,
// 4 s, that leaves 2.5 s for the figure's own celebration.
mz::RefPtr<mz::ActionInterval> SceneCongratulation::popInAction() {
    return mz::Sequence::create(
        {mz::EaseOut::create(mz::ScaleTo::create(kPopInDelay, kPeekScale), kPeekEaseRate),
         mz::EaseInOut::create(mz::ScaleTo::create(kGrowTime, 1.0f), kGrowEaseRate)});
}

// The parameter hides the member of the same name, which placeFigure sets. With a null figure the
// start step is dropped too, so nothing that must happen in every case belongs in it.
void SceneCongratulation::popInFigure(mz::Node* figure, std::function<void()> startStep) {
    if (!figure) return;
    placeFigure(figure);
    if (startStep)
        figure->runAction(mz::Sequence::create({popInAction(), mz::CallFunc::create(std::move(startStep))}));
    else
        figure->runAction(popInAction());
}

// The delay counts from this call, not from the end of the pop-in, and the action sits on the
// layer, so it does not depend on a figure having been placed.
void SceneCongratulation::runAfter(float delay, std::function<void()> fn) {
    runAction(mz::Sequence::create({mz::DelayTime::create(delay), mz::CallFunc::create(std::move(fn))}));
}

void SceneCongratulation::returnToMap(const mz::Color3B& color) {
    if (leftForMap) return;
    // Set before the lookup, so a key without a map is logged once and not tried again by a later
    // call.
    leftForMap = true;
    mz::RefPtr<mz::Scene> map = SceneLinks::mapWithSceneName(sceneName);
    if (!map) {
        mz::log("SceneCongratulation: no map scene for \"%s\"", sceneName.c_str());
        return;
    }
    director->replaceScene(SceneFade::to(kFadeTime, map, color));
}

mz::ParticleSystem* SceneCongratulation::addParticles(const std::string& file, mz::Vec2 position,
                                                      float scale) {
    // The layer holds the system once it is added; the caller gets a plain pointer and must allow
    // for null.
    mz::RefPtr<mz::ParticleSystem> ps = mz::ParticleSystem::create(getParticleEffectPath(file));
    if (!ps) {
        mz::log("SceneCongratulation: particle effect %s not available", file.c_str());
        return nullptr;
    }
    CalmMode::soften(ps.get(), file);
    ps->setScale(scale);
    ps->setPosition(position);
    addChild(ps.get(), kParticlesZ);
    return ps.get();
}

MZ_REGISTER_SCENE(SceneCongratulation,
                  [](const std::string& key) { return SceneCongratulation::nodeWithSceneName(key); });
