/*
 * Picks the device's resource set, builds data file paths, maps language codes to indices,
 * forwards requests to the host, plays sounds, and keeps progress and settings in the
 * user-defaults store. These parts meet in the global settings: loadGlobalSettings fills them from
 * the store, the localised path functions read global_language, and the sound helpers read the
 * music and voice switches. Until loadGlobalSettings has run, localised paths are English and the
 * switches are on.
 */
#include "Classes/app/GameResources.h"

#include <algorithm>
#include <array>
#include <cstdio>
#include <utility>

#include "Classes/app/ParentsOptions.h"
#include "Classes/app/PlayRecord.h"
#include "platform/app/Application.h"
#include "platform/app/HostServices.h"
#include "platform/audio/SoundPlayer.h"
#include "platform/base/Log.h"
#include "platform/data/FileUtils.h"
#include "platform/data/UserDefault.h"
#include "platform/director/Director.h"

#ifndef MAZEGAME_AD_ACCOUNT_ID
#error "MAZEGAME_AD_ACCOUNT_ID must come from the build settings"
#endif

// Holds the Linux id until setResourcesPath asks the application for the real one.
int targetPlatform = static_cast<int>(mz::TargetPlatform::Linux);
int global_backgroundmusic = 1;
int global_voice = 1;
int global_hint = 1;
int global_language = 0;

namespace {

// The position in this table is the number kept in the store under kKeyLanguage, so reordering
// entries would change the language of existing players; new codes belong at the end. kDeviceCodes
// and kLanguageCount must change with it.
constexpr std::array<const char*, kLanguageCount> kLanguageCodes = {
    "en", "ja", "es", "sv", "fr", "de", "zh-Hans", "zh-Hant", "nl", "it", "pt",
    "da", "fi", "nb", "ko", "ru", "tr", "el",      "th",      "id", "ms", "vi",
};

// The order in which device codes are compared; every code maps back to its own index.
constexpr std::array<std::pair<const char*, int>, kLanguageCount> kDeviceCodes = {{
    {"en", 0}, {"de", 5},  {"zh-Hans", 6}, {"zh-Hant", 7}, {"fr", 4},  {"it", 9},  {"ja", 1},  {"es", 2},
    {"sv", 3}, {"da", 11}, {"el", 17},     {"fi", 12},     {"id", 19}, {"ko", 14}, {"ms", 20}, {"nb", 13},
    {"nl", 8}, {"pt", 10}, {"ru", 15},     {"th", 18},     {"tr", 16}, {"vi", 21},
}};

constexpr const char* kRoot = "Lite/";
// Sound paths carry this folder even when setResourcesPath chose another resource directory, such
// as "ipad".
constexpr const char* kSoundDirectory = "iphone5/";

std::string languageFolder() {
    return getLanguageInitial(global_language) + ".lproj/";
}

// The current language's file, or the English one (logged) when it is missing there.
std::string localisedWithFallback(const std::string& contentFolder, const std::string& name,
                                  const char* missingFormat) {
    // The English path is returned without a test, so a name missing there too shows up only when
    // the caller opens the file. With language 4, "a.png" in "Textures/" is tried as
    // Lite/fr.lproj/Textures/a.png and otherwise becomes Lite/en.lproj/Textures/a.png.
    // missingFormat must hold exactly one %s, for the path.
    std::string path = kRoot + languageFolder() + contentFolder + name;
    if (mz::FileUtils::shared().isFileExist(path)) return path;
    mz::log(missingFormat, path.c_str());
    return kRoot + std::string("en.lproj/") + contentFolder + name;
}

// A stored switch: -1 means never stored; any other value goes into the global as it is (the
// sound switches play only for 1, the hint button hides only for 0).
void loadSwitch(const char* key, int& global) {
    int v = mz::UserDefault::shared().getIntegerForKey(key, -1);
    if (v != -1) global = v;
}

}  // namespace

// ---------------------------------------------------------------- device class

