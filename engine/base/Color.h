// Colours: 8-bit RGB and RGBA, and float RGBA for blending.
#pragma once
#include <cstdint>

namespace engine {

// Holds colours as plain values, in bytes from 0 to 255 or in floats where 1 is full intensity.
// Conversions run from the narrower form to the wider one: RGB gains an alpha, and bytes become
// floats by division by 255. They are explicit, so a call cannot gain an alpha or change scale
// unnoticed. Default-built colours are white, and opaque where they have an alpha.
struct Color3B {
    uint8_t r = 255, g = 255, b = 255;
    constexpr Color3B() = default;
    constexpr Color3B(uint8_t r_, uint8_t g_, uint8_t b_) : r(r_), g(g_), b(b_) {}
    bool operator==(const Color3B& o) const { return r == o.r && g == o.g && b == o.b; }
    bool operator!=(const Color3B& o) const { return !(*this == o); }
    static const Color3B WHITE, BLACK, RED, GREEN, BLUE, YELLOW, ORANGE, GRAY, MAGENTA;
};
// The constants are defined after the struct because a constexpr object needs a complete type;
// inline lets every including source share one definition.
inline constexpr Color3B Color3B::WHITE{255, 255, 255};
inline constexpr Color3B Color3B::BLACK{0, 0, 0};
inline constexpr Color3B Color3B::RED{255, 0, 0};
inline constexpr Color3B Color3B::GREEN{0, 255, 0};
inline constexpr Color3B Color3B::BLUE{0, 0, 255};
inline constexpr Color3B Color3B::YELLOW{255, 255, 0};
inline constexpr Color3B Color3B::ORANGE{255, 127, 0};
inline constexpr Color3B Color3B::GRAY{166, 166, 166};
inline constexpr Color3B Color3B::MAGENTA{255, 0, 255};

struct Color4B {
    uint8_t r = 255, g = 255, b = 255, a = 255;
    constexpr Color4B() = default;
    constexpr Color4B(uint8_t r_, uint8_t g_, uint8_t b_, uint8_t a_) : r(r_), g(g_), b(b_), a(a_) {}
    // Opaque unless the caller passes an alpha.
    constexpr explicit Color4B(const Color3B& c, uint8_t a_ = 255) : r(c.r), g(c.g), b(c.b), a(a_) {}
    bool operator==(const Color4B& o) const { return r == o.r && g == o.g && b == o.b && a == o.a; }
    bool operator!=(const Color4B& o) const { return !(*this == o); }
    static const Color4B WHITE, BLACK, RED, GREEN, BLUE, YELLOW;
};
inline constexpr Color4B Color4B::WHITE{255, 255, 255, 255};
inline constexpr Color4B Color4B::BLACK{0, 0, 0, 255};
inline constexpr Color4B Color4B::RED{255, 0, 0, 255};
inline constexpr Color4B Color4B::GREEN{0, 255, 0, 255};
inline constexpr Color4B Color4B::BLUE{0, 0, 255, 255};
inline constexpr Color4B Color4B::YELLOW{255, 255, 0, 255};

struct Color4F {
    float r = 1, g = 1, b = 1, a = 1;
    constexpr Color4F() = default;
    constexpr Color4F(float r_, float g_, float b_, float a_) : r(r_), g(g_), b(b_), a(a_) {}
    // Maps 0 to 0 and 255 to exactly 1; for example 51 becomes 0.2. The float divisor matters,
    // since integer division would give 0 for everything below 255.
    explicit Color4F(const Color4B& c) : r(c.r / 255.f), g(c.g / 255.f), b(c.b / 255.f), a(c.a / 255.f) {}
    explicit Color4F(const Color3B& c) : r(c.r / 255.f), g(c.g / 255.f), b(c.b / 255.f), a(1) {}
    // Exact comparison: a converted byte of 127 gives about 0.498 and does not equal 0.5.
    bool operator==(const Color4F& o) const { return r == o.r && g == o.g && b == o.b && a == o.a; }
    static const Color4F WHITE, BLACK, RED, GREEN, BLUE, YELLOW;
};
inline constexpr Color4F Color4F::WHITE{1, 1, 1, 1};
inline constexpr Color4F Color4F::BLACK{0, 0, 0, 1};
inline constexpr Color4F Color4F::RED{1, 0, 0, 1};
inline constexpr Color4F Color4F::GREEN{0, 1, 0, 1};
inline constexpr Color4F Color4F::BLUE{0, 0, 1, 1};
inline constexpr Color4F Color4F::YELLOW{1, 1, 0, 1};

}  // namespace engine
