/*
 * Runs a particle emitter as a scene node, with particles that fly under gravity while their
 * colour and size change over their life. A system is set up from a plain count, a built-in preset
 * or a property-list dictionary, and onEnter then schedules update. Each update emits what the
 * rate and the particle cap allow, then ages, moves and removes particles. When the duration runs
 * out, stopSystem ends emission but lets living particles finish; after the last one the node can
 * remove itself. The system holds one reference to its texture.
 */
#include "render/ParticleSystem.h"

#include <algorithm>
#include <cmath>

#include "base/Log.h"
#include "render/PropertyList.h"
#include "render/Texture2D.h"
#include "render/TextureCache.h"

namespace engine {

namespace {

// The table below fills these fields by position, so a field added or moved here must be added or
// moved in every row too.
struct Preset {
    ParticleSystem::Style style;
    int totalParticles;
    float duration, life, lifeVar, speed, speedVar, angle, angleVar, startSize, startSizeVar, endSize;
    Color4F startColor, startColorVar, endColor, endColorVar;
    Vec2 gravity, posVar;
    bool additive;
};

// The first row is also what initWithStyle falls back to when no row matches.
const Preset kPresets[] = {
    {ParticleSystem::Style::EXPLOSION, 100, 0.1f, 1.0f, 0.5f, 70, 40, 90, 360, 15, 10,
     ParticleSystem::START_SIZE_EQUAL_TO_END_SIZE, Color4F(0.7f, 0.1f, 0.2f, 1), Color4F(0.5f, 0.5f, 0.5f, 0),
     Color4F(0.5f, 0.5f, 0.5f, 0), Color4F(0.5f, 0.5f, 0.5f, 0), Vec2(0, 0), Vec2(0, 0), false},
    {ParticleSystem::Style::FIRE, 250, ParticleSystem::DURATION_INFINITY, 3.0f, 0.25f, 60, 20, 90, 10, 54, 10,
     ParticleSystem::START_SIZE_EQUAL_TO_END_SIZE, Color4F(0.76f, 0.25f, 0.12f, 1), Color4F(0, 0, 0, 0),
     Color4F(0, 0, 0, 1), Color4F(0, 0, 0, 0), Vec2(0, 0), Vec2(40, 20), true},
    {ParticleSystem::Style::SMOKE, 200, ParticleSystem::DURATION_INFINITY, 4.0f, 1.0f, 25, 10, 90, 5, 60, 10,
     ParticleSystem::START_SIZE_EQUAL_TO_END_SIZE, Color4F(0.8f, 0.8f, 0.8f, 1), Color4F(0.02f, 0.02f, 0.02f, 0),
     Color4F(0, 0, 0, 1), Color4F(0, 0, 0, 0), Vec2(0, 0), Vec2(80, 0), false},
};

// NaN compares unequal to itself and becomes 0; std::clamp alone would let it through.
float clamp01(float v) { return v == v ? std::clamp(v, 0.0f, 1.0f) : 0.0f; }

// Reads a number, giving the fallback for a missing key, a value that is not finite, or a
// magnitude of 1e9 or more. The bound also keeps the result within int range for callers that cast
// it.
float number(const ValueMap& map, const char* key, float fallback) {
    auto it = map.find(key);
    if (it == map.end()) return fallback;
    double d = it->second.asDouble();
    return std::isfinite(d) && std::fabs(d) < 1e9 ? static_cast<float>(d) : fallback;
}

// Appends the channel name to the prefix, so "startColor" reads "startColorRed" and so on.
// Channels fall back one by one: a dictionary that gives only red keeps the other three.
Color4F colour(const ValueMap& map, const char* prefix, const Color4F& fallback) {
    std::string p = prefix;
    return Color4F(number(map, (p + "Red").c_str(), fallback.r), number(map, (p + "Green").c_str(), fallback.g),
                   number(map, (p + "Blue").c_str(), fallback.b), number(map, (p + "Alpha").c_str(), fallback.a));
}

// Matches the number against known factors instead of casting it, so an unknown value from a file
// cannot become an invalid enum value.
BlendFactor blendFactor(int value, BlendFactor fallback) {
    static const BlendFactor known[] = {BlendFactor::ZERO,          BlendFactor::ONE,
                                        BlendFactor::SRC_COLOR,     BlendFactor::ONE_MINUS_SRC_COLOR,
                                        BlendFactor::SRC_ALPHA,     BlendFactor::ONE_MINUS_SRC_ALPHA,
                                        BlendFactor::DST_ALPHA,     BlendFactor::ONE_MINUS_DST_ALPHA,
                                        BlendFactor::DST_COLOR,     BlendFactor::ONE_MINUS_DST_COLOR};
    for (BlendFactor f : known)
        if (static_cast<int>(f) == value) return f;
    return fallback;
}

// Gives each system its own random sequence, so two created together do not move alike. Unsigned
// overflow simply wraps, and the same creation order gives the same seeds on the next run.
uint32_t nextSeed() {
    static uint32_t seed = 0x5eed;
    return seed += 0x9e3779b9u;
}

}  // namespace

ParticleSystem::ParticleSystem() : _random(nextSeed()) {}

ParticleSystem::~ParticleSystem() {
    if (_texture) _texture->release();
}

ParticleSystem* ParticleSystem::createWithTotalParticles(int totalParticles) {
    auto* system = new ParticleSystem();
    if (!system->initWithTotalParticles(totalParticles)) {
        delete system;
        return nullptr;
    }
    system->autorelease();
    return system;
}

ParticleSystem* ParticleSystem::createWithStyle(Style style, int totalParticles) {
    auto* system = new ParticleSystem();
    if (!system->initWithStyle(style, totalParticles)) {
        delete system;
        return nullptr;
    }
    system->autorelease();
    return system;
}

// Unlike the other factories, this one does not return null for bad input: an unreadable or
// refused file gives an explosion with a placeholder texture. The partly set up system is thrown
// away, so none of its values leak into the placeholder.
ParticleSystem* ParticleSystem::create(const std::string& plistFile) {
    ValueMap dictionary;
    auto* system = new ParticleSystem();
    bool ok = PropertyList::readFile(plistFile, dictionary) && system->initWithDictionary(dictionary, plistFile);
    if (!ok) {
        log("ParticleSystem: \"%s\" could not be used; showing a placeholder burst", plistFile.c_str());
        delete system;
        system = new ParticleSystem();
        // A count of 0 selects the preset's own, 100 for the explosion.
        system->initWithStyle(Style::EXPLOSION, 0);
        system->setTexture(Texture2D::createPlaceholder(plistFile));
    }
    system->autorelease();
    return system;
}

bool ParticleSystem::initWithTotalParticles(int totalParticles) {
    if (!Node::init()) return false;
    setAnchorPoint(Vec2::ANCHOR_MIDDLE);
    // A count out of range is refused there and the previous one kept, and init still succeeds.
    setTotalParticles(totalParticles);
    _emissionRate = _life > 0 ? float(_totalParticles) / _life : 0;
    return true;
}

// Loads a preset, with a positive totalParticles replacing the preset's count. The fields are
// overwritten after initWithTotalParticles, so its emission rate, based on the earlier life, has
// to be worked out again at the end.
bool ParticleSystem::initWithStyle(Style style, int totalParticles) {
    const Preset* preset = &kPresets[0];
    for (const Preset& p : kPresets)
        if (p.style == style) preset = &p;
    if (!initWithTotalParticles(totalParticles > 0 ? totalParticles : preset->totalParticles)) return false;
    _duration = preset->duration;
    _life = preset->life;
    _lifeVar = preset->lifeVar;
    _speed = preset->speed;
    _speedVar = preset->speedVar;
    _angle = preset->angle;
    _angleVar = preset->angleVar;
    _startSize = preset->startSize;
    _startSizeVar = preset->startSizeVar;
    _endSize = preset->endSize;
    _startColor = preset->startColor;
    _startColorVar = preset->startColorVar;
    _endColor = preset->endColor;
    _endColorVar = preset->endColorVar;
    _gravity = preset->gravity;
    _posVar = preset->posVar;
    setBlendAdditive(preset->additive);
    // A burst emits everything within its duration; a stream keeps its count alive.
    _emissionRate = _duration > 0 ? float(_totalParticles) / _duration : float(_totalParticles) / _life;
    return true;
}

bool ParticleSystem::initWithDictionary(const ValueMap& d, const std::string& source) {
    float maxParticles = number(d, "maxParticles", 0);
    // Checked before the system is changed. A missing key reads as 0 and is refused too.
    if (!(maxParticles >= 1 && maxParticles <= kMaxParticles)) {
        log("ParticleSystem: \"%s\" asks for %g particles; refused", source.c_str(), maxParticles);
        return false;
    }
    if (number(d, "emitterType", 0) != 0)
        log("ParticleSystem: \"%s\" uses the radius mode, which is not supported; gravity mode used", source.c_str());
    if (!initWithTotalParticles(static_cast<int>(maxParticles))) return false;
    float duration = number(d, "duration", DURATION_INFINITY);
    // A negative duration in the file means endless emission.
    setDuration(duration < 0 ? DURATION_INFINITY : duration);
    setLife(number(d, "particleLifespan", 1));
    setLifeVar(number(d, "particleLifespanVariance", 0));
    setSpeed(number(d, "speed", 0));
    setSpeedVar(number(d, "speedVariance", 0));
    setAngle(number(d, "angle", 90));
    setAngleVar(number(d, "angleVariance", 0));
    setStartSize(number(d, "startParticleSize", 10));
    setStartSizeVar(number(d, "startParticleSizeVariance", 0));
    setEndSize(number(d, "finishParticleSize", START_SIZE_EQUAL_TO_END_SIZE));
    setEndSizeVar(number(d, "finishParticleSizeVariance", 0));
    // The current colour is the fallback, so channels absent from the file keep the value the
    // system already had.
    _startColor = colour(d, "startColor", _startColor);
    _startColorVar = colour(d, "startColorVariance", _startColorVar);
    _endColor = colour(d, "finishColor", _endColor);
    _endColorVar = colour(d, "finishColorVariance", _endColorVar);
    _gravity = Vec2(number(d, "gravityx", 0), number(d, "gravityy", 0));
    _posVar = Vec2(number(d, "sourcePositionVariancex", 0), number(d, "sourcePositionVariancey", 0));
    _blendFunc.src = blendFactor(static_cast<int>(number(d, "blendFuncSource", 0x0302)), BlendFactor::SRC_ALPHA);
    _blendFunc.dst =
        blendFactor(static_cast<int>(number(d, "blendFuncDestination", 0x0303)), BlendFactor::ONE_MINUS_SRC_ALPHA);
    // Must follow setLife. With a life of 0 there is nothing to divide by, and the full count is
    // used as the rate per second.
    _emissionRate = _life > 0 ? float(_totalParticles) / _life : float(_totalParticles);

    const Value* texture = PropertyList::find(d, "textureFileName");
    std::string textureName = texture ? texture->asString() : "";
    // A bad texture name does not fail the load: the emitter settings still apply and only the
    // image is replaced. With no name in the file, no texture is set.
    if (!textureName.empty() && !PropertyList::isAssetRelative(textureName)) {
        log("ParticleSystem: \"%s\" names the texture \"%s\" outside the assets; using a placeholder",
            source.c_str(), textureName.c_str());
        setTexture(Texture2D::createPlaceholder(textureName));
    } else if (!textureName.empty()) {
        setTexture(TextureCache::getInstance()->addImage(textureName));
    }
    return true;
}

void ParticleSystem::onEnter() {
    Node::onEnter();
    // The flag keeps a node that enters the scene again from being scheduled twice. update clears
    // it when it unschedules itself.
    if (!_updateScheduled) {
        _updateScheduled = true;
        scheduleUpdate();
    }
}

void ParticleSystem::setDuration(float duration) {
    // The endless marker is let through untouched, so nonNegative cannot alter it.
    _duration = duration == DURATION_INFINITY ? duration : nonNegative(duration);
}

// Changes the cap on living particles; a value out of range is logged and ignored. Lowering it
// drops surplus particles at once, from the end of the list. The emission rate is not
// recalculated.
void ParticleSystem::setTotalParticles(int total) {
    if (total < 0 || total > kMaxParticles) {
        log("ParticleSystem: %d particles refused; keeping %d", total, _totalParticles);
        return;
    }
    _totalParticles = total;
    // Room for the full count up front means update's emission does not reallocate the list
    // mid-run.
    _particles.reserve(static_cast<size_t>(total));
    if (_particles.size() > static_cast<size_t>(total)) _particles.resize(static_cast<size_t>(total));
}

void ParticleSystem::setEmissionRate(float rate) { _emissionRate = nonNegative(rate); }

void ParticleSystem::setTexture(Texture2D* texture) {
    if (texture == _texture) return;
    // The new texture is retained before the old one is released, so it survives even if the old
    // one held its last reference.
    if (texture) texture->retain();
    if (_texture) _texture->release();
    _texture = texture;
}

void ParticleSystem::setBlendAdditive(bool additive) {
    _blendFunc = additive ? BlendFunc::ADDITIVE : BlendFunc::ALPHA_NON_PREMULTIPLIED;
}

// Restarts emission from time zero and discards living particles at once, whereas stopSystem lets
// them live out their time.
void ParticleSystem::resetSystem() {
    _active = true;
    _elapsed = 0;
    _emitCounter = 0;
    _particles.clear();
}

void ParticleSystem::stopSystem() {
    _active = false;
    _elapsed = _duration;
    _emitCounter = 0;
}

float ParticleSystem::random11() { return std::uniform_real_distribution<float>(-1.0f, 1.0f)(_random); }

// Creates one particle, spreading each setting by its variance times a random factor between -1
// and 1. A speed of 70 with variance 40 gives between 30 and 110. Colour and size changes are
// stored as rates per second, so update only has to multiply them by dt.
void ParticleSystem::emitParticle() {
    Particle p;
    p.position = _sourcePosition + Vec2(_posVar.x * random11(), _posVar.y * random11());
    p.timeToLive = std::max(0.0f, _life + _lifeVar * random11());
    auto vary = [this](const Color4F& c, const Color4F& v) {
        return Color4F(clamp01(c.r + v.r * random11()), clamp01(c.g + v.g * random11()),
                       clamp01(c.b + v.b * random11()), clamp01(c.a + v.a * random11()));
    };
    Color4F start = vary(_startColor, _startColorVar);
    Color4F end = vary(_endColor, _endColorVar);
    p.color = start;
    float startSize = std::max(0.0f, _startSize + _startSizeVar * random11());
    p.size = startSize;
    // A life of 0 has no rate of change and would divide by zero. Such a particle is removed later
    // in the same update.
    if (p.timeToLive > 0) {
        // Red going from 0.75 to 0 over 3 seconds becomes -0.25 a second.
        float inv = 1.0f / p.timeToLive;
        p.deltaColor = Color4F((end.r - start.r) * inv, (end.g - start.g) * inv, (end.b - start.b) * inv,
                               (end.a - start.a) * inv);
        if (_endSize != START_SIZE_EQUAL_TO_END_SIZE) {
            float endSize = std::max(0.0f, _endSize + _endSizeVar * random11());
            p.deltaSize = (endSize - startSize) * inv;
        }
    }
    // Angles are degrees measured from the positive x axis, so 90 sends particles along positive
    // y.
    float radians = (_angle + _angleVar * random11()) * float(M_PI) / 180.0f;
    float speed = _speed + _speedVar * random11();
    p.velocity = Vec2(std::cos(radians), std::sin(radians)) * speed;
    _particles.push_back(p);
}

// Emits first, then moves, so a new particle is already aged by dt in the call that creates it.
void ParticleSystem::update(float dt) {
    // Written as a negation so that NaN is turned away along with zero and negative steps.
    if (!(dt > 0)) return;
    if (_active && _emissionRate > 0) {
        float every = 1.0f / _emissionRate;
        // Time is saved up only while there is room; otherwise a full system would release a burst
        // as soon as particles died.
        if (_particles.size() < static_cast<size_t>(_totalParticles)) _emitCounter += dt;
        // At 50 a second each particle costs 0.02. A dt of 0.05 emits three, at 0.05, 0.03 and
        // 0.01, and leaves about -0.01, which delays the next one and keeps the average rate
        // right.
        while (_particles.size() < static_cast<size_t>(_totalParticles) && _emitCounter > 0) {
            emitParticle();
            _emitCounter -= every;
        }
        _elapsed += dt;
        // The small tolerance keeps rounding in the summed steps from costing an extra frame of
        // emission.
        if (_duration != DURATION_INFINITY && _elapsed + 1e-6f >= _duration) stopSystem();
    }

    for (size_t i = 0; i < _particles.size();) {
        Particle& p = _particles[i];
        p.timeToLive -= dt;
        if (p.timeToLive > 0) {
            // Velocity is updated before position, so gravity already acts on this step's
            // movement.
            p.velocity += _gravity * dt;
            p.position += p.velocity * dt;
            p.color = Color4F(clamp01(p.color.r + p.deltaColor.r * dt), clamp01(p.color.g + p.deltaColor.g * dt),
                              clamp01(p.color.b + p.deltaColor.b * dt), clamp01(p.color.a + p.deltaColor.a * dt));
            p.size = std::max(0.0f, p.size + p.deltaSize * dt);
            ++i;
        } else {
            // The last particle takes the dead one's place, which avoids shifting the list but
            // does not keep its order. The index stays put so that the moved particle is updated
            // too.
            p = _particles.back();
            _particles.pop_back();
        }
    }

    // Needs emission to have stopped as well, since an active emitter can be empty between
    // particles. The flag is cleared so that onEnter schedules the system again if it is added
    // back, and the removal comes last because nothing may follow it here.
    if (!_active && _particles.empty() && _autoRemoveOnFinish) {
        unscheduleUpdate();
        _updateScheduled = false;
        // Removal may drop the last reference; keep this alive until the frame ends.
        retain();
        autorelease();
        removeFromParentAndCleanup(true);
    }
}

}  // namespace engine
