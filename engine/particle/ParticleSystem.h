// ParticleSystem: the emitter and per-particle simulation behind the quad
// particle system.
//
// An emitter runs in one of two modes: gravity (particles leave at a heading
// and speed and are pushed by gravity, radial and tangential acceleration)
// or radius (particles circle the source while their radius shrinks or
// grows). Every emitted value is a base plus a variance times a uniform
// random number from the shared engine, so a seeded run replays exactly.
// A per-particle hook object (ParticleSystemDelegate) can take over the
// rules for speed, heading, size, colour, rotation, scales and the radius
// motion; see updateParticle for the order of the calls.
//
// The emitter stops after its duration (never for DURATION_INFINITY); once
// stopped and empty it removes itself from its parent when auto-removal is on.
//
// Every particle is drawn as one textured quad through the Renderer with
// the system's blend function (consecutive quads share texture and blend,
// so a system is one draw call): centred on the particle, size x width
// scale wide and size x height scale high, turned by its rotation, tinted
// by its colour. The texture comes from the definition's textureFileName,
// or, when no such file exists, from its embedded textureImageData.
#pragma once

#include <string>
#include <vector>

#include "engine/base/Value.h"
#include "engine/particle/Particle.h"
#include "engine/particle/ParticleSystemDelegate.h"
#include "engine/render/BlendFunc.h"
#include "engine/render/Vertex.h"
#include "engine/scene/Node.h"

namespace e2d {

class Texture2D;

class ParticleSystem : public Node {
public:
    enum class Mode { GRAVITY = 0, RADIUS = 1 };
    // FREE particles stay where they were emitted when the emitter moves;
    // GROUPED particles move with it.
    enum class PositionType { FREE, GROUPED };

    static constexpr float DURATION_INFINITY = -1;
    static constexpr float START_SIZE_EQUAL_TO_END_SIZE = -1;
    static constexpr float START_RADIUS_EQUAL_TO_END_RADIUS = -1;

    // GL blend factors as particle-definition files give them.
    static constexpr int BLEND_ZERO = BlendFunc::ZERO;
    static constexpr int BLEND_ONE = BlendFunc::ONE;
    static constexpr int BLEND_SRC_ALPHA = BlendFunc::SRC_ALPHA;
    static constexpr int BLEND_ONE_MINUS_SRC_ALPHA = BlendFunc::ONE_MINUS_SRC_ALPHA;

    // An empty emitter for `count` particles, autoreleased; nullptr when count < 1.
    [[nodiscard]] static ParticleSystem* createWithTotalParticles(int count);
    // A system loaded from a particle-definition plist; nullptr when it cannot be read.
    [[nodiscard]] static ParticleSystem* create(const std::string& plistFile);

    ~ParticleSystem() override;

    // An empty emitter for `count` particles (gravity mode, nothing set).
    virtual bool initWithTotalParticles(int count);
    // Reads a particle-definition dictionary. `dirname` is the folder of the
    // file it came from (with a trailing '/'), for a texture named in it.
    virtual bool initWithDictionary(const ValueMap& dict, const std::string& dirname);
    // Loads the definition through FileUtils; false (and a log line) when it
    // is missing or has no particles.
    bool initWithFile(const std::string& plistFile);

    void onEnter() override;
    void onExit() override;
    // Emits for this frame, then updates every living particle.
    void update(float dt) override;
    void draw(Renderer& renderer, const AffineTransform& transform) override;

    // ---- look ---------------------------------------------------------------
    // Retained; nullptr draws nothing.
    void setTexture(Texture2D* texture);
    Texture2D* getTexture() const { return texture_; }
    // The quad a particle is drawn as, in this node's space, with the node's
    // current world origin `worldOrigin` (for particles that stay behind).
    Quad particleQuad(const Particle& particle, const Vec2& worldOrigin) const;

    // ---- running ------------------------------------------------------------
    void stopSystem();
    void resetSystem();
    bool isActive() const { return active_; }
    bool isFull() const { return particleCount() >= totalParticles_; }
    int getParticleCount() const { return particleCount(); }
    const std::vector<Particle>& getParticles() const { return particles_; }
    void setAutoRemoveOnFinish(bool autoRemove) { autoRemoveOnFinish_ = autoRemove; }
    bool isAutoRemoveOnFinish() const { return autoRemoveOnFinish_; }
    // The hook object is not owned.
    void setDelegate(ParticleSystemDelegate* delegate) { delegate_ = delegate; }
    ParticleSystemDelegate* getDelegate() const { return delegate_; }

