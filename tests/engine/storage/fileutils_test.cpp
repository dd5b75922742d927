#include <gtest/gtest.h>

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
