// Addresses from the configuration and from server replies.
#include "FuzzSupport.h"
#include "network/Url.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    fuzz::quiet();
    engine::network::Url url;
    engine::network::Url::parse(fuzz::text(data, size), url);
    return 0;
}
