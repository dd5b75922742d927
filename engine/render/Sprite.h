// Sprite: draws a rectangle of a texture, usually a sprite frame of a loaded
// sheet. The content size is the frame's original (untrimmed) size; the drawn
// rectangle sits inside it at getOffsetPosition(). Flips mirror the drawing
// (and the trim offset) without changing the node's transform.
//
// Missing assets: an unknown image file or frame name gives a 64 x 64
// placeholder sprite (isPlaceholder()), logged once per name. Changing the
// frame of an existing sprite to an unknown name (setSpriteFrame(name)) is
// logged and leaves the sprite as it was; callers rely on that to keep a
// picture when an optional frame is absent.
#pragma once
#include <string>

#include "base/Geometry.h"
#include "core/Node.h"
#include "render/BlendFunc.h"

namespace engine {

class SpriteFrame;
class Texture2D;

class Sprite : public Node {
public:
    static Sprite* create();
    static Sprite* create(const std::string& filename);
    static Sprite* create(const std::string& filename, const Rect& rect);
    static Sprite* createWithTexture(Texture2D* texture);
    static Sprite* createWithTexture(Texture2D* texture, const Rect& rect, bool rotated = false);
    static Sprite* createWithSpriteFrame(SpriteFrame* frame);
    static Sprite* createWithSpriteFrameName(const std::string& frameName);
    ~Sprite() override;

    bool init() override;
    virtual bool initWithFile(const std::string& filename);
    virtual bool initWithFile(const std::string& filename, const Rect& rect);
    virtual bool initWithTexture(Texture2D* texture, const Rect& rect, bool rotated = false);
    virtual bool initWithSpriteFrame(SpriteFrame* frame);
    virtual bool initWithSpriteFrameName(const std::string& frameName);

    // --- picture
    virtual void setSpriteFrame(SpriteFrame* frame);
    virtual void setSpriteFrame(const std::string& frameName);
    // The frame last set (the same object), or one describing the current rectangle.
    SpriteFrame* getSpriteFrame() const;
    bool isFrameDisplayed(SpriteFrame* frame) const;

    // From a file: the whole image becomes the rectangle.
    virtual void setTexture(const std::string& filename);
    // Keeps the rectangle (the whole texture when there was none).
    virtual void setTexture(Texture2D* texture);
    Texture2D* getTexture() const { return _texture; }

    // Unrotated rectangle of the texture; the content size becomes its size.
    virtual void setTextureRect(const Rect& rect);
    virtual void setTextureRect(const Rect& rect, bool rotated, const Size& untrimmedSize);
    const Rect& getTextureRect() const { return _rect; }
    bool isTextureRectRotated() const { return _rectRotated; }
    // Bottom-left corner of the drawn rectangle inside the content box.
    const Vec2& getOffsetPosition() const { return _offsetPosition; }

    bool isPlaceholder() const;

    // --- look
    // Virtual so that game sprites can keep attached nodes facing with them.
    virtual void setFlippedX(bool flipped);
    virtual void setFlippedY(bool flipped);
    bool isFlippedX() const { return _flippedX; }
    bool isFlippedY() const { return _flippedY; }
    void setStretchEnabled(bool enabled) { _stretchEnabled = enabled; }
    bool isStretchEnabled() const { return _stretchEnabled; }
    void setBlendFunc(const BlendFunc& blendFunc) { _blendFunc = blendFunc; }
    const BlendFunc& getBlendFunc() const { return _blendFunc; }

protected:
    Sprite() = default;
    bool initBase();
    bool initPlaceholder(const std::string& name);
    void setTextureInternal(Texture2D* texture);
    void setSpriteFrameInternal(SpriteFrame* frame);
    void updateOffsetPosition();

    Texture2D* _texture = nullptr;
    mutable SpriteFrame* _spriteFrame = nullptr;
    Rect _rect;
    bool _rectRotated = false;
    Vec2 _unflippedOffsetPositionFromCenter;
    Vec2 _offsetPosition;
    bool _flippedX = false;
    bool _flippedY = false;
    bool _stretchEnabled = false;
    BlendFunc _blendFunc = BlendFunc::ALPHA_NON_PREMULTIPLIED;
};

}  // namespace engine
