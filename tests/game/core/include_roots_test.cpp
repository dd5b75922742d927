// The engine's and the game's folders are both include roots: "base/Ref.h"
// must name one place, so no folder of the game may carry an engine folder's
// name (the home base lives in homebase/, the shared services in common/).
#include <gtest/gtest.h>

#include <filesystem>
#include <set>
#include <string>

#include "game/core/SourceText.h"

namespace {

std::set<std::string> foldersOf(const std::filesystem::path& root) {
    std::set<std::string> names;
    for (const auto& entry : std::filesystem::directory_iterator(root))
        if (entry.is_directory()) names.insert(entry.path().filename().string());
    return names;
}

TEST(IncludeRoots, NoGameFolderSharesAnEngineFoldersName) {
    const auto engine = foldersOf(sourceText::kSourceDir / "engine");
    const auto game = foldersOf(sourceText::kSourceDir / "Classes");
    ASSERT_TRUE(engine.count("base") && engine.count("core")) << "the engine's folders were not found";
    ASSERT_TRUE(game.count("homebase") && game.count("common")) << "the game's folders were not found";
    for (const auto& name : game) EXPECT_FALSE(engine.count(name)) << "Classes/" << name << " shadows engine/" << name;
}

}  // namespace
