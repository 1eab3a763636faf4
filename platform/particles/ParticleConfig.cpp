/*
 * Fills the emitter settings from a parsed dictionary and bounds them. ParticleConfig::fromValue
 * reads each key through a Reader, which substitutes a default or a limit and logs it, so one bad
 * value does not lose the rest of the description. It ends with sanitize, which checks the rules a
 * simple range cannot express and derives the emission rate. ParticleSystem also runs sanitize on
 * settings made in code, so both routes end in the same checks.
 */
#include "platform/particles/ParticleConfig.h"

#include <algorithm>
#include <cmath>

#include "platform/base/Log.h"
#include "platform/data/NumberText.h"
#include "platform/data/Value.h"

namespace mz {

namespace {

// Positions, speeds and accelerations beyond this are certainly broken data; keeping them
// bounded keeps every particle's arithmetic finite.
constexpr float kMaxMagnitude = 1e6f;

// The colour and alpha factors form one run of consecutive GL values, so a range test covers them:
// 770 (0x0302, GL_SRC_ALPHA) passes, 5 does not.
bool isBlendFactor(std::int64_t v) {
    return v == blend::kZero || v == blend::kOne ||
           (v >= blend::kSrcColor && v <= blend::kOneMinusDstColor) || v == 0x0308;  // SRC_ALPHA_SATURATE
}

// Keeps references to the dictionary and the name, so a Reader must not outlive either; fromValue
// uses it as a local.
class Reader {
public:
    Reader(const Value& d, const std::string& name) : d_(d), name_(name) {}

    // A missing key gives the default silently, while an unusable or out-of-range value is logged.
    // The limits are inclusive and do not apply to the default itself. With maxParticles limited
    // to 0..10000, 20000 becomes 10000 and "12abc" becomes the default 0.
    float number(const char* key, float def, float lo = -kMaxMagnitude, float hi = kMaxMagnitude) {
        const Value* v = d_.find(key);
        if (!v) return def;
        // NaN stands for "no usable value": a value of another type, or text that does not parse,
        // leaves it in place and ends in the finite check below.
        double x = std::nan("");
        if (v->isNumber() || v->isBool()) {
            x = v->asDouble(x);
        } else if (v->isString()) {
            // Only a whole number in the text counts; "12abc" or "big" are damage. The decimal
            // point is '.' whatever the C locale says.
            double parsed = 0;
            if (realFromText(v->asString(), parsed)) x = parsed;
        }
        // Infinity is turned away here together with NaN, so it takes the default and not the
        // nearest limit.
        if (!std::isfinite(x)) {
            log("Particle file %s: %s is not a number; using %g", name_.c_str(), key,
                static_cast<double>(def));
            return def;
        }
        if (x < lo || x > hi) {
            // Clamped while still a double, because converting a double beyond the float range,
            // such as 1e300, is undefined behaviour.
            float c = static_cast<float>(std::clamp(x, static_cast<double>(lo), static_cast<double>(hi)));
            log("Particle file %s: %s %g out of range; clamped to %g", name_.c_str(), key, x,
                static_cast<double>(c));
            return c;
        }
        return static_cast<float>(x);
    }

    // Each channel has its own key, such as startColorRed, and its own fallback, so a colour with
    // one damaged channel keeps the other three. Variances pass through here too, which makes a
    // negative one 0.
    Color4F color(const char* base, Color4F def) {
        std::string b(base);
        return {number((b + "Red").c_str(), def.r, 0, 1), number((b + "Green").c_str(), def.g, 0, 1),
                number((b + "Blue").c_str(), def.b, 0, 1), number((b + "Alpha").c_str(), def.a, 0, 1)};
    }

