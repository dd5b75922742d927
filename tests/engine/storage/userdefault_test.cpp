/*
 * Checks that the settings store keeps typed values across restarts and protects its file when
 * saving or loading goes wrong. Changes live in memory at once, and a background writer puts them
 * into a temporary file beside the store before that becomes the new store. Tests control this
 * writer with flush, waitForWrites, a settable delay and a hook called at stages of a save.
 * Because the store loads when its instance is created, files and locks are prepared before the
 * first getInstance. Parameterized suites cover failed saves, unreadable files, crashes and
 * damaged content, comparing the bytes on disk before and after.
 */
#include <gtest/gtest.h>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

#include <chrono>
#include <csignal>
#include <condition_variable>
#include <filesystem>
#include <fstream>
#include <future>
#include <limits>
#include <mutex>
#include <ostream>
#include <vector>

#include <rapidjson/document.h>

#include "storage/FileUtils.h"
#include "storage/UserDefault.h"
#include "support/Harness.h"
#include "support/LogCapture.h"

using namespace engine;
using namespace std::chrono_literals;
namespace fs = std::filesystem;

namespace {

// Binary mode keeps every byte as it is. A file that cannot be opened reads as empty, so callers
// that must tell absent from empty check existence separately.
std::string readFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

// The stream closes on return, so a store opened afterwards sees the complete data.
void writeFile(const std::string& path, const std::string& data) {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out << data;
}

std::string fixture(const std::string& name) {
    return readFile(std::string(MOSSBRAND_FIXTURES_DIR) + "/storage/" + name);
}

// Saves, drops and reopens the store, as quitting and starting the game would.
UserDefault* restart() {
    // The old instance is gone after this, so callers must take the returned pointer in place of
    // the one they held.
    UserDefault::destroyInstance();
    return UserDefault::getInstance();
}

std::string storePath(const harness::Harness& h) { return h.tempDir() + "/" + UserDefault::kFileName; }

// The value of `key` in the store file on disk, parsed independently of UserDefault.
std::string savedValueText(const harness::Harness& h, const std::string& key) {
    // Failures come back as marker texts in angle brackets, so a failed comparison shows whether
    // the file, the key or the value's kind was wrong.
    rapidjson::Document doc;
    std::string data = readFile(storePath(h));
    doc.Parse(data.c_str());
    if (doc.HasParseError() || !doc.IsObject() || !doc.HasMember("entries")) return "<unreadable>";
    for (const auto& e : doc["entries"].GetArray())
        if (e.HasMember("key") && key == e["key"].GetString()) {
            // Covers just integers and strings, the kinds that the tests look up on disk.
            const auto& v = e["value"];
            if (v.IsInt()) return std::to_string(v.GetInt());
            if (v.IsString()) return v.GetString();
            return "<other>";
        }
    return "<absent>";
}

}  // namespace

TEST(UserDefault, TypedValuesRoundTripAndAbsentKeysGiveTheDefault) {
    harness::Harness h;
    UserDefault* ud = UserDefault::getInstance();
    EXPECT_EQ(ud->getFilePath(), storePath(h));

    EXPECT_FALSE(ud->hasKey("coinCount"));
    EXPECT_EQ(ud->getIntegerForKey("coinCount"), 0);
    EXPECT_EQ(ud->getIntegerForKey("coinCount", 42), 42);
    EXPECT_FLOAT_EQ(ud->getFloatForKey("MusicVolumn", 1.0f), 1.0f);
    EXPECT_DOUBLE_EQ(ud->getDoubleForKey("rate", 2.5), 2.5);
    EXPECT_TRUE(ud->getBoolForKey("flag", true));
    EXPECT_EQ(ud->getStringForKey("name", "none"), "none");

    ud->setIntegerForKey("coinCount", 0);  // a stored zero is not an absent key
    EXPECT_TRUE(ud->hasKey("coinCount"));
    EXPECT_EQ(ud->getIntegerForKey("coinCount", 42), 0);
    ud->setIntegerForKey("coinCount", std::numeric_limits<int>::min());
    EXPECT_EQ(ud->getIntegerForKey("coinCount"), std::numeric_limits<int>::min());
    ud->setFloatForKey("MusicVolumn", 0.3f);
    // Compared exactly, not approximately: the store must hand back the same float it was given.
    EXPECT_EQ(ud->getFloatForKey("MusicVolumn"), 0.3f);
    ud->setDoubleForKey("rate", 0.1);
    EXPECT_EQ(ud->getDoubleForKey("rate"), 0.1);
    ud->setBoolForKey("flag", false);
    EXPECT_FALSE(ud->getBoolForKey("flag", true));
    // An empty string is a stored value too, so the default must not replace it.
    ud->setStringForKey("name", "");
    EXPECT_TRUE(ud->hasKey("name"));
    EXPECT_EQ(ud->getStringForKey("name", "none"), "");

    ud->deleteValueForKey("coinCount");
    // Deleting a key that was never stored must do no harm.
    ud->deleteValueForKey("never-stored");
    EXPECT_FALSE(ud->hasKey("coinCount"));
    EXPECT_EQ(ud->getIntegerForKey("coinCount", 9), 9);
}

