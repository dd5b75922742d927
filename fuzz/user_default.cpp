// The settings store file, as found on disk at start.
#include "FuzzSupport.h"
#include "storage/FileUtils.h"
#include "storage/UserDefault.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    fuzz::quiet();
    engine::FileUtils::getInstance()->setWritablePath(fuzz::tempDir());
    std::string path = fuzz::writeInput(engine::UserDefault::kFileName, data, size);
    engine::UserDefault* store = engine::UserDefault::getInstance();
    store->getIntegerForKey("KEY_GEM_COUNT");
    store->getStringForKey("SelectedLanguage");
    engine::UserDefault::simulateCrashForTests();
    // A refused file is set aside; keep the folder from filling up.
    for (int i = 1; i < 1000; ++i) {
        std::string aside = path + ".corrupt-" + std::to_string(i);
        if (unlink(aside.c_str()) != 0) break;
    }
    return 0;
}