    // A value that is not text reads as an empty string, which loadTexture takes as nothing given.
    std::string text(const char* key) {
        return d_.get(key).isString() ? d_.get(key).asString() : std::string();
    }

private:
    const Value& d_;
    const std::string& name_;
};

}  // namespace

// On false the output is left untouched. Once the root is a dictionary the result is true, however
// many values had to be replaced.
bool ParticleConfig::fromValue(const Value& root, const std::string& name, ParticleConfig& c) {
    if (!root.isDictionary()) {
        log("Particle file %s is not a particle description (no dictionary)", name.c_str());
        return false;
    }
    Reader r(root, name);
    // Starts from the defaults so nothing from an earlier use of the object survives; the blend
    // below is assigned only when both factors are valid and otherwise relies on this.
    c = ParticleConfig{};
    float mode = r.number("emitterType", 0);
    if (mode != 0 && mode != 1) {
        log("Particle file %s: emitterType %g is neither gravity (0) nor radius (1); using gravity",
            name.c_str(), static_cast<double>(mode));
        mode = 0;
    }
    c.mode = mode == 1 ? EmitterMode::Radius : EmitterMode::Gravity;
    // The cast drops a fraction, so 12.9 allows 12 particles.
    c.maxParticles = static_cast<int>(r.number("maxParticles", 0, 0, kMaxParticles));
    // No lower limit of 0 here, since -1 means endless; sanitize turns other negative times, such
    // as -3, into -1.
    c.duration = r.number("duration", kDurationInfinity);
    c.lifespan = r.number("particleLifespan", 1, 0);
    c.lifespanVar = r.number("particleLifespanVariance", 0);
    c.angle = r.number("angle", 90);
    c.angleVar = r.number("angleVariance", 0);

    // The settings of both modes are read whatever emitterType says; addParticle uses only those
    // of the chosen mode.
    c.gravity = {r.number("gravityx", 0), r.number("gravityy", 0)};
    c.speed = r.number("speed", 0);
    c.speedVar = r.number("speedVariance", 0);
    c.radialAccel = r.number("radialAcceleration", 0);
    c.radialAccelVar = r.number("radialAccelVariance", 0);
    c.tangentialAccel = r.number("tangentialAcceleration", 0);
    c.tangentialAccelVar = r.number("tangentialAccelVariance", 0);

    // Particles travel from maxRadius to minRadius, normally inwards. Nothing requires the first
    // to be larger, so swapped values make them travel outwards.
    c.startRadius = r.number("maxRadius", 0);
    c.startRadiusVar = r.number("maxRadiusVariance", 0);
    c.endRadius = r.number("minRadius", 0);
    c.endRadiusVar = r.number("minRadiusVariance", 0);
    c.rotatePerSecond = r.number("rotatePerSecond", 0);
    c.rotatePerSecondVar = r.number("rotatePerSecondVariance", 0);

    c.startSize = r.number("startParticleSize", 0);
    c.startSizeVar = r.number("startParticleSizeVariance", 0);
    // A missing key keeps the start size, whereas an explicit 0 shrinks the particle to nothing.
    c.endSize = r.number("finishParticleSize", kStartSizeEqualToEndSize);
    c.endSizeVar = r.number("finishParticleSizeVariance", 0);
    c.startSpin = r.number("rotationStart", 0);
    c.startSpinVar = r.number("rotationStartVariance", 0);
    c.endSpin = r.number("rotationEnd", 0);
    c.endSpinVar = r.number("rotationEndVariance", 0);

    c.startColor = r.color("startColor", {1, 1, 1, 1});
    c.startColorVar = r.color("startColorVariance", {0, 0, 0, 0});
    c.endColor = r.color("finishColor", {1, 1, 1, 0});
    c.endColorVar = r.color("finishColorVariance", {0, 0, 0, 0});

    c.sourcePosition = {r.number("sourcePositionx", 0), r.number("sourcePositiony", 0)};
    c.positionVar = {r.number("sourcePositionVariancex", 0), r.number("sourcePositionVariancey", 0)};

    // A float holds whole numbers up to 0xFFFF exactly, so the factor survives the trip through
    // number().
    float src = r.number("blendFuncSource", static_cast<float>(blend::kSrcAlpha), 0, 0xFFFF);
    float dst = r.number("blendFuncDestination", static_cast<float>(blend::kOneMinusSrcAlpha), 0, 0xFFFF);
    // One bad factor discards the pair, so a valid source is not combined with a default
    // destination.
    if (!isBlendFactor(static_cast<std::int64_t>(src)) || !isBlendFactor(static_cast<std::int64_t>(dst))) {
        log("Particle file %s: blendFuncSource/blendFuncDestination %g/%g are not GL blend factors; using "
            "normal blending",
            name.c_str(), static_cast<double>(src), static_cast<double>(dst));
    } else {
        c.blend = {static_cast<std::uint32_t>(src), static_cast<std::uint32_t>(dst)};
    }

    c.textureFileName = r.text("textureFileName");
    c.textureImageData = r.text("textureImageData");
    // Has to come last, as the emission rate is worked out from the final maxParticles and
    // lifespan.
    c.sanitize(name);
    return true;
}

void ParticleConfig::sanitize(const std::string& name) {
    if (maxParticles < 0 || maxParticles > kMaxParticles) {
        int fixed = std::clamp(maxParticles, 0, kMaxParticles);
        log("Particle file %s: maxParticles %d out of range; clamped to %d", name.c_str(), maxParticles,
            fixed);
        maxParticles = fixed;
    }
    if (!std::isfinite(duration) || (duration < 0 && duration != kDurationInfinity)) {
        log("Particle file %s: duration %g is neither -1 nor a time; emitting for ever", name.c_str(),
            static_cast<double>(duration));
        duration = kDurationInfinity;
    }
    // Written as a negated comparison so that NaN, for which every comparison is false, is caught
    // along with negative numbers. The size checks below do the same.
    if (!(lifespan >= 0)) {
        log("Particle file %s: particleLifespan %g is negative; using 0", name.c_str(),
            static_cast<double>(lifespan));
        lifespan = 0;
    }
    if (!(startSize >= 0)) {
        log("Particle file %s: startParticleSize %g is negative; using 0", name.c_str(),
            static_cast<double>(startSize));
        startSize = 0;
    }
    // The marker -1 must pass untouched; any other negative size, such as -5, becomes 0.
    if (endSize != kStartSizeEqualToEndSize && !(endSize >= 0)) {
        log("Particle file %s: finishParticleSize %g is negative; using 0", name.c_str(),
            static_cast<double>(endSize));
        endSize = 0;
    }
    // At this rate births balance deaths when the emitter is full: 100 particles living 2 seconds
    // give 50 a second. A lifespan of 0 gives rate 0, which avoids the division and makes update
    // emit nothing.
    emissionRate = lifespan > 0 ? static_cast<float>(maxParticles) / lifespan : 0;
    if (maxParticles == 0) log("Particle file %s: maxParticles is 0; the emitter stays empty", name.c_str());
}

}  // namespace mz
