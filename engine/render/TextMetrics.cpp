/*
 * Turns font names into file paths, paths into FreeType faces, and faces into fonts cached by path
 * and size. systemFont, ttfFont and defaultFont resolve a path and hand it to fontFor, which falls
 * back to the default font and, with no usable face at all, to a font built on a null face.
 * withGlyphsFor starts from such a font and may swap it for one that covers the text. The caches
 * remember refused files too, so a bad one is opened once.
 */
#include "render/TextMetrics.h"

#include <ft2build.h>
#include FT_FREETYPE_H
#include <fontconfig/fontconfig.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <tuple>

#include <rapidjson/document.h>

#include "base/Log.h"
#include "base/Utf8.h"
#include "render/TextLayout.h"
#include "storage/FileUtils.h"

namespace engine {

namespace {

// The match is exact, so "Title.Ttf" is taken for a family name, and so is a bare ".ttf".
bool hasFontFileExtension(const std::string& name) {
    static const char* const kExtensions[] = {".ttf", ".otf", ".ttc", ".TTF", ".OTF", ".TTC"};
    for (const char* ext : kExtensions) {
        const size_t n = std::char_traits<char>::length(ext);
        if (name.size() > n && name.compare(name.size() - n, n, ext) == 0) return true;
    }
    return false;
}

std::string directoryOf(const std::string& path) {
    size_t slash = path.rfind('/');
    return slash == std::string::npos ? std::string() : path.substr(0, slash + 1);
}

// Sizes are cached in 1/64 units, FreeType's own precision.
int sizeKey(float size) { return static_cast<int>(std::lround(size * 64)); }

}  // namespace

TextMetrics* TextMetrics::getInstance() {
    // Never destroyed: fonts handed out stay valid until the process ends, and
    // there is no exit-time teardown order to get wrong.
    static TextMetrics* instance = new TextMetrics();
    return instance;
}

// Either library may fail alone. Without FreeType faceFor returns null for every path; without
// fontconfig the searches for installed fonts return "".
TextMetrics::TextMetrics() {
    FT_Library library = nullptr;
    if (FT_Init_FreeType(&library) == 0)
        _library = library;
    else
        log("TextMetrics: FreeType failed to start; text is measured with placeholder boxes");
    _fontconfigReady = FcInit() == FcTrue;
    if (_fontconfigReady)
        std::atexit([] { FcFini(); });  // hands fontconfig's caches back; resolved paths are plain strings
    else
        log("TextMetrics: fontconfig failed to start; only font files can be used");
}

namespace {

// The upright, normal-width face closest to regular weight among the listed
// fonts; ties go to the smaller file name, so the choice never depends on
// listing order. Faces inside collections beyond the first are not opened.
std::string bestListed(FcPattern* pattern) {
    FcObjectSet* objects = FcObjectSetBuild(FC_FILE, FC_WEIGHT, FC_SLANT, FC_WIDTH, FC_INDEX, nullptr);
    FcFontSet* set = FcFontList(nullptr, pattern, objects);
    using Rank = std::tuple<int, int, int, std::string>;
    std::string best;
    Rank bestRank;
    for (int i = 0; set && i < set->nfont; ++i) {
        FcPattern* font = set->fonts[i];
        FcChar8* file = nullptr;
        // These defaults stand when a font does not report a property as an integer; such a font
        // ranks as upright, normal and regular.
        int weight = FC_WEIGHT_REGULAR, slant = FC_SLANT_ROMAN, width = FC_WIDTH_NORMAL, index = 0;
        if (FcPatternGetString(font, FC_FILE, 0, &file) != FcResultMatch || !file) continue;
        FcPatternGetInteger(font, FC_WEIGHT, 0, &weight);
        FcPatternGetInteger(font, FC_SLANT, 0, &slant);
        FcPatternGetInteger(font, FC_WIDTH, 0, &width);
        FcPatternGetInteger(font, FC_INDEX, 0, &index);
        // faceFor opens face 0 of a file, so a path chosen for another face would load the wrong
        // one. Named instances of variable fonts have a non-zero index as well.
        if (index != 0) continue;
        // Tuples compare left to right: slant outweighs width, and width outweighs weight. An
        // upright bold face (0, 0, 120) beats a regular italic one (1, 0, 0).
        Rank rank{slant != FC_SLANT_ROMAN, std::abs(width - FC_WIDTH_NORMAL), std::abs(weight - FC_WEIGHT_REGULAR),
                  reinterpret_cast<const char*>(file)};
        // The empty test lets the first font in: a default Rank is (0, 0, 0, "") and no listed
        // font would compare below it.
        if (best.empty() || rank < bestRank) {
            best = std::get<3>(rank);
            bestRank = rank;
        }
    }
    if (set) FcFontSetDestroy(set);
    FcObjectSetDestroy(objects);
    return best;
}

// Characters a font needs to draw: spaces and controls draw nothing of their own.
bool drawsSomething(char32_t c) {
    // U+2000..U+200F covers typographic spaces, joiners and direction marks; U+00A0 and U+3000 are
    // spaces and U+FEFF is the byte order mark. Counting them would send a text to a fallback font
    // for characters nobody sees.
    return c > 0x20 && c != 0x7f && c != 0xa0 && c != 0x3000 && !(c >= 0x2000 && c <= 0x200f) && c != 0xfeff;
}

bool faceHasAll(FT_Face face, const std::u32string& chars) {
    if (!face) return false;
    for (char32_t c : chars)
        if (FT_Get_Char_Index(face, c) == 0) return false;
    return true;
}

}  // namespace

// Lists fonts instead of matching them: a family that is not installed gives "" rather than a
// lookalike, and no substitution rules are applied. Only scalable fonts are asked for, since
// faceFor refuses the rest.
std::string TextMetrics::findInstalledFamily(const std::string& family) {
    if (!_fontconfigReady || family.empty()) return "";
    FcPattern* pattern = FcPatternCreate();
    FcPatternAddString(pattern, FC_FAMILY, reinterpret_cast<const FcChar8*>(family.c_str()));
    FcPatternAddBool(pattern, FC_SCALABLE, FcTrue);
    std::string best = bestListed(pattern);
    FcPatternDestroy(pattern);
    return best;
}

// A charset in the pattern lists the fonts that contain the whole set. The pattern holds its own
// reference to the set, so both are released here.
std::string TextMetrics::findInstalledFontWith(const std::u32string& chars) {
    if (!_fontconfigReady || chars.empty()) return "";
    FcCharSet* set = FcCharSetCreate();
    for (char32_t c : chars) FcCharSetAddChar(set, static_cast<FcChar32>(c));
    FcPattern* pattern = FcPatternCreate();
    FcPatternAddCharSet(pattern, FC_CHARSET, set);
    FcPatternAddBool(pattern, FC_SCALABLE, FcTrue);
    std::string best = bestListed(pattern);
    FcPatternDestroy(pattern);
    FcCharSetDestroy(set);
    return best;
}

// The table is cached by full path, so when the search path leads to another file, that file's
// table is used, and going back does not parse again. When there is no file nothing is cached, and
// the next call looks again.
const TextMetrics::FontTable& TextMetrics::fontTable() {
    static const FontTable kNone;
    FileUtils* files = FileUtils::getInstance();
    const std::string path = files->fullPathForFilename("fontAliases.json");
    if (path.empty()) return kNone;
    auto it = _fontTables.find(path);
    if (it != _fontTables.end()) return it->second;
    FontTable table;
    rapidjson::Document doc;
    const std::string text = files->getStringFromFile(path);
    doc.Parse(text.c_str(), text.size());
    if (doc.HasParseError() || !doc.IsObject()) {
        log("TextMetrics: %s is not a JSON object; no font aliases", path.c_str());
    } else {
        auto aliases = doc.FindMember("aliases");
        if (aliases != doc.MemberEnd() && aliases->value.IsObject())
            for (const auto& m : aliases->value.GetObject())
                if (m.value.IsString()) table.aliases[m.name.GetString()] = m.value.GetString();
        auto fallbacks = doc.FindMember("fallbacks");
        if (fallbacks != doc.MemberEnd() && fallbacks->value.IsArray())
            for (const auto& v : fallbacks->value.GetArray())
                if (v.IsString()) table.fallbacks.emplace_back(v.GetString());
    }
    // A file that failed to parse is stored as an empty table and not read again. References into
    // the map stay valid when more tables are added.
    return _fontTables.emplace(path, std::move(table)).first->second;
}

// Unlike findInstalledFamily this applies fontconfig's substitution rules, so the answer can be a
// font of another family. FcFontMatch needs both substitutions to have run first.
std::string TextMetrics::bestMatchFor(const std::string& name) {
    if (!_fontconfigReady) return "";
    FcPattern* pattern = FcNameParse(reinterpret_cast<const FcChar8*>(name.c_str()));
    if (!pattern) return "";
    FcConfigSubstitute(nullptr, pattern, FcMatchPattern);
    FcDefaultSubstitute(pattern);
    FcResult result = FcResultNoMatch;
    FcPattern* match = FcFontMatch(nullptr, pattern, &result);
    std::string path;
    FcChar8* file = nullptr;
    if (match && FcPatternGetString(match, FC_FILE, 0, &file) == FcResultMatch && file)
        path = reinterpret_cast<const char*>(file);
    if (match) FcPatternDestroy(match);
    FcPatternDestroy(pattern);
    return path;
}

const std::string& TextMetrics::defaultFontPath() {
    if (_defaultResolved) return _defaultPath;
    // Set before the search, so a failed search is not repeated on every call: the empty path is
    // the remembered answer and the message appears once.
    _defaultResolved = true;
    _defaultPath = findInstalledFamily(kDefaultFamily);
    if (_defaultPath.empty()) _defaultPath = bestMatchFor("sans-serif");
    if (_defaultPath.empty())
        log("TextMetrics: no font installed (%s expected); text is measured with placeholder boxes", kDefaultFamily);
    return _defaultPath;
}

// Tries the name itself, then its alias, then the default font. An alias is followed one step: its
// target must be a file, not another alias.
std::string TextMetrics::resolveFontFile(const std::string& fontFile) {
    FileUtils* files = FileUtils::getInstance();
    std::string path = files->fullPathForFilename(fontFile);
    if (!path.empty()) return path;
    const FontTable& table = fontTable();
    auto alias = table.aliases.find(fontFile);
    if (alias != table.aliases.end()) {
        path = files->fullPathForFilename(alias->second);
        if (!path.empty()) return path;
    }
    logOnce("font-missing:" + fontFile, "TextMetrics: font file " + fontFile + " not found, using the default font");
    return defaultFontPath();
}

// File names are not cached here, so they follow the current search path; family names are,
// including those that ended at the default font.
std::string TextMetrics::resolveSystemFont(const std::string& name) {
    if (hasFontFileExtension(name)) return resolveFontFile(name);
    auto it = _systemNames.find(name);
    if (it != _systemNames.end()) return it->second;
    std::string path = findInstalledFamily(name);
    if (path.empty()) path = defaultFontPath();
    _systemNames.emplace(name, path);
    return path;
}

// A null entry marks a file that was refused, so later calls get null without opening it again.
// Without the FreeType library nothing is stored.
FT_FaceRec_* TextMetrics::faceFor(const std::string& path) {
    if (path.empty() || !_library) return nullptr;
    auto it = _faces.find(path);
    if (it != _faces.end()) return it->second;
    FT_Face face = nullptr;
    if (FT_New_Face(_library, path.c_str(), 0, &face) != 0) {
        face = nullptr;
        logOnce("font-unreadable:" + path, "TextMetrics: cannot read font " + path + ", using the default font");
    } else if (!FT_IS_SCALABLE(face) || face->units_per_EM == 0) {
        FT_Done_Face(face);
        face = nullptr;
        logOnce("font-unreadable:" + path, "TextMetrics: font " + path + " has no outlines, using the default font");
    }
    _faces.emplace(path, face);
    return face;
}

// Never returns null. An unusable path gets the default font's face, and if that fails too, a font
// with a null face, shared under the path "" by all requests of that size.
const FreeTypeFont* TextMetrics::fontFor(const std::string& path, float size) {
    if (!(size > 0) || !std::isfinite(size)) size = 1;
    FT_FaceRec_* face = faceFor(path);
    std::string used = path;
    if (!face && path != defaultFontPath()) {
        used = defaultFontPath();
        face = faceFor(used);
    }
    if (!face) used.clear();
    // Sizes that round to the same 1/64 share one font, made at the first size asked for: 12 and
    // 12.005 both give 768.
    auto key = std::make_pair(used, sizeKey(size));
    auto it = _fonts.find(key);
    if (it != _fonts.end()) return it->second.get();
    auto font = std::make_unique<FreeTypeFont>(face, used, size);
    const FreeTypeFont* result = font.get();
    _fonts.emplace(std::move(key), std::move(font));
    return result;
}

const FreeTypeFont* TextMetrics::systemFont(const std::string& name, float size) {
    return fontFor(resolveSystemFont(name), size);
}

const FreeTypeFont* TextMetrics::ttfFont(const std::string& fontFile, float size) {
    return fontFor(resolveFontFile(fontFile), size);
}

const FreeTypeFont* TextMetrics::defaultFont(float size) { return fontFor(defaultFontPath(), size); }

const FreeTypeFont* TextMetrics::withGlyphsFor(const FreeTypeFont* font, std::string_view text) {
    if (!font || !font->face()) return font;
    std::u32string lacking;
    for (char32_t c : utf8::decode(text))
        if (drawsSomething(c) && !font->hasGlyph(c) && lacking.find(c) == std::u32string::npos) lacking += c;
    if (lacking.empty()) return font;
    // Sorted so that the cache key does not depend on the order in the text: lacking "ba" and
    // lacking "ab" share one choice.
    std::sort(lacking.begin(), lacking.end());
    auto key = std::make_pair(font->path(), lacking);
    auto it = _fallbacks.find(key);
    if (it == _fallbacks.end()) {
        std::string chosen, most;
        size_t mostCount = 0;
        for (const std::string& name : fontTable().fallbacks) {
            std::string path = FileUtils::getInstance()->fullPathForFilename(name);
            FT_Face face = path.empty() ? nullptr : faceFor(path);
            if (faceHasAll(face, lacking)) {
                chosen = path;
                break;
            }
            size_t count = 0;
            for (char32_t c : lacking) count += face && FT_Get_Char_Index(face, c) != 0;
            // Strictly more, so the earlier fallback keeps a tie: with 1, 2 and 2 of 3 characters
            // the second one stays.
            if (count > mostCount) most = path, mostCount = count;
        }
        // A complete installed font goes before a partial one from the pack.
        if (chosen.empty()) chosen = findInstalledFontWith(lacking);
        // No font has them all: the pack's fallback that has the most (Hangul beside an emoji).
        if (chosen.empty()) chosen = most;
        if (chosen.empty())
            logOnce("font-lacking:" + font->path(), "TextMetrics: no installed font has every character of a text in " +
                                                        font->path() + "; missing glyphs are drawn as boxes");
        // Texts vary without end; the choices are cheap to make again.
        if (_fallbacks.size() > 4096) _fallbacks.clear();
        it = _fallbacks.emplace(std::move(key), chosen).first;
    }
    // An empty choice is cached as well; it means that no font helped.
    if (it->second.empty()) return font;
    return fontFor(it->second, font->pixelSize());
}

// Null is cached for a malformed file, so it is parsed and logged once. A missing file is not
// cached and is looked up on each call.
std::shared_ptr<const BMFont> TextMetrics::bmFont(const std::string& fntFile) {
    FileUtils* files = FileUtils::getInstance();
    std::string path = files->fullPathForFilename(fntFile);
    if (path.empty()) {
        logOnce("bmfont-missing:" + fntFile,
                "TextMetrics: bitmap font " + fntFile + " not found, using the default font");
        return nullptr;
    }
    auto it = _bmFonts.find(path);
    if (it != _bmFonts.end()) return it->second;
    std::string error;
    std::shared_ptr<const BMFont> font = BMFont::parse(files->getStringFromFile(path), directoryOf(path), &error);
    if (!font) log("TextMetrics: refused bitmap font %s: %s", path.c_str(), error.c_str());
    _bmFonts.emplace(path, font);
    return font;
}

// The views point into chars, which must outlive them. A trailing newline adds an empty last line,
// which is measured like the others.
float TextMetrics::measure(const Font& font, std::string_view text) {
    const std::u32string chars = utf8::decode(text);
    float widest = 0;
    std::u32string_view rest(chars);
    while (true) {
        size_t nl = rest.find(U'\n');
        widest = std::max(widest, TextLayout::measureLine(font, rest.substr(0, nl)));
        if (nl == std::u32string_view::npos) return widest;
        rest.remove_prefix(nl + 1);
    }
}

}  // namespace engine
