/*
 * Runs a particle emitter as a scene node. Creation reads a description, finds its texture and
 * starts the per-frame update, which emits, moves and retires particles; draw then turns the live
 * ones into a single batch of quads. Random variation is drawn once, at birth, and stored with
 * per-second changes, so the update only has to add them up. Drawing and the bounding box share
 * one corner calculation, in which the position type decides whether particles follow the node.
 */
#include "platform/particles/ParticleSystem.h"

#include <algorithm>
#include <cmath>

#include "platform/base/Log.h"
#include "platform/base/Random.h"
#include "platform/data/FileUtils.h"
#include "platform/data/PropertyList.h"
#include "platform/particles/EmbeddedImage.h"
#include "platform/render/Renderer.h"
#include "platform/render/Texture2D.h"
#include "platform/render/TextureCache.h"

namespace mz {

namespace {

// Spreads a setting both ways around its base: speed 100 with variance 20 gives 80 to 120.
float rnd() {
    return Random::shared().minusOneToOne();
}

float clamp01(float v) {
    return std::clamp(v, 0.f, 1.f);
}

// Each channel gets its own random number, so the hue can vary as well as the brightness. A base
// of 0.9 with variance 0.3 gives 0.6 to 1, the part above 1 being cut off.
Color4F varied(const Color4F& base, const Color4F& var) {
    return {clamp01(base.r + var.r * rnd()), clamp01(base.g + var.g * rnd()), clamp01(base.b + var.b * rnd()),
            clamp01(base.a + var.a * rnd())};
}

// The slash is kept so a file name can be appended directly: "fx/fire.plist" gives "fx/", and a
// path without a slash gives an empty folder.
std::string folderOf(const std::string& path) {
    std::size_t slash = path.find_last_of('/');
    return slash == std::string::npos ? std::string() : path.substr(0, slash + 1);
}

// Designer tools sometimes store the author's own path; only the file name is meaningful here,
// and it must not lead out of the description's folder.
std::string plainFileName(const std::string& name) {
    // Both kinds of slash count, so "C:\art\spark.png" gives "spark.png". A name ending in a slash
    // gives an empty string, as ".." does, and loadTexture then skips the file lookup.
    std::size_t slash = name.find_last_of("/\\");
    std::string base = slash == std::string::npos ? name : name.substr(slash + 1);
    return base == "." || base == ".." ? std::string() : base;
}

// A file beside the description wins over the embedded picture, which also serves when that file
// exists but fails to load. Null is a valid result, not a failure of the emitter.
Texture2D* loadTexture(const ParticleConfig& c, const std::string& fullPath, const std::string& name) {
    std::string file = plainFileName(c.textureFileName);
    std::string beside = file.empty() ? std::string() : folderOf(fullPath) + file;
    if (!beside.empty() && FileUtils::shared().isFileExist(beside)) {
        if (Texture2D* t = TextureCache::shared().addImage(beside)) return t;
    }
    if (!c.textureImageData.empty()) {
        // Its own key: a picture of that name may appear beside the file later.
        std::string key = fullPath + "#textureImageData";
        // Looked up before decoding, so further emitters from the same description skip the base64
        // and inflate work.
        if (Texture2D* cached = TextureCache::shared().textureForKey(key)) return cached;
        Image img;
        if (EmbeddedImage::decode(c.textureImageData, img, name)) {
            RefPtr<Texture2D> t =
                Texture2D::createWithImage(std::move(img), TextureCache::shared().contentScaleFactor(), key);
            if (t) {
                // Must happen before the return: the local RefPtr lets go there, and the raw
                // pointer handed back relies on the cache keeping the texture.
                TextureCache::shared().addTexture(key, t.get());
                return t.get();
            }
        }
    }
    log("Particle file %s: no usable texture (\"%s\"); particles are drawn as plain squares", name.c_str(),
        c.textureFileName.c_str());
    return nullptr;
}

}  // namespace

// An empty result means the description is missing or unreadable; a missing texture still gives an
// emitter.
RefPtr<ParticleSystem> ParticleSystem::create(const std::string& plistPath) {
    if (plistPath.empty() || !FileUtils::shared().isFileExist(plistPath)) {
        log("Particle file \"%s\" not found", plistPath.c_str());
        return {};
    }
    // The resolved path locates the texture's folder and forms the cache key, while log lines keep
    // the path the caller gave.
    std::string full = FileUtils::shared().fullPathForFilename(plistPath);
    Value root = PropertyList::readFile(plistPath);
    ParticleConfig config;
    if (root.isNull() || !ParticleConfig::fromValue(root, plistPath, config)) {
        log("Particle file \"%s\" is not a readable particle description", plistPath.c_str());
        return {};
    }
    Texture2D* texture = loadTexture(config, full, plistPath);
    return createWithConfig(config, texture);
}

RefPtr<ParticleSystem> ParticleSystem::createWithConfig(const ParticleConfig& config, Texture2D* texture) {
    RefPtr<ParticleSystem> p(new ParticleSystem());
    if (!p->initWithConfig(config, texture)) return {};
    return p;
}

bool ParticleSystem::initWithConfig(const ParticleConfig& config, Texture2D* texture) {
    config_ = config;
    config_.sanitize("<settings>");
    // The file's source position places the emitter; particles start at the node's origin.
    setPosition(config_.sourcePosition);
    // addParticle adds this to each birth position, so it is cleared once the node has taken it
    // over. A source of (100, 50) left in place would count twice and put particles around (200,
    // 100) in the parent.
    config_.sourcePosition = {};
    texture_.reset(texture);
    // Reserves for at most 1024 so a large maximum does not claim its memory at once; the vector
    // grows if more are needed.
    particles_.reserve(static_cast<std::size_t>(std::min(config_.maxParticles, 1024)));
    scheduleUpdate();
    return true;
}

void ParticleSystem::onEnter() {
    Node::onEnter();
    scheduleUpdate();  // again after a clean-up took the timer away
}

void ParticleSystem::setDuration(float d) {
    config_.duration = d;
    config_.sanitize("<settings>");
}

// Zero, negative, infinite and NaN rates all become 0, which halts births while live particles
// play on.
void ParticleSystem::setEmissionRate(float r) {
    config_.emissionRate = std::isfinite(r) && r > 0 ? r : 0;
}

void ParticleSystem::setTexture(Texture2D* texture) {
    texture_.reset(texture);
}

void ParticleSystem::setBlendAdditive(bool additive) {
    config_.blend = additive ? BlendFunc::additive() : BlendFunc::alphaNonPremultiplied();
}

// Both source factors count, because drawBlendFunc turns kSrcAlpha into kOne for premultiplied
// textures and a description may already contain kOne.
bool ParticleSystem::isBlendAdditive() const {
    return config_.blend.dst == blend::kOne &&
           (config_.blend.src == blend::kSrcAlpha || config_.blend.src == blend::kOne);
}

BlendFunc ParticleSystem::drawBlendFunc() const {
    // Adapts a copy, leaving the setting as written, so a later setTexture with the other kind of
    // alpha is handled at the next draw.
    BlendFunc b = config_.blend;
    // Premultiplied texels already carry their alpha in the colour.
    if (texture_ && texture_->hasPremultipliedAlpha() && b.src == blend::kSrcAlpha) b.src = blend::kOne;
    return b;
}

void ParticleSystem::resetSystem() {
    active_ = true;
    elapsed_ = 0;
    emitCounter_ = 0;
    particles_.clear();
}

// Only emission ends: live particles keep moving until their time runs out. The update calls this
// itself when the duration has passed.
void ParticleSystem::stopSystem() {
    active_ = false;
    elapsed_ = config_.duration;
    emitCounter_ = 0;
}

// Does not check for room, so the caller tests isFull first. The world transform matters only to
// free particles.
void ParticleSystem::addParticle(const AffineTransform& world) {
    const ParticleConfig& c = config_;
    Particle p;
    // Variance can push a lifetime to 0 or below; such a particle is born with 0 and removed later
    // in the same update, before it is drawn.
    p.timeToLive = std::max(0.f, c.lifespan + c.lifespanVar * rnd());
    p.pos = {c.sourcePosition.x + c.positionVar.x * rnd(), c.sourcePosition.y + c.positionVar.y * rnd()};
    p.origin = p.pos;

    // Turns a total change into a change per second: red going from 0.2 to 1 over 4 seconds gets
    // 0.2 a second. A zero lifetime gives no change instead of a division by zero.
    float inv = p.timeToLive > 0 ? 1.f / p.timeToLive : 0.f;
    Color4F start = varied(c.startColor, c.startColorVar);
    Color4F end = varied(c.endColor, c.endColorVar);
    p.color = start;
    p.deltaColor = {(end.r - start.r) * inv, (end.g - start.g) * inv, (end.b - start.b) * inv,
                    (end.a - start.a) * inv};

    p.size = std::max(0.f, c.startSize + c.startSizeVar * rnd());
    // With the marker value the size change stays 0, so the particle keeps its own varied start
    // size and not the unvaried setting.
    if (c.endSize != ParticleConfig::kStartSizeEqualToEndSize) {
        float endSize = std::max(0.f, c.endSize + c.endSizeVar * rnd());
        p.deltaSize = (endSize - p.size) * inv;
    }
    float startSpin = c.startSpin + c.startSpinVar * rnd();
    float endSpin = c.endSpin + c.endSpinVar * rnd();
    p.rotation = startSpin;
    p.deltaRotation = (endSpin - startSpin) * inv;

    // Records what forEachParticleCorners needs to hold the particle in place when the emitter
    // moves. Other position types store nothing and follow the node.
    if (positionType_ == PositionType::Free)
        p.birthWorld = world;
    else if (positionType_ == PositionType::Relative)
        p.startPos = getPosition();

    float a = degreesToRadians(c.angle + c.angleVar * rnd());
    if (c.mode == EmitterMode::Gravity) {
        // A variance larger than the speed can make it negative, which sends the particle the
        // opposite way.
        float speed = c.speed + c.speedVar * rnd();
        p.dir = Vec2{std::cos(a), std::sin(a)} * speed;
        p.radialAccel = c.radialAccel + c.radialAccelVar * rnd();
        p.tangentialAccel = c.tangentialAccel + c.tangentialAccelVar * rnd();
    } else {
        float startRadius = c.startRadius + c.startRadiusVar * rnd();
        float endRadius = c.endRadius + c.endRadiusVar * rnd();
        p.radius = startRadius;
        p.deltaRadius = (endRadius - startRadius) * inv;
        p.angle = a;
        p.degreesPerSecond = degreesToRadians(c.rotatePerSecond + c.rotatePerSecondVar * rnd());
        // The origin keeps the centre of the circle, and pos is recalculated from it in each
        // update, so rounding errors do not build up in the position.
        p.pos = p.origin + Vec2{std::cos(a), std::sin(a)} * p.radius;
    }
    particles_.push_back(p);
}

// Births come first, so new particles are aged and moved by the full step in the same frame.
// Removal of the finished node comes last, when the particles are no longer needed.
void ParticleSystem::update(float dt) {
    // A zero step still runs the loops below, which lets expired particles be removed.
    if (!(dt > 0)) dt = 0;  // also NaN
    if (active_ && config_.emissionRate > 0) {
        // Despite its name this is the time between births. At 50 a second it is 0.02, so a step
        // of 0.05 from an empty counter emits two particles and carries 0.01 over.
        float rate = 1.f / config_.emissionRate;
        // Time spent full is not saved up; otherwise a burst would follow as soon as room
        // appeared.
        if (!isFull()) emitCounter_ += dt;
        if (!isFull() && emitCounter_ > rate) {
            // Worked out once for all births of the frame, and only when one is due and the type
            // is free, since it is otherwise unused.
            AffineTransform world =
                positionType_ == PositionType::Free ? nodeToWorldTransform() : AffineTransform{};
            while (!isFull() && emitCounter_ > rate) {
                addParticle(world);
                emitCounter_ -= rate;
            }
        }
    }
    if (active_) {
        elapsed_ += dt;
        // Endless has to be excluded explicitly, because -1 is less than any elapsed time and
        // would stop the emitter at once.
        if (config_.duration != ParticleConfig::kDurationInfinity && config_.duration < elapsed_)
            stopSystem();
    }

    const Vec2 gravity = config_.gravity;
    for (std::size_t i = 0; i < particles_.size();) {
        Particle& p = particles_[i];
        p.timeToLive -= dt;
        if (p.timeToLive <= 0) {
            // Fills the gap with the last particle, which is cheap but does not keep the drawing
            // order. The index stays put because the moved particle has not been updated yet, and
            // p must not be used after the pop.
            p = particles_.back();
            particles_.pop_back();
            continue;
        }
        if (config_.mode == EmitterMode::Gravity) {
            Vec2 radial = p.pos.normalized();
            // The radial direction turned a quarter counter-clockwise: (1, 0) becomes (0, 1). Both
            // directions are measured from the node's origin.
            Vec2 tangential{-radial.y, radial.x};
            Vec2 acc = radial * p.radialAccel + tangential * p.tangentialAccel + gravity;
            // The velocity changes before the position, so this frame's acceleration already
            // affects this frame's movement.
            p.dir += acc * dt;
            p.pos += p.dir * dt;
        } else {
            p.angle += p.degreesPerSecond * dt;
            p.radius += p.deltaRadius * dt;
            p.pos = p.origin + Vec2{std::cos(p.angle), std::sin(p.angle)} * p.radius;
        }
        // Colours may drift slightly outside 0..1 here; draw clamps them when it builds the quads.
        p.color.r += p.deltaColor.r * dt;
        p.color.g += p.deltaColor.g * dt;
        p.color.b += p.deltaColor.b * dt;
        p.color.a += p.deltaColor.a * dt;
        p.size = std::max(0.f, p.size + p.deltaSize * dt);
        p.rotation += p.deltaRotation * dt;
        ++i;
    }

    // An endless emitter gets here only after stopSystem. Without a parent there is nothing to
    // leave, so the node stays as it is.
    if (!active_ && particles_.empty() && autoRemoveOnFinish_ && getParent()) {
        unscheduleUpdate();
        RefPtr<ParticleSystem> keep(this);  // the parent may hold the last count
        removeFromParentAndCleanup(true);
    }
}

// Passes each particle's corners in the order bottom left, bottom right, top left, top right,
// already transformed. Free particles use the transform from their birth in place of the current
// one.
template <typename Visit>
void ParticleSystem::forEachParticleCorners(const AffineTransform& world, Visit visit) const {
    // Relative particles stay where the parent had the emitter at their birth.
    AffineTransform toNode;
    Vec2 nodeOriginInParent;
    if (positionType_ == PositionType::Relative) {
        toNode = parentToNodeTransform();
        // Subtracting this from the converted birth position cancels the node's own movement. For
        // an unrotated, unscaled emitter that went from x 10 to x 30, the centre shifts by -20 and
        // the particle stays put in the parent.
        nodeOriginInParent = toNode.apply(getPosition());
    }
    for (const Particle& p : particles_) {
        Vec2 centre = p.pos;
        const AffineTransform* t = &world;
        if (positionType_ == PositionType::Free)
            t = &p.birthWorld;
        else if (positionType_ == PositionType::Relative)
            centre += toNode.apply(p.startPos) - nodeOriginInParent;

        float h = p.size / 2;
        float r = -degreesToRadians(p.rotation);  // clockwise positive
        float cr = std::cos(r), sr = std::sin(r);
        // Turns the corner about the particle's centre first, then applies the node's transform,
        // so scaling and rotation of the node affect the square as well.
        auto corner = [&](float x, float y) {
            return t->apply({centre.x + x * cr - y * sr, centre.y + x * sr + y * cr});
        };
        visit(p, corner(-h, -h), corner(h, -h), corner(-h, h), corner(h, h));
    }
}

// Gives no box in the same cases where draw returns early: no particles, or a displayed opacity of
// 0.
std::optional<Rect> ParticleSystem::drawnBox(const AffineTransform& world) const {
    if (particles_.empty() || getDisplayedOpacity() == 0) return std::nullopt;
    std::optional<Rect> box;
    forEachParticleCorners(world, [&](const Particle&, Vec2 bl, Vec2 br, Vec2 tl, Vec2 tr) {
        for (Vec2 c : {bl, br, tl, tr}) {
            Rect point{c.x, c.y, 0, 0};
            // The first corner starts the box; starting from an empty rectangle would wrongly pull
            // (0, 0) into it.
            box = box ? box->unionWith(point) : point;
        }
    });
    return box;
}

void ParticleSystem::draw(Renderer& renderer, const AffineTransform& world) {
    if (particles_.empty()) return;
    std::uint8_t opacity = getDisplayedOpacity();
    if (opacity == 0) return;
    BlendFunc blendFunc = drawBlendFunc();
    bool premultiply = texture_ && texture_->hasPremultipliedAlpha();

    // Clearing keeps the vector's memory, so later frames seldom allocate.
    quads_.clear();
    quads_.reserve(particles_.size());
    forEachParticleCorners(world, [&](const Particle& p, Vec2 bl, Vec2 br, Vec2 tl, Vec2 tr) {
        float a = clamp01(p.color.a) * static_cast<float>(opacity) / 255.f;
        // With a premultiplied texture the blend source is kOne, so the alpha must be multiplied
        // into the colour here or a fading particle would keep its full brightness. At alpha 0.5
        // and opacity 255, red 1 becomes 0.5.
        float m = premultiply ? a : 1.f;
        Color4B col =
            Color4F{clamp01(p.color.r) * m, clamp01(p.color.g) * m, clamp01(p.color.b) * m, a}.toBytes();
        Quad q;
        q.bl = {bl.x, bl.y, col, 0, 1};
        q.br = {br.x, br.y, col, 1, 1};
        q.tl = {tl.x, tl.y, col, 0, 0};
        q.tr = {tr.x, tr.y, col, 1, 0};
        quads_.push_back(q);
    });
    DrawState st;
    st.texture = texture_.get();
    st.blend = blendFunc;
    // All particles share one texture and blend state, so a single call draws them; a null texture
    // is passed on for the plain squares.
    renderer.drawQuads(quads_.data(), quads_.size(), st);
}

}  // namespace mz
