/*
 * Turns characters of a font file into white SDL textures and keeps them for reuse. A miss in
 * get() opens the face if needed and renders the glyph. Failures are kept too, as null faces and
 * empty glyphs, so a bad font is not tried again on every draw. Textures go in two stages: clear()
 * moves them to the retired list, and destroyRetired() frees them once no frame uses them.
 */
#include "GlyphCache.h"

#include <SDL.h>
#include <ft2build.h>
#include FT_FREETYPE_H
#include FT_GLYPH_H
#include FT_STROKER_H

#include "base/Log.h"

namespace desktop {

namespace {
// Beyond this a glyph is a rendering accident (a label scaled up hugely): drawn blank.
constexpr int kMaxPixelSize = 1024;
}  // namespace

GlyphCache::GlyphCache(SDL_Renderer* renderer) : _renderer(renderer) {
    if (FT_Init_FreeType(&_library) != 0) {
        engine::log("desktop: FreeType did not start; text is not drawn");
        _library = nullptr;
        return;
    }
    // Without a stroker only the outlines are lost: render() then draws the plain shape.
    if (FT_Stroker_New(_library, &_stroker) != 0) _stroker = nullptr;
}

// Must run while the renderer lives, as its textures belong to it. Faces and the stroker go before
// the library that made them.
GlyphCache::~GlyphCache() {
    clear();
    destroyRetired();
    for (auto& [path, face] : _faces)
        if (face) FT_Done_Face(face);
    if (_stroker) FT_Stroker_Done(_stroker);
    if (_library) FT_Done_FreeType(_library);
}

void GlyphCache::clear() {
    for (auto& [key, glyph] : _glyphs)
        if (glyph.texture) _retired.push_back(glyph.texture);
    _glyphs.clear();
}

bool GlyphCache::destroyRetired() {
    if (_retired.empty()) return false;
    for (SDL_Texture* texture : _retired) SDL_DestroyTexture(texture);
    _retired.clear();
    return true;
}

FT_FaceRec_* GlyphCache::face(const std::string& path) {
    auto found = _faces.find(path);
    if (found != _faces.end()) return found->second;
    FT_Face face = nullptr;
    if (!_library || path.empty() || FT_New_Face(_library, path.c_str(), 0, &face) != 0) {
        engine::logOnce("desktop-font:" + path, "desktop: cannot open font \"" + path + "\"; its text is not drawn");
        face = nullptr;
    }
    _faces[path] = face;
    return face;
}

// The reference lasts until the glyphs are cleared, which a later get() may do when the cache is
// full; copy the Glyph to keep it longer.
const GlyphCache::Glyph& GlyphCache::get(const std::string& fontPath, int pixelSize, int outline, char32_t c) {
    auto key = std::make_tuple(fontPath, pixelSize, outline, c);
    auto found = _glyphs.find(key);
    if (found != _glyphs.end()) return found->second;
    if (_glyphs.size() >= kMaxGlyphs) clear();
    FT_Face f = face(fontPath);
    Glyph glyph;
    // Sizes out of range are stored as blank glyphs. The limit also keeps the stroker radius
    // small, at most 1024 * 64.
    if (f && pixelSize > 0 && pixelSize <= kMaxPixelSize && outline >= 0 && outline <= kMaxPixelSize)
        glyph = render(f, pixelSize, outline, c);
    return _glyphs.emplace(key, glyph).first->second;
}

GlyphCache::Glyph GlyphCache::render(FT_FaceRec_* face, int pixelSize, int outline, char32_t c) {
    Glyph out;
    if (FT_Set_Pixel_Sizes(face, 0, static_cast<FT_UInt>(pixelSize)) != 0) return out;
    FT_UInt index = FT_Get_Char_Index(face, c);
    // The stroker works on outlines, so embedded bitmaps are refused when one is wanted. A
    // character the font lacks has index 0 and shows the font's missing-glyph picture.
    if (FT_Load_Glyph(face, index, outline > 0 ? FT_LOAD_NO_BITMAP : FT_LOAD_DEFAULT) != 0) return out;

    FT_Glyph glyph = nullptr;
    if (FT_Get_Glyph(face->glyph, &glyph) != 0) return out;
    if (outline > 0 && _stroker && glyph->format == FT_GLYPH_FORMAT_OUTLINE) {
        // The radius is in 1/64 pixel: an outline of 3 becomes 192.
        FT_Stroker_Set(_stroker, outline * 64, FT_STROKER_LINECAP_ROUND, FT_STROKER_LINEJOIN_ROUND, 0);
        // Takes the outer border, so the shape grows by the outline on each side; the last
        // argument frees the glyph it replaces.
        FT_Glyph_StrokeBorder(&glyph, _stroker, 0, 1);
    }
    // On success the old glyph is freed and the pointer now holds the bitmap; on failure it is
    // unchanged and freed here.
    if (FT_Glyph_To_Bitmap(&glyph, FT_RENDER_MODE_NORMAL, nullptr, 1) != 0) {
        FT_Done_Glyph(glyph);
        return out;
    }
    FT_BitmapGlyph bitmapGlyph = reinterpret_cast<FT_BitmapGlyph>(glyph);
    const FT_Bitmap& bitmap = bitmapGlyph->bitmap;
    out.left = bitmapGlyph->left;
    out.top = bitmapGlyph->top;
    out.width = static_cast<int>(bitmap.width);
    out.height = static_cast<int>(bitmap.rows);
    bool gray = bitmap.pixel_mode == FT_PIXEL_MODE_GRAY || bitmap.pixel_mode == FT_PIXEL_MODE_MONO;
    if (out.width > 0 && out.height > 0 && bitmap.pitch > 0 && gray) {
        SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, out.width, out.height, 32, SDL_PIXELFORMAT_RGBA32);
        if (surface) {
            for (int y = 0; y < out.height; ++y) {
                const unsigned char* src = bitmap.buffer + y * bitmap.pitch;
                Uint8* dst = static_cast<Uint8*>(surface->pixels) + y * surface->pitch;
                for (int x = 0; x < out.width; ++x) {
                    // Mono bitmaps hold eight pixels a byte, leftmost in the high bit: x 10 is
                    // byte 1, shifted by 5.
                    Uint8 coverage = bitmap.pixel_mode == FT_PIXEL_MODE_MONO
                                         ? ((src[x >> 3] >> (7 - (x & 7))) & 1 ? 255 : 0)
                                         : src[x];
                    dst[x * 4 + 0] = dst[x * 4 + 1] = dst[x * 4 + 2] = 255;
                    dst[x * 4 + 3] = coverage;
                }
            }
            out.texture = SDL_CreateTextureFromSurface(_renderer, surface);
            if (out.texture) SDL_SetTextureBlendMode(out.texture, SDL_BLENDMODE_BLEND);
            SDL_FreeSurface(surface);
        }
    }
    // Frees the bitmap as well, so this comes after the pixels are copied.
    FT_Done_Glyph(glyph);
    return out;
}

}  // namespace desktop
