// TMXTiledMap: a tile map loaded from a TMX file as a node whose children are
// its tile layers (in file order, z-order = index). Object groups, tile sets and
// properties are kept alongside. create() returns null, with a log line, when the
// file is missing or refused (see TMXMapInfo for what is refused).
#pragma once
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "base/Value.h"
#include "base/Vector.h"
#include "core/Node.h"
#include "tilemap/TMXLayer.h"
#include "tilemap/TMXObjectGroup.h"
#include "tilemap/TMXTilesetInfo.h"

namespace engine {

class TMXMapInfo;

class TMXTiledMap : public Node {
public:
    static TMXTiledMap* create(const std::string& tmxFile);
    // Map text; relative tile set and image names resolve under `resourcePath`.
    static TMXTiledMap* createWithXML(const std::string& tmxString, const std::string& resourcePath);
    static TMXTiledMap* createWithMapInfo(TMXMapInfo& info);
    bool initWithMapInfo(TMXMapInfo& info);

    // The layer of that name among the map's children (null when absent or detached).
    TMXLayer* getLayer(const std::string& layerName) const;
    // Layers still attached to the map, in drawing order.
    std::vector<TMXLayer*> getLayers() const;
    TMXObjectGroup* getObjectGroup(const std::string& groupName) const;
    const Vector<TMXObjectGroup*>& getObjectGroups() const { return _objectGroups; }

    const Size& getMapSize() const { return _mapSize; }
    const Size& getTileSize() const { return _tileSize; }
    const ValueMap& getProperties() const { return _properties; }
    Value getProperty(const std::string& name) const;
    // The properties of one tile as a map value, or Value::Null.
    Value getPropertiesForGID(uint32_t gid) const;
    const std::vector<std::shared_ptr<TMXTilesetInfo>>& getTilesets() const { return _tilesets; }

protected:
    TMXTiledMap() = default;

    Size _mapSize;
    Size _tileSize;
    ValueMap _properties;
    Vector<TMXObjectGroup*> _objectGroups;
    std::vector<std::shared_ptr<TMXTilesetInfo>> _tilesets;
};

}  // namespace engine