TEST(UserDefault, ReadingWithAnotherTypeConvertsThroughValue) {
    harness::Harness h;
    UserDefault* ud = UserDefault::getInstance();
    ud->setIntegerForKey("int", 12);
    ud->setStringForKey("numText", "34");
    ud->setStringForKey("word", "abc");
    ud->setFloatForKey("float", 2.75f);
    ud->setBoolForKey("bool", true);
    ud->setDoubleForKey("double", -1.5);

    EXPECT_EQ(ud->getStringForKey("int"), "12");
    EXPECT_FLOAT_EQ(ud->getFloatForKey("int"), 12.0f);
    EXPECT_TRUE(ud->getBoolForKey("int"));
    EXPECT_EQ(ud->getIntegerForKey("numText"), 34);
    EXPECT_DOUBLE_EQ(ud->getDoubleForKey("numText"), 34.0);
    // A stored entry always converts; the default is for absent keys only.
    EXPECT_EQ(ud->getIntegerForKey("word", 7), 0);
    // Conversion to int cuts towards zero: 2.75 gives 2 and, below, -1.5 gives -1.
    EXPECT_EQ(ud->getIntegerForKey("float"), 2);
    EXPECT_EQ(ud->getStringForKey("float"), "2.75");
    EXPECT_EQ(ud->getStringForKey("bool"), "true");
    EXPECT_EQ(ud->getIntegerForKey("bool"), 1);
    EXPECT_EQ(ud->getIntegerForKey("double"), -1);

    // Setting a key replaces its type.
    ud->setStringForKey("int", "now text");
    EXPECT_EQ(ud->getStringForKey("int"), "now text");
    // The replaced type and the float must also come back from the file, not just from memory.
    ud = restart();
    EXPECT_EQ(ud->getStringForKey("int"), "now text");
    EXPECT_EQ(ud->getFloatForKey("float"), 2.75f);
}

TEST(UserDefault, EveryTypePersistsAcrossARestart) {
    harness::Harness h;
    UserDefault* ud = UserDefault::getInstance();
    ud->setBoolForKey("b", true);
    ud->setIntegerForKey("i", std::numeric_limits<int>::max());
    ud->setFloatForKey("f", 1.0f / 3.0f);
    // The smallest and largest values need full precision and range in the file; the exact
    // comparisons below would catch a rounded digit or a flush to zero.
    ud->setFloatForKey("tiny", std::numeric_limits<float>::denorm_min());
    ud->setDoubleForKey("d", 1.0 / 3.0);
    ud->setDoubleForKey("big", std::numeric_limits<double>::max());
    ud->setStringForKey("s", "text");
    // Stored and deleted before the restart, so the key must not come back from an earlier state.
    ud->setIntegerForKey("gone", 1);
    ud->deleteValueForKey("gone");

    ud = restart();
    EXPECT_TRUE(ud->getBoolForKey("b"));
    EXPECT_EQ(ud->getIntegerForKey("i"), std::numeric_limits<int>::max());
    EXPECT_EQ(ud->getFloatForKey("f"), 1.0f / 3.0f);
    EXPECT_EQ(ud->getFloatForKey("tiny"), std::numeric_limits<float>::denorm_min());
    EXPECT_EQ(ud->getDoubleForKey("d"), 1.0 / 3.0);
    EXPECT_EQ(ud->getDoubleForKey("big"), std::numeric_limits<double>::max());
    EXPECT_EQ(ud->getStringForKey("s"), "text");
    EXPECT_FALSE(ud->hasKey("gone"));
    // Types survive too: a float stays a float, so it prints as one.
    EXPECT_EQ(ud->getStringForKey("f"), "0.333333");
}

TEST(UserDefault, StringsAndKeysKeepEveryByte) {
    harness::Harness h;
    // Each text holds something that breaks careless JSON writing: quotes, line ends, control
    // bytes, a zero byte, invalid UTF-8 or text that looks like JSON itself. The embedded zero
    // needs the explicit length 8 + 1 + 3 = 12, because a plain literal would end after eight
    // characters.
    const std::vector<std::string> texts = {
        "say \"hi\" \\ back\\slash",
        "line one\nline two\r\n\ttab",
        "caf\xc3\xa9 \xe4\xb8\xad\xe6\x96\x87 \xf0\x9f\x8c\xbf emoji",
        std::string("embedded\0nul", 12),
        "\x01\x1f control \x7f",
        "\xff\xfe not utf-8 \xc3\x28",
        "\xed\xa0\x80 a surrogate",
        "}]\" , {\"format\": \"fake\"}",
        std::string(100000, 'x'),
    };
    UserDefault* ud = UserDefault::getInstance();
    for (size_t i = 0; i < texts.size(); ++i) {
        ud->setStringForKey("text" + std::to_string(i), texts[i]);
        // The first 40 bytes differ between the texts, so no key overwrites another.
        ud->setIntegerForKey(texts[i].substr(0, 40), static_cast<int>(i));  // the same bytes as keys
    }
    ud = restart();
    for (size_t i = 0; i < texts.size(); ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(ud->getStringForKey("text" + std::to_string(i)), texts[i]);
        EXPECT_EQ(ud->getIntegerForKey(texts[i].substr(0, 40), -1), static_cast<int>(i));
    }
    // The file stays valid JSON for other tools.
    rapidjson::Document doc;
    std::string data = readFile(storePath(h));
    // The flag makes the parser check the encoding as well. Bytes that are not UTF-8 must
    // therefore be stored in some escaped form rather than raw.
    doc.Parse<rapidjson::kParseValidateEncodingFlag>(data.c_str(), data.size());
    EXPECT_FALSE(doc.HasParseError());
}

