// Skeleton files.
#include "FuzzSupport.h"
#include "skeleton/SkeletonData.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    fuzz::quiet();
    std::string error;
    // The result and the error text are ignored, since any input may be refused.
    engine::SkeletonData::parse(fuzz::text(data, size), &error);
    return 0;
}
