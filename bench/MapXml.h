// The 100 x 100 battle-sized tile map the benchmarks load, as TMX text: 50-pixel
// tiles, one tile set, a csv layer per name with gidAt(layer, x, y) in each tile.
#pragma once
#include <initializer_list>
#include <string>

namespace bench {

constexpr int kMapTiles = 100;

template <class GidAt>
std::string mapXml(std::initializer_list<const char*> layers, GidAt gidAt) {
    std::string xml =
        "<map orientation=\"orthogonal\" width=\"100\" height=\"100\" tilewidth=\"50\" tileheight=\"50\">"
        "<tileset firstgid=\"1\" name=\"ground\" tilewidth=\"50\" tileheight=\"50\" tilecount=\"256\" columns=\"16\">"
        "<image source=\"ground.png\" width=\"800\" height=\"800\"/></tileset>";
    int layer = 0;
    for (const char* name : layers) {
        xml += std::string("<layer name=\"") + name + "\" width=\"100\" height=\"100\"><data encoding=\"csv\">";
        for (int i = 0; i < kMapTiles * kMapTiles; ++i) {
            if (i) xml += ',';
            xml += std::to_string(gidAt(layer, i % kMapTiles, i / kMapTiles));
        }
        xml += "</data></layer>";
        ++layer;
    }
    return xml + "</map>";
}

}  // namespace bench