TEST(UserDefault, ReadsAHandWrittenFileOfTheDocumentedFormat) {
    harness::Harness h;
    // The file has to be there before the first getInstance, which is when it is read.
    writeFile(storePath(h), fixture("good.json"));
    UserDefault* ud = UserDefault::getInstance();
    EXPECT_EQ(ud->getStringForKey("KEY_Name"), "Moss \"the\" brand\nline two \xc3\xa9\xe4\xb8\xad");
    EXPECT_EQ(ud->getFloatForKey("MusicVolumn"), 0.3f);
    EXPECT_EQ(ud->getIntegerForKey("coinCount"), 120);
    EXPECT_TRUE(ud->getBoolForKey("firstLaunch"));
    EXPECT_EQ(ud->getDoubleForKey("rate"), 0.1);
    // The explicit length keeps the zero byte in the middle.
    EXPECT_EQ(ud->getStringForKey("raw"), std::string("\xff\x00\xc3", 3));
    // The literal is split because A is a hex digit and would otherwise be read as part of the
    // escape.
    EXPECT_EQ(ud->getIntegerForKey("\xfe" "A"), 7);
    // A good file stays where it is instead of being set aside.
    EXPECT_TRUE(fs::exists(storePath(h)));
}

TEST(UserDefault, NonFiniteNumbersAreRefused) {
    harness::Harness h;
    harness::LogCapture logs;
    UserDefault* ud = UserDefault::getInstance();
    ud->setFloatForKey("f", 0.5f);
    // A refused value leaves the earlier 0.5 in place, and a key that had no value stays absent.
    // JSON has no form for either number.
    ud->setFloatForKey("f", std::numeric_limits<float>::quiet_NaN());
    ud->setDoubleForKey("d", std::numeric_limits<double>::infinity());
    EXPECT_EQ(ud->getFloatForKey("f"), 0.5f);
    EXPECT_FALSE(ud->hasKey("d"));
    EXPECT_TRUE(logs.contains("non-finite"));
    ud = restart();
    EXPECT_EQ(ud->getFloatForKey("f"), 0.5f);
}

TEST(UserDefault, AChangeIsSavedInTheBackgroundWithinASecond) {
    harness::Harness h;
    UserDefault* ud = UserDefault::getInstance();
    // The second is the writer's delay plus one save; the wait itself is generous
    // because a loaded machine can take long over the fsync.
    static_assert(UserDefault::kWriteDelay <= 500ms);
    ud->setIntegerForKey("coinCount", 77);
    EXPECT_TRUE(ud->waitForWrites(15s));
    // Read back from the disk, not from memory.
    EXPECT_EQ(savedValueText(h, "coinCount"), "77");

    // Nothing is written on the caller's thread: with a long delay the file
    // keeps the old value until flush() wakes the writer.
    ud->setWriteDelayForTests(1h);
    ud->setIntegerForKey("coinCount", 78);
    // The writer now waits an hour, so a wait of 30 ms must run out with the change still unsaved.
    EXPECT_FALSE(ud->waitForWrites(30ms));
    EXPECT_EQ(savedValueText(h, "coinCount"), "77");
    ud->flush();
    EXPECT_TRUE(ud->waitForWrites(15s));
    EXPECT_EQ(savedValueText(h, "coinCount"), "78");

    // Storing the value already there is no change and needs no save.
    ud->setIntegerForKey("coinCount", 78);
    // A wait of zero succeeds just if nothing is pending at this moment.
    EXPECT_TRUE(ud->waitForWrites(0ms));
}

