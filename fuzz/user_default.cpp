// The settings store file, as found on disk at start.
#include <unistd.h>

#include <fstream>

#include "FuzzSupport.h"
#include "storage/FileUtils.h"
#include "storage/UserDefault.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    fuzz::quiet();
    static std::string dir = [] {
        char pattern[] = "/tmp/mossbrand-fuzz-XXXXXX";
        const char* made = mkdtemp(pattern);
        return std::string(made ? made : "/tmp");
    }();
    engine::FileUtils::getInstance()->setWritablePath(dir);
    std::string path = dir + "/" + engine::UserDefault::kFileName;
    {
        std::ofstream out(path, std::ios::binary | std::ios::trunc);
        out.write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
    }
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
