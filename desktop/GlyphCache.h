// GlyphCache: glyph pictures rasterised with FreeType for one SDL renderer,
// as white textures with the coverage in alpha (drawn tinted by the text
// colour). Keyed by font file, pixel size, outline width and character, so a
// label is drawn from the same font file the engine measured it with. Faces
// are opened once per file; a file that cannot be opened is logged once and
// its glyphs are empty. The cache is emptied when it grows past kMaxGlyphs
// (scaling text would otherwise fill it with sizes seen once).
#pragma once
#include <cstdint>
#include <map>
#include <string>
#include <tuple>
#include <unordered_map>
#include <vector>

struct SDL_Renderer;
struct SDL_Texture;
struct FT_LibraryRec_;
struct FT_FaceRec_;
struct FT_StrokerRec_;

namespace desktop {

class GlyphCache {
public:
    static constexpr size_t kMaxGlyphs = 6000;

    explicit GlyphCache(SDL_Renderer* renderer);
    ~GlyphCache();
    GlyphCache(const GlyphCache&) = delete;
    GlyphCache& operator=(const GlyphCache&) = delete;

    struct Glyph {
        SDL_Texture* texture = nullptr;  // null for blank characters
        int width = 0, height = 0;
        int left = 0;  // from the pen position to the picture's left edge, pixels
        int top = 0;   // from the baseline up to the picture's top edge, pixels
    };
    // `pixelSize` and `outline` in output pixels; outline 0 is the plain glyph.
    const Glyph& get(const std::string& fontPath, int pixelSize, int outline, char32_t c);
    // Forgets every glyph. Their pictures stay until destroyRetired(): a frame may still draw them.
    void clear();
    // Destroys the pictures of the glyphs cleared so far; false when there were none.
    bool destroyRetired();
    size_t size() const { return _glyphs.size(); }

private:
    FT_FaceRec_* face(const std::string& path);
    Glyph render(FT_FaceRec_* face, int pixelSize, int outline, char32_t c);

    SDL_Renderer* _renderer;
    FT_LibraryRec_* _library = nullptr;
    FT_StrokerRec_* _stroker = nullptr;
    std::unordered_map<std::string, FT_FaceRec_*> _faces;
    std::map<std::tuple<std::string, int, int, char32_t>, Glyph> _glyphs;
    std::vector<SDL_Texture*> _retired;
};

}  // namespace desktop
