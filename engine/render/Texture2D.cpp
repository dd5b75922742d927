/*
 * Both factories return autoreleased textures, so whoever keeps one must retain it.
 */
#include "render/Texture2D.h"

namespace engine {

Texture2D* Texture2D::create(const std::string& name, const std::string& path, int pixelsWide, int pixelsHigh) {
    auto* texture = new Texture2D();
    texture->_name = name;
    texture->_path = path;
    // Negative sizes become 0, so the content size is never negative.
    texture->_pixelsWide = pixelsWide > 0 ? pixelsWide : 0;
    texture->_pixelsHigh = pixelsHigh > 0 ? pixelsHigh : 0;
    texture->autorelease();
    return texture;
}

Texture2D* Texture2D::createPlaceholder(const std::string& name) {
    Texture2D* texture = create(name, "", kPlaceholderSide, kPlaceholderSide);
    texture->_placeholder = true;
    return texture;
}

}  // namespace engine