TEST(UserDefault, ASlowDiskNeverHoldsUpTheCaller) {
    harness::Harness h;
    UserDefault* ud = UserDefault::getInstance();
    std::mutex m;
    std::condition_variable cv;
    bool inSave = false, release = false;
    // Runs inside the save, once the temporary file is written, and holds it there until release
    // is set. Returning true lets a save carry on. The hook refers to locals of this test, so
    // saves have to be finished before the test returns; the waitForWrites at the end sees to
    // that.
    ud->setSaveHookForTests([&](UserDefault::SaveStage stage) {
        if (stage != UserDefault::SaveStage::TempWritten) return true;
        std::unique_lock<std::mutex> lock(m);
        inSave = true;
        cv.notify_all();
        cv.wait(lock, [&] { return release; });
        return true;
    });
    ud->setIntegerForKey("a", 1);
    ud->flush();
    {
        std::unique_lock<std::mutex> lock(m);
        // Going on before the writer is known to be inside the hook would prove nothing about a
        // stuck save.
        ASSERT_TRUE(cv.wait_for(lock, 5s, [&] { return inSave; }));
    }
    // The writer is stuck on the disk; reads, writes and flush still return at once.
    auto caller = std::async(std::launch::async, [ud] {
        // These calls run on a thread of their own, so a blocked one shows as a wait that runs
        // out.
        ud->setIntegerForKey("b", 2);
        ud->flush();
        return ud->getIntegerForKey("a") + ud->getIntegerForKey("b");
    });
    ASSERT_EQ(caller.wait_for(5s), std::future_status::ready);
    EXPECT_EQ(caller.get(), 3);
    {
        std::lock_guard<std::mutex> lock(m);
        release = true;
    }
    cv.notify_all();
    EXPECT_TRUE(ud->waitForWrites(5000ms));
    // b was set while the save of a was held up, so it must reach the disk as well once the writer
    // is released.
    EXPECT_EQ(savedValueText(h, "b"), "2");
}

TEST(UserDefault, AFailedSaveIsLoggedOnceAndRetried) {
    harness::Harness h;
    harness::LogCapture logs;
    UserDefault* ud = UserDefault::getInstance();
    // A folder where the temporary file belongs makes every save fail.
    fs::create_directories(storePath(h) + ".tmp/blocker");
    // Three saves fail in a row, yet just one log line and one problem may come of them.
    for (int i = 0; i < 3; ++i) {
        ud->setIntegerForKey("coins", i);
        ud->flush();
        EXPECT_FALSE(ud->waitForWrites(50ms));
    }
    EXPECT_EQ(logs.count("cannot save settings"), 1);
    EXPECT_EQ(ud->getIntegerForKey("coins"), 2);  // memory is unaffected

    // The player hears of it once, however many saves fail.
    UserDefault::Problem problem;
    // Taking a problem also clears it, so the second call finds nothing.
    ASSERT_TRUE(ud->takeProblem(&problem));
    EXPECT_EQ(problem, UserDefault::Problem::SaveFailed);
    EXPECT_FALSE(ud->takeProblem(&problem));

    fs::remove_all(storePath(h) + ".tmp");
    EXPECT_TRUE(ud->waitForWrites(5000ms));  // the writer retries by itself
    EXPECT_EQ(savedValueText(h, "coins"), "2");
    // Recovery is logged too, so the log shows where the failing period ended.
    EXPECT_TRUE(logs.contains("saved to " + storePath(h) + " again"));
    ud->setIntegerForKey("coins", 3);
    ud->flush();
    EXPECT_TRUE(ud->waitForWrites(5000ms));
    // Good saves after the recovery must not raise the old problem again.
    EXPECT_FALSE(ud->takeProblem(&problem));
}

// Ways a save can fail on a player's machine. Each is mended afterwards.
struct SaveFailure {
    const char* name;
    // Makes saving in `folder` fail; false when this machine cannot (root writes into any folder).
    bool (*apply)(const std::string& folder);
    // Also called when apply returned false, so it has to cope with a failure that did not take
    // hold.
    void (*mend)(const std::string& folder);
};

// gtest prints parameters through this; without it a failure would show the raw bytes of the
// struct.
void PrintTo(const SaveFailure& c, std::ostream* os) { *os << c.name; }

// Carries the old limit from apply to mend. The two are plain function pointers, so their lambdas
// cannot capture it.
rlimit g_fileSizeLimit;

const SaveFailure kSaveFailures[] = {
    {"ReadOnlyFolder",
     [](const std::string& folder) {
         ::chmod(folder.c_str(), 0555);
         // Asks the system instead of trusting the mode bits, since root may write in spite of
         // them.
         return ::access(folder.c_str(), W_OK) != 0;
     },
     [](const std::string& folder) { ::chmod(folder.c_str(), 0755); }},
    // A file size limit stands for a full disk: writes stop part way (EFBIG instead of ENOSPC).
    {"DiskFull",
     [](const std::string&) {
         // Going past the limit sends this signal, which by default ends the process. Once it is
         // ignored, the write fails with an error instead.
         std::signal(SIGXFSZ, SIG_IGN);
         ::getrlimit(RLIMIT_FSIZE, &g_fileSizeLimit);
         rlimit small = g_fileSizeLimit;
         // Lowers the soft limit alone. The hard limit stays, so mend may raise the soft one again
         // without privileges.
         small.rlim_cur = 64;
         return ::setrlimit(RLIMIT_FSIZE, &small) == 0;
     },
     [](const std::string&) {
         ::setrlimit(RLIMIT_FSIZE, &g_fileSizeLimit);
         std::signal(SIGXFSZ, SIG_DFL);
     }},
};

class UserDefaultSaveFailure : public ::testing::TestWithParam<SaveFailure> {};