    // ---- emitter ----------------------------------------------------------------
    void setTotalParticles(int count);
    int getTotalParticles() const { return totalParticles_; }
    void setEmissionRate(float perSecond) { emissionRate_ = perSecond; }
    float getEmissionRate() const { return emissionRate_; }
    void setDuration(float seconds) { duration_ = seconds; }
    float getDuration() const { return duration_; }
    void setEmitterMode(Mode mode) { mode_ = mode; }
    Mode getEmitterMode() const { return mode_; }
    void setPositionType(PositionType type) { positionType_ = type; }
    PositionType getPositionType() const { return positionType_; }
    // Where particles leave from, in node space, and its variance.
    void setSourcePosition(const Vec2& position) { sourcePosition_ = position; }
    const Vec2& getSourcePosition() const { return sourcePosition_; }
    void setPosVar(const Vec2& variance) { posVar_ = variance; }
    const Vec2& getPosVar() const { return posVar_; }
    void setBlendFunc(int source, int destination);
    void setBlendFunc(const BlendFunc& blend) { setBlendFunc(blend.src, blend.dst); }
    BlendFunc getBlendFunc() const { return {blendSource_, blendDestination_}; }
    int getBlendSource() const { return blendSource_; }
    int getBlendDestination() const { return blendDestination_; }
    bool isBlendAdditive() const { return blendDestination_ == BLEND_ONE; }

    // ---- per-particle start and end values ------------------------------------
    void setLife(float seconds) { life_ = seconds; }
    float getLife() const { return life_; }
    void setLifeVar(float seconds) { lifeVar_ = seconds; }
    float getLifeVar() const { return lifeVar_; }
    // Degrees, counter-clockwise from +x.
    void setAngle(float degrees) { angle_ = degrees; }
    float getAngle() const { return angle_; }
    void setAngleVar(float degrees) { angleVar_ = degrees; }
    float getAngleVar() const { return angleVar_; }
    void setStartSize(float size) { startSize_ = size; }
    float getStartSize() const { return startSize_; }
    void setStartSizeVar(float size) { startSizeVar_ = size; }
    float getStartSizeVar() const { return startSizeVar_; }
    void setEndSize(float size) { endSize_ = size; }
    float getEndSize() const { return endSize_; }
    void setEndSizeVar(float size) { endSizeVar_ = size; }
    float getEndSizeVar() const { return endSizeVar_; }
    void setStartColor(const Color4F& color) { startColor_ = color; }
    const Color4F& getStartColor() const { return startColor_; }
    void setStartColorVar(const Color4F& color) { startColorVar_ = color; }
    const Color4F& getStartColorVar() const { return startColorVar_; }
    void setEndColor(const Color4F& color) { endColor_ = color; }
    const Color4F& getEndColor() const { return endColor_; }
    void setEndColorVar(const Color4F& color) { endColorVar_ = color; }
    const Color4F& getEndColorVar() const { return endColorVar_; }
    void setStartSpin(float degrees) { startSpin_ = degrees; }
    float getStartSpin() const { return startSpin_; }
    void setStartSpinVar(float degrees) { startSpinVar_ = degrees; }
    void setEndSpin(float degrees) { endSpin_ = degrees; }
    float getEndSpin() const { return endSpin_; }
    void setEndSpinVar(float degrees) { endSpinVar_ = degrees; }

    // ---- gravity mode ---------------------------------------------------------------
    void setGravity(const Vec2& gravity) { gravity_ = gravity; }
    const Vec2& getGravity() const { return gravity_; }
    void setSpeed(float speed) { speed_ = speed; }
    float getSpeed() const { return speed_; }
    void setSpeedVar(float speed) { speedVar_ = speed; }
    float getSpeedVar() const { return speedVar_; }
    void setRadialAccel(float accel) { radialAccel_ = accel; }
    float getRadialAccel() const { return radialAccel_; }
    void setRadialAccelVar(float accel) { radialAccelVar_ = accel; }
    void setTangentialAccel(float accel) { tangentialAccel_ = accel; }
    float getTangentialAccel() const { return tangentialAccel_; }
    void setTangentialAccelVar(float accel) { tangentialAccelVar_ = accel; }

