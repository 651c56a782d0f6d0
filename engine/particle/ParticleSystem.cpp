// ParticleSystem: emission, the per-particle update with its hook points, and
// reading particle-definition dictionaries.
#include "engine/particle/ParticleSystem.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "engine/base/Log.h"
#include "engine/base/Random.h"
#include "engine/io/FileUtils.h"
#include "engine/io/SearchPathMemo.h"
#include "engine/render/Texture2D.h"

namespace e2d {

namespace {

constexpr const char* TAG = "particle";

// A missing key yields the fallback, which is 0 unless the caller names another, so a sparse
// dictionary still gives every setting a defined value.
float readFloat(const ValueMap& dict, const char* key, float fallback = 0) {
    auto it = dict.find(key);
    return it == dict.end() ? fallback : it->second.asFloat();
}

// More than any effect needs; a definition asking for more would reserve
// gigabytes up front.
constexpr float MAX_DEFINED_PARTICLES = 10000;

// A whole number from a definition; a value no int can hold (converting it
// would be undefined) gives `outOfRange`.
int toInt(float value, int outOfRange) {
    // The limits are tested in double because a float cannot hold the largest int exactly. Both
    // bounds are exclusive and one beyond the int range, so 2147483647.5 still fits after
    // truncation, while 2147483648 gives outOfRange. NaN fails both comparisons and also gives
    // outOfRange.
    double v = value;
    bool fits = v > std::numeric_limits<int>::min() - 1.0 && v < std::numeric_limits<int>::max() + 1.0;
    return fits ? static_cast<int>(v) : outOfRange;
}

float clamp01(float v) {
    return std::clamp(v, 0.0f, 1.0f);
}

// The prefix is joined with the channel name, so "startColor" reads "startColorRed" and so on. A
// channel the dictionary lacks is 0, which for alpha means fully transparent.
Color4F readColor(const ValueMap& dict, const std::string& prefix) {
    return {readFloat(dict, (prefix + "Red").c_str()), readFloat(dict, (prefix + "Green").c_str()),
            readFloat(dict, (prefix + "Blue").c_str()), readFloat(dict, (prefix + "Alpha").c_str())};
}

// Each channel draws its own random offset, so a variance shifts the hue as well as the
// brightness. Clamping keeps the result in 0 to 1: base 0.9 with variance 0.3 can reach 1.2 and is
// cut to 1.
Color4F varied(const Color4F& base, const Color4F& variance) {
    return {clamp01(base.r + variance.r * Random::randomMinus1To1()),
            clamp01(base.g + variance.g * Random::randomMinus1To1()),
            clamp01(base.b + variance.b * Random::randomMinus1To1()),
            clamp01(base.a + variance.a * Random::randomMinus1To1())};
}

float varied(float base, float variance) {
    return base + variance * Random::randomMinus1To1();
}

// The trailing slash is kept so that a file name can be appended directly: "fx/fire.plist" gives
// "fx/", and a bare "fire.plist" gives an empty string.
std::string folderOf(const std::string& path) {
    size_t slash = path.find_last_of('/');
    return slash == std::string::npos ? std::string() : path.substr(0, slash + 1);
}

// A definition as read, with the folder of the file it came from.
struct Definition {
    ValueMap dict;
    std::string folder;
};

// Effects are built in the middle of play (a craft or a boss blowing up, a
// missile landing), in a frame that must not wait for the disk: each
// definition is found, read and parsed once per name, and later systems of
// that name start from the kept copy without asking the file system again.
// Never destroyed, like the other caches. Unreadable files are not kept.
SearchPathMemo<Definition>& definitions() {
    static auto* kept = new SearchPathMemo<Definition>();
    return *kept;
}

} // namespace

ParticleSystem::~ParticleSystem() {
    safeRelease(texture_);
}

// ---- set-up -------------------------------------------------------------------

bool ParticleSystem::initWithTotalParticles(int count) {
    // The node part must be initialised first; when it fails, none of the emitter's own state is
    // touched.
    if (!Node::init()) {
        return false;
    }
    if (count <= 0) {
        logTagged(TAG, "a particle system needs at least one particle (got %d)", count);
        return false;
    }
    totalParticles_ = count;
    particles_.clear();
    // Room for the full count is taken here, so emitting up to that count never reallocates the
    // vector in the middle of play.
    particles_.reserve(static_cast<size_t>(count));
    active_ = true;
    elapsed_ = 0;
    emitCounter_ = 0;
    return true;
}

// The lookup uses the name exactly as passed, not the full path. On a hit neither the path search
// nor the parse runs, and the system is built from the shared dictionary, which is only read.
bool ParticleSystem::initWithFile(const std::string& plistFile) {
    if (const Definition* known = definitions().find(plistFile)) {
        return initWithDictionary(known->dict, known->folder);
    }
    std::string fullPath = FileUtils::getInstance().fullPathForFilename(plistFile);
    if (fullPath.empty()) {
        logTagged(TAG, "particle definition \"%s\" not found", plistFile.c_str());
        return false;
    }
    ValueMap dict = FileUtils::getInstance().getValueMapFromFile(fullPath);
    if (dict.empty()) {
        logTagged(TAG, "particle definition \"%s\" is empty or malformed", plistFile.c_str());
        return false;
    }
    // The dictionary is moved into the cache, so from here on only the returned reference may be
    // used. It is kept before the system is initialised, so a definition that parses but is then
    // refused stays cached.
    const Definition& kept = definitions().keep(plistFile, {std::move(dict), folderOf(fullPath)});
    return initWithDictionary(kept.dict, kept.folder);
}

bool ParticleSystem::initWithDictionary(const ValueMap& dict, const std::string& dirname) {
    // The fraction is dropped: 250.9 gives 250 particles. A missing key reads as 0, so a
    // definition without a count is refused below.
    float wanted = readFloat(dict, "maxParticles");
    if (wanted > MAX_DEFINED_PARTICLES) {
        logTagged(TAG, "maxParticles %g is more than %g, using %g", wanted, MAX_DEFINED_PARTICLES,
                  MAX_DEFINED_PARTICLES);
        wanted = MAX_DEFINED_PARTICLES;
    }
    // Negative and NaN counts become 0, which is refused with a log line.
    if (!initWithTotalParticles(wanted >= 1 ? static_cast<int>(wanted) : 0)) {
        return false;
    }
    angle_ = readFloat(dict, "angle");
    angleVar_ = readFloat(dict, "angleVariance");
    duration_ = readFloat(dict, "duration", DURATION_INFINITY);
    blendSource_ = toInt(readFloat(dict, "blendFuncSource", BLEND_SRC_ALPHA), BLEND_SRC_ALPHA);
    blendDestination_ =
        toInt(readFloat(dict, "blendFuncDestination", BLEND_ONE_MINUS_SRC_ALPHA), BLEND_ONE_MINUS_SRC_ALPHA);

    startColor_ = readColor(dict, "startColor");
    startColorVar_ = readColor(dict, "startColorVariance");
    endColor_ = readColor(dict, "finishColor");
    endColorVar_ = readColor(dict, "finishColorVariance");

    startSize_ = readFloat(dict, "startParticleSize");
    startSizeVar_ = readFloat(dict, "startParticleSizeVariance");
    endSize_ = readFloat(dict, "finishParticleSize");
    endSizeVar_ = readFloat(dict, "finishParticleSizeVariance");

    // The definition's source position is where the emitter starts out; code
    // that places the emitter afterwards moves it from there.
    setPosition(readFloat(dict, "sourcePositionx"), readFloat(dict, "sourcePositiony"));
    // Half-width of the spawn area on each axis: a variance of 20 spreads new particles from 20
    // points left of the source to 20 points right of it.
    posVar_ = {readFloat(dict, "sourcePositionVariancex"), readFloat(dict, "sourcePositionVariancey")};

    startSpin_ = readFloat(dict, "rotationStart");
    startSpinVar_ = readFloat(dict, "rotationStartVariance");
    endSpin_ = readFloat(dict, "rotationEnd");
    endSpinVar_ = readFloat(dict, "rotationEndVariance");

    // A missing key reads as 0 and selects gravity mode silently. The -1 fallback sends NaN and
    // values too large for an int into the logged branch below.
    int emitterType = toInt(readFloat(dict, "emitterType"), -1);
    if (emitterType != 0 && emitterType != 1) {
        logTagged(TAG, "unknown emitterType %d, using gravity mode", emitterType);
        emitterType = 0;
    }
    mode_ = emitterType == 1 ? Mode::RADIUS : Mode::GRAVITY;

    gravity_ = {readFloat(dict, "gravityx"), readFloat(dict, "gravityy")};
    speed_ = readFloat(dict, "speed");
    speedVar_ = readFloat(dict, "speedVariance");
    radialAccel_ = readFloat(dict, "radialAcceleration");
    radialAccelVar_ = readFloat(dict, "radialAccelVariance");
    tangentialAccel_ = readFloat(dict, "tangentialAcceleration");
    tangentialAccelVar_ = readFloat(dict, "tangentialAccelVariance");

    // Particles travel from maxRadius to minRadius over their life, so the "max" key is the start
    // value. Nothing requires it to be the larger one; swapped values make the particles move
    // outwards.
    startRadius_ = readFloat(dict, "maxRadius");
    startRadiusVar_ = readFloat(dict, "maxRadiusVariance");
    endRadius_ = readFloat(dict, "minRadius");
    endRadiusVar_ = readFloat(dict, "minRadiusVariance");
    rotatePerSecond_ = readFloat(dict, "rotatePerSecond");
    rotatePerSecondVar_ = readFloat(dict, "rotatePerSecondVariance");

    // A negative lifespan becomes 0 here, before it is used as the divisor for the default rate.
    life_ = std::max(0.0f, readFloat(dict, "particleLifespan"));
    lifeVar_ = readFloat(dict, "particleLifespanVariance");
    // This rate fills the system in one average lifetime, so births then roughly balance deaths:
    // 100 particles living 2 seconds give 50 per second. With no lifespan the whole total is
    // emitted per second.
    float defaultRate =
        life_ > 0 ? static_cast<float>(totalParticles_) / life_ : static_cast<float>(totalParticles_);
    emissionRate_ = readFloat(dict, "emissionRate", defaultRate);

    // The scales default to 1 rather than 0, so a definition without these keys draws unstretched
    // particles instead of invisible ones.
    startHeightScale_ = readFloat(dict, "startHeightScale", 1);
    startHeightScaleVar_ = readFloat(dict, "startHeightScaleVar");
    endHeightScale_ = readFloat(dict, "endHeightScale", 1);
    endHeightScaleVar_ = readFloat(dict, "endHeightScaleVar");
    startWidthScale_ = readFloat(dict, "startWidthScale", 1);
    startWidthScaleVar_ = readFloat(dict, "startWidthScaleVar");
    endWidthScale_ = readFloat(dict, "endWidthScale", 1);
    endWidthScaleVar_ = readFloat(dict, "endWidthScaleVar");
    loadTexture(dict, dirname);
    return true;
}

void ParticleSystem::setBlendFunc(int source, int destination) {
    blendSource_ = source;
    blendDestination_ = destination;
}

// Lowering the total drops particles from the end of the vector at once. Their order says nothing
// about age, because update() moves the last particle into gaps. The emission rate stays as it
// was, even if it was derived from the old total.
void ParticleSystem::setTotalParticles(int count) {
    if (count <= 0) {
        logTagged(TAG, "ignoring a particle total of %d", count);
        return;
    }
    totalParticles_ = count;
    if (particleCount() > count) {
        particles_.resize(static_cast<size_t>(count));
    }
    particles_.reserve(static_cast<size_t>(count));
}

// ---- running ---------------------------------------------------------------------

void ParticleSystem::onEnter() {
    Node::onEnter();
    scheduleUpdate();
}

void ParticleSystem::onExit() {
    unscheduleUpdate();
    Node::onExit();
}

// Only emission ends; particles already alive play out through update(). Clearing the counter
// keeps a leftover fraction from counting after a restart.
void ParticleSystem::stopSystem() {
    active_ = false;
    elapsed_ = duration_;
    emitCounter_ = 0;
}

void ParticleSystem::resetSystem() {
    active_ = true;
    elapsed_ = 0;
    emitCounter_ = 0;
    particles_.clear();
}

void ParticleSystem::update(float dt) {
    // Emission comes first, so new particles are moved by the full dt in the same frame. One whose
    // lifetime is no longer than dt is removed before this update ends.
    emit(dt);
    // Dead particles are replaced by the last one, so the vector stays dense.
    for (size_t i = 0; i < particles_.size();) {
        Particle& particle = particles_[i];
        particle.timeToLive -= dt;
        if (particle.timeToLive > 0) {
            updateParticle(particle, dt);
            ++i;
        } else {
            // The index is not advanced here, because the particle moved into this slot has not
            // been updated yet. For the last element this is a harmless self-assignment before the
            // pop.
            particles_[i] = particles_.back();
            particles_.pop_back();
        }
    }
    removeWhenFinished();
}

void ParticleSystem::emit(float dt) {
    if (!active_) {
        return;
    }
    if (emissionRate_ > 0) {
        // Seconds between two births. At 50 per second it is 0.02, so a frame of 0.05 emits two
        // particles and carries 0.01 over, which keeps the average rate independent of the frame
        // rate.
        const float interval = 1.0f / emissionRate_;
        // Time spent full is not saved up; otherwise the first free slots after a long full spell
        // would be refilled in a burst.
        if (!isFull()) {
            emitCounter_ += dt;
        }
        while (!isFull() && emitCounter_ >= interval) {
            addParticle();
            emitCounter_ -= interval;
        }
    }
    elapsed_ += dt;
    // The check follows emission, so the frame that passes the duration still emits for its whole
    // dt. An infinite duration never stops by itself.
    if (duration_ != DURATION_INFINITY && elapsed_ > duration_) {
        stopSystem();
    }
}

// Called last in update(), after the sweep, so a system goes in the same frame as its final
// particle. One without a parent is left alone, as there is nothing to remove it from.
void ParticleSystem::removeWhenFinished() {
    if (active_ || !particles_.empty() || !autoRemoveOnFinish_ || !getParent()) {
        return;
    }
    unscheduleUpdate();
    // This runs inside our own update; keep the object alive until the frame's
    // pool drain so the caller never touches a deleted emitter.
    retain();
    removeFromParentAndCleanup(true);
    autorelease();
}

bool ParticleSystem::addParticle() {
    if (isFull()) {
        return false;
    }
    particles_.emplace_back();
    initParticle(particles_.back());
    return true;
}

void ParticleSystem::initParticle(Particle& p) {
    p.timeToLive = std::max(0.0f, varied(life_, lifeVar_));
    // The divisor for all per-second changes below. A particle with no lifetime uses 1 instead,
    // which avoids dividing by zero.
    const float life = p.timeToLive > 0 ? p.timeToLive : 1.0f;

    p.pos = {sourcePosition_.x + posVar_.x * Random::randomMinus1To1(),
             sourcePosition_.y + posVar_.y * Random::randomMinus1To1()};
    // A FREE particle remembers the emitter's world position at birth, so it can stay behind when
    // the emitter moves. Other position types store zero.
    p.startPos = positionType_ == PositionType::FREE ? convertToWorldSpace(Vec2::ZERO) : Vec2::ZERO;

    Color4F start = varied(startColor_, startColorVar_);
    Color4F end = varied(endColor_, endColorVar_);
    p.color = start;
    // Linear rate from start to end: alpha going from 1 to 0 over 2 seconds changes by -0.5 per
    // second. Since both ends are clamped, the blend stays in range for the particle's life.
    p.deltaColor = {(end.r - start.r) / life, (end.g - start.g) / life, (end.b - start.b) / life,
                    (end.a - start.a) / life};

    p.size = std::max(0.0f, varied(startSize_, startSizeVar_));
    p.initialSize = p.size;
    // The marker is compared before any variance is applied, so a definition using it keeps the
    // size constant and its end size variance has no effect.
    if (endSize_ == START_SIZE_EQUAL_TO_END_SIZE) {
        p.deltaSize = 0;
    } else {
        p.deltaSize = (std::max(0.0f, varied(endSize_, endSizeVar_)) - p.size) / life;
    }

    float startSpin = varied(startSpin_, startSpinVar_);
    float endSpin = varied(endSpin_, endSpinVar_);
    p.rotation = startSpin;
    p.deltaRotation = (endSpin - startSpin) / life;

    // Unlike the other variances, this one uses random01, so it only adds in one direction: scale
    // 1 with variance 0.5 gives 1 to 1.5, not 0.5 to 1.5.
    p.heightScale = startHeightScale_ + startHeightScaleVar_ * Random::random01();
    p.heightScaleDelta = (endHeightScale_ + endHeightScaleVar_ * Random::random01() - p.heightScale) / life;
    p.widthScale = startWidthScale_ + startWidthScaleVar_ * Random::random01();
    p.widthScaleDelta = (endWidthScale_ + endWidthScaleVar_ * Random::random01() - p.widthScale) / life;

    p.age = 0;
    p.angle = degreesToRadians(varied(angle_, angleVar_));
    if (mode_ == Mode::GRAVITY) {
        p.speed = varied(speed_, speedVar_);
        p.initialSpeed = p.speed;
        // The velocity vector is heading times speed: angle 90 degrees and speed 100 give about
        // (0, 100).
        p.dir = Vec2(std::cos(p.angle), std::sin(p.angle)) * p.speed;
        p.radialAccel = varied(radialAccel_, radialAccelVar_);
        p.tangentialAccel = varied(tangentialAccel_, tangentialAccelVar_);
    } else {
        p.speed = 0;
        p.initialSpeed = 0;
        p.radius = varied(startRadius_, startRadiusVar_);
        p.deltaRadius = endRadius_ == START_RADIUS_EQUAL_TO_END_RADIUS
                            ? 0
                            : (varied(endRadius_, endRadiusVar_) - p.radius) / life;
        // Converted once here so that updateRadiusMode() can add it straight to the angle, which
        // is in radians.
        p.degreesPerSecond = degreesToRadians(varied(rotatePerSecond_, rotatePerSecondVar_));
    }
}

// ---- per-particle update ------------------------------------------------------------
//
// With a hook object the order is fixed, because hooks read what earlier
// hooks wrote: motion first (speed, heading, accelerations, or the radius
// motion), then scale, colour, size, rotation and the scale hook once more.

void ParticleSystem::updateParticle(Particle& particle, float dt) {
    // Age advances before the hooks run, so a hook's first call sees an age of dt, not 0.
    particle.age += dt;
    if (mode_ == Mode::GRAVITY) {
        updateGravityMode(particle, dt);
    } else {
        updateRadiusMode(particle, dt);
    }
    updateLook(particle, dt);
}

void ParticleSystem::updateGravityMode(Particle& p, float dt) {
    if (delegate_) {
        // The heading and speed rebuild the direction each frame, so gravity
        // only bends a hooked particle within the current frame.
        delegate_->updateParticleSpeed(p, p.age, dt);
        // Rebuilt after the speed hook so that the angle hook sees a direction matching the new
        // speed, then rebuilt again for the new heading.
        p.dir = Vec2(std::cos(p.angle), std::sin(p.angle)) * p.speed;
        delegate_->updateParticleAngle(p, p.age, dt);
        p.dir = Vec2(std::cos(p.angle), std::sin(p.angle)) * p.speed;
        delegate_->updateParticleRadialAccel(p, p.age, dt);
        delegate_->updateParticleTangentialAccel(p, p.age, dt);
    }
    Vec2 radial = p.pos.getNormalized();
    // The radial direction turned by 90 degrees: (1, 0) becomes (0, 1). Positive tangential
    // acceleration therefore pushes particles counter-clockwise around the source when y points
    // up.
    Vec2 tangential(-radial.y, radial.x);
    Vec2 accel = radial * p.radialAccel + tangential * p.tangentialAccel + gravity_;
    // Velocity changes before position, so acceleration already counts in this frame. With dir
    // (50, 0), gravity (0, -100) and dt 0.1, dir becomes (50, -10) and the particle moves by (5,
    // -1).
    p.dir += accel * dt;
    p.pos += p.dir * dt;
}

void ParticleSystem::updateRadiusMode(Particle& p, float dt) {
    // With a delegate the linear steps in the else branch are skipped, so radius and angle change
    // only as the hooks write them. The rate hook runs first so that the angle hook can use its
    // result.
    if (delegate_) {
        delegate_->updateParticleDegreesPerSecond(p, p.age, dt);
        delegate_->updateParticleRadius(p, p.age, dt);
        delegate_->updateParticleAngle(p, p.age, dt);
    } else {
        p.radius += p.deltaRadius * dt;
        p.angle += p.degreesPerSecond * dt;
    }
    // The position is computed afresh from angle and radius, replacing the random spawn offset
    // from initParticle(). The minus signs place angle 0 to the left of the source: radius 10
    // gives (-10, 0).
    p.pos = {-std::cos(p.angle) * p.radius, -std::sin(p.angle) * p.radius};
}

void ParticleSystem::updateLook(Particle& p, float dt) {
    if (delegate_) {
        delegate_->updateParticleScale(p, p.age, dt);
        delegate_->updateParticleColor(p, p.age, dt);
        delegate_->updateParticleSize(p, p.age, dt);
        delegate_->updateParticleRotation(p, p.age, dt);
        delegate_->updateParticleScale(p, p.age, dt);
        // The stored per-second changes are not applied after the hooks, so they cannot overwrite
        // or add to what a hook has just set.
        return;
    }
    // Scales and size stop at 0, because a negative value would mirror the particle rather than
    // shrink it further.
    p.heightScale = std::max(0.0f, p.heightScale + p.heightScaleDelta * dt);
    p.widthScale = std::max(0.0f, p.widthScale + p.widthScaleDelta * dt);
    p.color.r += p.deltaColor.r * dt;
    p.color.g += p.deltaColor.g * dt;
    p.color.b += p.deltaColor.b * dt;
    p.color.a += p.deltaColor.a * dt;
    p.size = std::max(0.0f, p.size + p.deltaSize * dt);
    p.rotation += p.deltaRotation * dt;
}

} // namespace e2d