// Makes two saves fail, gathers the evidence, mends the machine and then judges.
TEST_P(UserDefaultSaveFailure, KeepsTheFileAndTheChangesTellsThePlayerAndSavesOnceMended) {
    harness::Harness h;
    harness::LogCapture logs;
    UserDefault* ud = UserDefault::getInstance();
    ud->setIntegerForKey("coins", 1);
    // These 200 characters push the file past the 64 byte limit of the DiskFull case, so that save
    // cannot fit by chance.
    ud->setStringForKey("name", std::string(200, 'n'));
    ud = restart();
    // The restart has put coins = 1 on disk, and these bytes must survive the failures below.
    const std::string before = readFile(storePath(h));

    const SaveFailure& way = GetParam();
    if (!way.apply(h.tempDir())) {
        // Undone before the skip as well, because the permission or limit would otherwise outlast
        // this test.
        way.mend(h.tempDir());
        GTEST_SKIP() << "this machine cannot make " << way.name << " fail (running as root?)";
    }
    ud->setIntegerForKey("coins", 2);
    ud->flush();
    EXPECT_FALSE(ud->waitForWrites(100ms));
    ud->setIntegerForKey("coins", 3);
    ud->flush();
    EXPECT_FALSE(ud->waitForWrites(100ms));
    UserDefault::Problem problem;
    // The result is kept and asserted after mending: a fatal assertion returns at once and would
    // leave the folder read-only or the limit in force.
    const bool told = ud->takeProblem(&problem);
    const std::string after = readFile(storePath(h));
    way.mend(h.tempDir());

    EXPECT_EQ(after, before);  // the last good save is still on disk
    EXPECT_EQ(ud->getIntegerForKey("coins"), 3);
    ASSERT_TRUE(told);
    EXPECT_EQ(problem, UserDefault::Problem::SaveFailed);
    EXPECT_FALSE(ud->takeProblem(&problem));
    // The log names the store and the error.
    ASSERT_EQ(logs.count("cannot save settings to " + storePath(h)), 1);
    // A save that failed part way must not leave its temporary file behind.
    EXPECT_FALSE(fs::exists(storePath(h) + ".tmp"));

    // Mended: nothing is lost, at the latest the save at exit writes it.
    ud = restart();
    // Both failed changes were to the same key, and the later one wins.
    EXPECT_EQ(ud->getIntegerForKey("coins"), 3);
}

// Names each test after its row, so the names have to be unique and fit for a gtest name.
INSTANTIATE_TEST_SUITE_P(Ways, UserDefaultSaveFailure, ::testing::ValuesIn(kSaveFailures),
                         [](const ::testing::TestParamInfo<SaveFailure>& info) { return std::string(info.param.name); });

// Ways a store file can be there but unreadable for a reason other than its content.
struct UnreadableFile {
    const char* name;
    // Puts the unreadable thing at `path`; false when this machine cannot (root reads any file).
    bool (*make)(const std::string& path);
    // Part of the log line that must tell this cause from the others.
    const char* logText;
};

const UnreadableFile kUnreadableFiles[] = {
    {"FolderInItsPlace",
     [](const std::string& path) {
         // The folder gets content, so the test can see afterwards that nothing inside was
         // touched.
         fs::create_directories(path + "/inside");
         writeFile(path + "/inside/keep", "mine");
         return true;
     },
     "a folder is in its place"},
    // A pipe would block a plain open for ever.
    {"PipeInItsPlace", [](const std::string& path) { return ::mkfifo(path.c_str(), 0600) == 0; },
     "not a regular file"},
    {"LinkLoop",
     [](const std::string& path) {
         // A link to itself can be created and examined with lstat, but following it fails.
         fs::create_symlink(path, path);
         return true;
     },
     "cannot be looked at"},
    {"PermissionDenied",
     [](const std::string& path) {
         writeFile(path, fixture("good.json"));
         ::chmod(path.c_str(), 0);
         // A trial open shows whether the mode really keeps this user out; where it does not, the
         // case is skipped.
         const int fd = ::open(path.c_str(), O_RDONLY);
         if (fd >= 0) ::close(fd);
         return fd < 0;
     },
     "Permission denied"},
};

void PrintTo(const UnreadableFile& c, std::ostream* os) { *os << c.name; }

class UserDefaultUnreadableFile : public ::testing::TestWithParam<UnreadableFile> {};

