/*
 * Builds the animated title picture, answers taps on its figures and leads on to the map, the
 * settings or the parental gate. Settings and sprite sheets are loaded before any node is built,
 * because the sprites are looked up by frame name. A touch becomes a point in layer space and the
 * first figure it hits reacts; the car starts a timed drive that ends in the scene change. Three
 * flags, carStarted, engineRunning and sceneSwitched, keep the drive from running twice and tell
 * onExit whether the engine loop still needs stopping.
 */
#include "Classes/screens/TitleScreen.h"

#include "Classes/app/GameSound.h"
#include "Classes/app/HostCalls.h"
#include "Classes/app/PlayRecord.h"
#include "Classes/app/ResourcePaths.h"
#include "Classes/app/Settings.h"
#include "Classes/framework/CodingHelper.h"
#include "Classes/framework/SceneFactory.h"
#include "Classes/framework/SceneLinks.h"
#include "Classes/framework/SceneRegistry.h"
#include "Classes/screens/ParentalGate.h"
#include "Classes/screens/PlayTimeLimit.h"
#include "platform/actions/Actions.h"
#include "platform/app/HostServices.h"
#include "platform/base/Log.h"
#include "platform/director/Director.h"
#include "platform/input/Touch.h"
#include "platform/particles/ParticleSystem.h"
#include "platform/render/Renderer.h"
#include "platform/render/SpriteFrameCache.h"
#include "platform/scene/Menu.h"
#include "platform/scene/MenuItemImage.h"
#include "platform/scene/RenderTexture.h"
#include "platform/scene/Scene.h"
#include "platform/scene/Sprite.h"

#ifndef MAZEGAME_MORE_APPS_QUERY
#error "MAZEGAME_MORE_APPS_QUERY must be set by the build"
#endif

namespace {

// The title's own sheets, dropped again when it leaves; the general one is shared with other screens.
const char* const kOwnSheets[] = {"scene_title-hd.plist", "lng_scene_title_sprite-hd.plist"};
const char* const kSharedSheet = "general_images-hd.plist";

const char* const kTitleMusic = "sfx_title_music_loop.mp3";
const char* const kCarSound = "sfx_car_moving_loop.mp3";
const char* const kMapDataTimer = "mapData";

// The store's search page; the query follows, percent-encoded.
const char* const kStoreSearchPrefix = "market://search?q=pub:";

// Used for the title, its mask and its stripe: at different heights the letters and the hole in
// the sky would no longer line up.
constexpr float kTitleY = 235;
constexpr float kCarY = 88;

mz::RefPtr<mz::Sprite> spriteNamed(const char* frame) {
    return mz::Sprite::createWithSpriteFrameName(frame);
}

}  // namespace

// ---- construction

mz::RefPtr<TitleScreen> TitleScreen::create() {
    return SceneFactory::createLayer<TitleScreen>();
}

mz::RefPtr<mz::Scene> TitleScreen::scene() {
    return SceneFactory::wrap(create(), kLayerTag);
}

mz::RefPtr<mz::Scene> TitleScreen::nodeWithScene() {
    return scene();
}

bool TitleScreen::init() {
    if (!mz::Layer::init()) return false;
    // Comes before initializeViews, which starts the music: playMusic only plays while the music
    // switch is on.
    loadStoredSettings();
    PlayRecord::startPlayClock();
    PlayTimeLimit::start();
    winSize = mz::Director::shared().getWinSize();
    loadGraphicsResources();
    initializeViews();
    showAd(1);
    return true;
}

void TitleScreen::preloadPictures() {
    mz::SpriteFrameCache& cache = mz::SpriteFrameCache::shared();
    for (const char* sheet : kOwnSheets) cache.addSpriteFramesWithFile(getTexturePath(sheet));
    cache.addSpriteFramesWithFile(getTexturePath(kSharedSheet));
}

void TitleScreen::loadStoredSettings() {
    loadGlobalSettings();
}

