// The shipped language sheet against the rules every translation keeps: the
// "%d"/"%s" markers and the line breaks of its English text, the markers the
// game itself reads (a speaker's "name>", "(yell)", "FORMAT"), a text of its
// own unless the row is listed as reading like the English, and characters
// the language's fonts can draw. Also the sheet's form: CR LF rows of ten
// cells that read back exactly as tools/language wrote them.
//
// The lists of rows that may equal their English live beside the
// translations: tools/language/same-in-every-language.txt, and each
// language's "_same_as_english".
#include <gtest/gtest.h>

#include <fstream>
#include <regex>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include <rapidjson/document.h>

#include "base/Utf8.h"
#include "common/LanguageManager.h"
#include "render/FreeTypeFont.h"
#include "render/TextMetrics.h"
#include "storage/FileUtils.h"
#include "support/FreshGame.h"
#include "support/Harness.h"

namespace {

const std::string kSheetPath = std::string(MOSSBRAND_ASSETS_DIR) + "/Language/" + LanguageManager::kSheetFile;
const std::string kLanguageDir = std::string(MOSSBRAND_SOURCE_DIR) + "/tools/language/";
const char* const kMarker = "\\n";  // the sheet's line break: a backslash and an n
const char* const kRegenerate = "re-run python3 tools/make_assets.py";

std::string readFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

std::set<std::string> sameEverywhere() {
    std::set<std::string> keys;
    std::istringstream lines(readFile(kLanguageDir + "same-in-every-language.txt"));
    for (std::string line; std::getline(lines, line);)
        if (!line.empty() && line[0] != '#') keys.insert(line);
    return keys;
}

// A language's file: its texts and the keys it keeps in English on purpose.
struct Translations {
    bool present = false;
    std::vector<std::pair<std::string, std::string>> texts;
    std::set<std::string> sameAsEnglish;
};

Translations translationsOf(const std::string& column) {
    Translations out;
    const std::string text = readFile(kLanguageDir + column + ".json");
    if (text.empty()) return out;
    rapidjson::Document doc;
    doc.Parse(text.c_str(), text.size());
    if (doc.HasParseError() || !doc.IsObject()) {
        ADD_FAILURE() << "tools/language/" << column << ".json is not a JSON object";
        return out;
    }
    out.present = true;
    for (const auto& m : doc.GetObject()) {
        const std::string key = m.name.GetString();
        if (key == "_same_as_english" && m.value.IsArray()) {
            for (const auto& v : m.value.GetArray())
                if (v.IsString()) out.sameAsEnglish.insert(v.GetString());
        } else if (m.value.IsString()) {
            out.texts.emplace_back(key, m.value.GetString());
        } else {
            ADD_FAILURE() << column << " \"" << key << "\": the text in tools/language is not a string";
        }
    }
    return out;
}

// The "%d" and "%s" of a text, in order.
std::string formatMarkers(const std::string& text) {
    std::string out;
    for (size_t at = text.find('%'); at != std::string::npos; at = text.find('%', at + 1))
        if (at + 1 < text.size() && (text[at + 1] == 'd' || text[at + 1] == 's')) out += text.substr(at, 2) + " ";
    return out.empty() ? "none" : out;
}

// Where the line breaks stand: one letter per piece between markers, "-" for
// an empty piece (a break at an end, or two breaks in a row), "x" otherwise.
std::string lineShape(const std::string& text) {
    std::string shape;
    size_t start = 0;
    while (true) {
        const size_t at = text.find(kMarker, start);
        const size_t end = at == std::string::npos ? text.size() : at;
        shape += end == start ? '-' : 'x';
        if (at == std::string::npos) return shape;
        start = at + 2;
    }
}

size_t countOf(const std::string& text, const std::string& word) {
    size_t n = 0;
    for (size_t at = text.find(word); at != std::string::npos; at = text.find(word, at + word.size())) ++n;
    return n;
}

// The speaker a story line opens with ("adin>", "hero>"), or "".
std::string speakerOf(const std::string& text) {
    static const std::regex kSpeaker("^[A-Za-z]+>");
    std::smatch m;
    return std::regex_search(text, m, kSpeaker) ? m.str() : "";
}

class LanguageSheetFixture : public ::testing::Test {
protected:
    void SetUp() override {
        harness::freshGame();
        h.useAssetPack();
        engine::FileUtils* files = engine::FileUtils::getInstance();
        files->setSearchPaths({});
        for (const char* folder : {"Language", "fonts"}) files->addSearchPath(folder);
        raw = readFile(kSheetPath);
        ASSERT_FALSE(raw.empty()) << "no sheet at " << kSheetPath << "; " << kRegenerate;
        lm()->loadLanguageSheetFromString(raw);
    }
    void TearDown() override { harness::freshGame(); }