    // ---- radius mode -------------------------------------------------------------------
    void setStartRadius(float radius) { startRadius_ = radius; }
    float getStartRadius() const { return startRadius_; }
    void setStartRadiusVar(float radius) { startRadiusVar_ = radius; }
    void setEndRadius(float radius) { endRadius_ = radius; }
    float getEndRadius() const { return endRadius_; }
    void setEndRadiusVar(float radius) { endRadiusVar_ = radius; }
    // Degrees per second.
    void setRotatePerSecond(float degrees) { rotatePerSecond_ = degrees; }
    float getRotatePerSecond() const { return rotatePerSecond_; }
    void setRotatePerSecondVar(float degrees) { rotatePerSecondVar_ = degrees; }

    // ---- width and height scales ---------------------------------------------------------
    void setStartHeightScale(float v) { startHeightScale_ = v; }
    void setStartHeightScaleVar(float v) { startHeightScaleVar_ = v; }
    void setEndHeightScale(float v) { endHeightScale_ = v; }
    void setEndHeightScaleVar(float v) { endHeightScaleVar_ = v; }
    void setStartWidthScale(float v) { startWidthScale_ = v; }
    void setStartWidthScaleVar(float v) { startWidthScaleVar_ = v; }
    void setEndWidthScale(float v) { endWidthScale_ = v; }
    void setEndWidthScaleVar(float v) { endWidthScaleVar_ = v; }
    float getStartHeightScale() const { return startHeightScale_; }
    float getEndHeightScale() const { return endHeightScale_; }
    float getStartWidthScale() const { return startWidthScale_; }
    float getEndWidthScale() const { return endWidthScale_; }

protected:
    ParticleSystem() = default;

    int particleCount() const { return static_cast<int>(particles_.size()); }
    void emit(float dt);
    bool addParticle();
    virtual void initParticle(Particle& particle);
    // One frame of a living particle (its life already reduced by dt).
    virtual void updateParticle(Particle& particle, float dt);
    void updateGravityMode(Particle& particle, float dt);
    void updateRadiusMode(Particle& particle, float dt);
    void updateLook(Particle& particle, float dt);
    void removeWhenFinished();
    // The definition's picture: a file beside the plist or in the search
    // paths, else the embedded data; false when neither gives a picture.
    bool loadTexture(const ValueMap& dict, const std::string& dirname);

    std::vector<Particle> particles_;
    Texture2D* texture_ = nullptr;
    ParticleSystemDelegate* delegate_ = nullptr;
    bool active_ = true;
    bool autoRemoveOnFinish_ = false;
    float elapsed_ = 0;
    float emitCounter_ = 0;

    int totalParticles_ = 0;
    float emissionRate_ = 0;
    float duration_ = DURATION_INFINITY;
    Mode mode_ = Mode::GRAVITY;
    PositionType positionType_ = PositionType::FREE;
    Vec2 sourcePosition_;
    Vec2 posVar_;
    int blendSource_ = BLEND_SRC_ALPHA;
    int blendDestination_ = BLEND_ONE_MINUS_SRC_ALPHA;

    float life_ = 0, lifeVar_ = 0;
    float angle_ = 0, angleVar_ = 0;
    float startSize_ = 0, startSizeVar_ = 0;
    float endSize_ = 0, endSizeVar_ = 0;
    Color4F startColor_, startColorVar_{0, 0, 0, 0};
    Color4F endColor_, endColorVar_{0, 0, 0, 0};
    float startSpin_ = 0, startSpinVar_ = 0;
    float endSpin_ = 0, endSpinVar_ = 0;

    Vec2 gravity_;
    float speed_ = 0, speedVar_ = 0;
    float radialAccel_ = 0, radialAccelVar_ = 0;
    float tangentialAccel_ = 0, tangentialAccelVar_ = 0;

    float startRadius_ = 0, startRadiusVar_ = 0;
    float endRadius_ = 0, endRadiusVar_ = 0;
    float rotatePerSecond_ = 0, rotatePerSecondVar_ = 0;

    float startHeightScale_ = 1, startHeightScaleVar_ = 0;
    float endHeightScale_ = 1, endHeightScaleVar_ = 0;
    float startWidthScale_ = 1, startWidthScaleVar_ = 0;
    float endWidthScale_ = 1, endWidthScaleVar_ = 0;
};

} // namespace e2d
