// TextMetrics: where labels get their fonts. System font names resolve
// through fontconfig to an installed font file: the installed family of that
// name (any case), its upright regular face, else the default font (DejaVu
// Sans); the answer depends only on the installed font files, never on user
// configuration, and is cached. TrueType files are found through FileUtils; a
// missing or unreadable one is logged once and replaced by the default font.
// Faces are opened once per file and kept for the life of the program, as are
// the per-size metrics built on them (so pointers handed out stay valid).
// Main thread only.
#pragma once
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <utility>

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

    // Width of the widest line of `utf8` ("\n" separates lines).
    static float measure(const Font& font, std::string_view utf8);

private:
    TextMetrics();
    // Full path of a font asset, or the default font's path when missing (logged once).
    std::string resolveFontFile(const std::string& fontFile);
    std::string findInstalledFamily(const std::string& family);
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
};

}  // namespace engine
