// BlendFunc: how a drawn node's colour combines with what is already drawn,
// as a source and a destination factor. The factor values are the GL ones so
// a renderer can hand them on unchanged.
#pragma once
#include <cstdint>

namespace engine {

enum class BlendFactor : uint32_t {
    ZERO = 0,
    ONE = 1,
    SRC_COLOR = 0x0300,
    ONE_MINUS_SRC_COLOR = 0x0301,
    SRC_ALPHA = 0x0302,
    ONE_MINUS_SRC_ALPHA = 0x0303,
    DST_ALPHA = 0x0304,
    ONE_MINUS_DST_ALPHA = 0x0305,
    DST_COLOR = 0x0306,
    ONE_MINUS_DST_COLOR = 0x0307,
};

struct BlendFunc {
    BlendFactor src = BlendFactor::SRC_ALPHA;
    BlendFactor dst = BlendFactor::ONE_MINUS_SRC_ALPHA;

    bool operator==(const BlendFunc& o) const { return src == o.src && dst == o.dst; }
    bool operator!=(const BlendFunc& o) const { return !(*this == o); }

    static const BlendFunc DISABLE;
    static const BlendFunc ALPHA_PREMULTIPLIED;
    static const BlendFunc ALPHA_NON_PREMULTIPLIED;
    // Source alpha / one: glows and light effects.
    static const BlendFunc ADDITIVE;
};
inline constexpr BlendFunc BlendFunc::DISABLE{BlendFactor::ONE, BlendFactor::ZERO};
inline constexpr BlendFunc BlendFunc::ALPHA_PREMULTIPLIED{BlendFactor::ONE, BlendFactor::ONE_MINUS_SRC_ALPHA};
inline constexpr BlendFunc BlendFunc::ALPHA_NON_PREMULTIPLIED{BlendFactor::SRC_ALPHA,
                                                              BlendFactor::ONE_MINUS_SRC_ALPHA};
inline constexpr BlendFunc BlendFunc::ADDITIVE{BlendFactor::SRC_ALPHA, BlendFactor::ONE};

}  // namespace engine