void TitleScreen::loadGraphicsResources() {
    mz::SpriteFrameCache& cache = mz::SpriteFrameCache::shared();
    ownSheetPaths.clear();
    for (const char* sheet : kOwnSheets) {
        // Every language's copy of the word sheet has the same frame names. A copy loaded by a
        // title that never came on stage (a newer scene change won in the same frame) stays
        // registered after another language's copy took those frames away when it was dropped,
        // and the cache would then skip loading it again: load the sheet afresh.
        const std::string path = getTexturePath(sheet);
        cache.removeSpriteFramesFromFile(path);
        cache.addSpriteFramesWithFile(path);
        ownSheetPaths.push_back(path);
    }
    // Not removed first and not noted in ownSheetPaths: other screens use these frames, so the
    // sheet stays in the cache when the title leaves.
    cache.addSpriteFramesWithFile(getTexturePath(kSharedSheet));
}

// The order of the build calls matters twice: buildBackdropFrame comes before the monkey, fox,
// lion and rocket, which are placed through framePosition, and buildSky before buildTitle, which
// draws the sky into the masked picture. Depth comes from the z values: stripe -2, sky -1, monkey
// 0, fox and lion 1, land 2, car, title and rocket 3, menu 4.
void TitleScreen::initializeViews() {
    playMusic(kTitleMusic, true);
    setTouchPriority(kTouchPriority);
    setSwallowsTouches(true);
    setTouchEnabled(true);
    carStarted = false;

    buildMenu();
    buildSky();
    buildLand();
    buildBackdropFrame();
    buildCar();
    buildMonkey();
    buildFox();
    buildLion();
    buildTitle();
    buildRocket();
}

// ---- the picture

void TitleScreen::buildMenu() {
    auto parent = mz::MenuItemImage::create("btn_parent_unpressed.png", "btn_parent_pressed.png", this,
                                            &TitleScreen::forParentSelected);
    auto apps = mz::MenuItemImage::create("btn_app_unpressed.png", "btn_app_pressed.png", this,
                                          &TitleScreen::moreAppSelected);
    auto settings = mz::MenuItemImage::create("btn_setting_unpressed.png", "btn_setting_pressed.png", this,
                                              &TitleScreen::settingSelected);
    parent->setPosition(winSize.width / 6, 278);
    // Without the parents' corner the button stays hidden (and does nothing).
    parent->setVisible(PlayRecord::enabled());
    apps->setPosition(apps->getContentSize().width / 2, 85);
    settings->setPosition(settings->getContentSize().width / 2, 53);
    parentButton = parent.get();
    moreAppsButton = apps.get();
    settingButton = settings.get();

    // The locals hold the items only until this method returns; after that the menu keeps them
    // alive, and the raw member pointers rely on it.
    auto m = mz::Menu::create({parent.get(), apps.get(), settings.get()});
    m->setPosition(0, 0);
    menu = m.get();
    addChild(menu, 4);
}

// The sky does not join the layer here. renderMaskedSky draws it into a texture, or adds it as a
// child when there is none, so the member must keep it alive until then.
void TitleScreen::buildSky() {
    sky = spriteNamed("bg_title_sky.png");
    sky->setScaleX(kFrameStretch);
    sky->setPosition(winSize.width * 0.5f, winSize.height - 0.5f * sky->getContentSize().height);
}

void TitleScreen::buildLand() {
    auto l = spriteNamed("bg_title_land.png");
    l->setScaleX(kFrameStretch);
    l->setPosition(winSize.width * 0.5f, 0.5f * l->getContentSize().height);
    land = l.get();
    addChild(land, 2);
}

void TitleScreen::buildBackdropFrame() {
    auto frame = BackdropFrame::centred(winSize, kFrameStretch);
    backdropFrame = frame.get();
    addChild(backdropFrame, -1);
}

// Turns a point of the backdrop into layer space by way of world space, so a figure keeps its spot
// on the backdrop wherever the frame sits. Without a frame only the horizontal stretch is applied.
mz::Vec2 TitleScreen::framePosition(float x, float y) const {
    if (!backdropFrame) return {x * kFrameStretch, y};
    return convertToNodeSpace(backdropFrame->convertToWorldSpace({x, y}));
}

