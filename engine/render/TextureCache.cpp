/*
 * Maps image names to textures and holds one reference to each until it is removed. addImage
 * resolves the name, reads only the image's header for its size, and stores either the texture or
 * a placeholder. The key is the name as given, so two names for one file get a texture each. A
 * stored placeholder is returned even if the file appears later, until its entry is removed.
 */
#include "render/TextureCache.h"

#include <cstdint>

#include "base/Log.h"
#include "render/ImageHeader.h"
#include "render/Texture2D.h"
#include "storage/FileUtils.h"

namespace engine {

TextureCache* TextureCache::getInstance() {
    static TextureCache* instance = new TextureCache();
    return instance;
}

TextureCache::~TextureCache() { removeAllTextures(); }

Texture2D* TextureCache::addImage(const std::string& filename) {
    auto it = _textures.find(filename);
    if (it != _textures.end()) return it->second;

    Texture2D* texture = nullptr;
    std::string fullPath = filename.empty() ? "" : FileUtils::getInstance()->fullPathForFilename(filename);
    if (fullPath.empty()) {
        logOnce("texture:" + filename, "TextureCache: image \"" + filename + "\" not found; using a placeholder");
        texture = Texture2D::createPlaceholder(filename);
    } else {
        uint32_t width = 0, height = 0;
        if (ImageHeader::readFileSize(fullPath, width, height)) {
            texture = Texture2D::create(filename, fullPath, int(width), int(height));
        } else {
            logOnce("texture:" + filename, "TextureCache: \"" + fullPath +
                                               "\" is not a PNG or JPEG image of a usable size; using a placeholder");
            texture = Texture2D::createPlaceholder(filename);
        }
    }
    // The texture arrives autoreleased; without this reference the map would soon point at a
    // destroyed object.
    texture->retain();
    _textures[filename] = texture;
    return texture;
}

Texture2D* TextureCache::getTextureForKey(const std::string& filename) const {
    auto it = _textures.find(filename);
    return it == _textures.end() ? nullptr : it->second;
}

void TextureCache::removeTexture(Texture2D* texture) {
    if (!texture) return;
    // The map is keyed by name, so finding a texture means walking all of it; erase returns the
    // next valid iterator.
    for (auto it = _textures.begin(); it != _textures.end();) {
        if (it->second == texture) {
            it->second->release();
            it = _textures.erase(it);
        } else {
            ++it;
        }
    }
}

void TextureCache::removeTextureForKey(const std::string& filename) {
    auto it = _textures.find(filename);
    if (it == _textures.end()) return;
    it->second->release();
    _textures.erase(it);
}

void TextureCache::removeAllTextures() {
    for (auto& entry : _textures) entry.second->release();
    _textures.clear();
}

}  // namespace engine
