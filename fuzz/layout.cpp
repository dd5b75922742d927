// Layout files of the pages.
#include "FuzzSupport.h"
#include "ui/LayoutLoader.h"

// Each input overwrites the same temporary file, as the loader is given a path, not text.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    fuzz::quiet();
    engine::ui::LayoutLoader::createNode(fuzz::writeInput("fuzz.json", data, size));
    fuzz::drain();
    return 0;
}