void setResourcesPath() {
    mz::Director& director = mz::Director::shared();
    mz::FileUtils& files = mz::FileUtils::shared();

    targetPlatform = static_cast<int>(mz::Application::shared().getTargetPlatform());
    mz::Size frame = director.getFrameSize();
    // The longer side is measured, so the thresholds below work the same in portrait and
    // landscape.
    float length = std::max(frame.width, frame.height);
    mz::log("length of screen is : %f", length);

    // Both tablet classes share one 1024 x 768 canvas and differ in pictures and scale: a length
    // of 2048 takes "ipadhd" at 2, a length of 1024 takes "ipad" at 1.
    if (targetPlatform == static_cast<int>(mz::TargetPlatform::Ipad)) {
        director.setDesignResolutionSize(1024, 768, mz::ResolutionPolicy::NoBorder);
        if (length > 2000) {
            mz::log("retina ipad");
            files.setResourceDirectory("ipadhd");
            director.setContentScaleFactor(2);
        } else {
            mz::log("old ipad");
            files.setResourceDirectory("ipad");
            director.setContentScaleFactor(1);
        }
    } else if (targetPlatform == static_cast<int>(mz::TargetPlatform::Iphone)) {
        // The tests must run from the longest screen down, because a length above 1000 is also
        // above 900. A length of 1136 gets the 568-wide canvas at scale 2 (568 x 2 = 1136), 960
        // gets the 480-wide one at scale 2, and 480 gets the same canvas at scale 1.
        if (length > 1000) {
            mz::log(" iphone 5 ");
            files.setResourceDirectory("iphone5");
            director.setDesignResolutionSize(568, 320, mz::ResolutionPolicy::NoBorder);
            director.setContentScaleFactor(2);
        } else if (length > 900) {
            mz::log("retina iphone");
            files.setResourceDirectory("iphonehd");
            director.setDesignResolutionSize(480, 320, mz::ResolutionPolicy::NoBorder);
            director.setContentScaleFactor(2);
        } else {
            mz::log("old iphone");
            files.setResourceDirectory("iphone");
            director.setDesignResolutionSize(480, 320, mz::ResolutionPolicy::NoBorder);
            director.setContentScaleFactor(1);
        }
    } else {
        // Other platforms, Linux included, get one fixed setup whatever the frame size, with
        // ShowAll in place of NoBorder.
        files.setResourceDirectory("iphone5");
        director.setDesignResolutionSize(568, 320, mz::ResolutionPolicy::ShowAll);
        director.setContentScaleFactor(2);
    }
}

// ---------------------------------------------------------------- paths

std::string getVersionPath(const std::string& name) {
    return kRoot + name;
}

// Unlike the texture, translation and voice-over paths, this one is not tested and has no English
// fallback.
std::string localise(const std::string& name) {
    return kRoot + languageFolder() + name;
}

std::string getTexturePath(const std::string& name) {
    return localisedWithFallback("Textures/", name, "Android Textures File [[ %s ]] not found!");
}

std::string getTranslationPath(const std::string& name) {
    return localisedWithFallback("Translations/", name, "Android Translation File [[ %s ]] not found!");
}

std::string getVoiceOverPath(const std::string& name) {
    // The file test runs on the path without the sound folder, which is then put in front of
    // whichever path was chosen, for example iphone5/Lite/fr.lproj/VoiceOvers/a.mp3.
    return kSoundDirectory + localisedWithFallback("VoiceOvers/", name, "File [[ %s ]] not found!");
}

std::string getGameDataPath(const std::string& name) {
    // Game data comes from the English folder in every language. One operand has to be a
    // std::string, since two character pointers cannot be joined with +.
    return kRoot + std::string("en.lproj/GameData/") + name;
}

std::string getSoundEffectPath(const std::string& name) {
    return kSoundDirectory + std::string(kRoot) + "en.lproj/SoundEffects/" + name;
}

std::string getParticleEffectPath(const std::string& name) {
    return kRoot + std::string("en.lproj/ParticleEffects/") + name;
}

// ---------------------------------------------------------------- languages

std::string getLanguageInitial(int index) {
    // Guards the table read: a stored index such as 22 or -3 reaches this point unchanged through
    // global_language.
    if (index < 0 || index >= kLanguageCount) return "en";
    return kLanguageCodes[static_cast<std::size_t>(index)];
}

int languageIndexForCode(const std::string& code) {
    // Whole codes are compared, so a region suffix defeats the match: "pt" gives 10, but "pt-BR"
    // gives 0.
    for (const auto& [c, index] : kDeviceCodes)
        if (code == c) return index;
    return 0;
}

int getCurrentDeviceLanguageCode() {
    std::optional<std::string> code = mz::HostServices::shared().getCurrentLanguage();
    mz::log("*****   getCurrentDeviceLanguageCode, current language is");
    if (!code) {
        // The host could not tell: English, the fallback everywhere.
        mz::log("(none)");
        return 0;
    }
    mz::log("%s", code->c_str());
    return languageIndexForCode(*code);
}

// ---------------------------------------------------------------- host services

void sendEmail(const char* text) {
    // Without this overload a null pointer would be converted to std::string for the one below,
    // which is undefined behaviour.
    if (!text) return;
    mz::HostServices::shared().sendEmail(text);
}

void sendEmail(const std::string& text) {
    mz::HostServices::shared().sendEmail(text);
}

void openURL(const char* address) {
    if (!address) return;
    mz::HostServices::shared().openURL(address);
}

void openURL(const std::string& address) {
    mz::HostServices::shared().openURL(address);
}

void showAd(int n) {
    mz::HostServices::shared().showAd(getAdAccountId(), n);
}

std::string getCurrentLanguage() {
    return mz::HostServices::shared().getCurrentLanguage().value_or(std::string());
}

const char* getAdAccountId() {
    return MAZEGAME_AD_ACCOUNT_ID;
}

