// Layout files of the pages.
#include <unistd.h>

#include <fstream>

#include "FuzzSupport.h"
#include "core/Director.h"
#include "storage/FileUtils.h"
#include "ui/LayoutLoader.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    fuzz::quiet();
    static std::string dir = [] {
        char pattern[] = "/tmp/mossbrand-fuzz-XXXXXX";
        const char* made = mkdtemp(pattern);
        return std::string(made ? made : "/tmp");
    }();
    std::string path = dir + "/fuzz.json";
    {
        std::ofstream out(path, std::ios::binary | std::ios::trunc);
        out.write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
    }
    engine::ui::LayoutLoader::createNode(path);
    fuzz::drain();
    return 0;
}