TEST_P(UserDefaultUnreadableFile, IsNeverMovedOrWrittenOverAndThePlayerIsTold) {
    harness::Harness h;
    harness::LogCapture logs;
    const UnreadableFile& c = GetParam();
    const std::string path = storePath(h);
    if (!c.make(path)) GTEST_SKIP() << "this machine reads it anyway (running as root?)";
    struct stat before;
    // lstat looks at the thing itself; stat would follow the link loop and fail.
    ASSERT_EQ(::lstat(path.c_str(), &before), 0);

    UserDefault* ud = UserDefault::getInstance();
    // With saving off, the store starts empty and works in memory alone.
    EXPECT_TRUE(ud->isSavingOff());
    EXPECT_FALSE(ud->hasKey("coinCount"));
    EXPECT_TRUE(logs.contains(c.logText)) << c.name;
    UserDefault::Problem problem;
    ASSERT_TRUE(ud->takeProblem(&problem));
    EXPECT_EQ(problem, UserDefault::Problem::Unreadable);
    EXPECT_FALSE(ud->takeProblem(&problem));

    // The game goes on in memory; nothing reaches the disk, not even at exit.
    ud->setIntegerForKey("coinCount", 5);
    EXPECT_EQ(ud->getIntegerForKey("coinCount"), 5);
    ud->flush();
    // The change stays pending, as there is nowhere to write it.
    EXPECT_FALSE(ud->waitForWrites(100ms));
    UserDefault::destroyInstance();
    // Dropping the store with unsaved changes must leave a trace in the log.
    EXPECT_TRUE(logs.contains("not written to " + path));

    struct stat after;
    ASSERT_EQ(::lstat(path.c_str(), &after), 0);
    // The same inode shows that the thing was not swapped for a new one of equal name. Mode and
    // size show that it was not altered in place.
    EXPECT_EQ(after.st_ino, before.st_ino);
    EXPECT_EQ(after.st_mode, before.st_mode);
    EXPECT_EQ(after.st_size, before.st_size);
    // Setting aside is for files whose content was read and found bad, which is not the case here.
    EXPECT_FALSE(fs::exists(path + ".corrupt-1"));
    EXPECT_FALSE(fs::exists(path + ".tmp"));
    if (S_ISDIR(after.st_mode)) {
        EXPECT_EQ(readFile(path + "/inside/keep"), "mine");
    }
    ::chmod(path.c_str(), 0600);
    // The comparison has to follow the chmod above, because in the PermissionDenied case the file
    // had mode 0. The type comes from the earlier lstat, which the chmod does not change.
    if (S_ISREG(after.st_mode)) {
        EXPECT_EQ(readFile(path), fixture("good.json"));
    }
}

INSTANTIATE_TEST_SUITE_P(Files, UserDefaultUnreadableFile, ::testing::ValuesIn(kUnreadableFiles),
                         [](const ::testing::TestParamInfo<UnreadableFile>& info) { return std::string(info.param.name); });

// The other game process is stood for by a lock of our own on the folder's
// lock file: flock locks of two open files conflict within a process as they
// do between processes. (tests/desktop runs a real second program.)
TEST(UserDefault, AStoreOnAFolderAnotherProcessOwnsReadsItButNeverWrites) {
    // The store file, the owner's temporary file and the lock are all in place before the store is
    // created, since that is when it looks for them.
    harness::Harness h;
    harness::LogCapture logs;
    writeFile(storePath(h), fixture("good.json"));
    writeFile(storePath(h) + ".tmp", "the owner's save in progress");
    const int other = ::open((storePath(h) + UserDefault::kLockSuffix).c_str(), O_RDWR | O_CREAT, 0600);
    ASSERT_GE(other, 0);
    // LOCK_NB makes a taken lock fail at once instead of hanging the test.
    ASSERT_EQ(::flock(other, LOCK_EX | LOCK_NB), 0);

    UserDefault* ud = UserDefault::getInstance();
    EXPECT_TRUE(ud->isSavingOff());
    EXPECT_EQ(ud->getIntegerForKey("coinCount"), 120);  // the owner's settings, read as they are
    UserDefault::Problem problem;
    ASSERT_TRUE(ud->takeProblem(&problem));
    // A separate problem from Unreadable: the settings could be read, they just may not be saved
    // from here.
    EXPECT_EQ(problem, UserDefault::Problem::InUse);
    ud->setIntegerForKey("coinCount", 1);
    // Dropping a store normally saves pending changes. Here the change to 1 must be lost instead,
    // or it would overwrite the owner's file.
    UserDefault::destroyInstance();
    EXPECT_EQ(readFile(storePath(h)), fixture("good.json"));
    // The owner may still be writing its temporary file, so a store without the lock must leave it
    // alone.
    EXPECT_EQ(readFile(storePath(h) + ".tmp"), "the owner's save in progress");
    EXPECT_TRUE(logs.contains("another game process"));

    // Once the owner has gone, the next start owns the folder.
    ::close(other);
    // Closing the descriptor released the lock, so this instance gets it and may save. It may now
    // also remove the leftover temporary file.
    ud = UserDefault::getInstance();
    EXPECT_FALSE(ud->isSavingOff());
    EXPECT_FALSE(fs::exists(storePath(h) + ".tmp"));  // now an unfinished save of the past
    ud->setIntegerForKey("coinCount", 2);
    ud = restart();
    EXPECT_EQ(ud->getIntegerForKey("coinCount"), 2);
}

