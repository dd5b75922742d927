// SimulationRandom: the one generator of a multiplayer battle's simulation.
// Both devices seed it from the match's shared start second and draw from it
// in the same order, so every roll that changes the shared state (skill
// rolls, rest times, stepping aside, scatter, approach points, damage spread)
// comes out the same on both. Looks, sounds and effects never draw from it.
//
// A PCG32 (permuted congruential generator): 64 bits of state, 32-bit outputs;
// draws are cut to 31 bits so `next() % n` reads like the library's rand().
#pragma once
#include <cstdint>

class SimulationRandom {
public:
    void seed(uint64_t seed) {
        _state = 0;
        next();
        _state += seed;
        next();
    }
    // 0 .. 2^31 - 1.
    int next() {
        const uint64_t old = _state;
        _state = old * kMultiplier + kIncrement;
        const uint32_t shifted = uint32_t(((old >> 18) ^ old) >> 27);
        const uint32_t rotation = uint32_t(old >> 59);
        const uint32_t out = (shifted >> rotation) | (shifted << ((32 - rotation) & 31));
        return int(out >> 1);
    }
    uint64_t state() const { return _state; }

private:
    static constexpr uint64_t kMultiplier = 6364136223846793005ULL;
    static constexpr uint64_t kIncrement = 1442695040888963407ULL;
    uint64_t _state = 0x853c49e6748fea9bULL;
};
