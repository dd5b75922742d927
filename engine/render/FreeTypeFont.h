// FreeTypeFont: metrics of a FreeType face at one size. Advances, kerning and
// line height are the face's design values scaled to the size, without
// hinting, so widths are the same at every position and on every machine
// with the same font files. Without a face (no font installed at all) it
// measures every character as a fixed-size placeholder box.
#pragma once
#include <string>
#include <unordered_map>

#include "render/Font.h"

struct FT_FaceRec_;

namespace engine {

class FreeTypeFont : public Font {
public:
    // `face` stays owned by the caller and must outlive this font; null gives placeholder metrics.
    FreeTypeFont(FT_FaceRec_* face, const std::string& path, float pixelSize);

    float advance(char32_t c) const override;
    float kerning(char32_t left, char32_t right) const override;
    float lineHeight() const override { return _lineHeight; }
    float ascender() const override { return _ascender; }

    bool hasGlyph(char32_t c) const;
    const std::string& path() const { return _path; }
    float pixelSize() const { return _pixelSize; }
    FT_FaceRec_* face() const { return _face; }

private:
    unsigned glyphIndex(char32_t c) const;

    FT_FaceRec_* _face;
    std::string _path;
    float _pixelSize;
    float _scale = 0;  // pixels per font unit
    float _lineHeight = 0;
    float _ascender = 0;
    mutable std::unordered_map<char32_t, float> _advances;
};

}  // namespace engine
