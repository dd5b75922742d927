// Tile maps: TMX text (stage maps, and the game's own map texts).
#include "FuzzSupport.h"
#include "tilemap/TMXTiledMap.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    fuzz::quiet();
    engine::TMXTiledMap::createWithXML(fuzz::text(data, size), "");
    fuzz::drain();
    return 0;
}
