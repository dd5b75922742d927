/*
 * Reads sprite sheets into a table of retained frames and answers lookups by frame name or alias.
 * The file loaders return early for a sheet already loaded; otherwise they parse the property list
 * and pass it with a texture to addSpriteFramesWithDictionary, which turns the entries into frames
 * one by one. Four tables work together: the frames, the aliases that point to frame names, the
 * names each sheet added, and the set of loaded sheets. Each pointer in the frame table stands for
 * one reference, released when its entry is dropped or replaced.
 */
#include "render/SpriteFrameCache.h"

#include <cmath>

#include "base/Log.h"
#include "render/PropertyList.h"
#include "render/SpriteFrame.h"
#include "render/Texture2D.h"
#include "render/TextureCache.h"
#include "storage/FileUtils.h"

namespace engine {

namespace {

// Takes numeric values and also strings, which asDouble converts; other types fail. On failure out
// is left as it was, and infinity or NaN counts as failure, so one such value makes a format 0
// frame be skipped.
bool readNumber(const ValueMap& map, const char* key, float& out) {
    const Value* v = PropertyList::find(map, key);
    if (!v) return false;
    switch (v->getType()) {
        case Value::Type::INTEGER:
        case Value::Type::FLOAT:
        case Value::Type::DOUBLE:
        case Value::Type::STRING: break;
        default: return false;
    }
    double d = v->asDouble();
    if (!std::isfinite(d)) return false;
    out = static_cast<float>(d);
    return true;
}

bool readString(const ValueMap& map, const char* key, std::string& out) {
    const Value* v = PropertyList::find(map, key);
    if (!v || v->getType() != Value::Type::STRING) return false;
    out = v->asString();
    return true;
}

bool readFlag(const ValueMap& map, const char* key) {
    const Value* v = PropertyList::find(map, key);
    return v && v->asBool();
}

// Keeps the slash so that a file name can be appended directly: "ui/menu.plist" gives "ui/", and a
// bare "menu.plist" gives an empty string.
std::string directoryOf(const std::string& path) {
    size_t slash = path.find_last_of('/');
    return slash == std::string::npos ? "" : path.substr(0, slash + 1);
}

// A dot counts as the start of an extension only after the last slash: "ui/menu.plist" becomes
// "ui/menu.png", while "v1.2/menu" has its dot in the folder and becomes "v1.2/menu.png".
std::string replaceExtension(const std::string& name, const std::string& extension) {
    size_t dot = name.find_last_of('.');
    size_t slash = name.find_last_of('/');
    if (dot == std::string::npos || (slash != std::string::npos && dot < slash)) return name + extension;
    return name.substr(0, dot) + extension;
}

}  // namespace

SpriteFrameCache* SpriteFrameCache::getInstance() {
    static SpriteFrameCache* instance = new SpriteFrameCache();
    return instance;
}

SpriteFrameCache::~SpriteFrameCache() { removeSpriteFrames(); }

// Tries "realTextureFileName", then "textureFileName", then the sheet's own name with .png; an
// empty string counts as missing. The asset check runs on the bare name, before the sheet's folder
// is put in front of it.
std::string SpriteFrameCache::textureFileFor(const std::string& plist, const ValueMap& metadata) const {
    std::string name;
    if (!readString(metadata, "realTextureFileName", name) || name.empty()) {
        if (!readString(metadata, "textureFileName", name) || name.empty()) name = replaceExtension(plist, ".png");
    }
    // The sheet names its image relative to the asset folders; it may not reach outside them.
    if (!PropertyList::isAssetRelative(name)) {
        log("SpriteFrameCache: sheet \"%s\" names the texture \"%s\" outside the assets; using its own name",
            plist.c_str(), name.c_str());
        name = replaceExtension(plist, ".png");
    }
    // A texture named relative to the sheet sits beside it.
    std::string beside = directoryOf(plist) + name;
    // For the sheet "ui/menu.plist" and the name "menu.png" this returns "ui/menu.png" if that
    // file exists, else "menu.png". A sheet without a folder makes both names equal, so the file
    // lookup is skipped.
    if (beside != name && FileUtils::getInstance()->isFileExist(beside)) return beside;
    return name;
}

// The list has to be read before the texture can be requested, because its metadata may name the
// image. Missing metadata, or metadata that is not a dictionary, is replaced by an empty map,
// which leads textureFileFor to the sheet's own name.
bool SpriteFrameCache::addSpriteFramesWithFile(const std::string& plist) {
    if (isSpriteFramesWithFileLoaded(plist)) return true;
    ValueMap dictionary;
    if (!PropertyList::readFile(plist, dictionary)) {
        log("SpriteFrameCache: sheet \"%s\" could not be read; no frames added", plist.c_str());
        return false;
    }
    const Value* metadata = PropertyList::find(dictionary, "metadata");
    ValueMap emptyMetadata;
    std::string textureFile =
        textureFileFor(plist, metadata && metadata->getType() == Value::Type::MAP ? metadata->asValueMap() : emptyMetadata);
    return addSpriteFramesWithDictionary(dictionary, TextureCache::getInstance()->addImage(textureFile), plist);
}

// The given image name is used as it is, without textureFileFor; the loaded check and the reading
// are left to the overload below.
bool SpriteFrameCache::addSpriteFramesWithFile(const std::string& plist, const std::string& textureFile) {
    return addSpriteFramesWithFile(plist, TextureCache::getInstance()->addImage(textureFile));
}

// The caller's texture takes the place of the one named in the metadata, though a frame may still
// name its own. For a sheet already loaded the texture is ignored and the existing frames stay.
bool SpriteFrameCache::addSpriteFramesWithFile(const std::string& plist, Texture2D* texture) {
    if (isSpriteFramesWithFileLoaded(plist)) return true;
    ValueMap dictionary;
    if (!PropertyList::readFile(plist, dictionary)) {
        log("SpriteFrameCache: sheet \"%s\" could not be read; no frames added", plist.c_str());
        return false;
    }
    return addSpriteFramesWithDictionary(dictionary, texture, plist);
}

// Reads one entry in the key layout of its format, checks it against the texture and builds the
// frame. Null means that this entry is skipped while the rest of the sheet goes on loading. The
// result is autoreleased, so the caller must retain it to keep it.
SpriteFrame* SpriteFrameCache::frameFromDictionary(const ValueMap& d, int format, Texture2D* texture,
                                                   const std::string& name, const std::string& source) const {
    Rect rect;
    Vec2 offset;
    Size original;
    bool rotated = false;
    bool ok = true;
    if (format == 0) {
        float x = 0, y = 0, w = 0, h = 0, ox = 0, oy = 0, ow = 0, oh = 0;
        ok = readNumber(d, "x", x) && readNumber(d, "y", y) && readNumber(d, "width", w) &&
             readNumber(d, "height", h) && readNumber(d, "offsetX", ox) && readNumber(d, "offsetY", oy) &&
             readNumber(d, "originalWidth", ow) && readNumber(d, "originalHeight", oh);
        rect = Rect(x, y, w, h);
        offset = Vec2(ox, oy);
        original = Size(ow, oh);
    } else if (format == 1 || format == 2) {
        std::string frame, off, size;
        ok = readString(d, "frame", frame) && PropertyList::parseRect(frame, rect) &&
             readString(d, "offset", off) && PropertyList::parseVec2(off, offset) &&
             readString(d, "sourceSize", size) && PropertyList::parseSize(size, original);
        // Format 1 has no rotation: a "rotated" key there is ignored.
        rotated = format == 2 && readFlag(d, "rotated");
    } else {
        // This branch is format 3, since addSpriteFramesWithDictionary lets only 0 to 3 through.
        std::string textureRect, off, size;
        ok = readString(d, "textureRect", textureRect) && PropertyList::parseRect(textureRect, rect) &&
             readString(d, "spriteOffset", off) && PropertyList::parseVec2(off, offset) &&
             readString(d, "spriteSourceSize", size) && PropertyList::parseSize(size, original);
        rotated = readFlag(d, "textureRotated");
    }
    if (!ok) {
        log("SpriteFrameCache: frame \"%s\" of \"%s\" lacks a readable rectangle, offset or size; skipped",
            name.c_str(), source.c_str());
        return nullptr;
    }
    // A non-finite offset or original size is not caught by this test; SpriteFrame's init refuses
    // it further down, which also ends in null.
    if (!SpriteFrame::isUsableRect(rect) || original.width < 0 || original.height < 0) {
        log("SpriteFrameCache: frame \"%s\" of \"%s\" has a negative size; skipped", name.c_str(), source.c_str());
        return nullptr;
    }
    // A placeholder's size says nothing about the real image, so bounds are tested on real
    // textures only. Example: a rotated 30x50 rectangle at (10, 0) covers 50x30 texels, so it
    // reaches x = 60 and y = 30 and fits a 64x32 texture, while unrotated its height of 50 would
    // not.
    if (texture && !texture->isPlaceholder()) {
        // A rotated frame lies on its side in the texture.
        float w = rotated ? rect.size.height : rect.size.width;
        float h = rotated ? rect.size.width : rect.size.height;
        Size t = texture->getContentSize();
        if (rect.origin.x < 0 || rect.origin.y < 0 || rect.origin.x + w > t.width || rect.origin.y + h > t.height) {
            log("SpriteFrameCache: frame \"%s\" of \"%s\" lies outside its %gx%g texture; skipped", name.c_str(),
                source.c_str(), t.width, t.height);
            return nullptr;
        }
    }
    return SpriteFrame::createWithTexture(texture, rect, rotated, offset, original);
}

// The texture, the "frames" dictionary and the format are all checked before any table changes, so
// a refused sheet leaves the cache as it was. Without a format in the metadata the sheet is read
// as format 0.
bool SpriteFrameCache::addSpriteFramesWithDictionary(const ValueMap& dictionary, Texture2D* texture,
                                                     const std::string& source) {
    if (!texture) {
        log("SpriteFrameCache: sheet \"%s\" has no texture; refused", source.c_str());
        return false;
    }
    const Value* frames = PropertyList::find(dictionary, "frames");
    if (!frames || frames->getType() != Value::Type::MAP) {
        log("SpriteFrameCache: sheet \"%s\" has no \"frames\" dictionary; refused", source.c_str());
        return false;
    }
    int format = 0;
    const Value* metadata = PropertyList::find(dictionary, "metadata");
    if (metadata && metadata->getType() == Value::Type::MAP) {
        const Value* f = PropertyList::find(metadata->asValueMap(), "format");
        if (f) format = f->asInt();
    }
    if (format < 0 || format > 3) {
        log("SpriteFrameCache: sheet \"%s\" has unknown format %d; refused", source.c_str(), format);
        return false;
    }

    // Loading the same source again continues its existing list. The reference stays valid through
    // the loop because nothing there adds to or erases from _framesByFile.
    std::vector<std::string>& owned = _framesByFile[source];
    size_t added = 0;
    for (const auto& entry : frames->asValueMap()) {
        const std::string& name = entry.first;
        if (entry.second.getType() != Value::Type::MAP) {
            log("SpriteFrameCache: frame \"%s\" of \"%s\" is not a dictionary; skipped", name.c_str(), source.c_str());
            continue;
        }
        // Tested before the frame's own texture is requested, so no image is loaded for an entry
        // that will be dropped. The skipped name does not enter this sheet's list, and its aliases
        // are not read either.
        if (_frames.count(name)) continue;  // the first sheet keeps the name
        Texture2D* frameTexture = texture;
        std::string own;
        if (readString(entry.second.asValueMap(), "texture", own) && !own.empty()) {
            // A frame kept in an atlas of its own family, named relative to the sheet like the sheet's texture.
            if (!PropertyList::isAssetRelative(own)) {
                log("SpriteFrameCache: frame \"%s\" of \"%s\" names the texture \"%s\" outside the assets; skipped",
                    name.c_str(), source.c_str(), own.c_str());
                continue;
            }
            std::string beside = directoryOf(source) + own;
            // Same rule as in textureFileFor: for "ui/menu.plist" and "icons.png", "ui/icons.png"
            // wins if it exists.
            if (beside != own && FileUtils::getInstance()->isFileExist(beside)) own = beside;
            frameTexture = TextureCache::getInstance()->addImage(own);
        }
        SpriteFrame* frame = frameFromDictionary(entry.second.asValueMap(), format, frameTexture, name, source);
        if (!frame) continue;
        // The frame arrives autoreleased; this reference is what keeps it alive in the table.
        frame->retain();
        _frames[name] = frame;
        owned.push_back(name);
        ++added;
        // Aliases are read only for a frame that was really added. As emplace leaves an existing
        // key alone, an alias claimed by an earlier frame keeps its first target.
        if (format == 3) {
            const Value* aliases = PropertyList::find(entry.second.asValueMap(), "aliases");
            if (aliases && aliases->getType() == Value::Type::VECTOR) {
                for (const Value& alias : aliases->asValueVector()) {
                    if (alias.getType() == Value::Type::STRING && !alias.asString().empty())
                        _aliases.emplace(alias.asString(), name);
                }
            }
        }
    }
    // The sheet counts as loaded even if every one of its entries was skipped, so the file loaders
    // will not read it again until it is removed.
    _loadedFiles.insert(source);
    (void)added;
    return true;
}

// Compares the exact string given at loading; two spellings of one path count as two sheets.
bool SpriteFrameCache::isSpriteFramesWithFileLoaded(const std::string& plist) const {
    return _loadedFiles.count(plist) != 0;
}

// Here the newcomer wins: a frame already stored under the name is replaced, whereas a sheet
// leaves it in place.
void SpriteFrameCache::addSpriteFrame(SpriteFrame* frame, const std::string& name) {
    if (!frame) {
        log("SpriteFrameCache: null frame for \"%s\" refused", name.c_str());
        return;
    }
    // Must come before the release below: adding the same frame again under its own name could
    // otherwise destroy it.
    frame->retain();
    auto it = _frames.find(name);
    if (it != _frames.end()) {
        it->second->release();
        it->second = frame;
    } else {
        _frames.emplace(name, frame);
    }
}

// An alias counts only while its target is still in the table, since removing a frame by name can
// leave aliases behind.
bool SpriteFrameCache::hasSpriteFrame(const std::string& name) const {
    if (_frames.count(name)) return true;
    auto alias = _aliases.find(name);
    return alias != _aliases.end() && _frames.count(alias->second);
}

// A real frame name takes precedence over an equal alias. The pointer is borrowed from the cache,
// so a caller that needs it after the frame is removed must retain it.
SpriteFrame* SpriteFrameCache::getSpriteFrameByName(const std::string& name) const {
    auto it = _frames.find(name);
    if (it != _frames.end()) return it->second;
    auto alias = _aliases.find(name);
    if (alias != _aliases.end()) {
        it = _frames.find(alias->second);
        if (it != _frames.end()) return it->second;
    }
    logOnce("frame:" + name, "SpriteFrameCache: no frame named \"" + name + "\"");
    return nullptr;
}

void SpriteFrameCache::removeSpriteFrameByName(const std::string& name) {
    auto alias = _aliases.find(name);
    // Copied rather than referenced, because erasing the alias on the next line destroys the
    // string it holds.
    std::string key = alias != _aliases.end() ? alias->second : name;
    if (alias != _aliases.end()) _aliases.erase(alias);
    auto it = _frames.find(key);
    if (it == _frames.end()) return;
    it->second->release();
    _frames.erase(it);
}

void SpriteFrameCache::removeSpriteFramesFromFile(const std::string& plist) {
    auto owned = _framesByFile.find(plist);
    if (owned != _framesByFile.end()) {
        for (const std::string& name : owned->second) {
            auto it = _frames.find(name);
            // A listed name may be gone already, as removeSpriteFrameByName does not touch the
            // sheet's list.
            if (it == _frames.end()) continue;
            it->second->release();
            _frames.erase(it);
        }
        _framesByFile.erase(owned);
    }
    // Runs after the frames are gone and sweeps the whole table, so it also drops aliases orphaned
    // by earlier removals. Since erase returns the following entry, the iterator advances only
    // when the alias is kept.
    for (auto it = _aliases.begin(); it != _aliases.end();) {
        if (_frames.count(it->second)) ++it;
        else it = _aliases.erase(it);
    }
    // Without this the sheet would still count as loaded, and a later load would return true
    // without restoring its frames.
    _loadedFiles.erase(plist);
}

void SpriteFrameCache::removeSpriteFrames() {
    // The references must be released before clear, which discards the raw pointers without
    // releasing anything.
    for (auto& entry : _frames) entry.second->release();
    _frames.clear();
    _aliases.clear();
    _framesByFile.clear();
    _loadedFiles.clear();
}

}  // namespace engine
