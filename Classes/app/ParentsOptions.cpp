#include "Classes/app/ParentsOptions.h"

#include <algorithm>
#include <string>

#include "platform/audio/SoundPlayer.h"
#include "platform/base/Log.h"
#include "platform/data/UserDefault.h"

namespace {

using Option = ParentsOptions::Option;
using Spec = ParentsOptions::Spec;

// One table for every option: its key, default and values.
const std::array<Spec, ParentsOptions::kOptionCount> kSpecs = {{
    {Option::leftHanded, ParentsOptions::kLeftHandedKey, 0, 0, 1, {}, 0},
    {Option::gentleDrag, ParentsOptions::kGentleDragKey, 0, 0, 1, {}, 0},
    {Option::calm, ParentsOptions::kCalmKey, 0, 0, 1, {}, 0},
    {Option::musicVolume, ParentsOptions::kMusicVolumeKey, 100, 0, 100, {}, 0},
    {Option::effectsVolume, ParentsOptions::kEffectsVolumeKey, 100, 0, 100, {}, 0},
    {Option::dailyMinutes, ParentsOptions::kDailyMinutesKey, 0, 0, 60, {0, 10, 20, 30, 45, 60}, 6},
    {Option::newMazes, ParentsOptions::kNewMazesKey, 0, 0, 3, {0, 1, 2, 3}, 4},
}};

// The volume steps the corner's buttons go through.
constexpr std::array<int, 5> kVolumeSteps = {0, 25, 50, 75, 100};

std::array<int, ParentsOptions::kOptionCount> defaults() {
    std::array<int, ParentsOptions::kOptionCount> out{};
    for (const Spec& s : kSpecs) out[static_cast<std::size_t>(s.option)] = s.defaultValue;
    return out;
}

std::array<int, ParentsOptions::kOptionCount> values = defaults();
// The damaged stored text last reported for each option.
std::array<std::string, ParentsOptions::kOptionCount> saidAbout;

}  // namespace

const std::array<Spec, ParentsOptions::kOptionCount>& ParentsOptions::specs() {
    return kSpecs;
}

const Spec& ParentsOptions::spec(Option option) {
    return kSpecs[static_cast<std::size_t>(option)];
}

bool ParentsOptions::accepts(Option option, int v) {
    const Spec& s = spec(option);
    if (v < s.low || v > s.high) return false;
    if (s.stepCount == 0) return true;
    return std::find(s.steps.begin(), s.steps.begin() + s.stepCount, v) != s.steps.begin() + s.stepCount;
}

int ParentsOptions::nextValue(Option option, int v) {
    const Spec& s = spec(option);
    if (s.stepCount > 0) {
        for (int i = 0; i < s.stepCount; ++i)
            if (s.steps[static_cast<std::size_t>(i)] > v) return s.steps[static_cast<std::size_t>(i)];
        return s.steps[0];
    }
    if (s.high == 1) return v == 0 ? 1 : 0;
    // Volumes start at full: each press turns them down a step, from silence back to full.
    for (auto it = kVolumeSteps.rbegin(); it != kVolumeSteps.rend(); ++it)
        if (*it < v) return *it;
    return kVolumeSteps.back();
}

int ParentsOptions::read(const Spec& s) {
    mz::UserDefault& store = mz::UserDefault::shared();
    if (!store.hasKey(s.key)) return s.defaultValue;
    // Two reads with different defaults tell "not a whole number" from a stored number.
    // A whole number as it was stored: not "yes", not 60.5 read as 60.
    const int a = store.getIntegerForKey(s.key, -1), b = store.getIntegerForKey(s.key, -2);
    const std::string text = store.getStringForKey(s.key, "");
    if (a == b && text == std::to_string(a) && accepts(s.option, a)) return a;
    // Said once for each damaged value, not at every reading of the settings.
    std::string& said = saidAbout[static_cast<std::size_t>(s.option)];
    if (said == text) return s.defaultValue;
    said = text;
    mz::log("ParentsOptions: the stored %s \"%s\" is not one of its values; using %d", s.key, text.c_str(),
            s.defaultValue);
    return s.defaultValue;
}

void ParentsOptions::load() {
    for (const Spec& s : kSpecs) values[static_cast<std::size_t>(s.option)] = read(s);
    applyVolumes();
}

bool ParentsOptions::set(Option option, int v) {
    if (!accepts(option, v)) return false;
    values[static_cast<std::size_t>(option)] = v;
    mz::UserDefault::shared().setIntegerForKey(spec(option).key, v);
    if (option == Option::musicVolume || option == Option::effectsVolume) applyVolumes();
    return true;
}

int ParentsOptions::value(Option option) {
    return values[static_cast<std::size_t>(option)];
}

void ParentsOptions::applyVolumes() {
    // Only a change is passed on: a player at full volume hears nothing while the options are off.
    mz::SoundPlayer& player = mz::SoundPlayer::shared();
    const float music = static_cast<float>(musicVolume()) / 100.0f;
    const float effects = static_cast<float>(effectsVolume()) / 100.0f;
    if (player.getBackgroundMusicVolume() != music) player.setBackgroundMusicVolume(music);
    if (player.getEffectsVolume() != effects) player.setEffectsVolume(effects);
}

void ParentsOptions::resetForTesting() {
    values = defaults();
    saidAbout = {};
}
