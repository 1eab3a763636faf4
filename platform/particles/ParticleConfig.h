#pragma once
// The emitter settings of a particle-description property list, read with every value checked:
// missing keys take defaults, values that are not finite or out of range are clamped with a log
// line, so a damaged file still gives a bounded, harmless emitter.

#include <string>

#include "platform/base/Geometry.h"
#include "platform/render/RenderTypes.h"

namespace mz {

class Value;

enum class EmitterMode { Gravity = 0, Radius = 1 };

struct ParticleConfig {
    static constexpr int kMaxParticles = 10000;
    static constexpr float kDurationInfinity = -1;

    EmitterMode mode = EmitterMode::Gravity;
    int maxParticles = 0;
    float duration = kDurationInfinity;
    float emissionRate = 0;  // particles per second: maxParticles / lifespan
    float lifespan = 1, lifespanVar = 0;
    float angle = 90, angleVar = 0;  // degrees, counter-clockwise from +x

    // Gravity mode.
    Vec2 gravity;
    float speed = 0, speedVar = 0;
    float radialAccel = 0, radialAccelVar = 0;
    float tangentialAccel = 0, tangentialAccelVar = 0;

    // Radius mode: particles start at startRadius and move to endRadius while turning.
    float startRadius = 0, startRadiusVar = 0;
    float endRadius = 0, endRadiusVar = 0;
    float rotatePerSecond = 0, rotatePerSecondVar = 0;  // degrees

    float startSize = 0, startSizeVar = 0;
    float endSize = 0, endSizeVar = 0;  // kStartSizeEqualToEndSize: keep the start size
    static constexpr float kStartSizeEqualToEndSize = -1;
    float startSpin = 0, startSpinVar = 0, endSpin = 0, endSpinVar = 0;  // degrees, clockwise

    Color4F startColor{1, 1, 1, 1}, startColorVar{0, 0, 0, 0};
    Color4F endColor{1, 1, 1, 0}, endColorVar{0, 0, 0, 0};

    Vec2 sourcePosition;  // where the file places the emitter
    Vec2 positionVar;

    // As written in the file (straight alpha); the system adapts it to premultiplied textures.
    BlendFunc blend = BlendFunc::alphaNonPremultiplied();

    std::string textureFileName;
    std::string textureImageData;  // base64 text, decoded by EmbeddedImage

    // Reads the root dictionary of a description; false (with a log line) when it is not one.
    // `name` labels the log lines.
    static bool fromValue(const Value& root, const std::string& name, ParticleConfig& out);
    // Applies the same limits to settings made in code.
    void sanitize(const std::string& name);
};

}  // namespace mz
