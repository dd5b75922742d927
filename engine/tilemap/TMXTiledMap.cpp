/*
 * Turns parsed map data into a node tree. A create method reads the text into a temporary
 * TMXMapInfo, then initWithMapInfo copies what must outlast it and adds one TMXLayer child per
 * tile layer. The tile sets are shared pointers, so they stay alive when the temporary goes.
 * Lookups by name search the children or the copied groups.
 */
#include "tilemap/TMXTiledMap.h"

#include "base/Log.h"
#include "tilemap/TMXMapInfo.h"

namespace engine {

TMXTiledMap* TMXTiledMap::create(const std::string& tmxFile) {
    TMXMapInfo info;
    return info.initWithTMXFile(tmxFile) ? createWithMapInfo(info) : nullptr;
}

TMXTiledMap* TMXTiledMap::createWithXML(const std::string& tmxString, const std::string& resourcePath) {
    TMXMapInfo info;
    return info.initWithXML(tmxString, resourcePath, "(map text)") ? createWithMapInfo(info) : nullptr;
}

TMXTiledMap* TMXTiledMap::createWithMapInfo(TMXMapInfo& info) {
    auto* map = new TMXTiledMap();
    if (!map->initWithMapInfo(info)) {
        // Deleted directly because autorelease() has not been called yet; on success the pool
        // takes over instead.
        delete map;
        return nullptr;
    }
    map->autorelease();
    return map;
}

bool TMXTiledMap::initWithMapInfo(TMXMapInfo& info) {
    if (!Node::init()) return false;
    _mapSize = info.getMapSize();
    _tileSize = info.getTileSize();
    _properties = info.getProperties();
    _objectGroups = info.getObjectGroups();
    _tilesets = info.getTilesets();
    // A map of 20 x 15 tiles, each 32 x 32 pixels, makes a node of 640 x 480.
    setContentSize(Size(_mapSize.width * _tileSize.width, _mapSize.height * _tileSize.height));
    int index = 0;
    for (const TMXLayerInfo& layerInfo : info.getLayers()) {
        TMXLayer* layer = TMXLayer::create(layerInfo, _tilesets, _tileSize);
        if (!layer) {
            log("TMX %s: layer \"%s\" could not be built; map refused", info.getFileName().c_str(),
                layerInfo.name.c_str());
            return false;
        }
        addChild(layer, index++);
    }
    return true;
}

// Searches the current children, so a layer taken off the map is no longer found. The cast skips
// other nodes, and the first of two equal names wins.
TMXLayer* TMXTiledMap::getLayer(const std::string& layerName) const {
    for (Node* child : children()) {
        auto* layer = dynamic_cast<TMXLayer*>(child);
        if (layer && layer->getLayerName() == layerName) return layer;
    }
    return nullptr;
}

std::vector<TMXLayer*> TMXTiledMap::getLayers() const {
    std::vector<TMXLayer*> layers;
    for (Node* child : children()) {
        if (auto* layer = dynamic_cast<TMXLayer*>(child)) layers.push_back(layer);
    }
    return layers;
}

TMXObjectGroup* TMXTiledMap::getObjectGroup(const std::string& groupName) const {
    for (TMXObjectGroup* group : _objectGroups) {
        if (group->getGroupName() == groupName) return group;
    }
    return nullptr;
}

Value TMXTiledMap::getProperty(const std::string& name) const {
    auto it = _properties.find(name);
    return it == _properties.end() ? Value::Null : it->second;
}

Value TMXTiledMap::getPropertiesForGID(uint32_t gid) const {
    return TMXTilesetInfo::propertiesFor(_tilesets, gid);
}

}  // namespace engine
