// Texture2D: an image a renderer can draw, known by its file and pixel size.
// The engine itself never decodes pixels: the size comes from the image
// header, and a renderer loads the file when it first draws it. A texture
// whose file is missing or unreadable is a placeholder of a fixed size that a
// renderer shows as a labelled box.
// Textures are straight (non-premultiplied) alpha, as image files hold them.
#pragma once
#include <string>

#include "base/Geometry.h"
#include "base/Ref.h"

namespace engine {

class Texture2D : public Ref {
public:
    // Side of a placeholder texture, in pixels.
    static constexpr int kPlaceholderSide = 64;

    // `path` is the file's full path; `name` the name it was asked for.
    static Texture2D* create(const std::string& name, const std::string& path, int pixelsWide, int pixelsHigh);
    static Texture2D* createPlaceholder(const std::string& name);

    const std::string& getName() const { return _name; }
    // Empty for a placeholder.
    const std::string& getPath() const { return _path; }
    int getPixelsWide() const { return _pixelsWide; }
    int getPixelsHigh() const { return _pixelsHigh; }
    // One pixel is one design unit.
    Size getContentSize() const { return Size(float(_pixelsWide), float(_pixelsHigh)); }
    bool isPlaceholder() const { return _placeholder; }
    bool hasPremultipliedAlpha() const { return false; }

    // Filtering a renderer should use: linear (anti-aliased, the default) or nearest.
    void setAntiAliasTexParameters() { _antiAlias = true; }
    void setAliasTexParameters() { _antiAlias = false; }
    bool isAntiAlias() const { return _antiAlias; }

private:
    Texture2D() = default;
    std::string _name;
    std::string _path;
    int _pixelsWide = 0;
    int _pixelsHigh = 0;
    bool _placeholder = false;
    bool _antiAlias = true;
};

}  // namespace engine
