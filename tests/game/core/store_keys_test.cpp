// The settings keys' one home: every key listed once, no two keys (or members
// of a family) spelled alike, and no game file that spells a key or calls the
// store's typed reads itself, so every reader gets the listed default.
#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <map>
#include <regex>
#include <set>
#include <string>
#include <vector>

#include "SourceText.h"
#include "common/StoreKeys.h"

namespace {

namespace fs = std::filesystem;

using sourceText::kSourceDir;
using sourceText::readFile;
using sourceText::withoutComments;

const fs::path kStoreKeysHeader = kSourceDir / "Classes/common/StoreKeys.h";

// The names a listed entry stands for: the key itself, or a family's members
// for a few numbers (and, for records, every field of both record shapes).
std::vector<std::string> namesOf(const storeKey::Listed& entry) {
    if (!entry.family) return {entry.name};
    std::vector<std::string> names;
    for (int n : {-1, 0, 1, 2, 11}) {
        char name[160];
        std::snprintf(name, sizeof name, entry.name, n, n, n, n);
        names.push_back(name);
        for (const char* field : storeKey::kUnitRecordFields) names.push_back(name + std::string(field));
        for (const char* field : storeKey::kTimeRecordFields) names.push_back(name + std::string(field));
    }
    return names;
}

}  // namespace

// Two entries spelled alike would share one stored value; a family format
// that spells one of another key's names would overwrite it.
TEST(StoreKeyList, EveryKeyAndEveryFamilyMemberHasANameOfItsOwn) {
    std::map<std::string, std::string> owner;
    for (const storeKey::Listed& entry : storeKey::kAllKeys) {
        std::set<std::string> own;
        for (const std::string& name : namesOf(entry)) {
            if (!own.insert(name).second) continue;
            auto [it, added] = owner.emplace(name, entry.name);
            EXPECT_TRUE(added) << "\"" << name << "\" is spelled by both \"" << it->second << "\" and \"" << entry.name
                               << "\"";
        }
        if (entry.family) {
            EXPECT_NE(std::string(entry.name).find("%d"), std::string::npos) << entry.name;
        }
    }
}

// A key declared in the header but left out of kAllKeys escapes the checks above.
TEST(StoreKeyList, EveryDeclaredKeyIsInTheList) {
    const std::string header = withoutComments(readFile(kStoreKeysHeader));
    ASSERT_FALSE(header.empty()) << kStoreKeysHeader;
    std::set<std::string> listed;
    for (const storeKey::Listed& entry : storeKey::kAllKeys) listed.insert(entry.name);
    const std::regex declaration(
        R"re(inline constexpr (?:IntKey|FloatKey|BoolKey|TextKey|KeyFamily<[^>]+>|RecordFamily|TimeRecord) (\w+)\{"([^"]*)")re");
    int declared = 0;
    for (std::sregex_iterator it(header.begin(), header.end(), declaration), end; it != end; ++it) {
        ++declared;
        EXPECT_TRUE(listed.count((*it)[2].str())) << (*it)[1] << " (\"" << (*it)[2] << "\") is not in kAllKeys";
    }
    EXPECT_EQ(declared, static_cast<int>(std::size(storeKey::kAllKeys)));
}

// A key spelled in a game file, or read with the store's own typed calls and
// a default of the reader's choosing, is how one wrong letter or a second
// default creeps in.
TEST(StoreKeyList, NoOtherGameFileSpellsAKeyOrReadsTheStoreItself) {
    std::set<std::string> spellings;
    for (const storeKey::Listed& entry : storeKey::kAllKeys) spellings.insert(entry.name);
    const std::regex storeCall(
        R"re(\b(?:(?:get|set)(?:Bool|Integer|Float|Double|String)ForKey|hasKey|deleteValueForKey)\s*\()re");
    const std::regex literal(R"re("((?:[^"\\\n]|\\.)*)")re");
    int files = 0;
    for (const char* folder : {"Classes", "desktop"}) {
        for (const auto& item : fs::recursive_directory_iterator(kSourceDir / folder)) {
            const fs::path& path = item.path();
            if (path.extension() != ".h" && path.extension() != ".cpp") continue;
            if (fs::equivalent(path, kStoreKeysHeader)) continue;
            ++files;
            const std::string text = withoutComments(readFile(path));
            const std::string where = fs::relative(path, kSourceDir).string();
            EXPECT_FALSE(std::regex_search(text, storeCall))
                << where << " calls the settings store's typed reads or writes; use storeKey::get / set";
            for (std::sregex_iterator it(text.begin(), text.end(), literal), end; it != end; ++it) {
                const std::string word = (*it)[1];
                EXPECT_FALSE(spellings.count(word) || word.rfind("KEY_", 0) == 0)
                    << where << " spells the settings key \"" << word << "\"; name it in common/StoreKeys.h";
            }
        }
    }
    EXPECT_GT(files, 50) << "the game's sources were not found under " << kSourceDir;
}
