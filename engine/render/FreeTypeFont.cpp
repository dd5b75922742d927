/*
 * Scales a face's design metrics to the requested size with one factor worked out in the
 * constructor, or uses fixed fractions of the size when there is no usable face. Advances are
 * cached per character in a mutable map, so even const measuring writes to the object. Kerning is
 * asked of the face on every call.
 */
#include "render/FreeTypeFont.h"

#include <ft2build.h>
#include FT_FREETYPE_H
#include FT_ADVANCES_H

#include <algorithm>

namespace engine {

namespace {
// Placeholder metrics, as fractions of the size, when there is no face.
constexpr float kPlaceholderAdvance = 0.5f;
constexpr float kPlaceholderLineHeight = 1.2f;
constexpr float kPlaceholderAscender = 0.95f;
}  // namespace

FreeTypeFont::FreeTypeFont(FT_FaceRec_* face, const std::string& path, float pixelSize)
    : _face(face), _path(path), _pixelSize(pixelSize) {
    // With 2000 units per em at size 20 the scale is 0.01, so a 1000-unit advance measures 10.
    if (_face && _face->units_per_EM > 0) {
        _scale = pixelSize / static_cast<float>(_face->units_per_EM);
        // FreeType descenders are normally negative, so subtracting adds the depth: 1900 and -500
        // give 2400.
        const float designHeight = std::max<float>(_face->height, _face->ascender - _face->descender);
        _lineHeight = designHeight * _scale;
        _ascender = _face->ascender * _scale;
    } else {
        _face = nullptr;
    }
    // Both values are replaced together so the baseline stays in proportion to the line.
    if (_lineHeight <= 0) {
        _lineHeight = pixelSize * kPlaceholderLineHeight;
        _ascender = pixelSize * kPlaceholderAscender;
    }
}

unsigned FreeTypeFont::glyphIndex(char32_t c) const { return _face ? FT_Get_Char_Index(_face, c) : 0; }

bool FreeTypeFont::hasGlyph(char32_t c) const { return glyphIndex(c) != 0; }

float FreeTypeFont::advance(char32_t c) const {
    auto it = _advances.find(c);
    if (it != _advances.end()) return it->second;
    float value = _pixelSize * kPlaceholderAdvance;
    if (_face) {
        FT_Fixed units = 0;
        // A character the face lacks measures as its missing-glyph box (glyph 0).
        if (FT_Get_Advance(_face, glyphIndex(c), FT_LOAD_NO_SCALE, &units) == 0)
            value = static_cast<float>(units) * _scale;
        else
            value = 0;
    }
    // A failed lookup is cached too, as 0.
    _advances.emplace(c, value);
    return value;
}

float FreeTypeFont::kerning(char32_t left, char32_t right) const {
    if (!_face || !FT_HAS_KERNING(_face)) return 0;
    FT_Vector delta{0, 0};
    if (FT_Get_Kerning(_face, glyphIndex(left), glyphIndex(right), FT_KERNING_UNSCALED, &delta) != 0) return 0;
    return static_cast<float>(delta.x) * _scale;
}

}  // namespace engine