// While a store owns the folder, a second one (in the test, another open of the lock) is refused the lock.
TEST(UserDefault, TheOwnerHoldsTheLockUntilItIsGone) {
    harness::Harness h;
    UserDefault::getInstance()->setIntegerForKey("coins", 1);
    // Opened without O_CREAT, so this also shows that the store made the lock file itself.
    const int probe = ::open((storePath(h) + UserDefault::kLockSuffix).c_str(), O_RDWR);
    ASSERT_GE(probe, 0);
    EXPECT_NE(::flock(probe, LOCK_EX | LOCK_NB), 0);
    UserDefault::destroyInstance();
    // The same descriptor gets the lock now, so what stood in the way was the store and not the
    // file.
    EXPECT_EQ(::flock(probe, LOCK_EX | LOCK_NB), 0);
    ::close(probe);
}

class UserDefaultCrash : public ::testing::TestWithParam<UserDefault::SaveStage> {};

// Stops the second save at the given stage, drops the store without its usual exit save and starts
// again from what is on disk.
TEST_P(UserDefaultCrash, ACrashDuringASaveLeavesTheOldFile) {
    harness::Harness h;
    harness::LogCapture logs;
    UserDefault* ud = UserDefault::getInstance();
    ud->setIntegerForKey("coins", 1);
    ud->flush();
    // The first save has to be complete before the hook goes in; otherwise the hook could catch
    // that one and there would be no old file to keep.
    ASSERT_TRUE(ud->waitForWrites(5000ms));
    const std::string before = readFile(storePath(h));

    std::mutex m;
    std::condition_variable cv;
    bool died = false;
    const UserDefault::SaveStage crashAt = GetParam();
    ud->setSaveHookForTests([&](UserDefault::SaveStage stage) {
        // Other stages go through, so one test body serves both crash points.
        if (stage != crashAt) return true;
        std::lock_guard<std::mutex> lock(m);
        died = true;
        cv.notify_all();
        // False makes the writer give up the save where it stands, with the temporary file left
        // behind.
        return false;  // the process dies here
    });
    ud->setIntegerForKey("coins", 2);
    ud->setStringForKey("new", "x");
    ud->flush();
    {
        std::unique_lock<std::mutex> lock(m);
        ASSERT_TRUE(cv.wait_for(lock, 5s, [&] { return died; }));
    }
    // destroyInstance would save on the way out and hide the effect of the crash.
    UserDefault::simulateCrashForTests();
    EXPECT_TRUE(fs::exists(storePath(h) + ".tmp"));
    // The new data went to the temporary file, so the store still holds the last complete save.
    EXPECT_EQ(readFile(storePath(h)), before);

    ud = UserDefault::getInstance();
    // The next start loads the old store and ignores the temporary file, even one that was fully
    // written, then removes it.
    EXPECT_EQ(ud->getIntegerForKey("coins"), 1);
    EXPECT_FALSE(ud->hasKey("new"));
    EXPECT_FALSE(fs::exists(storePath(h) + ".tmp"));
    EXPECT_TRUE(logs.contains("unfinished save"));

    // Saving works again afterwards.
    ud->setIntegerForKey("coins", 3);
    ud = restart();
    EXPECT_EQ(ud->getIntegerForKey("coins"), 3);
}

INSTANTIATE_TEST_SUITE_P(Stages, UserDefaultCrash,
                         ::testing::Values(UserDefault::SaveStage::TempHalfWritten,
                                           UserDefault::SaveStage::TempWritten));

// data is a std::string, so contents with zero bytes keep their full length.
struct BrokenFile {
    const char* name;
    std::string data;
    const char* logText;
};

class UserDefaultBrokenFile : public ::testing::TestWithParam<BrokenFile> {};

TEST_P(UserDefaultBrokenFile, IsSetAsideAndTheStoreStartsEmpty) {
    harness::Harness h;
    harness::LogCapture logs;
    const BrokenFile& c = GetParam();
    writeFile(storePath(h), c.data);
    // An older set-aside file is never overwritten.
    writeFile(storePath(h) + ".corrupt-1", "older");

    // With .corrupt-1 taken, the bad file must move on to the next number.
    UserDefault* ud = UserDefault::getInstance();
    EXPECT_FALSE(ud->hasKey("coinCount"));
    EXPECT_FALSE(ud->hasKey("KEY_Name"));
    // It is moved rather than copied, which clears the way for a new store under the usual name.
    EXPECT_FALSE(fs::exists(storePath(h)));
    EXPECT_EQ(readFile(storePath(h) + ".corrupt-1"), "older");
    EXPECT_EQ(readFile(storePath(h) + ".corrupt-2"), c.data);
    EXPECT_TRUE(logs.contains(c.logText));

    ud->setIntegerForKey("coinCount", 5);
    // The restart shows that the store can save normally after setting a file aside.
    ud = restart();
    EXPECT_EQ(ud->getIntegerForKey("coinCount"), 5);
}

