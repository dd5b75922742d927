// Text enums shared by labels and text widgets: alignment inside the text
// box, which glyphs a TrueType label prepares, and the label effects.
#pragma once

namespace engine {

enum class TextHAlignment { LEFT, CENTER, RIGHT };
enum class TextVAlignment { TOP, CENTER, BOTTOM };

// Which glyphs a TrueType label prepares up front. Measuring does not depend
// on it; it is kept for renderers that build glyph atlases.
enum class GlyphCollection { DYNAMIC, NEHE, ASCII, CUSTOM };

enum class LabelEffect { NORMAL, OUTLINE, SHADOW, GLOW, ALL };

}  // namespace engine
