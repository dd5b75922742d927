// Image headers (PNG and JPEG sizes).
#include "FuzzSupport.h"
#include "render/ImageHeader.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    uint32_t w = 0, h = 0;
    engine::ImageHeader::readSize(data, size, w, h);
    return 0;
}
