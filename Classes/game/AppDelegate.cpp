#include "Classes/game/AppDelegate.h"

#include "Classes/app/PlayRecord.h"
#include "Classes/app/ResourcePaths.h"
#include "Classes/app/Settings.h"
#include "Classes/screens/FakeScene.h"
#include "Classes/screens/PlayTimeLimit.h"
#include "Classes/screens/TitleScreen.h"
#include "platform/audio/SoundPlayer.h"
#include "platform/director/Director.h"
#include "platform/scene/Scene.h"

mz::RefPtr<mz::Scene> AppDelegate::createTitleScene() {
    return TitleScreen::scene();
}

void AppDelegate::applicationWillFinishLaunching() {
    setResourcesPath();
    mz::Size frame = mz::Director::shared().getFrameSize();
    preparedWidth_ = frame.width;
    preparedHeight_ = frame.height;
    loadGlobalSettings();
    TitleScreen::preloadPictures();
}

bool AppDelegate::applicationDidFinishLaunching() {
    mz::Director& director = mz::Director::shared();
    // The host has already given the director its surface size; the device class depends on it
    // (set up already when the host prepared for that size).
    mz::Size frame = director.getFrameSize();
    if (frame.width != preparedWidth_ || frame.height != preparedHeight_) setResourcesPath();
    preparedWidth_ = preparedHeight_ = 0;
    // Pictures are premultiplied when they are decoded, whatever their file format, so the
    // texture loader needs no per-format setting here.
    director.setAnimationInterval(1.0 / 60);
    director.runWithScene(createTitleScene());
    return true;
}

void AppDelegate::applicationDidEnterBackground() {
    mz::Director::shared().pause();
    // The play time gathered since its last write goes with the store the host now writes.
    PlayRecord::storePlayTime();
    PlayTimeLimit::store();
    mz::SoundPlayer::shared().pauseBackgroundMusic();
}

void AppDelegate::applicationWillEnterForeground() {
    mz::Director& director = mz::Director::shared();
    director.setNextDeltaTimeZero(true);
    director.resume();
    // Only the title's layer carries tag 0: the title is built anew, other scenes go on.
    mz::Scene* running = director.getRunningScene();
    if (running && running->getChildByTag(0)) director.replaceScene(FakeScene::scene());
    mz::SoundPlayer::shared().resumeBackgroundMusic();
}