// The parts hang on one empty node, so a single move carries the whole car while the body bobs and
// the wheels turn by themselves. They share one z value and are drawn in the order added: shadow,
// body, wheels.
void TitleScreen::buildCar() {
    auto group = mz::Node::create();
    group->setPosition(winSize.width * 0.5f, kCarY);
    car = group.get();
    addChild(car, 3);

    auto shadow = spriteNamed("cmp_car_shadow.png");
    shadow->setPosition(2, -40);
    carShadow = shadow.get();
    car->addChild(carShadow);

    auto body = spriteNamed("cmp_car.png");
    carBody = body.get();
    car->addChild(carBody);

    auto front = spriteNamed("cmp_car_wheel.png");
    front->setPosition(25, -27);
    frontWheel = front.get();
    car->addChild(frontWheel);
    auto rear = spriteNamed("cmp_car_wheel.png");
    rear->setPosition(-28, -27);
    rearWheel = rear.get();
    car->addChild(rearWheel);

    // The waiting car bobs on its springs until it drives off.
    carBody->runAction(mz::RepeatForever::create(
        mz::Sequence::create({mz::MoveBy::create(0.15f, {0, -1.5f}), mz::MoveBy::create(0.15f, {0, 1.5f})})));
}

void TitleScreen::buildMonkey() {
    auto group = mz::Node::create();
    group->setPosition(framePosition(95, 145));
    monkey = group.get();
    addChild(monkey, 0);

    auto carPicture = spriteNamed("cmp_title_monkey_car.png");
    carPicture->setScale(0.8f);
    monkeyCar = carPicture.get();
    monkey->addChild(monkeyCar, 0);

    auto arm = spriteNamed("cmp_title_monkey_arm.png");
    // Rotation turns about the anchor, so the arm swings from its lower left corner in
    // animationOfMonkey.
    arm->setAnchorPoint({0, 0});
    arm->setPosition(-6, 0);
    monkeyArm = arm.get();
    monkey->addChild(monkeyArm, -1);
}

void TitleScreen::buildFox() {
    auto group = mz::Node::create();
    group->setPosition(framePosition(332, 130));
    group->setScale(0.7f);
    fox = group.get();
    addChild(fox, 1);

    auto right = spriteNamed("cmp_title_fox_right_arm.png");
    // The right arm turns about its lower right corner and the left arm about its lower left, the
    // ends next to the body.
    right->setAnchorPoint({1, 0});
    right->setPosition(-8, -7);
    foxRightArm = right.get();
    fox->addChild(foxRightArm, 2);
    auto left = spriteNamed("cmp_title_fox_left_arm.png");
    left->setAnchorPoint({0, 0});
    left->setPosition(7, -7);
    foxLeftArm = left.get();
    fox->addChild(foxLeftArm, 2);
    auto tail = spriteNamed("cmp_title_fox_tail.png");
    tail->setAnchorPoint({0, 0});
    tail->setPosition(0, -20);
    foxTail = tail.get();
    // Tail and body share z 1, so adding the tail first puts it behind the body.
    fox->addChild(foxTail, 1);
    auto body = spriteNamed("cmp_title_fox.png");
    foxBody = body.get();
    fox->addChild(foxBody, 1);
}

void TitleScreen::buildLion() {
    auto group = mz::Node::create();
    group->setPosition(framePosition(292, 130));
    group->setScale(0.7f);
    lion = group.get();
    // Same z as the fox but added later, so the lion lies in front where they overlap;
    // animationOfObject tests it first to match.
    addChild(lion, 1);

    auto right = spriteNamed("cmp_title_lion_right_arm.png");
    right->setAnchorPoint({1, 0});
    right->setPosition(-6, -11);
    lionRightArm = right.get();
    lion->addChild(lionRightArm, 2);
    auto left = spriteNamed("cmp_title_lion_left_arm.png");
    left->setAnchorPoint({0, 0});
    left->setPosition(6, -10);
    lionLeftArm = left.get();
    lion->addChild(lionLeftArm, 2);
    auto tail = spriteNamed("cmp_title_lion_tail.png");
    tail->setAnchorPoint({1, 0});
    tail->setPosition(0, -22);
    lionTail = tail.get();
    lion->addChild(lionTail, 1);
    auto body = spriteNamed("cmp_title_lion.png");
    lionBody = body.get();
    lion->addChild(lionBody, 1);
}

void TitleScreen::buildTitle() {
    auto t = spriteNamed("lbl_title.png");
    t->setPosition(winSize.width * 0.5f, kTitleY);
    title = t.get();
    addChild(title, 3);

    renderMaskedSky();

    auto band = spriteNamed("lbl_title_stripe.png");
    band->setPosition(winSize.width * 0.5f, kTitleY);
    stripe = band.get();
    addChild(stripe, -2);
    auto second = spriteNamed("lbl_title_stripe.png");
    second->setAnchorPoint({0, 0});
    // The copy overlaps the first stripe by one unit: at width 300 it covers -299 to 1 in the
    // stripe's own space, so no gap shows between them while they scroll.
    second->setPosition(1 - stripe->getContentSize().width, 0);
    stripe->addChild(second.get());
    animationOfStripe();
}