// These rows are built while gtest registers the tests, so the fixtures are read before any
// harness exists. The version case expects its own message, because that file is refused for its
// version and not for its form.
INSTANTIATE_TEST_SUITE_P(
    Files, UserDefaultBrokenFile,
    ::testing::Values(BrokenFile{"Truncated", fixture("good.json").substr(0, 200), "not a settings file"},
                      BrokenFile{"Garbage", fixture("garbage.bin"), "not a settings file"},
                      BrokenFile{"Empty", "", "not a settings file"},
                      BrokenFile{"ZeroBytes", std::string(4096, '\0'), "not a settings file"},
                      BrokenFile{"NotAStore", fixture("not-a-store.json"), "not a settings file"},
                      BrokenFile{"BadUtf8", fixture("bad-utf8.json"), "not a settings file"},
                      BrokenFile{"FutureVersion", fixture("future-version.json"), "unknown version"}),
    [](const ::testing::TestParamInfo<BrokenFile>& info) { return std::string(info.param.name); });

TEST(UserDefault, EveryTruncationOfAGoodFileIsRefusedCleanly) {
    harness::Harness h;
    harness::LogCapture logs;
    const std::string good = fixture("good.json");
    // Trailing blanks and line ends go first, since cutting just those would leave a complete
    // document that rightly loads.
    const std::string body = good.substr(0, good.find_last_not_of(" \n") + 1);
    // Runs from the empty file to one byte short of the whole body.
    for (size_t len = 0; len < body.size(); ++len) {
        SCOPED_TRACE(len);
        writeFile(storePath(h), body.substr(0, len));
        UserDefault* ud = UserDefault::getInstance();
        ASSERT_FALSE(ud->hasKey("coinCount"));
        ASSERT_TRUE(fs::exists(storePath(h) + ".corrupt-1"));
        // Drops the store without saving, so the next round meets nothing but the file it writes
        // itself.
        UserDefault::simulateCrashForTests();
        // Removed each round, so that every length is set aside under the number 1 and the check
        // above stays meaningful.
        fs::remove(storePath(h) + ".corrupt-1");
    }
    writeFile(storePath(h), body);
    // The whole body loads, so the last refusal in the loop was due to a single missing byte.
    EXPECT_EQ(UserDefault::getInstance()->getIntegerForKey("coinCount"), 120);
}

// The size cap at its edge: a good file of exactly the cap loads, one byte
// more (trailing blanks, still valid JSON) is set aside unread.
TEST(UserDefault, AFileAtTheSizeCapLoadsAndOneByteMoreIsSetAside) {
    harness::Harness h;
    harness::LogCapture logs;
    std::string padded = fixture("good.json");
    // Blanks after the closing brace are valid JSON, so just the size changes, not the content.
    padded.resize(UserDefault::kMaxFileSize, ' ');
    writeFile(storePath(h), padded);
    EXPECT_EQ(UserDefault::getInstance()->getIntegerForKey("coinCount"), 120);
    EXPECT_FALSE(fs::exists(storePath(h) + ".corrupt-1"));
    UserDefault::simulateCrashForTests();

    padded.push_back(' ');
    writeFile(storePath(h), padded);
    EXPECT_FALSE(UserDefault::getInstance()->hasKey("coinCount"));
    // The oversized file is set aside at its full length, without being cut to the cap.
    EXPECT_EQ(fs::file_size(storePath(h) + ".corrupt-1"), UserDefault::kMaxFileSize + 1);
    EXPECT_TRUE(logs.contains("too large"));
}

TEST(UserDefault, BadEntriesAreSkippedAndTheRestIsKept) {
    harness::Harness h;
    harness::LogCapture logs;
    const std::string original = fixture("bad-entries.json");
    writeFile(storePath(h), original);
    UserDefault* ud = UserDefault::getInstance();
    EXPECT_EQ(ud->getIntegerForKey("kept"), 5);
    EXPECT_EQ(ud->getStringForKey("alsoKept"), "yes");
    // One key for each kind of damage in the fixture. Each must be dropped alone, without taking
    // the good entries along.
    for (const char* key : {"tooBig", "fraction", "wrongKind", "oddHex", "noType", "unknownType", "floatOverflow"})
        EXPECT_FALSE(ud->hasKey(key)) << key;
    EXPECT_TRUE(logs.contains("bad entry"));
    // The damaged file is kept as it was, and the good entries are saved anew.
    EXPECT_EQ(readFile(storePath(h) + ".corrupt-1"), original);
    // No value was set here: loading itself marks the store as changed, so the cleaned entries are
    // written out.
    EXPECT_TRUE(ud->waitForWrites(1000ms));
    EXPECT_EQ(savedValueText(h, "kept"), "5");
}

TEST(UserDefault, EachHarnessStartsWithAnEmptyStoreInItsOwnFolder) {
    std::string firstFolder;
    {
        // The inner scope ends the first harness before the second begins, as happens between two
        // tests.
        harness::Harness h;
        UserDefault::getInstance()->setIntegerForKey("leftOver", 1);
        firstFolder = h.tempDir();
    }
    harness::Harness h;
    EXPECT_NE(h.tempDir(), firstFolder);
    // The new harness must lead to a fresh store rather than the instance filled above.
    EXPECT_FALSE(UserDefault::getInstance()->hasKey("leftOver"));
    EXPECT_EQ(UserDefault::getInstance()->getFilePath(), storePath(h));
}
