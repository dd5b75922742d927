#include <gtest/gtest.h>

#include <filesystem>

#include "storage/FileUtils.h"
#include "support/Harness.h"
#include "support/LogCapture.h"

using namespace engine;

TEST(FileUtils, SearchPathsAreTriedInOrder) {
    harness::Harness h;
    FileUtils* f = FileUtils::getInstance();
    f->reset();
    f->setRootPaths({std::string(MOSSBRAND_FIXTURES_DIR) + "/files"});
    f->addSearchPath("sub");
    EXPECT_EQ(f->getStringFromFile("a.txt"), "sub file");
    EXPECT_EQ(f->getStringFromFile("b.txt"), "only sub");
    f->setSearchPaths({});
    EXPECT_EQ(f->getStringFromFile("a.txt"), "root file");
    f->addSearchPath("sub", true);
    EXPECT_NE(f->fullPathForFilename("a.txt").find("/sub/a.txt"), std::string::npos);
    EXPECT_FALSE(f->isFileExist("missing.txt"));
    {
        // A missing file reads as empty and is reported, once per name.
        harness::LogCapture log;
        EXPECT_EQ(f->getStringFromFile("fileutils-missing.txt"), "");
        EXPECT_TRUE(f->getDataFromFile("fileutils-missing.txt").empty());
        EXPECT_EQ(log.count("file not found: fileutils-missing.txt"), 1);
    }
    f->reset();
}

TEST(FileUtils, WritablePathIsSettable) {
    harness::Harness h;
    FileUtils* f = FileUtils::getInstance();
    f->setWritablePath(h.tempDir());
    EXPECT_EQ(f->getWritablePath(), h.tempDir() + "/");
    EXPECT_TRUE(f->writeStringToFile("x", f->getWritablePath() + "w.txt"));
    EXPECT_EQ(f->getStringFromFile(f->getWritablePath() + "w.txt"), "x");
    f->reset();
}

// A lookup is remembered, but never past its file: one that went away behind FileUtils' back is looked for
// again (and found in a later folder), a new first folder is seen at once, and a name looked for in vain is
// found once FileUtils has written it.
TEST(FileUtils, RememberedPathsFollowTheFilesAndTheSearchPaths) {
    harness::Harness h;
    FileUtils* f = FileUtils::getInstance();
    f->reset();
    const std::string first = h.tempDir() + "/first/", second = h.tempDir() + "/second/";
    ASSERT_TRUE(f->createDirectory(first));
    ASSERT_TRUE(f->createDirectory(second));
    ASSERT_TRUE(f->writeStringToFile("in second", second + "n.txt"));
    f->setSearchPaths({second});
    EXPECT_EQ(f->getStringFromFile("n.txt"), "in second");
    ASSERT_TRUE(f->writeStringToFile("in first", first + "n.txt"));
    f->addSearchPath(first, true);
    EXPECT_EQ(f->getStringFromFile("n.txt"), "in first");
    std::error_code ec;
    ASSERT_TRUE(std::filesystem::remove(first + "n.txt", ec));
    EXPECT_EQ(f->getStringFromFile("n.txt"), "in second");
    ASSERT_TRUE(f->removeFile(second + "n.txt"));
    EXPECT_FALSE(f->isFileExist("n.txt"));
    ASSERT_TRUE(f->writeStringToFile("new", second + "n.txt"));
    EXPECT_EQ(f->getStringFromFile("n.txt"), "new");
    f->reset();
}
