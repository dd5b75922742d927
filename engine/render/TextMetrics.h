// TextMetrics: where labels get their fonts. System font names resolve
// through fontconfig to an installed font file: the installed family of that
// name (any case), its upright regular face, else the default font (DejaVu
// Sans); the answer depends only on the installed font files, never on user
// configuration, and is cached. TrueType files are found through FileUtils,
// else through the aliases of the pack's "fontAliases.json" (a font name the
// game asks for -> a font file the pack ships); a missing or unreadable one is
// logged once and replaced by the default font. Text whose font lacks some of
// its characters is drawn with the first font that has them all: the pack's
// "fallbacks" of the same file in order, then any installed font.
// Faces are opened once per file and kept for the life of the program, as are
// the per-size metrics built on them (so pointers handed out stay valid).
// Main thread only.
#pragma once
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "render/BMFont.h"
#include "render/FreeTypeFont.h"

struct FT_LibraryRec_;

namespace engine {

class TextMetrics {
public:
    static constexpr const char* kDefaultFamily = "DejaVu Sans";

    static TextMetrics* getInstance();

    // The font file of the default font; "" when no font is installed at all.
    const std::string& defaultFontPath();
    // The font file a system font name stands for. A name ending in ".ttf", ".otf" or ".ttc"
    // is a font file and is looked up as `ttfFont` would.
    std::string resolveSystemFont(const std::string& name);

    const FreeTypeFont* systemFont(const std::string& name, float size);
    const FreeTypeFont* ttfFont(const std::string& fontFile, float size);
    const FreeTypeFont* defaultFont(float size);
    // A bitmap font read through FileUtils, parsed once per file; null (logged once) when
    // missing or malformed.
    std::shared_ptr<const BMFont> bmFont(const std::string& fntFile);

    // `font` when it has every character of `utf8` (spaces and controls aside), else the same size
    // of the first fallback font that has every character `font` lacks; when none has them all, the
    // pack's fallback that has the most; `font` when none has any.
    const FreeTypeFont* withGlyphsFor(const FreeTypeFont* font, std::string_view utf8);

    // Width of the widest line of `utf8` ("\n" separates lines).
    static float measure(const Font& font, std::string_view utf8);

private:
    TextMetrics();
    // Full path of a font asset, or the default font's path when missing (logged once).
    std::string resolveFontFile(const std::string& fontFile);
    std::string findInstalledFamily(const std::string& family);
    // The installed font (upright regular first) that has all of `chars`; "" when none.
    std::string findInstalledFontWith(const std::u32string& chars);
    struct FontTable {
        std::map<std::string, std::string> aliases;
        std::vector<std::string> fallbacks;
    };
    // The pack's "fontAliases.json" as the search path finds it now (read once per file).
    const FontTable& fontTable();
    // fontconfig's own best match, used only when the default family is not installed.
    std::string bestMatchFor(const std::string& name);
    // The face of a font file; null when it cannot be opened (logged once).
    FT_FaceRec_* faceFor(const std::string& path);
    const FreeTypeFont* fontFor(const std::string& path, float size);

    FT_LibraryRec_* _library = nullptr;
    bool _fontconfigReady = false;
    bool _defaultResolved = false;
    std::string _defaultPath;
    std::map<std::string, std::string> _systemNames;
    std::map<std::string, FT_FaceRec_*> _faces;
    std::map<std::pair<std::string, int>, std::unique_ptr<FreeTypeFont>> _fonts;
    std::map<std::string, std::shared_ptr<const BMFont>> _bmFonts;
    std::map<std::string, FontTable> _fontTables;
    std::map<std::pair<std::string, std::u32string>, std::string> _fallbacks;  // (font, lacking) -> fallback
};

}  // namespace engine
