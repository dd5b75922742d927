// TextureCache: one Texture2D per image file, found through FileUtils and
// kept until removed. A missing or unreadable image is logged once and gives a
// placeholder texture (kept under that name too, so it is logged only once).
#pragma once
#include <string>
#include <unordered_map>

namespace engine {

class Texture2D;

class TextureCache {
public:
    static TextureCache* getInstance();

    // Never null: the image's texture, or a placeholder.
    Texture2D* addImage(const std::string& filename);
    // The cached texture for `filename`, or null when it was never added.
    Texture2D* getTextureForKey(const std::string& filename) const;
    void removeTexture(Texture2D* texture);
    void removeTextureForKey(const std::string& filename);
    void removeAllTextures();
    size_t getTextureCount() const { return _textures.size(); }

private:
    TextureCache() = default;
    ~TextureCache();
    // Keyed by the name asked for; a texture is retained once per key.
    std::unordered_map<std::string, Texture2D*> _textures;
};

}  // namespace engine