// Cuts the shape of the mask out of the sky, so that the stripe behind it shows through. The sky
// is drawn into a cleared texture, then the mask lowers the alpha already there. Sky and mask are
// drawn by direct visits and stay out of the tree.
void TitleScreen::renderMaskedSky() {
    auto rt = mz::RenderTexture::create(winSize.width, winSize.height);
    if (!rt) {
        // Without the off-screen picture the sky simply shows whole (no stripe through the title).
        mz::log("TitleScreen: no off-screen picture for the masked sky; showing the plain sky");
        addChild(sky.get(), -1);
        return;
    }
    rt->setPosition(winSize.width / 2, winSize.height / 2);
    // After the alpha-only pass the colours are no longer premultiplied by the new alpha.
    rt->getSprite()->setBlendFunc(mz::BlendFunc::alphaNonPremultiplied());
    maskedSky = rt.get();
    addChild(maskedSky, -1);

    auto mask = spriteNamed("lbl_title_mask.png");
    mask->setPosition(winSize.width * 0.5f, kTitleY);
    // The result is the old alpha times one minus the mask's alpha: an opaque mask pixel turns 1
    // into 0, a clear one keeps 1, and 0.25 leaves 0.75.
    mask->setBlendFunc({mz::blend::kZero, mz::blend::kOneMinusSrcAlpha});

    mz::Renderer& r = mz::Director::shared().renderer();
    rt->beginWithClear(r, 0, 0, 0, 0);
    sky->visit(r, mz::AffineTransform::identity());
    // Kept and put back because the renderer is shared: left at alpha only, later drawing would
    // write no colour. With colour writes on, the mask would also darken the sky along its soft
    // edges.
    mz::ColorMask before = r.colorMask();
    r.setColorMask({false, false, false, true});
    mask->visit(r, mz::AffineTransform::identity());
    r.setColorMask(before);
    rt->end();
}

void TitleScreen::animationOfStripe() {
    if (!stripe) return;
    // An absolute point, so rounding cannot add up over the loops. At width 300 the stripe moves
    // 300 to the right, which brings the second copy to within one unit of where the first began,
    // and the jump back hardly shows.
    mz::Vec2 home{winSize.width * 0.5f, kTitleY};
    float width = stripe->getContentSize().width;
    stripe->runAction(mz::RepeatForever::create(
        mz::Sequence::create({mz::MoveBy::create(kStripeScrollTime, {width, 0}), mz::Place::create(home)})));
}

void TitleScreen::buildRocket() {
    auto r = spriteNamed("cmp_title_space_rocket.png");
    r->setPosition(framePosition(392, 271));
    rocket = r.get();
    addChild(rocket, 3);

    auto fire = mz::ParticleSystem::create(getParticleEffectPath("par_rocket_fire.plist"));
    if (fire) {
        fire->setPosition(56, 16);
        rocket->addChild(fire.get(), 0);
    }
}

// ---- touches and reactions

bool TitleScreen::touchBegan(mz::Touch* touch) {
    animationOfObject(convertTouchToNodeSpace(touch));
    return true;
}

// A bounding box is given in the parent's space, so the point goes from the layer through the
// world into the group. This allows for the group's scale and position: a moving car is hit where
// it is now. A missing node counts as a miss.
bool TitleScreen::hits(mz::Node* group, mz::Node* part, const mz::Vec2& point) const {
    if (!group || !part) return false;
    mz::Vec2 inGroup = group->convertToNodeSpace(convertToWorldSpace(point));
    return part->boundingBox().containsPoint(inGroup);
}

// The first match wins. The lion's branch also asks for an idle arm, so a tap on a shaking lion
// can still reach the fox where their boxes overlap, instead of ending at the guard in
// animationOfLion.
void TitleScreen::animationOfObject(const mz::Vec2& point) {
    if (hits(car, carBody, point)) {
        animationOfCar();
    } else if (hits(monkey, monkeyCar, point)) {
        animationOfMonkey();
    } else if (rocket && rocket->boundingBox().containsPoint(point)) {
        animationOfRocket();
    } else if (hits(lion, lionBody, point) && lionRightArm->numberOfRunningActions() == 0) {
        animationOfLion();
    } else if (hits(fox, foxBody, point)) {
        animationOfFox();
    }
}

