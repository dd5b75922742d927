/*
 * Turns image files into SDL textures on first request and keeps the outcome, success or failure,
 * in a map keyed by path. The overload for engine textures screens out placeholders and bad sizes,
 * then passes the path to the string overload, which decodes and uploads. The store owns its
 * textures until clear() or the destructor destroys them, so the renderer must still exist at that
 * point.
 */
#include "TextureStore.h"

#include <SDL.h>
#include <SDL_image.h>

#include "base/Log.h"
#include "render/Texture2D.h"

namespace desktop {

TextureStore::~TextureStore() { clear(); }

void TextureStore::clear() {
    for (auto& [path, entry] : _entries)
        if (entry.texture) SDL_DestroyTexture(entry.texture);
    _entries.clear();
}

const TextureStore::Entry& TextureStore::get(const engine::Texture2D* texture) {
    static const Entry missing;
    if (!texture || texture->isPlaceholder()) return missing;
    const int w = texture->getPixelsWide(), h = texture->getPixelsHigh();
    // A side of exactly kMaxSide passes; 16385 does not. A texture turned away here gets the
    // shared static entry and adds nothing to the map.
    if (w <= 0 || h <= 0 || w > kMaxSide || h > kMaxSide) {
        engine::logOnce("desktop-size:" + texture->getPath(),
                        "desktop: " + texture->getPath() + " claims " + std::to_string(w) + " x " + std::to_string(h) +
                            " pixels; not decoded, drawing a placeholder");
        return missing;
    }
    return get(texture->getPath(), texture->isAntiAlias());
}

const TextureStore::Entry& TextureStore::get(const std::string& path, bool antiAlias) {
    auto found = _entries.find(path);
    if (found != _entries.end()) return found->second;
    // Inserted before decoding, so the early returns below leave an empty entry that later calls
    // find. References to it survive further insertions, as unordered_map does not move its
    // elements, but not clear().
    Entry& entry = _entries[path];
    if (path.empty()) return entry;
    SDL_Surface* image = IMG_Load(path.c_str());
    if (!image) {
        engine::logOnce("desktop-image:" + path, "desktop: cannot decode " + path + ": " + IMG_GetError() +
                                                     "; drawing a placeholder");
        return entry;
    }
    entry.texture = SDL_CreateTextureFromSurface(_renderer, image);
    if (entry.texture) {
        entry.width = image->w;
        entry.height = image->h;
        SDL_SetTextureBlendMode(entry.texture, SDL_BLENDMODE_BLEND);
        SDL_SetTextureScaleMode(entry.texture, antiAlias ? SDL_ScaleModeLinear : SDL_ScaleModeNearest);
    } else {
        engine::logOnce("desktop-texture:" + path,
                        "desktop: cannot make a texture of " + path + ": " + SDL_GetError() + "; drawing a placeholder");
    }
    SDL_FreeSurface(image);
    return entry;
}

}  // namespace desktop
