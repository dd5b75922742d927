// Bitmap font descriptions.
#include "FuzzSupport.h"
#include "render/BMFont.h"

// Parses the input straight from memory and ignores the error text, so a rejected font passes.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    fuzz::quiet();
    std::string error;
    engine::BMFont::parse(fuzz::text(data, size), "", &error);
    return 0;
}
