// TMXMapInfo: reads an orthogonal TMX tile map (pugixml) into plain data: map
// and tile size, properties, tile sets (inline or external .tsx), tile layers
// (CSV, base64, base64 + zlib or gzip, or XML tiles) and object groups.
//
// A map file is outside input: anything malformed (bad XML, sizes of zero or
// beyond 1000 x 1000 tiles, a layer whose data does not fill its size exactly,
// unknown encodings, truncated base64 or compressed data, infinite or
// non-orthogonal maps) refuses the whole map with one log line naming the file
// and the reason. Gids that no tile set covers are logged and read as empty.
#pragma once
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "base/Geometry.h"
#include "base/Value.h"
#include "base/Vector.h"
#include "tilemap/TMXLayerInfo.h"
#include "tilemap/TMXObjectGroup.h"
#include "tilemap/TMXTilesetInfo.h"

namespace pugi {
class xml_node;
}

namespace engine {

class TMXMapInfo {
public:
    static constexpr int kMaxMapTiles = 1000;     // per side
    static constexpr int kMaxTilePixels = 4096;   // per side of one tile

    // Flip flags a gid may carry in its top bits.
    static constexpr uint32_t kFlippedHorizontally = 0x80000000u;
    static constexpr uint32_t kFlippedVertically = 0x40000000u;
    static constexpr uint32_t kFlippedDiagonally = 0x20000000u;
    static constexpr uint32_t kRotatedHexagonal = 0x10000000u;
    static constexpr uint32_t kFlagsMask = 0xF0000000u;
    static constexpr uint32_t kGidMask = ~kFlagsMask;

    TMXMapInfo() = default;
    TMXMapInfo(const TMXMapInfo&) = delete;
    TMXMapInfo& operator=(const TMXMapInfo&) = delete;

    // Reads the file found through FileUtils. False (logged) when it is refused.
    bool initWithTMXFile(const std::string& tmxFile);
    // Reads map text; relative tile set and image names resolve under `resourcePath`
    // (a folder, "" for the search paths). `label` names the map in log lines.
    bool initWithXML(const std::string& xml, const std::string& resourcePath, const std::string& label);

    const std::string& getFileName() const { return _label; }
    const Size& getMapSize() const { return _mapSize; }
    const Size& getTileSize() const { return _tileSize; }
    const ValueMap& getProperties() const { return _properties; }
    const std::vector<std::shared_ptr<TMXTilesetInfo>>& getTilesets() const { return _tilesets; }
    const std::vector<TMXLayerInfo>& getLayers() const { return _layers; }
    std::vector<TMXLayerInfo>& getLayers() { return _layers; }
    const Vector<TMXObjectGroup*>& getObjectGroups() const { return _objectGroups; }

    // The tile set covering `gid` (flags are ignored), or null.
    std::shared_ptr<TMXTilesetInfo> tilesetForGid(uint32_t gid) const;
    // The properties of one tile as a map value, or Value::Null when it has none.
    Value getPropertiesForGID(uint32_t gid) const;

private:
    bool fail(const std::string& reason);
    bool parseMap(const pugi::xml_node& map);
    bool parseTileset(const pugi::xml_node& node, const std::string& baseDir);
    bool parseTilesetBody(const pugi::xml_node& node, const std::string& baseDir, TMXTilesetInfo* info);
    bool parseLayer(const pugi::xml_node& node);
    bool parseLayerData(const pugi::xml_node& data, TMXLayerInfo* layer);
    bool parseObjectGroup(const pugi::xml_node& node);
    bool parseChildren(const pugi::xml_node& parent);
    void dropUnknownGids(TMXLayerInfo* layer);

    std::string _label;
    std::string _resourcePath;
    Size _mapSize;
    Size _tileSize;
    ValueMap _properties;
    std::vector<std::shared_ptr<TMXTilesetInfo>> _tilesets;
    std::vector<TMXLayerInfo> _layers;
    Vector<TMXObjectGroup*> _objectGroups;
};

}  // namespace engine
