// ParticleSystem: a small gravity-mode emitter. While active it emits
// `emissionRate` particles a second (at most `totalParticles` alive), each
// living `life` +/- `lifeVar` seconds, flying at `speed` in direction `angle`
// (degrees, counter-clockwise from +x) +/- their variances, pulled by
// `gravity`, and blending its size and colour from start to end. After
// `duration` seconds (DURATION_INFINITY: never) it stops emitting; once its
// last particle has died a system with auto-remove removes itself.
// Particles live in the system's own space. The randomness is the system's
// own, so emitters never disturb the game's rand() sequence.
// The simulation runs while the system is in a running scene.
#pragma once
#include <cstdint>
#include <random>
#include <string>
#include <vector>

#include "base/Color.h"
#include "base/Geometry.h"
#include "base/Value.h"
#include "core/Node.h"
#include "render/BlendFunc.h"

namespace engine {

class Texture2D;

class ParticleSystem : public Node {
public:
    static constexpr float DURATION_INFINITY = -1;
    static constexpr float START_SIZE_EQUAL_TO_END_SIZE = -1;
    static constexpr int kMaxParticles = 10000;

    enum class Style { EXPLOSION, FIRE, SMOKE };

    struct Particle {
        Vec2 position;
        Vec2 velocity;
        Color4F color;
        Color4F deltaColor;  // per second
        float size = 0;
        float deltaSize = 0;  // per second
        float timeToLive = 0;
    };

    // A blank system (nothing set but the room for particles).
    static ParticleSystem* createWithTotalParticles(int totalParticles);
    // One of the preset looks; totalParticles 0 keeps the preset's number.
    static ParticleSystem* createWithStyle(Style style, int totalParticles = 0);
    // A particle-designer property list. A missing or broken file is logged and
    // gives a short explosion with a placeholder texture named after the file.
    static ParticleSystem* create(const std::string& plistFile);
    ~ParticleSystem() override;

    void onEnter() override;
    void update(float dt) override;

    // Starts emitting again from the beginning; stopSystem ends emission (living particles fly on).
    void resetSystem();
    void stopSystem();
    bool isActive() const { return _active; }
    size_t getParticleCount() const { return _particles.size(); }
    const std::vector<Particle>& getParticles() const { return _particles; }

    void setAutoRemoveOnFinish(bool autoRemove) { _autoRemoveOnFinish = autoRemove; }
    bool isAutoRemoveOnFinish() const { return _autoRemoveOnFinish; }
    void setDuration(float duration);
    float getDuration() const { return _duration; }
    void setTotalParticles(int total);
    int getTotalParticles() const { return _totalParticles; }
    void setEmissionRate(float rate);
    float getEmissionRate() const { return _emissionRate; }
    void setLife(float life) { _life = nonNegative(life); }
    float getLife() const { return _life; }
    void setLifeVar(float lifeVar) { _lifeVar = nonNegative(lifeVar); }
    float getLifeVar() const { return _lifeVar; }
    void setSpeed(float speed) { _speed = finiteOr(speed, 0); }
    float getSpeed() const { return _speed; }
    void setSpeedVar(float speedVar) { _speedVar = finiteOr(speedVar, 0); }
    float getSpeedVar() const { return _speedVar; }
    void setAngle(float degrees) { _angle = finiteOr(degrees, 0); }
    float getAngle() const { return _angle; }
    void setAngleVar(float degrees) { _angleVar = finiteOr(degrees, 0); }
    float getAngleVar() const { return _angleVar; }
    void setStartSize(float size) { _startSize = nonNegative(size); }
    float getStartSize() const { return _startSize; }
    void setStartSizeVar(float var) { _startSizeVar = nonNegative(var); }
    // START_SIZE_EQUAL_TO_END_SIZE keeps every particle at its start size.
    void setEndSize(float size) { _endSize = size == START_SIZE_EQUAL_TO_END_SIZE ? size : nonNegative(size); }
    float getEndSize() const { return _endSize; }
    void setEndSizeVar(float var) { _endSizeVar = nonNegative(var); }
    void setStartColor(const Color4F& color) { _startColor = color; }
    const Color4F& getStartColor() const { return _startColor; }
    void setStartColorVar(const Color4F& color) { _startColorVar = color; }
    void setEndColor(const Color4F& color) { _endColor = color; }
    const Color4F& getEndColor() const { return _endColor; }
    void setEndColorVar(const Color4F& color) { _endColorVar = color; }
    void setGravity(const Vec2& gravity) { _gravity = gravity; }
    const Vec2& getGravity() const { return _gravity; }
    // Emission point and its spread, in the system's space.
    void setSourcePosition(const Vec2& position) { _sourcePosition = position; }
    const Vec2& getSourcePosition() const { return _sourcePosition; }
    void setPosVar(const Vec2& var) { _posVar = var; }
    const Vec2& getPosVar() const { return _posVar; }

    void setTexture(Texture2D* texture);
    Texture2D* getTexture() const { return _texture; }
    void setBlendFunc(const BlendFunc& blendFunc) { _blendFunc = blendFunc; }
    const BlendFunc& getBlendFunc() const { return _blendFunc; }
    void setBlendAdditive(bool additive);

protected:
    ParticleSystem();
    bool initWithTotalParticles(int totalParticles);
    bool initWithStyle(Style style, int totalParticles);
    bool initWithDictionary(const ValueMap& dictionary, const std::string& source);
    void emitParticle();
    float random11();  // uniform in [-1, 1]
    static float nonNegative(float v) { return v >= 0 && v < 1e9f ? v : 0; }
    static float finiteOr(float v, float fallback) { return v == v && v > -1e9f && v < 1e9f ? v : fallback; }

    std::vector<Particle> _particles;
    bool _active = true;
    bool _autoRemoveOnFinish = false;
    bool _updateScheduled = false;
    float _elapsed = 0;
    float _emitCounter = 0;
    float _duration = DURATION_INFINITY;
    int _totalParticles = 0;
    float _emissionRate = 0;
    float _life = 1, _lifeVar = 0;
    float _speed = 0, _speedVar = 0;
    float _angle = 90, _angleVar = 0;
    float _startSize = 10, _startSizeVar = 0;
    float _endSize = START_SIZE_EQUAL_TO_END_SIZE, _endSizeVar = 0;
    Color4F _startColor{1, 1, 1, 1}, _startColorVar{0, 0, 0, 0};
    Color4F _endColor{1, 1, 1, 0}, _endColorVar{0, 0, 0, 0};
    Vec2 _gravity;
    Vec2 _sourcePosition;
    Vec2 _posVar;
    Texture2D* _texture = nullptr;
    BlendFunc _blendFunc = BlendFunc::ALPHA_NON_PREMULTIPLIED;
    std::minstd_rand _random;
};

}  // namespace engine