// ---------------------------------------------------------------- sound

int playSoundEffect(const std::string& name) {
    return playSoundEffect(name, false);
}

int playSoundEffect(const std::string& name, bool loop) {
    // The -1 can be stored and handed back unchecked, since stopSound, pauseEffect and
    // resumeEffect ignore negative ids.
    if (global_voice != 1) return -1;
    ParentsOptions::applyVolumes();  // the host may have installed another player since
    return static_cast<int>(mz::SoundPlayer::shared().playEffect(getSoundEffectPath(name), loop));
}

void playMusic(const std::string& name, bool loop) {
    if (global_backgroundmusic != 1) return;
    // Volumes are set before the track starts, so it does not begin at a stale level.
    ParentsOptions::applyVolumes();
    mz::SoundPlayer::shared().playBackgroundMusic(getSoundEffectPath(name), loop);
}

void playMusic(const std::string& name) {
    playMusic(name, false);
}

// global_backgroundmusic is not consulted here; a caller that must respect the switch has to test
// it first.
void playBackgroundMusic() {
    ParentsOptions::applyVolumes();
    mz::SoundPlayer::shared().playBackgroundMusic(getSoundEffectPath("bg_music.mp3"), true);
}

void stopMusic() {
    mz::SoundPlayer::shared().stopBackgroundMusic();
}

// The returned id works with stopSound and pauseEffect only while global_voice is 1, although the
// voice itself plays regardless.
int playVoice(const std::string& name) {
    ParentsOptions::applyVolumes();
    return static_cast<int>(mz::SoundPlayer::shared().playEffect(getVoiceOverPath(name), false));
}

void stopSound(int id) {
    if (global_voice != 1 || id < 0) return;
    mz::SoundPlayer::shared().stopEffect(static_cast<unsigned>(id));
}

void pauseEffect(int id) {
    if (global_voice != 1 || id < 0) return;
    mz::SoundPlayer::shared().pauseEffect(static_cast<unsigned>(id));
}

// Only the id is checked, so an effect paused earlier can be resumed even after the sound switch
// went off.
void resumeEffect(int id) {
    if (id < 0) return;
    mz::SoundPlayer::shared().resumeEffect(static_cast<unsigned>(id));
}

bool isBackgroundMusicPlaying() {
    return mz::SoundPlayer::shared().isBackgroundMusicPlaying();
}

// ---------------------------------------------------------------- stored keys

std::string finishedKey(const std::string& sceneKey) {
    // This text is the stored key itself: changing its form would make finished places read as
    // unfinished.
    return "is_" + sceneKey + "_finished";
}

std::string autoMapPlayedKey(int region) {
    return "is_played_auto_map_" + std::to_string(region);
}

bool isSceneFinished(const std::string& sceneKey) {
    return mz::UserDefault::shared().getBoolForKey(finishedKey(sceneKey), false);
}

void setSceneFinished(const std::string& sceneKey) {
    mz::UserDefault& store = mz::UserDefault::shared();
    // The flush comes last, after the key is set and the play record is told.
    store.setBoolForKey(finishedKey(sceneKey), true);
    PlayRecord::noteFinished(sceneKey);
    store.flush();
}

bool isAutoMapPlayed(int region) {
    return mz::UserDefault::shared().getBoolForKey(autoMapPlayedKey(region), false);
}

void setAutoMapPlayed(int region) {
    mz::UserDefault& store = mz::UserDefault::shared();
    store.setBoolForKey(autoMapPlayedKey(region), true);
    store.flush();
}

void loadGlobalSettings() {
    mz::UserDefault& store = mz::UserDefault::shared();
    loadSwitch(kKeyBackgroundMusic, global_backgroundmusic);

    // The default of -1 stands for "never stored", so -1 cannot serve as a language index.
    int language = store.getIntegerForKey(kKeyLanguage, -1);
    // Only a never stored language is asked of the device. A stored index outside the table is
    // kept as it is: every path and text of it falls back to English.
    if (language == -1) {
        // The answer is stored even when it is the fallback 0, so later loads keep it and do not
        // ask the device again.
        global_language = getCurrentDeviceLanguageCode();
        store.setIntegerForKey(kKeyLanguage, global_language);
    } else {
        global_language = language;
    }

    loadSwitch(kKeyVoice, global_voice);
    loadSwitch(kKeyHint, global_hint);
    // Also applies the stored volumes to the sound player.
    ParentsOptions::load();
}

int toggledSwitch(int value) {
    // (value + 1) mod 2, taken as the non-negative remainder and without the overflow of
    // INT_MAX + 1: a stored -2 must not toggle to -1, which would read back as never stored.
    int parity = value % 2 != 0 ? 1 : 0;
    // In C++ the remainder of a negative odd number is -1, hence the test against zero above: -3
    // has parity 1 and gives 0, while -2 has parity 0 and gives 1.
    return 1 - parity;
}