void TitleScreen::animationOfMonkey() {
    // The arm's own actions serve as the busy mark: two waves of 0.6 seconds block further taps
    // for 1.2 seconds. The turns of -30 and 30 cancel out, so the arm ends where it began.
    if (!monkeyArm || monkeyArm->numberOfRunningActions() != 0) return;
    playSoundEffect("sfx_title_touch_monkey.mp3");
    monkeyArm->runAction(mz::Repeat::create(
        mz::Sequence::create({mz::RotateBy::create(0.3f, -30), mz::RotateBy::create(0.3f, 30)}), 2));
    // A waving arm alone moves a few pixels: the car bounces with each wave.
    if (monkey) monkey->runAction(CodingHelper::getJumpActionWihtDuration(kReactionTime, kMonkeyHop, 2));
}

void TitleScreen::animationOfRocket() {
    // Taps are ignored for the whole flight, 0.5 + 4 + 1.5 = 6 seconds. The targets are absolute,
    // so the rocket ends exactly at its place from buildRocket.
    if (!rocket || rocket->numberOfRunningActions() != 0) return;
    playSoundEffect("sfx_title_touch_rocket.mp3");
    rocket->runAction(mz::Sequence::create({
        mz::MoveTo::create(0.5f, framePosition(206, 376)),                     // off the top
        mz::DelayTime::create(4), mz::Place::create(framePosition(520, 216)),  // off the right edge
        mz::MoveTo::create(1.5f, framePosition(392, 271)),                     // home
    }));
}

// The nodes are used unchecked: both callers test the right arm first, which is built together
// with the other parts.
void TitleScreen::shakeArmsAndTail(mz::Node* group, mz::Node* rightArm, mz::Node* leftArm, mz::Node* tail) {
    rightArm->runAction(CodingHelper::getArmShakingActionByLeftArm(true));
    leftArm->runAction(CodingHelper::getArmShakingActionByLeftArm(false));
    tail->runAction(CodingHelper::getTailWaveActionByClockwise(true));
    // The animal hops up from behind the hill twice while it shakes, so the whole figure reacts.
    group->runAction(CodingHelper::getJumpActionWihtDuration(kReactionTime, kAnimalHop, 2));
}

void TitleScreen::animationOfLion() {
    if (!lionRightArm || lionRightArm->numberOfRunningActions() != 0) return;
    playSoundEffect("sfx_title_touch_lion.mp3");
    shakeArmsAndTail(lion, lionRightArm, lionLeftArm, lionTail);
}

void TitleScreen::animationOfFox() {
    if (!foxRightArm) return;
    // No idle test: every tap starts the fox again on top of what still runs.
    playSoundEffect("sfx_title_touch_fox.mp3");
    shakeArmsAndTail(fox, foxRightArm, foxLeftArm, foxTail);
}

void TitleScreen::animationOfCar() {
    // The flag is set by the first step of the drive, a frame later; a second tap that arrives
    // before that frame must not start a second drive (and a second engine loop).
    if (carStarted || getActionByTag(kDriveActionTag)) return;
    // Set before the first step of the drive runs, so onExit stops the loop even if the title
    // leaves within that frame.
    engineRunning = true;
    carSoundId = playSoundEffect(kCarSound, true);
    auto drive = mz::Sequence::create({
        mz::CallFunc::create([this] { animationOfCarCallback(); }),
        mz::DelayTime::create(kDriveTime),
        mz::CallFunc::create([this] { switchTheScene(); }),
    });
    drive->setTag(kDriveActionTag);
    runAction(drive);
}

void TitleScreen::animationOfCarCallback() {
    // Ends only the bobbing; the drive below moves the group, and the body goes along with it.
    carBody->stopAllActions();
    carStarted = true;

    auto exhaust = mz::ParticleSystem::create(getParticleEffectPath("par_exhaust.plist"));
    if (exhaust) {
        exhaust->setPosition(-23, 32);
        exhaust->setBlendAdditive(false);
        carBody->addChild(exhaust.get());
    }

    // The car starts at half the width and ends at 1.2 times it: on a screen 480 wide it goes from
    // 240 to 576, past the right edge, in the same time as the delay in animationOfCar.
    car->runAction(mz::MoveBy::create(kDriveTime, {0.7f * winSize.width, 0}));
    for (mz::Node* wheel : {frontWheel, rearWheel})
        wheel->runAction(mz::RepeatForever::create(mz::RotateBy::create(0.3f, 80)));
    // Locks the buttons for the drive, so that none of them opens another scene while the car is
    // on its way to the map.
    menu->setTouchEnabled(false);
}

