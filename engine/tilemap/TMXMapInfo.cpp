/*
 * Parsing stops at the first refusal: each parse step returns false through fail(), and its caller
 * hands that up to the init method. The XML text becomes a pugixml document, from which parseMap
 * takes map and tile size, then the tile sets, then the layers and object groups. That order
 * matters, since tile sets and layers default to the map's sizes, layer gids are checked against
 * the sorted sets, and object positions need the map's pixel height. Results are added to the
 * members, so one object reads one map.
 */
#include "tilemap/TMXMapInfo.h"

#include <pugixml.hpp>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <cstring>

#include "base/Log.h"
#include "base/NumberText.h"
#include "render/PropertyList.h"
#include "storage/FileUtils.h"
#include "tilemap/TileDataDecoder.h"

namespace engine {

namespace {

// Strict integer attribute: the whole text must be a number.
bool readInt(const pugi::xml_node& node, const char* name, int* out, int fallback) {
    // Only a missing attribute takes the fallback; text that is present goes to parseInt, and
    // callers refuse the map when that fails.
    pugi::xml_attribute attr = node.attribute(name);
    if (!attr) {
        *out = fallback;
        return true;
    }
    return parseInt(attr.value(), out, -2147483647L, 2147483647L);
}

// Leaves `out` untouched on failure. The text must be used up to its end, so "12px" fails, and so
// does an empty one, where strtof consumes nothing and `end` stays at the start.
bool readFloat(const pugi::xml_node& node, const char* name, float* out, float fallback) {
    pugi::xml_attribute attr = node.attribute(name);
    if (!attr) {
        *out = fallback;
        return true;
    }
    const char* text = attr.value();
    char* end = nullptr;
    float value = std::strtof(text, &end);
    // strtof accepts "nan" and "inf" and returns infinity for "1e99"; none of these may reach a
    // position, size or opacity.
    if (end == text || *end != '\0' || !std::isfinite(value)) return false;
    *out = value;
    return true;
}

// Keeps the trailing slash so that a name can be appended directly: "maps/a.tmx" gives "maps/",
// while "a.tmx" gives "", which joinPath takes as no folder.
std::string directoryOf(const std::string& path) {
    size_t slash = path.find_last_of('/');
    return slash == std::string::npos ? std::string() : path.substr(0, slash + 1);
}

// A file named by the map: beside it when there, else through the search paths.
std::string joinPath(const std::string& dir, const std::string& name) {
    if (name.empty() || name[0] == '/' || dir.empty()) return name;
    FileUtils* files = FileUtils::getInstance();
    // The bare name wins only when the joined path is missing and the bare one is found. If
    // neither exists the joined path is still returned, so a result is no proof that the file is
    // there.
    if (!files->isFileExist(dir + name) && files->isFileExist(name)) return name;
    return dir + name;
}

// A file named inside a map may not reach outside the asset folders (absolute, ".."):
// such a name is logged and only its last part is looked up, beside the map and
// through the search paths.
std::string assetName(const std::string& label, const std::string& name) {
    if (name.empty() || PropertyList::isAssetRelative(name)) return name;
    // For "../../art/tiles.png" this leaves "tiles.png". A name ending in a slash leaves nothing,
    // and ".." is cleared because it would still climb a folder; parseTileset refuses an empty
    // result.
    size_t slash = name.find_last_of('/');
    std::string base = slash == std::string::npos ? name : name.substr(slash + 1);
    if (base == "..") base.clear();
    log("TMX %s: file name \"%s\" reaches outside the assets; looking up \"%s\" instead", label.c_str(),
        name.c_str(), base.c_str());
    return base;
}

// A number that does not parse falls through to the last line and is kept as text, so a float
// "1.5x" becomes a string and the map still loads. A bool has no such fallback: whatever is not
// "true" or "1" reads as false. Without a value attribute the element's body is used, as for
// multi-line strings.
Value propertyValue(const pugi::xml_node& property) {
    std::string text = property.attribute("value") ? property.attribute("value").value() : property.text().get();
    std::string type = property.attribute("type").value();
    if (type == "int") {
        int v = 0;
        if (parseInt(text, &v)) return Value(v);
    } else if (type == "float") {
        char* end = nullptr;
        float v = std::strtof(text.c_str(), &end);
        if (end != text.c_str() && *end == '\0' && std::isfinite(v)) return Value(v);
    } else if (type == "bool") {
        return Value(text == "true" || text == "1");
    }
    return Value(text);
}

// When a name repeats, the last property wins; one without a name is skipped. Entries already in
// `out` stay unless a property has the same name.
void readProperties(const pugi::xml_node& owner, ValueMap* out) {
    for (pugi::xml_node p : owner.child("properties").children("property")) {
        std::string name = p.attribute("name").value();
        if (!name.empty()) (*out)[name] = propertyValue(p);
    }
}

// The upper bound also limits a grid to 1,000,000 tiles, or 4,000,000 bytes of gids, so the
// products computed from a layer's size cannot overflow.
bool validSide(int n) { return n > 0 && n <= TMXMapInfo::kMaxMapTiles; }
bool validTile(int n) { return n > 0 && n <= TMXMapInfo::kMaxTilePixels; }

}  // namespace

// The result is false in every case, so a caller can log and refuse in one statement. _label must
// be set first, which is why both init methods assign it before their first check.
bool TMXMapInfo::fail(const std::string& reason) {
    log("TMX %s: refused: %s", _label.c_str(), reason.c_str());
    return false;
}

bool TMXMapInfo::initWithTMXFile(const std::string& tmxFile) {
    FileUtils* files = FileUtils::getInstance();
    std::string full = files->fullPathForFilename(tmxFile);
    _label = tmxFile;
    if (full.empty()) return fail("file not found");
    // The folder comes from the path that was found, not from tmxFile, so names in the map resolve
    // beside the real file even when a search path located it.
    return initWithXML(files->getStringFromFile(full), directoryOf(full), tmxFile);
}

bool TMXMapInfo::initWithXML(const std::string& xml, const std::string& resourcePath, const std::string& label) {
    _label = label;
    _resourcePath = resourcePath;
    // joinPath appends names straight to the folder, so "maps" has to become "maps/"; an empty
    // path stays empty.
    if (!_resourcePath.empty() && _resourcePath.back() != '/') _resourcePath += '/';
    pugi::xml_document doc;
    pugi::xml_parse_result parsed = doc.load_buffer(xml.data(), xml.size());
    if (!parsed) {
        return fail(std::string("malformed XML: ") + parsed.description() + " at offset " +
                    std::to_string(parsed.offset));
    }
    pugi::xml_node map = doc.child("map");
    if (!map) return fail("no <map> element");
    return parseMap(map);
}

bool TMXMapInfo::parseMap(const pugi::xml_node& map) {
    std::string orientation = map.attribute("orientation").value();
    if (!orientation.empty() && orientation != "orthogonal") return fail("orientation \"" + orientation + "\" is not supported");
    if (map.attribute("infinite").as_int(0) != 0) return fail("infinite maps are not supported");
    int w = 0, h = 0, tw = 0, th = 0;
    if (!readInt(map, "width", &w, 0) || !readInt(map, "height", &h, 0)) return fail("map size is not a number");
    if (!validSide(w) || !validSide(h)) {
        return fail("map size " + std::to_string(w) + " x " + std::to_string(h) + " tiles is outside 1..1000");
    }
    if (!readInt(map, "tilewidth", &tw, 0) || !readInt(map, "tileheight", &th, 0) || !validTile(tw) || !validTile(th)) {
        return fail("tile size is missing or outside 1..4096 pixels");
    }
    _mapSize = Size(static_cast<float>(w), static_cast<float>(h));
    _tileSize = Size(static_cast<float>(tw), static_cast<float>(th));
    readProperties(map, &_properties);

    // Tile sets first: layers are checked against every set of the map, wherever it is declared.
    for (pugi::xml_node ts : map.children("tileset")) {
        if (!parseTileset(ts, _resourcePath)) return false;
    }
    // Sorting puts neighbouring sets side by side, so one pass finds both duplicates and the
    // distance to the next set.
    std::sort(_tilesets.begin(), _tilesets.end(),
              [](const auto& a, const auto& b) { return a->firstGid < b->firstGid; });
    for (size_t i = 1; i < _tilesets.size(); ++i) {
        if (_tilesets[i]->firstGid == _tilesets[i - 1]->firstGid) return fail("two tile sets share a firstgid");
        // A set of unknown length ends where the next one starts.
        auto& prev = _tilesets[i - 1];
        // At least 1 after the sort and the duplicate check. With firstgids 1 and 101 the room is
        // 100: a set counting 0 or 120 tiles gets 100, one counting 64 keeps 64. The last set has
        // no successor and keeps its count.
        uint32_t room = _tilesets[i]->firstGid - prev->firstGid;
        if (prev->tileCount == 0 || prev->tileCount > room) prev->tileCount = room;
    }
    return parseChildren(map);
}

// File order survives flattening: a layer inside a group lands in _layers between the layers
// before and after that group. Other elements, such as image layers, are passed over without a log
// line.
bool TMXMapInfo::parseChildren(const pugi::xml_node& parent) {
    for (pugi::xml_node child : parent.children()) {
        std::string kind = child.name();
        if (kind == "layer") {
            if (!parseLayer(child)) return false;
        } else if (kind == "objectgroup") {
            if (!parseObjectGroup(child)) return false;
        } else if (kind == "group") {
            // Group layers are flattened: their tile layers and object groups join the map's.
            if (!parseChildren(child)) return false;
        }
    }
    return true;
}

bool TMXMapInfo::parseTileset(const pugi::xml_node& node, const std::string& baseDir) {
    auto info = std::make_shared<TMXTilesetInfo>();
    int firstGid = 0;
    // Zero is refused because gid 0 means an empty tile, and a value above kGidMask would run into
    // the flip flag bits. The test for less than 1 comes before the cast, so a negative number
    // cannot turn into a large unsigned one.
    if (!readInt(node, "firstgid", &firstGid, 0) || firstGid < 1 || static_cast<uint32_t>(firstGid) > kGidMask) {
        return fail("tile set without a valid firstgid");
    }
    info->firstGid = static_cast<uint32_t>(firstGid);
    std::string source = assetName(_label, node.attribute("source").value());
    // A source that ends up empty must stop here, or the node would be read below as an inline
    // tile set.
    if (node.attribute("source") && source.empty()) return fail("external tile set without a usable name");
    if (!source.empty()) {
        std::string path = joinPath(baseDir, source);
        FileUtils* files = FileUtils::getInstance();
        std::string full = files->fullPathForFilename(path);
        if (full.empty()) return fail("external tile set \"" + source + "\" not found");
        std::string text = files->getStringFromFile(full);
        pugi::xml_document doc;
        pugi::xml_parse_result parsed = doc.load_buffer(text.data(), text.size());
        if (!parsed) return fail("external tile set \"" + source + "\": malformed XML: " + parsed.description());
        pugi::xml_node ts = doc.child("tileset");
        if (!ts) return fail("external tile set \"" + source + "\" has no <tileset>");
        // The external file's own folder becomes the base, so its image is looked up beside the
        // tile set, not beside the map. firstGid still comes from the map's node, since each map
        // may number the same set differently.
        if (!parseTilesetBody(ts, directoryOf(full), info.get())) return false;
    } else if (!parseTilesetBody(node, baseDir, info.get())) {
        return false;
    }
    _tilesets.push_back(std::move(info));
    return true;
}

bool TMXMapInfo::parseTilesetBody(const pugi::xml_node& node, const std::string& baseDir, TMXTilesetInfo* info) {
    info->name = node.attribute("name").value();
    int tw = 0, th = 0, spacing = 0, margin = 0, count = 0, columns = 0;
    if (!readInt(node, "tilewidth", &tw, static_cast<int>(_tileSize.width)) ||
        !readInt(node, "tileheight", &th, static_cast<int>(_tileSize.height)) || !validTile(tw) || !validTile(th)) {
        return fail("tile set \"" + info->name + "\": tile size is outside 1..4096 pixels");
    }
    if (!readInt(node, "spacing", &spacing, 0) || !readInt(node, "margin", &margin, 0) || spacing < 0 ||
        margin < 0 || spacing > kMaxTilePixels || margin > kMaxTilePixels) {
        return fail("tile set \"" + info->name + "\": bad spacing or margin");
    }
    if (!readInt(node, "tilecount", &count, 0) || !readInt(node, "columns", &columns, 0) || count < 0 || columns < 0) {
        return fail("tile set \"" + info->name + "\": bad tile count or columns");
    }
    info->tileSize = Size(static_cast<float>(tw), static_cast<float>(th));
    info->spacing = spacing;
    info->margin = margin;
    info->tileCount = static_cast<uint32_t>(count);
    info->columns = columns;
    if (pugi::xml_node image = node.child("image")) {
        info->sourceImage = joinPath(baseDir, assetName(_label, image.attribute("source").value()));
        int iw = 0, ih = 0;
        if (!readInt(image, "width", &iw, 0) || !readInt(image, "height", &ih, 0) || iw < 0 || ih < 0) {
            return fail("tile set \"" + info->name + "\": bad image size");
        }
        info->imageSize = Size(static_cast<float>(iw), static_cast<float>(ih));
    }
    // Runs once tile size, spacing, margin, count, columns and image size are filled in, and
    // before parseMap trims tileCount against the next set.
    info->deriveGridFromImage();
    for (pugi::xml_node tile : node.children("tile")) {
        int id = -1;
        if (!readInt(tile, "id", &id, -1) || id < 0) return fail("tile set \"" + info->name + "\": tile without a valid id");
        ValueMap props;
        readProperties(tile, &props);
        // The key is the id within the set, not the gid: id 4 in a set with firstGid 101 is gid
        // 105. Tiles without properties get no entry.
        if (!props.empty()) info->tileProperties[static_cast<uint32_t>(id)] = std::move(props);
    }
    return true;
}

// The layer is built in a local and joins _layers as the last step, so a refused one leaves no
// half-read entry behind.
bool TMXMapInfo::parseLayer(const pugi::xml_node& node) {
    TMXLayerInfo layer;
    layer.name = node.attribute("name").value();
    const std::string what = "layer \"" + layer.name + "\": ";
    if (!readInt(node, "width", &layer.width, static_cast<int>(_mapSize.width)) ||
        !readInt(node, "height", &layer.height, static_cast<int>(_mapSize.height)) || !validSide(layer.width) ||
        !validSide(layer.height)) {
        return fail(what + "size is outside 1..1000 tiles");
    }
    layer.visible = node.attribute("visible").as_int(1) != 0;
    float opacity = 1;
    if (!readFloat(node, "opacity", &opacity, 1)) return fail(what + "opacity is not a number");
    // Clamping keeps the product within 0..255 before the narrowing cast: 0.5 gives 127.5, which
    // lround takes to 128, and 1.7 gives 255.
    layer.opacity = static_cast<uint8_t>(std::lround(std::clamp(opacity, 0.0f, 1.0f) * 255));
    float ox = 0, oy = 0;
    if (!readFloat(node, "offsetx", &ox, 0) || !readFloat(node, "offsety", &oy, 0)) return fail(what + "bad offset");
    // File offsets grow downwards and node space grows upwards, so an offsety of 16 becomes -16.
    layer.offset = Vec2(ox, -oy);
    readProperties(node, &layer.properties);
    pugi::xml_node data = node.child("data");
    if (!data) return fail(what + "no <data>");
    if (!parseLayerData(data, &layer)) return false;
    dropUnknownGids(&layer);
    _layers.push_back(std::move(layer));
    return true;
}

bool TMXMapInfo::parseLayerData(const pugi::xml_node& data, TMXLayerInfo* layer) {
    const std::string what = "layer \"" + layer->name + "\": ";
    const size_t expected = static_cast<size_t>(layer->width) * static_cast<size_t>(layer->height);
    if (data.child("chunk")) return fail(what + "chunked (infinite) data is not supported");
    std::string encoding = data.attribute("encoding").value();
    std::string compression = data.attribute("compression").value();
    std::string error;
    if (encoding == "csv") {
        if (!compression.empty()) return fail(what + "compressed CSV is not supported");
        if (!tiledata::parseCsv(data.text().get(), &layer->tiles, &error)) return fail(what + "bad CSV: " + error);
    } else if (encoding == "base64") {
        std::vector<unsigned char> bytes;
        if (!tiledata::decodeBase64(data.text().get(), &bytes, &error)) return fail(what + error);
        if (compression == "zlib" || compression == "gzip") {
            std::vector<unsigned char> raw;
            // The layer's size fixes the unpacked length at four bytes per gid: 100 x 100 tiles
            // ask for 40000 bytes.
            if (!tiledata::inflateExact(bytes, compression == "gzip", expected * 4, &raw, &error)) {
                return fail(what + compression + ": " + error);
            }
            bytes.swap(raw);
        } else if (!compression.empty()) {
            return fail(what + "unknown compression \"" + compression + "\"");
        }
        // Uncompressed base64 arrives here with whatever length it had; ten bytes would be two and
        // a half gids.
        if (bytes.size() % 4 != 0) return fail(what + "data is not a whole number of gids");
        layer->tiles = tiledata::gidsFromBytes(bytes);
    } else if (encoding.empty()) {
        for (pugi::xml_node tile : data.children("tile")) {
            // Stops one tile past the expected count: a 2 x 2 layer with 900 tile elements stores
            // 5, enough for the size check below to refuse it.
            if (layer->tiles.size() > expected) break;
            pugi::xml_attribute gid = tile.attribute("gid");
            char* end = nullptr;
            // A tile without a gid attribute counts as empty. A given one is parsed wider than 32
            // bits, so a larger value is noticed instead of cut; the full 32-bit range is allowed
            // because flip flags sit at its top.
            unsigned long long v = gid ? std::strtoull(gid.value(), &end, 10) : 0;
            if (gid && (end == gid.value() || *end != '\0' || v > 0xFFFFFFFFull)) return fail(what + "bad tile gid");
            layer->tiles.push_back(static_cast<uint32_t>(v));
        }
    } else {
        return fail(what + "unknown encoding \"" + encoding + "\"");
    }
    // Tiles have no coordinates of their own, only their place in the list, so a single missing
    // gid would shift all that follow.
    if (layer->tiles.size() != expected) {
        return fail(what + "has " + std::to_string(layer->tiles.size()) + " tiles, its size " +
                    std::to_string(layer->width) + " x " + std::to_string(layer->height) + " needs " +
                    std::to_string(expected));
    }
    return true;
}

// Afterwards a non-zero entry has a tile set and an empty tile is exactly 0. A raw 0x80000000, a
// flip flag without a tile, is cleared too but not counted as dropped. Entries are zeroed in
// place, never erased, so the grid keeps its length.
void TMXMapInfo::dropUnknownGids(TMXLayerInfo* layer) {
    size_t dropped = 0;
    uint32_t firstBad = 0;
    for (uint32_t& raw : layer->tiles) {
        uint32_t gid = raw & kGidMask;
        if (gid == 0) {
            raw = 0;
            continue;
        }
        if (!tilesetForGid(gid)) {
            if (dropped++ == 0) firstBad = gid;
            raw = 0;
        }
    }
    if (dropped > 0) {
        log("TMX %s: layer \"%s\": %zu tiles with gids no tile set covers (first %u) read as empty", _label.c_str(),
            layer->name.c_str(), dropped, firstBad);
    }
}

bool TMXMapInfo::parseObjectGroup(const pugi::xml_node& node) {
    TMXObjectGroup* group = TMXObjectGroup::create();
    group->setGroupName(node.attribute("name").value());
    readProperties(node, &group->getProperties());
    const float mapHeightPx = _mapSize.height * _tileSize.height;
    for (pugi::xml_node obj : node.children("object")) {
        float x = 0, y = 0, w = 0, h = 0, rotation = 0;
        if (!readFloat(obj, "x", &x, 0) || !readFloat(obj, "y", &y, 0) || !readFloat(obj, "width", &w, 0) ||
            !readFloat(obj, "height", &h, 0) || !readFloat(obj, "rotation", &rotation, 0) || w < 0 || h < 0) {
            return fail("object group \"" + group->getGroupName() + "\": object with a bad position or size");
        }
        // Custom properties go in first so that the built-in keys written below win: a custom
        // property called "x" cannot replace the object's position.
        ValueMap object;
        readProperties(obj, &object);
        object["name"] = Value(obj.attribute("name").value());
        std::string type = obj.attribute("type") ? obj.attribute("type").value() : obj.attribute("class").value();
        object["type"] = Value(type);
        object["x"] = Value(x);
        bool tileObject = static_cast<bool>(obj.attribute("gid"));
        // On a map 320 pixels high, a rectangle at file y 64 with height 32 gets 320 - 64 - 32 =
        // 224, while a tile object at file y 64 gets 256.
        object["y"] = Value(tileObject ? mapHeightPx - y : mapHeightPx - y - h);
        object["width"] = Value(w);
        object["height"] = Value(h);
        if (obj.attribute("id")) object["id"] = Value(obj.attribute("id").as_int());
        // Masking drops the flip flags, so 0x80000005 is stored as 5, and the largest masked gid,
        // 0x0FFFFFFF, fits a signed int.
        if (tileObject) object["gid"] = Value(static_cast<int>(obj.attribute("gid").as_uint() & kGidMask));
        if (obj.attribute("rotation")) object["rotation"] = Value(rotation);
        group->getObjects().push_back(Value(std::move(object)));
    }
    _objectGroups.pushBack(group);
    return true;
}

std::shared_ptr<TMXTilesetInfo> TMXMapInfo::tilesetForGid(uint32_t gid) const {
    return TMXTilesetInfo::find(_tilesets, gid);
}

Value TMXMapInfo::getPropertiesForGID(uint32_t gid) const { return TMXTilesetInfo::propertiesFor(_tilesets, gid); }

}  // namespace engine
