/*
 * Picks the resource directory, design canvas and content scale for the device, and builds the
 * relative paths of the data files. setResourcesPath() sets targetPlatform and configures the
 * director and file utilities. The path functions join the root, a language folder and a content
 * folder; textures, translations and voice-overs go through one helper that falls back to English,
 * so their result depends on global_language at the time of the call.
 */
#include "Classes/app/ResourcePaths.h"

#include <algorithm>

#include "Classes/app/Languages.h"
#include "Classes/app/Settings.h"
#include "platform/app/Application.h"
#include "platform/base/Log.h"
#include "platform/data/FileUtils.h"
#include "platform/director/Director.h"

// Holds the Linux value until setResourcesPath() asks the application.
int targetPlatform = static_cast<int>(mz::TargetPlatform::Linux);

namespace {

constexpr const char* kRoot = "Lite/";
constexpr const char* kSoundDirectory = "iphone5/";

std::string languageFolder() {
    return getLanguageInitial(global_language) + ".lproj/";
}

// The current language's file, or the English one (logged) when it is missing there.
std::string localisedWithFallback(const std::string& contentFolder, const std::string& name,
                                  const char* missingFormat) {
    // missingFormat must hold exactly one %s, which receives this path.
    std::string path = kRoot + languageFolder() + contentFolder + name;
    if (mz::FileUtils::shared().isFileExist(path)) return path;
    mz::log(missingFormat, path.c_str());
    // The English path is returned untested, so a caller can still get the path of a file that
    // does not exist.
    return kRoot + std::string("en.lproj/") + contentFolder + name;
}

}  // namespace

void setResourcesPath() {
    mz::Director& director = mz::Director::shared();
    mz::FileUtils& files = mz::FileUtils::shared();

    targetPlatform = static_cast<int>(mz::Application::shared().getTargetPlatform());
    mz::Size frame = director.getFrameSize();
    // The longer side is compared, so portrait and landscape frames choose the same class.
    float length = std::max(frame.width, frame.height);
    mz::log("length of screen is : %f", length);

    if (targetPlatform == static_cast<int>(mz::TargetPlatform::Ipad)) {
        director.setDesignResolutionSize(1024, 768, mz::ResolutionPolicy::NoBorder);
        // Both iPad classes share the 1024x768 canvas; only the artwork and its scale differ. A
        // length of 2048 takes "ipadhd" at scale 2, 1024 takes "ipad" at scale 1.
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
        // The larger threshold has to be tested first: 1136 also exceeds 900 and would otherwise
        // get the 480-wide canvas.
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
        // Other platforms get one fixed set-up, whatever the frame size.
        files.setResourceDirectory("iphone5");
        director.setDesignResolutionSize(568, 320, mz::ResolutionPolicy::ShowAll);
        director.setContentScaleFactor(2);
    }
}

// ---------------------------------------------------------------- paths

std::string getVersionPath(const std::string& name) {
    return kRoot + name;
}

std::string localise(const std::string& name) {
    // No existence test or English fallback here, unlike getTexturePath().
    return kRoot + languageFolder() + name;
}

std::string getTexturePath(const std::string& name) {
    return localisedWithFallback("Textures/", name, "Android Textures File [[ %s ]] not found!");
}

std::string getTranslationPath(const std::string& name) {
    return localisedWithFallback("Translations/", name, "Android Translation File [[ %s ]] not found!");
}

std::string getVoiceOverPath(const std::string& name) {
    // The existence test sees the path without "iphone5/"; the prefix is added afterwards to
    // whichever path was chosen.
    return kSoundDirectory + localisedWithFallback("VoiceOvers/", name, "File [[ %s ]] not found!");
}

std::string getGameDataPath(const std::string& name) {
    return kRoot + std::string("en.lproj/GameData/") + name;
}

std::string getSoundEffectPath(const std::string& name) {
    // Sound effects come from the English folder in every language:
    // "iphone5/Lite/en.lproj/SoundEffects/" plus the name.
    return kSoundDirectory + std::string(kRoot) + "en.lproj/SoundEffects/" + name;
}

std::string getParticleEffectPath(const std::string& name) {
    return kRoot + std::string("en.lproj/ParticleEffects/") + name;
}
