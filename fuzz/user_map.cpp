// User map texts from other players: the whole reader, on templates of two sizes.
#include "FuzzSupport.h"
#include "battle/UserMapText.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    fuzz::quiet();
    const std::string text = fuzz::text(data, size);
    for (engine::Size templateSize : {engine::Size(20, 20), engine::Size(100, 100), engine::Size(0, 0)}) {
        UserMap map;
        std::string why;
        if (!parseUserMap(text, templateSize, map, why)) {
            if (why.empty()) __builtin_trap();  // a refusal always says why
            continue;
        }
        // What the world places relies on these.
        if (map.width < 1 || map.height < 1 || float(map.width) > templateSize.width ||
            float(map.height) > templateSize.height || map.deco.size() != size_t(map.width) * size_t(map.height))
            __builtin_trap();
        for (const UserMap::Object& o : map.objects)
            if (o.x < 0 || o.y < 0 || o.x >= map.width || o.y >= map.height) __builtin_trap();
    }
    return 0;
}
