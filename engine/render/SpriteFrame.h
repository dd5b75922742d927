// SpriteFrame: a rectangle of a texture shown as one picture. A sheet packer
// may trim transparent borders (the original size is the untrimmed picture,
// the offset moves the trimmed rectangle's centre from the original's centre)
// and may store the rectangle rotated by 90 degrees clockwise in the texture
// (the rect then keeps the picture's upright width and height).
#pragma once
#include <string>

#include "base/Geometry.h"
#include "base/Ref.h"

namespace engine {

class Texture2D;

class SpriteFrame : public Ref {
public:
    // Texture by image file name (through the TextureCache; a missing image gives a placeholder).
    static SpriteFrame* create(const std::string& textureFile, const Rect& rect);
    static SpriteFrame* create(const std::string& textureFile, const Rect& rect, bool rotated, const Vec2& offset,
                               const Size& originalSize);
    // Null texture or a rectangle with a negative or non-finite side: logged, null.
    static SpriteFrame* createWithTexture(Texture2D* texture, const Rect& rect);
    static SpriteFrame* createWithTexture(Texture2D* texture, const Rect& rect, bool rotated, const Vec2& offset,
                                          const Size& originalSize);
    ~SpriteFrame() override;

    SpriteFrame* clone() const;

    Texture2D* getTexture() const { return _texture; }
    void setTexture(Texture2D* texture);
    const Rect& getRect() const { return _rect; }
    void setRect(const Rect& rect) { _rect = rect; }
    bool isRotated() const { return _rotated; }
    void setRotated(bool rotated) { _rotated = rotated; }
    const Vec2& getOffset() const { return _offset; }
    void setOffset(const Vec2& offset) { _offset = offset; }
    const Size& getOriginalSize() const { return _originalSize; }
    void setOriginalSize(const Size& size) { _originalSize = size; }

    // True for a rectangle with finite, non-negative sides and a finite origin.
    static bool isUsableRect(const Rect& rect);

private:
    SpriteFrame() = default;
    bool init(Texture2D* texture, const Rect& rect, bool rotated, const Vec2& offset, const Size& originalSize);

    Texture2D* _texture = nullptr;
    Rect _rect;
    bool _rotated = false;
    Vec2 _offset;
    Size _originalSize;
};

}  // namespace engine
