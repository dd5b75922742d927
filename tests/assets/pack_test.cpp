// The asset pack against the names the game refers to: every name of the list
// tools/make_assets.py writes ships (frames in their sheets, animations, image
// files, sounds, fonts, hero figures), the list is fresh for every literal
// name in the code and the layouts, every sheet frame lies inside its atlas,
// every unit type has its animations, every icon name is drawn from its row of
// the icon table and none falls back to a made-up badge, the glyph sheet's frames
// share a height and give digits one width, and Korean and Japanese text draws
// with fonts that have its characters.
#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <filesystem>
#include <fstream>
#include <map>
#include <regex>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "base/Utf8.h"
#include "common/GameManager.h"
#include "render/AnimationCache.h"
#include "render/FreeTypeFont.h"
#include "render/ImageHeader.h"
#include "render/Label.h"
#include "render/PropertyList.h"
#include "render/SpriteFrame.h"
#include "render/SpriteFrameCache.h"
#include "render/TextMetrics.h"
#include "render/Texture2D.h"
#include "storage/FileUtils.h"
#include "support/FreshGame.h"
#include "support/Harness.h"
#include "units/UnitType.h"

namespace {

namespace fs = std::filesystem;

const char* const kRegenerate = "re-run python3 tools/make_assets.py";
const char* const kFolders[] = {"UI",     "Language", "fonts",         "res",  "spine",
                                "crossPromotion", "sounds", "useMapSetting", "Logo", "tilemap"};
const char* const kSheets[] = {"MossbrandNV.plist", "effect.plist", "MossbrandNumber.plist"};

// One row of the list. The where field plays no part in the checks; it goes into the failure
// reports so that a missing name can be traced to its use.
struct Reference {
    std::string kind, name, where;
};

// Reads tab-separated rows of kind, name and where, skipping blank lines and those that start with
// "#". A list that cannot be opened comes back empty rather than as an error, so a test that just
// loops over the result would pass on nothing unless it also checks the size.
std::vector<Reference> referencedNames() {
    std::ifstream in(std::string(MOSSBRAND_SOURCE_DIR) + "/tools/assetgen/referenced-names.txt");
    std::vector<Reference> out;
    std::string line;
    while (std::getline(in, line)) {
        if (line.empty() || line[0] == '#') continue;
        std::istringstream fields(line);
        Reference r;
        std::getline(fields, r.kind, '\t');
        std::getline(fields, r.name, '\t');
        std::getline(fields, r.where, '\t');
        out.push_back(r);
    }
    return out;
}

std::string readFile(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

// GoogleTest builds a new fixture object, and so a new Harness, for each test, while the sprite
// frame and animation caches are singletons that outlive it. freshGame runs both before and after
// each test.
class AssetPackTest : public ::testing::Test {
protected:
    // The order matters: the search folders must be in place before the sheets and
    // animations.plist are loaded, because those are given as bare file names.
    void SetUp() override {
        harness::freshGame();
        h.useAssetPack();
        engine::FileUtils* files = engine::FileUtils::getInstance();
        files->setSearchPaths({});
        for (const char* folder : kFolders) files->addSearchPath(folder);
        for (const char* sheet : kSheets) engine::SpriteFrameCache::getInstance()->addSpriteFramesWithFile(sheet);
        engine::AnimationCache::getInstance()->addAnimationsWithFile("animations.plist");
    }
    void TearDown() override { harness::freshGame(); }

    // Having an entry in the cache is not enough: a frame whose texture is a placeholder counts as
    // unpainted. hasSpriteFrame goes first, so an unknown name is answered before a frame is asked
    // for.
    static bool framePainted(const std::string& name) {
        auto* cache = engine::SpriteFrameCache::getInstance();
        if (!cache->hasSpriteFrame(name)) return false;
        engine::SpriteFrame* frame = cache->getSpriteFrameByName(name);
        return frame && frame->getTexture() && !frame->getTexture()->isPlaceholder();
    }

    // Why `r` is not in the pack, or "" when it is.
    static std::string missing(const Reference& r) {
        // The answers depend on SetUp: frames and animations come from the caches it filled, files
        // from the search folders it added.
        engine::FileUtils* files = engine::FileUtils::getInstance();
        if (r.kind == "frame") return framePainted(r.name) ? "" : "no painted frame";
        if (r.kind == "animation")
            return engine::AnimationCache::getInstance()->hasAnimation(r.name) ? "" : "no animation";
        if (r.kind == "image") {
            const std::string path = files->fullPathForFilename(r.name);
            uint32_t w = 0, h = 0;
            if (path.empty()) return "no file";
            return engine::ImageHeader::readFileSize(path, w, h) && w > 0 && h > 0 ? "" : "not a readable image";
        }
        if (r.kind == "sound") {
            const std::string path = files->fullPathForFilename(r.name);
            if (path.empty()) return "no file";
            // A WAV file begins with the four bytes RIFF. A file shorter than that compares
            // unequal, so an empty one is reported too.
            return readFile(path).compare(0, 4, "RIFF") == 0 ? "" : "not a WAV file";
        }
        if (r.kind == "font") {
            const std::string& fallback = engine::TextMetrics::getInstance()->defaultFontPath();
            const std::string path = engine::TextMetrics::getInstance()->ttfFont(r.name, 20)->path();
            // Getting the default font's path back means the name itself was not matched, so it
            // counts as missing just as an empty path does.
            return !path.empty() && path != fallback ? "" : "resolves to no font of the pack";
        }
        if (r.kind == "pattern") return "";  // its names are listed one by one
        if (r.kind == "skeleton") {
            for (const char* ext : {".json", ".atlas", ".png"})
                if (files->fullPathForFilename(r.name + ext).empty()) return std::string("no ") + ext + " file";
            return "";
        }
        return "unknown kind \"" + r.kind + "\"";
    }

    harness::Harness h;
};

TEST_F(AssetPackTest, EveryReferencedNameShips) {
    const std::vector<Reference> names = referencedNames();
    // A missing list would read as empty and leave the loop below nothing to fail on, so the size
    // is checked first and a short list ends the test.
    ASSERT_GT(names.size(), 100u) << "tools/assetgen/referenced-names.txt is missing or nearly empty: " << kRegenerate;
    std::string report;
    std::set<std::string> kinds;
    for (const Reference& r : names) {
        kinds.insert(r.kind);
        const std::string why = missing(r);
        if (!why.empty()) report += "\n  " + r.kind + " \"" + r.name + "\" (" + r.where + "): " + why;
    }
    EXPECT_TRUE(report.empty()) << "names the game refers to that the pack lacks (" << kRegenerate << "):" << report;
    // The total could pass 100 with a whole kind absent, so these kinds must each appear at least
    // once. A list without any "pattern" row is accepted here.
    for (const char* kind : {"frame", "animation", "image", "sound", "font", "skeleton"})
        EXPECT_TRUE(kinds.count(kind)) << "the list names no " << kind;
}

// The list must be as fresh as the code: a name added to Classes/ or a layout without
// re-running the generator would otherwise go unnoticed until a player met its placeholder.
TEST_F(AssetPackTest, ListHoldsEveryLiteralNameOfTheCodeAndLayouts) {
    std::set<std::string> listed;
    for (const Reference& r : referencedNames()) listed.insert(r.name);
    // Matches a quoted bare file name with its extension. A slash is not in the character class,
    // so "UI/a.png" is passed over; "%" is, so patterns match here and are set aside below.
    const std::regex literal(R"re("([A-Za-z0-9_][A-Za-z0-9_ .%-]*\.(png|jpg|wav|mp3|ogg|ttf|otf))")re");
    std::string report;
    auto check = [&](const fs::path& file, bool code) {
        std::ifstream in(file);
        std::string line;
        for (int number = 1; std::getline(in, line); ++number) {
            const size_t first = line.find_first_not_of(" \t");
            // Code lines that start with // or * are taken as comments, so a name mentioned there
            // needs no listing. A comment that follows code on the same line is still scanned.
            // Layouts pass code as false and are read whole.
            if (code && first != std::string::npos && (line.compare(first, 2, "//") == 0 || line[first] == '*'))
                continue;
            for (auto it = std::sregex_iterator(line.begin(), line.end(), literal); it != std::sregex_iterator(); ++it) {
                const std::string name = (*it)[1];
                if (name.find('%') != std::string::npos) continue;  // patterns: expanded by the generator
                // at is the opening quote and end is just past the closing one, so the two
                // searches find the nearest non-blank characters outside the literal. In prefix +
                // "Icon.png", before lands on the "+" and the literal is dropped as a fragment.
                const size_t at = size_t(it->position(0)), end = at + size_t(it->length(0));
                const size_t before = line.find_last_not_of(" \t", at == 0 ? 0 : at - 1);
                const size_t after = line.find_first_not_of(" \t", end);
                if ((at > 0 && before != std::string::npos && line[before] == '+') ||
                    (after != std::string::npos && line[after] == '+'))
                    continue;  // a piece of a name built at run time
                if (!listed.count(name))
                    report += "\n  \"" + name + "\" (" + fs::relative(file, MOSSBRAND_SOURCE_DIR).string() + ":" +
                              std::to_string(number) + ")";
            }
        }
    };
    for (const auto& entry : fs::recursive_directory_iterator(fs::path(MOSSBRAND_SOURCE_DIR) / "Classes"))
        if (entry.path().extension() == ".cpp" || entry.path().extension() == ".h") check(entry.path(), true);
    for (const auto& entry : fs::directory_iterator(fs::path(MOSSBRAND_ASSETS_DIR) / "UI"))
        if (entry.path().extension() == ".json") check(entry.path(), false);
    EXPECT_TRUE(report.empty()) << "names not in tools/assetgen/referenced-names.txt (" << kRegenerate
                                << ", which also draws them):" << report;
}

// Names the code builds at run time, animations beside their first frame or handed to the animation calls,
// and pictures a table loads as files: each is listed, in the form the code loads it. A pattern added to the
// code, an animation named on the line after its frame, or a file table entry would otherwise leave a
// placeholder where the generator never drew a thing.
TEST_F(AssetPackTest, ListHoldsEveryBuiltNameAnimationAndTableFileOfTheCode) {
    std::map<std::string, std::set<std::string>> kinds;  // name -> kinds listed
    std::vector<std::string> images;
    for (const Reference& r : referencedNames()) {
        kinds[r.name].insert(r.kind);
        if (r.kind == "image") images.push_back(r.name);
    }
    // The kind counts, not just the name: a name listed as a frame does not meet a need for an
    // image. For an unlisted name operator[] adds an empty set, so the answer is false.
    auto listedAs = [&](const std::string& name, const char* kind) { return kinds[name].count(kind) > 0; };
    // A printf pattern as a regular expression of the names it makes.
    auto namesOf = [](const std::string& pattern) {
        // "chest%d.png" becomes chest[0-9]+\.png, which matches chest12.png. %d is the one
        // conversion expanded; other punctuation is escaped, so "." matches a dot alone. Letters
        // and digits must stay bare, since a backslash would give some of them a special meaning,
        // as in \d.
        std::string re;
        for (size_t i = 0; i < pattern.size(); ++i) {
            if (pattern.compare(i, 2, "%d") == 0) {
                re += "[0-9]+";
                ++i;
            } else if (std::isalnum(static_cast<unsigned char>(pattern[i])) || pattern[i] == '_') {
                re += pattern[i];
            } else {
                re += std::string("\\") + pattern[i];
            }
        }
        return std::regex(re);
    };
    const std::regex pictureOrSound(R"re("([A-Za-z0-9_][A-Za-z0-9_ .%-]*\.(png|jpg|wav|mp3|ogg))")re");
    const std::regex tableFile(R"re("([A-Za-z0-9_][A-Za-z0-9_.%-]*\.(png|jpg))"\s*,\s*PictureSource::kFile\b)re");
    // Group 2 is the first string literal after the opening parenthesis. The part before it may
    // run over several lines but cannot cross a ";" or another string, so the match stays within
    // one statement.
    const std::regex animationCall(R"re((runAnimation|getAnimation|hasAnimation)\s*\([^;"]*?"([A-Za-z_][A-Za-z0-9_%]*)")re");
    // Whatever string follows a first frame is taken as its animation, even when the two names
    // differ: "orcRun0.png", "orcMove" gives orcMove.
    const std::regex samePair(R"re("[A-Za-z_][A-Za-z0-9_]*0\.png",\s*"([A-Za-z_][A-Za-z0-9_]*)")re");
    // Here the 0 may stand inside the frame name, and the back references demand that the second
    // string be the first without it: "orc0Blue.png", "orcBlue" gives orcBlue in group 3.
    const std::regex namedPair(R"re("([A-Za-z_][A-Za-z0-9_]*?)0([A-Za-z0-9_]*)\.png",\s*"(\1\2)")re");
    std::string report;
    auto need = [&](bool ok, const std::string& what, const std::string& where) {
        if (!ok) report += "\n  " + what + " (" + where + ")";
    };
    for (const auto& entry : fs::recursive_directory_iterator(fs::path(MOSSBRAND_SOURCE_DIR) / "Classes")) {
        if (entry.path().extension() != ".cpp" && entry.path().extension() != ".h") continue;
        const std::string where = fs::relative(entry.path(), MOSSBRAND_SOURCE_DIR).string();
        std::ifstream in(entry.path());
        std::string code, line;
        while (std::getline(in, line)) {
            const size_t first = line.find_first_not_of(" \t");
            const bool comment = first != std::string::npos && (line.compare(first, 2, "//") == 0 || line[first] == '*');
            // The whole file becomes one string so that a frame and the animation named on the
            // next line can match together. Comment lines are emptied first, so names in them are
            // not required.
            code += (comment ? std::string() : line) + "\n";
        }
        for (auto it = std::sregex_iterator(code.begin(), code.end(), pictureOrSound); it != std::sregex_iterator(); ++it) {
            const std::string name = (*it)[1];
            if (name.find('%') != std::string::npos) need(listedAs(name, "pattern"), "pattern \"" + name + "\"", where);
        }
        for (auto it = std::sregex_iterator(code.begin(), code.end(), tableFile); it != std::sregex_iterator(); ++it) {
            const std::string name = (*it)[1];
            bool found = listedAs(name, "image");
            if (name.find('%') != std::string::npos) {
                const std::regex made = namesOf(name);
                // For a pattern in a table, one listed image of the right shape is enough; which
                // numbers exist is not checked.
                found = std::any_of(images.begin(), images.end(), [&](const std::string& n) { return std::regex_match(n, made); });
            }
            need(found, "image file \"" + name + "\" of a table", where);
        }
        for (const std::regex* rule : {&animationCall, &samePair, &namedPair}) {
            // The name sits in a different capture group of each expression, so a rule added to
            // this loop needs its group here too.
            const int group = rule == &animationCall ? 2 : rule == &samePair ? 1 : 3;
            for (auto it = std::sregex_iterator(code.begin(), code.end(), *rule); it != std::sregex_iterator(); ++it) {
                const std::string name = (*it)[group];
                if (name.find('%') != std::string::npos)
                    need(listedAs(name, "pattern"), "animation pattern \"" + name + "\"", where);
                else
                    need(listedAs(name, "animation"), "animation \"" + name + "\"", where);
            }
        }
    }
    EXPECT_TRUE(report.empty()) << "names the code loads that the list lacks in that form (" << kRegenerate << "):"
                                << report;
}

// Takes the frame names from the property list itself and then asks the cache for each, so a frame
// the cache dropped while loading is still noticed.
TEST_F(AssetPackTest, SheetsParseAndEveryFrameLiesInsideItsAtlas) {
    engine::SpriteFrameCache* cache = engine::SpriteFrameCache::getInstance();
    for (const char* sheet : kSheets) {
        engine::ValueMap dictionary;
        ASSERT_TRUE(engine::PropertyList::readFile(sheet, dictionary)) << sheet;
        const engine::Value* frames = engine::PropertyList::find(dictionary, "frames");
        ASSERT_TRUE(frames && frames->getType() == engine::Value::Type::MAP) << sheet;
        ASSERT_FALSE(frames->asValueMap().empty()) << sheet;
        for (const auto& [name, geometry] : frames->asValueMap()) {
            // The cache skips, with a log line, a frame outside its atlas or on a missing image.
            ASSERT_TRUE(framePainted(name)) << sheet << ": frame \"" << name << "\" is outside its atlas or its atlas "
                                            << "is missing (" << kRegenerate << ")";
            engine::SpriteFrame* frame = cache->getSpriteFrameByName(name);
            const engine::Rect& rect = frame->getRect();
            const engine::Size atlas = frame->getTexture()->getContentSize();
            EXPECT_LE(rect.getMaxX(), atlas.width) << name;
            EXPECT_LE(rect.getMaxY(), atlas.height) << name;
        }
    }
}

TEST_F(AssetPackTest, EveryMovingUnitTypeHasItsAnimations) {
    GameManager* gm = GameManager::getInstance();
    engine::AnimationCache* animations = engine::AnimationCache::getInstance();
    // Objects that stand still and never animate.
    const std::set<std::string> still = {"tree", "underground bunker", "trigger"};
    std::string report;
    for (int type = 0; type <= UnitType::kLast; ++type) {
        const std::string name = gm->getUnitName(type);
        // Three sorts of type are passed over: buildings, those with a spine file name and the
        // still objects. The last are matched by exact name, so renaming one in the game means
        // renaming it in the set as well.
        if (gm->isThisBuilding(type) || !gm->getSpineFileName(type).empty() || still.count(name)) continue;
        std::vector<std::string> sets = {name};
        // A worker needs three sets. For a type named "worker" they start with worker, workerGold
        // and workerWood, which makes nine animations with the three states, workerGoldRun among
        // them.
        if (name.find("worker") != std::string::npos) sets = {name, name + "Gold", name + "Wood"};
        for (const std::string& set : sets)
            for (const char* state : {"Stand", "Run", "Attack"})
                if (!animations->hasAnimation(set + state))
                    report += "\n  type " + std::to_string(type) + ": \"" + set + state + "\"";
    }
    EXPECT_TRUE(report.empty()) << "unit animations missing (add the type's look to UNITS in tools/assetgen/units.py, "
                                << "then " << kRegenerate << "):" << report;
}

// Names of the kinds that must show a picture of what they stand for (buttons, icons, tabs, locks, chests,
// portraits, skills, event items, currencies), recognised by the name alone.
bool isIconName(const std::string& name) {
    // The ^ binds to the first group alone: its words count at the start of a name, those of the
    // second group anywhere, and both are case-sensitive. Parts of words match too, so
    // "startLine.png" is an icon name through "star".
    static const std::regex icon(
        R"re(^(btn|icon|tab|lock|chest|eventItem|eventBanner|gem|gold|coin|jewel|key|ticket|star|trophy)|)re"
        R"re(Icon|Tab[A-Z]|Lock|Chest|Troops|Face|Girl|Sprite\.|Skill|Key\.|Ticket|Coin|Star\.)re");
    return std::regex_search(name, icon);
}

// icon-table.tsv: name -> kind.
std::map<std::string, std::string> iconTable() {
    // A name given twice keeps the kind of its last row. A row without a second column gets an
    // empty kind, which the fallback test treats like any kind other than "panel".
    std::ifstream in(std::string(MOSSBRAND_SOURCE_DIR) + "/tools/assetgen/icon-table.tsv");
    std::map<std::string, std::string> out;
    std::string line;
    while (std::getline(in, line)) {
        if (line.empty() || line[0] == '#') continue;
        std::istringstream fields(line);
        std::string name, kind;
        std::getline(fields, name, '\t');
        std::getline(fields, kind, '\t');
        out[name] = kind;
    }
    return out;
}

TEST_F(AssetPackTest, EveryIconNameHasItsRowInTheIconTable) {
    const std::map<std::string, std::string> table = iconTable();
    ASSERT_GT(table.size(), 100u) << "tools/assetgen/icon-table.tsv is missing or nearly empty";
    std::string report;
    size_t icons = 0;
    for (const Reference& r : referencedNames()) {
        if ((r.kind != "frame" && r.kind != "image") || !isIconName(r.name)) continue;
        ++icons;
        if (!table.count(r.name)) report += "\n  " + r.kind + " \"" + r.name + "\" (" + r.where + ")";
    }
    // Should isIconName stop recognising the names in use, the loop would have little to check and
    // still pass; this floor catches that.
    EXPECT_GT(icons, 60u) << "the list names few icons: " << kRegenerate;
    EXPECT_TRUE(report.empty()) << "icon names without a row in tools/assetgen/icon-table.tsv (add one: the "
                                << "pictogram and colours to draw it with; then " << kRegenerate << "):" << report;
}

TEST_F(AssetPackTest, NoIconNameIsDrawnByAFallbackRule) {
    std::ifstream in(std::string(MOSSBRAND_SOURCE_DIR) + "/tools/assetgen/fallback-names.txt");
    ASSERT_TRUE(in) << "tools/assetgen/fallback-names.txt is missing: " << kRegenerate;
    const std::map<std::string, std::string> table = iconTable();
    std::string line, report;
    while (std::getline(in, line)) {
        if (line.empty() || line[0] == '#') continue;
        std::istringstream fields(line);
        std::string kind, name, rule;
        std::getline(fields, kind, '\t');
        std::getline(fields, name, '\t');
        std::getline(fields, rule, '\t');
        const auto row = table.find(name);
        // A name fails in two ways: it reads as an icon, or the table gives it a kind other than
        // "panel". A "panel" row therefore excuses "frameBox.png" but not a name that isIconName
        // accepts.
        if (isIconName(name) || (row != table.end() && row->second != "panel"))
            report += "\n  " + kind + " \"" + name + "\": " + rule;
    }
    EXPECT_TRUE(report.empty()) << "icon names drawn by a fallback rule instead of a picture of what they stand for "
                                << "(give each its row in tools/assetgen/icon-table.tsv, then " << kRegenerate
                                << "):" << report;
}

// The glyph label scales every glyph by the first one's height and advances by each frame's width: frames of
// one kind must share a height, digits one width (numbers line up), and letters keep their own widths.
TEST_F(AssetPackTest, GlyphFramesShareAHeightAndDigitsAWidth) {
    engine::SpriteFrameCache* cache = engine::SpriteFrameCache::getInstance();
    // A null frame gives a default Size instead of being dereferenced, so the comparisons below
    // can report the glyph by its file name.
    auto size = [&](const std::string& frame) {
        engine::SpriteFrame* f = cache->getSpriteFrameByName(frame);
        return f ? f->getOriginalSize() : engine::Size();
    };
    for (const char* suffix : {"", "bordered"}) {
        const bool bordered = *suffix != 0;
        // A bordered glyph's file name doubles the character: "a" is a.png when plain and aa.png
        // when bordered. The suffix strings just tell the two passes apart and never enter a name.
        auto frame = [&](const std::string& glyph) { return (bordered ? glyph + glyph : glyph) + ".png"; };
        const float height = size(frame("a")).height;
        ASSERT_GT(height, 0) << frame("a") << " " << kRegenerate;
        std::string glyphs = "abcdefghijklmnopqrstuvwxyz0123456789";
        for (char c : glyphs) {
            const engine::Size s = size(frame(std::string(1, c)));
            EXPECT_GT(s.width, 0) << frame(std::string(1, c));
            EXPECT_EQ(s.height, height) << frame(std::string(1, c));
        }
        for (char d = '1'; d <= '9'; ++d)
            EXPECT_EQ(size(frame(std::string(1, d))).width, size(frame("0")).width) << frame(std::string(1, d));
        EXPECT_LT(size(frame("i")).width, size(frame("m")).width) << "letters keep their own advance widths";
        EXPECT_LT(size(frame("l")).width, size(frame("w")).width);
    }
}

// The font field is what the label asks for, not what it must end up with: a Korean text may ask
// for visitor1.ttf, and the test accepts whichever font file has the characters.
struct ScriptCase {
    const char* language;
    const char* text;
    bool ttf;          // a TrueType label, else a system-font label
    const char* font;  // the font the game asks for
};

class AssetPackScripts : public AssetPackTest, public ::testing::WithParamInterface<ScriptCase> {};

TEST_P(AssetPackScripts, LabelMeasuresAndDrawsWithAFontThatHasEveryCharacter) {
    const ScriptCase& c = GetParam();
    engine::Label* label = c.ttf ? engine::Label::createWithTTF(c.text, c.font, 40)
                                 : engine::Label::createWithSystemFont(c.text, c.font, 40);
    ASSERT_NE(label, nullptr);
    // The cast gives null for a font that is not a FreeTypeFont, and the ASSERT then ends the test
    // before drawn is read.
    const auto* drawn = dynamic_cast<const engine::FreeTypeFont*>(label->getFont());
    ASSERT_NE(drawn, nullptr);
    EXPECT_EQ(drawn->path(), label->getFontFilePath()) << "the renderer draws from the file the label measured with";
    // The text is decoded because hasGlyph is asked about whole characters, while a Korean
    // syllable takes three bytes in UTF-8. Spaces are skipped, as they have no shape that could
    // turn into a box.
    for (char32_t ch : engine::utf8::decode(c.text)) {
        if (ch == U' ') continue;
        EXPECT_TRUE(drawn->hasGlyph(ch)) << c.language << ": U+" << std::hex << uint32_t(ch) << " drawn as a box by "
                                          << drawn->path();
    }
    // Loose lower bounds for several characters at size 40: an empty or collapsed measurement
    // fails them, while differences between fonts do not matter.
    EXPECT_GT(label->getContentSize().width, 40.0f);
    EXPECT_GT(label->getContentSize().height, 20.0f);
}

// Each row runs as a test of its own, numbered from 0 by its position, so a row inserted in the
// middle renumbers those after it. The Cyrillic and Turkish rows hold the fonts to letters outside
// ASCII as well.
const ScriptCase kScripts[] = {
    {"korean", "서버 선택", true, "BMDOHYEON.ttf"},
    {"korean in a pixel font", "새 사용자", true, "visitor1.ttf"},
    {"japanese", "サーバーを選択してください", false, "Helveticas"},
    {"japanese in a pixel font", "新しいユーザー", true, "visitor1.ttf"},
    {"russian", "Выбор сервера", false, "Helveticas"},
    {"turkish", "Sunucu seçimi ğış", true, "BMDOHYEON.ttf"},
};
INSTANTIATE_TEST_SUITE_P(Languages, AssetPackScripts, ::testing::ValuesIn(kScripts));

}  // namespace
