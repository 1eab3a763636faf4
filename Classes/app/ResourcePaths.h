#pragma once
// The device class and the resource folders, and the paths of every kind of data file (with the
// English fallback).

#include <string>

// Platform id read at start (the values of mz::TargetPlatform).
extern int targetPlatform;

// Chooses resource directory, design canvas, resolution policy and content scale from the
// platform id and the frame size. Runs once at start, before the first scene.
void setResourcesPath();

// All path functions return a relative path for a bare file name. The localised kinds test the
// current language's file and fall back to English with a log line.
std::string getVersionPath(const std::string& name);
std::string localise(const std::string& name);
std::string getTexturePath(const std::string& name);
std::string getTranslationPath(const std::string& name);
// Starts with "iphone5/": the sound player opens paths relative to the asset root.
std::string getVoiceOverPath(const std::string& name);
std::string getGameDataPath(const std::string& name);
// Starts with "iphone5/", like voice-overs.
std::string getSoundEffectPath(const std::string& name);
std::string getParticleEffectPath(const std::string& name);