// Called at the end of the drive and again by the timer below. When the map cannot be built,
// sceneSwitched stays false and engineRunning stays true, so onExit still stops the engine loop.
void TitleScreen::switchTheScene() {
    if (sceneSwitched) return;
    // A browser may still be fetching the map's pictures and music: the drive ends when they are
    // there.
    if (!mz::HostServices::shared().dataReady(mz::HostServices::kMapPart)) {
        if (!isScheduled(kMapDataTimer))
            schedule(kMapDataTimer, [this](float) {
                if (!mz::HostServices::shared().dataReady(mz::HostServices::kMapPart)) return;
                unschedule(kMapDataTimer);
                switchTheScene();
            });
        return;
    }
    mz::RefPtr<mz::Scene> map = SceneLinks::map();
    if (!map) {
        mz::log("TitleScreen: the map could not be built; staying on the title");
        return;
    }
    sceneSwitched = true;
    // Cleared before the scene is replaced, so onExit does not stop the same sound id again.
    engineRunning = false;
    stopSound(carSoundId);
    mz::Director::shared().replaceScene(map);
}

// ---- buttons

void TitleScreen::forParentSelected(mz::Ref*) {
    if (PlayRecord::enabled()) ParentalGate::ask(ParentalGate::Purpose::ParentsCorner);
}

// Keeps the characters a URL may carry as they are and writes every other byte as a percent sign
// and two hex digits: a space (0x20) becomes %20, the UTF-8 bytes C3 A9 become %C3%A9.
std::string TitleScreen::percentEncode(const std::string& text) {
    static const char* const hex = "0123456789ABCDEF";
    std::string out;
    // Must be unsigned: a byte above 0x7F held in a signed char would be negative, and the shift
    // would index before the digit table.
    for (unsigned char c : text) {
        bool unreserved = (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') ||
                          c == '-' || c == '.' || c == '_' || c == '~';
        if (unreserved) {
            out += static_cast<char>(c);
        } else {
            out += '%';
            out += hex[c >> 4];
            out += hex[c & 0x0F];
        }
    }
    return out;
}

std::string TitleScreen::moreAppsURL() {
    // Only the query is encoded; the prefix holds characters such as : and ? that must stay as
    // they are for the address to work.
    return kStoreSearchPrefix + percentEncode(MAZEGAME_MORE_APPS_QUERY);
}

void TitleScreen::moreAppSelected(mz::Ref*) {
    // The store is a grown-up's business: behind the parental gate when the build has one.
    ParentalGate::ask(ParentalGate::Purpose::MoreApps);
}

void TitleScreen::settingSelected(mz::Ref*) {
    // A browser may still be fetching the settings' pictures and fonts: the tap waits for them.
    if (!mz::HostServices::shared().dataReady(mz::HostServices::kSettingsPart)) return;
    mz::RefPtr<mz::Scene> settings = SceneLinks::settings(0);
    if (!settings) {
        mz::log("TitleScreen: the settings scene could not be built");
        return;
    }
    mz::Director::shared().replaceScene(settings);
}

// ---- leaving

void TitleScreen::onExit() {
    // Leaving during the drive (the app went to the background and the title is rebuilt) cuts
    // the drive short: the engine loop must not outlive the scene that started it.
    if (engineRunning) {
        engineRunning = false;
        stopSound(carSoundId);
    }
    // The sheets as they were loaded: the language may have changed since.
    mz::SpriteFrameCache& cache = mz::SpriteFrameCache::shared();
    for (const std::string& path : ownSheetPaths) cache.removeSpriteFramesFromFile(path);
    ownSheetPaths.clear();
    // The masked sky is never a child, so this reference has to be released here and not with the
    // tree.
    sky = nullptr;
    mz::Layer::onExit();
}

MZ_REGISTER_SCENE(TitleScreen, [](const std::string&) { return TitleScreen::scene(); });
