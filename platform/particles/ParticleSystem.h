#pragma once
// A particle emitter node read from a particle-description property list (gravity or radius
// mode). It advances on its own update timer, so it follows the director's clock and pauses with
// the node, draws every particle in one quad batch, and takes all randomness from the shared
// random source so that seeded runs repeat exactly.

#include <string>
#include <vector>

#include "platform/particles/Particle.h"
#include "platform/particles/ParticleConfig.h"
#include "platform/render/RenderTypes.h"
#include "platform/scene/Node.h"

namespace mz {

class Texture2D;

// Where live particles are anchored when the emitter moves.
enum class PositionType {
    Free,      // in the world: moving the emitter leaves them behind
    Relative,  // with the emitter's parent: they follow the parent but not the emitter
    Grouped,   // with the emitter itself
};

class ParticleSystem : public Node {
public:
    // Path through FileUtils; the texture is the picture named by textureFileName beside the
    // file, else the embedded textureImageData. Empty (with a log line) for a missing or
    // malformed file.
    static RefPtr<ParticleSystem> create(const std::string& plistPath);
    // Settings made in code; the texture may be null (untextured squares).
    static RefPtr<ParticleSystem> createWithConfig(const ParticleConfig& config, Texture2D* texture);

    void resetSystem();
    // Ends emission; live particles finish their lives.
    void stopSystem();
    bool isActive() const { return active_; }
    std::size_t particleCount() const { return particles_.size(); }
    const std::vector<Particle>& particles() const { return particles_; }
    bool isFull() const { return static_cast<int>(particles_.size()) >= config_.maxParticles; }

    // When set, the node removes itself once emission has ended and the last particle died.
    void setAutoRemoveOnFinish(bool on) { autoRemoveOnFinish_ = on; }
    bool isAutoRemoveOnFinish() const { return autoRemoveOnFinish_; }
    void setPositionType(PositionType t) { positionType_ = t; }
    PositionType getPositionType() const { return positionType_; }

    float getDuration() const { return config_.duration; }
    void setDuration(float d);
    float getEmissionRate() const { return config_.emissionRate; }
    void setEmissionRate(float r);
    int getTotalParticles() const { return config_.maxParticles; }
    float getElapsed() const { return elapsed_; }
    // Offset of the emission point from the node's origin (the file's source position places the node).
    void setSourcePosition(const Vec2& p) { config_.sourcePosition = p; }
    void setPosVar(const Vec2& v) { config_.positionVar = v; }
    const Vec2& getPosVar() const { return config_.positionVar; }
    const ParticleConfig& config() const { return config_; }

    void setTexture(Texture2D* texture);
    Texture2D* getTexture() const { return texture_.get(); }
    // The blend function as files state it (straight alpha); with a premultiplied texture the
    // system draws the equivalent premultiplied blend.
    void setBlendFunc(const BlendFunc& b) { config_.blend = b; }
    const BlendFunc& getBlendFunc() const { return config_.blend; }
    void setBlendAdditive(bool additive);
    bool isBlendAdditive() const;
    // What draw() hands to the renderer.
    BlendFunc drawBlendFunc() const;

    void onEnter() override;
    void update(float dt) override;
    void draw(Renderer& renderer, const AffineTransform& world) override;
    std::optional<Rect> drawnBox(const AffineTransform& world) const override;
    const char* className() const override { return "ParticleSystem"; }

protected:
    ParticleSystem() = default;
    bool initWithConfig(const ParticleConfig& config, Texture2D* texture);

private:
    // Calls visit(particle, bl, br, tl, tr) with each live particle's quad corners in world space.
    template <typename Visit>
    void forEachParticleCorners(const AffineTransform& world, Visit visit) const;
    void addParticle(const AffineTransform& world);

    ParticleConfig config_;
    RefPtr<Texture2D> texture_;
    std::vector<Particle> particles_;
    std::vector<Quad> quads_;
    bool active_ = true;
    bool autoRemoveOnFinish_ = false;
    PositionType positionType_ = PositionType::Free;
    float elapsed_ = 0;
    float emitCounter_ = 0;
};

}  // namespace mz
