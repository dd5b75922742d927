// The type numbers' one home: units/UnitType.h names each number once, its
// comments agree with the catalogue, and no other file of the game, its tests
// or its benchmarks declares a number of its own or compares, checks or sets a
// unit's type with a bare number.
#include <gtest/gtest.h>

#include <cctype>
#include <filesystem>
#include <map>
#include <regex>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "GameCoreFixture.h"
#include "SourceText.h"
#include "units/UnitType.h"

namespace {

namespace fs = std::filesystem;
using sourceText::kSourceDir;

const fs::path kUnitTypeHeader = kSourceDir / "Classes/units/UnitType.h";

struct Named {
    std::string name;
    int number;
    std::string catalogueName;  // "" when the comment gives none
};

// `constexpr int kName = 7;  // "castle", ...` lines of the header.
std::vector<Named> headerNames() {
    const std::string text = sourceText::readFile(kUnitTypeHeader);
    const std::regex line(R"re(constexpr int (k\w+) = (\d+);[ \t]*(?://[ \t]*"([^"]*)")?)re");
    std::vector<Named> names;
    for (std::sregex_iterator it(text.begin(), text.end(), line), end; it != end; ++it)
        names.push_back({(*it)[1], std::stoi((*it)[2]), (*it)[3]});
    return names;
}

// "kZombieOrcAxe" -> {"zombie", "orc", "axe"}.
std::vector<std::string> wordsOf(const std::string& name) {
    std::vector<std::string> words;
    for (size_t i = 1; i < name.size(); ++i) {
        const char c = name[i];
        if (std::isupper(static_cast<unsigned char>(c)) || words.empty()) words.emplace_back();
        words.back() += char(std::tolower(static_cast<unsigned char>(c)));
    }
    return words;
}

// Words that qualify a unit's name without naming one ("kPlayerCastle", "kTreeType").
const std::set<std::string> kQualifiers = {"type", "player", "enemy", "own", "base", "map", "first", "last"};

struct Vocabulary {
    std::set<std::string> words;  // every word of a unit's name
    std::set<std::string> heads;  // the words a unit's name ends in ("castle", "mine", "hero")
};

// A name made only of unit words and ending in a unit ("kMine", "kLumbermillType",
// "kPlayerCastle", "kArcherHero") declares a type number, whatever its spelling;
// "kTreeLumber" or "kFarmFood" end in something else and name an amount.
bool namesAUnit(const std::string& name, const Vocabulary& vocabulary) {
    std::vector<std::string> words = wordsOf(name);
    while (!words.empty() && words.back() == "type") words.pop_back();
    if (words.empty() || !vocabulary.heads.count(words.back())) return false;
    for (const std::string& word : words)
        if (!vocabulary.words.count(word) && !kQualifiers.count(word)) return false;
    return true;
}

struct Finding {
    std::string where, what;
};

// Declarations like `constexpr int kMine = 11, kTree = 44;` and comparisons
// like `unit->unitType == 7` in one source text.
std::vector<Finding> findingsIn(const std::string& text, const std::string& where, const std::set<int>& numbers,
                                const Vocabulary& vocabulary) {
    std::vector<Finding> found;
    static const std::regex declaration(R"re(\b(?:constexpr|const)\s+int\s+([^;(){}]*);)re");
    static const std::regex entry(R"re((k\w+)\s*=\s*(\d+)\s*$)re");
    for (std::sregex_iterator it(text.begin(), text.end(), declaration), end; it != end; ++it) {
        std::string list = (*it)[1];
        size_t from = 0;
        while (from <= list.size()) {
            const size_t comma = list.find(',', from);
            const std::string item = list.substr(from, comma == std::string::npos ? std::string::npos : comma - from);
            std::smatch m;
            if (std::regex_search(item, m, entry) && numbers.count(std::stoi(m[2])) && namesAUnit(m[1], vocabulary))
                found.push_back({where, "declares " + m[1].str() + " = " + m[2].str()});
            if (comma == std::string::npos) break;
            from = comma + 1;
        }
    }
    // `a->unitType == 7`, `7 != a.unitType`, a test's `EXPECT_EQ(a->unitType, 7)`.
    static const std::regex comparison(
        R"re(\bunitType\s*[!=]=\s*(\d+)\b|\b(\d+)\s*[!=]=\s*[\w>.-]*unitType\b|_(?:EQ|NE)\([^;]*?\bunitType\s*,\s*(\d+)\s*\))re");
    for (std::sregex_iterator it(text.begin(), text.end(), comparison), end; it != end; ++it) {
        const std::string number = (*it)[1].matched ? (*it)[1] : (*it)[2].matched ? (*it)[2] : (*it)[3];
        if (numbers.count(std::stoi(number))) found.push_back({where, "compares a type with " + number});
    }
    // `unit->unitType = 44;` (a member's default, `int unitType = 0;`, declares no type).
    static const std::regex assignment(R"re([.>]unitType\s*=\s*(\d+)\s*;)re");
    for (std::sregex_iterator it(text.begin(), text.end(), assignment), end; it != end; ++it)
        if (numbers.count(std::stoi((*it)[1]))) found.push_back({where, "sets a type to " + (*it)[1].str()});
    return found;
}

Vocabulary unitVocabulary(const std::vector<Named>& names) {
    // Spellings the code has used beside the header's own words.
    Vocabulary v{{"lumbermill", "healer"}, {"lumbermill", "healer", "hero"}};
    for (const Named& n : names) {
        const std::vector<std::string> words = wordsOf(n.name);
        v.words.insert(words.begin(), words.end());
        if (!words.empty()) v.heads.insert(words.back());
    }
    return v;
}

}  // namespace

// Two names for one number (or one name twice) are how "kMine" and "kGoldMine"
// drift apart; the range markers are names of names, not numbers.
TEST(UnitTypeList, EveryNumberHasOneNameAndTheHeroRangeIsWhole) {
    const std::vector<Named> names = headerNames();
    ASSERT_GT(names.size(), 80u) << "no type numbers read from " << kUnitTypeHeader;
    std::map<int, std::string> byNumber;
    std::set<std::string> seen;
    for (const Named& n : names) {
        EXPECT_TRUE(seen.insert(n.name).second) << n.name << " is declared twice";
        auto [it, added] = byNumber.emplace(n.number, n.name);
        EXPECT_TRUE(added) << n.number << " is named both " << it->second << " and " << n.name;
    }
    for (int type = UnitType::kFirstHero; type <= UnitType::kLastHero; ++type)
        EXPECT_TRUE(byNumber.count(type)) << "hero " << type << " has no name";
}

// The comment after a number is the catalogue's name for it, so a reader who
// greps for "castle" lands on the number the catalogue calls that.
TEST_F(GameCoreTest, EveryCommentedNameIsTheCataloguesName) {
    int checked = 0;
    for (const Named& n : headerNames()) {
        if (n.catalogueName.empty()) continue;
        ++checked;
        EXPECT_EQ(gm()->getUnitName(n.number), n.catalogueName) << n.name << " = " << n.number;
    }
    EXPECT_GT(checked, 70);
}

TEST(UnitTypeList, NoOtherGameFileDeclaresOrComparesABareTypeNumber) {
    const std::vector<Named> names = headerNames();
    ASSERT_FALSE(names.empty());
    std::set<int> numbers;
    for (const Named& n : names) numbers.insert(n.number);
    const Vocabulary vocabulary = unitVocabulary(names);
    // The tests and benchmarks too: a number a test declares for itself drifts from the game's as
    // surely as one in the game. This file is left out: its cases are the bad spellings themselves.
    const fs::path self = kSourceDir / "tests/game/core/unit_type_test.cpp";
    std::map<std::string, int> filesIn;
    for (const char* folder : {"Classes", "desktop", "tests", "bench"}) {
        for (const auto& item : fs::recursive_directory_iterator(kSourceDir / folder)) {
            const fs::path& path = item.path();
            if (path.extension() != ".h" && path.extension() != ".cpp") continue;
            if (fs::equivalent(path, kUnitTypeHeader) || fs::equivalent(path, self)) continue;
            ++filesIn[folder];
            const std::string text = sourceText::withoutComments(sourceText::readFile(path));
            const std::string where = fs::relative(path, kSourceDir).string();
            // Line by line, and only the lines that can hold a finding: the scan stays quick.
            std::istringstream lines(text);
            int number = 0;
            for (std::string line; std::getline(lines, line);) {
                ++number;
                if (line.find(" int ") == std::string::npos && line.find("unitType") == std::string::npos) continue;
                for (const Finding& f : findingsIn(line, where + ":" + std::to_string(number), numbers, vocabulary))
                    ADD_FAILURE() << f.where << " " << f.what << "; name the type from units/UnitType.h";
            }
        }
    }
    EXPECT_GT(filesIn["Classes"], 50) << "the game's sources were not found under " << kSourceDir;
    EXPECT_GT(filesIn["tests"], 50) << "the tests' sources were not found under " << kSourceDir;
    EXPECT_GT(filesIn["bench"], 2) << "the benchmarks' sources were not found under " << kSourceDir;
}

// The scan itself, on the spellings it was written against.
TEST(UnitTypeList, TheScanFindsEachSpellingOfADeclaredNumber) {
    const std::vector<Named> names = headerNames();
    std::set<int> numbers;
    for (const Named& n : names) numbers.insert(n.number);
    const Vocabulary vocabulary = unitVocabulary(names);
    struct Case {
        const char* text;
        size_t findings;
    };
    const Case cases[] = {
        {"constexpr int kCastle = 7, kMine = 11, kTree = 44;", 3},
        {"static constexpr int kGoldMineType = 11, kTreeType = 22;", 2},
        {"constexpr int kLumbermill = 10;", 1},
        {"if (unit->unitType == 44 && other->unitType != 40) return;", 2},
        {"if (7 == target->unitType) return;", 1},
        {"EXPECT_EQ(base->unitInfoListInventory[0]->unitType, 2);", 1},
        {"ASSERT_NE(list.at(0).unitType, 47) << \"a hero\";", 1},
        {"baseTree->unitType = 44;", 1},
        {"int unitType = 0;", 0},
        {"EXPECT_EQ(copy->unitType, UnitType::kOrcAxe);", 0},
        {"constexpr int kArcherHero = 51, kPlayerCastle = 7, kLumbermillType = 10;", 3},
        {"constexpr int kTreeCuttingGold = 10, kMaxWorkers = 4, kFarmFood = 6, kTreeLumber = 40;", 0},
        {"constexpr int kCastle = UnitType::kCastle;", 0},
        {"if (unitType == UnitType::kCastle) return;", 0},
    };
    for (const Case& c : cases) EXPECT_EQ(findingsIn(c.text, "case", numbers, vocabulary).size(), c.findings) << c.text;
}