    static LanguageManager* lm() { return LanguageManager::getInstance(); }
    // The rows of texts: all but the empty one the sheet's final line end leaves.
    static engine::ValueMap texts() {
        engine::ValueMap rows = lm()->languageTable;
        rows.erase("");
        return rows;
    }
    // The text of a cell as the sheet holds it (commas restored, line-break markers kept).
    std::string cell(const std::string& key, const std::string& column) {
        const engine::ValueMap& row = lm()->languageTable.at(key).asValueMap();
        auto found = row.find(column);
        return found == row.end() ? std::string() : found->second.asString();
    }

    harness::Harness h;
    std::string raw;
};

const char* const kColumns[] = {"english", "korean", "russian", "spanish", "french",
                                "german",  "turkish", "japanese", "pt"};

// A broken quote, a stray comma or a lone line end shifts cells or merges rows.
TEST_F(LanguageSheetFixture, EveryRowEndsInCrLfAndHoldsTheNineColumns) {
    ASSERT_GE(raw.size(), 2u);
    EXPECT_EQ(raw.substr(raw.size() - 2), "\r\n") << "the last row ends in CR LF";
    size_t rows = 0;
    for (size_t i = 0; i < raw.size(); ++i) {
        if (raw[i] == '\r') {
            ASSERT_TRUE(i + 1 < raw.size() && raw[i + 1] == '\n') << "a lone CR at byte " << i;
            ++rows;
            ++i;
        } else {
            ASSERT_NE(raw[i], '\n') << "a lone LF at byte " << i << "; " << kRegenerate;
        }
    }
    std::string header;
    for (const char* column : kColumns) header += std::string(",") + column;
    EXPECT_EQ(raw.substr(0, raw.find("\r\n")), "key" + header);
    // Header aside, every row has a key of its own, so none replaced another; the final line end
    // leaves the empty row "" behind.
    EXPECT_EQ(lm()->languageTable.size(), rows) << "a key appears twice, or rows were merged";
    for (const auto& [key, row] : texts())
        EXPECT_EQ(row.asValueMap().size(), std::size(kColumns)) << "\"" << key << "\" has cells shifted or missing";
}

// What tools/language holds is what the game reads: commas, quotes and
// backquotes in a text must survive the writer's quoting.
TEST_F(LanguageSheetFixture, EveryTranslationReadsBackAsItsFileWroteIt) {
    const std::set<std::string> everywhere = sameEverywhere();
    EXPECT_FALSE(everywhere.empty()) << "tools/language/same-in-every-language.txt is missing or empty";
    for (const std::string& key : everywhere)
        EXPECT_TRUE(lm()->languageTable.count(key)) << "same-in-every-language.txt names \"" << key << "\", no row";
    for (const char* column : kColumns) {
        const Translations file = translationsOf(column);
        for (const auto& [key, text] : file.texts) {
            if (!lm()->languageTable.count(key)) {
                ADD_FAILURE() << column << " \"" << key << "\": tools/language has it, the sheet has no such row";
                continue;
            }
            if (everywhere.count(key)) continue;  // written in English on purpose
            const std::string read = cell(key, column);
            EXPECT_TRUE(read == text) << column << " \"" << key << "\": the sheet reads \"" << read
                                      << "\" where tools/language has \"" << text << "\"; " << kRegenerate;
        }
        for (const std::string& key : file.sameAsEnglish)
            EXPECT_TRUE(lm()->languageTable.count(key)) << column << " lists \"" << key << "\" as English, no row";
    }
}

const char* const kTranslated[] = {"korean", "russian", "spanish", "french", "german", "turkish", "japanese", "pt"};

class LanguageColumnTest : public LanguageSheetFixture, public ::testing::WithParamInterface<const char*> {};

TEST_P(LanguageColumnTest, EachTextKeepsTheMarkersOfItsEnglishAndIsWrittenForItsLanguage) {
    const std::string column = GetParam();
    const Translations file = translationsOf(column);
    const std::set<std::string> everywhere = sameEverywhere();
    int leftInEnglish = 0;
    for (const auto& [key, row] : texts()) {
        const std::string english = cell(key, "english");
        const std::string text = cell(key, column);
        const std::string where = column + " \"" + key + "\": ";
        EXPECT_EQ(formatMarkers(text), formatMarkers(english)) << where << "the %d/%s markers differ from the English";
        EXPECT_EQ(lineShape(text), lineShape(english))
            << where << "the line breaks (" << kMarker << ") stand otherwise than in the English";
        EXPECT_EQ(speakerOf(text), speakerOf(english)) << where << "a story line keeps its speaker";
        for (const char* word : {"(yell)", "FORMAT"})
            EXPECT_EQ(countOf(text, word), countOf(english, word)) << where << "keeps the English's " << word;
        if (everywhere.count(key)) {
            EXPECT_TRUE(text == english) << where << "same-in-every-language.txt lists it, yet it reads \"" << text
                                         << "\"";
        } else if (text == english && !file.sameAsEnglish.count(key)) {
            ++leftInEnglish;
            if (file.present)
                ADD_FAILURE() << where << "equals its English text \"" << english << "\" but is not in the "
                              << "language's _same_as_english nor in same-in-every-language.txt";
        }
    }
    if (!file.present)
        GTEST_SKIP() << column << ": no tools/language/" << column << ".json yet, so its " << leftInEnglish
                     << " rows in English are not judged";
}

// Each language's texts draw with the font the game gives it, or with one
// of the pack's fallback fonts: never boxes, and never a font that only this
// machine happens to have.
class LanguageFontTest : public LanguageColumnTest {};

TEST_P(LanguageFontTest, EveryTextDrawsWithTheFontsOfItsLanguage) {
    const std::string column = GetParam();
    int type = 0;
    for (int candidate : {0, 2, 4, 5, 7, 8, 9, 11, 15})
        if (column == LanguageManager::getColumnName(candidate)) type = candidate;
    engine::TextMetrics* metrics = engine::TextMetrics::getInstance();
    const char* fontName = type == 8 || type == 0 ? "BMDOHYEON.ttf" : "Helveticas";
    const engine::FreeTypeFont* own = type == 8 ? metrics->ttfFont(fontName, 40) : metrics->systemFont(fontName, 40);
    ASSERT_NE(own, nullptr);
    ASSERT_NE(own->face(), nullptr) << column << ": " << fontName << " resolves to no font";
    const std::string packFonts = engine::FileUtils::getInstance()->fullPathForFilename("fontAliases.json");
    const std::string packFolder = packFonts.substr(0, packFonts.rfind('/') + 1);
    for (const auto& [key, row] : texts()) {
        const std::string text = lm()->getTextIn(key, type);
        const engine::FreeTypeFont* drawn = metrics->withGlyphsFor(own, text);
        ASSERT_NE(drawn, nullptr);
        const bool ours = drawn == own || drawn->path().rfind(packFolder, 0) == 0;
        EXPECT_TRUE(ours) << column << " \"" << key << "\" draws with " << drawn->path()
                          << ", which the pack does not ship (add a font in tools/assetgen/fonts.py)";
        for (char32_t c : engine::utf8::decode(text)) {
            if (c <= U' ' || c == 0xa0 || c == 0x3000) continue;
            EXPECT_TRUE(drawn->hasGlyph(c)) << column << " \"" << key << "\": U+" << std::hex << uint32_t(c)
                                            << " is drawn as a box by " << drawn->path();
        }
    }
}

std::string columnName(const ::testing::TestParamInfo<const char*>& info) { return info.param; }
INSTANTIATE_TEST_SUITE_P(Languages, LanguageColumnTest, ::testing::ValuesIn(kTranslated), columnName);
INSTANTIATE_TEST_SUITE_P(Languages, LanguageFontTest, ::testing::ValuesIn(kColumns), columnName);

}  // namespace
