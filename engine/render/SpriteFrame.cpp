/*
 * Creates reference-counted frames that tie a rectangle to a texture. The factories and clone all
 * end in the longer createWithTexture, whose init tests its input before it stores anything. A
 * frame owns one reference to its texture, swapped in setTexture and given back by the destructor.
 */
#include "render/SpriteFrame.h"

#include <cmath>

#include "base/Log.h"
#include "render/Texture2D.h"
#include "render/TextureCache.h"

namespace engine {

SpriteFrame* SpriteFrame::create(const std::string& textureFile, const Rect& rect) {
    return create(textureFile, rect, false, Vec2::ZERO, rect.size);
}

SpriteFrame* SpriteFrame::create(const std::string& textureFile, const Rect& rect, bool rotated, const Vec2& offset,
                                 const Size& originalSize) {
    return createWithTexture(TextureCache::getInstance()->addImage(textureFile), rect, rotated, offset, originalSize);
}

SpriteFrame* SpriteFrame::createWithTexture(Texture2D* texture, const Rect& rect) {
    return createWithTexture(texture, rect, false, Vec2::ZERO, rect.size);
}

SpriteFrame* SpriteFrame::createWithTexture(Texture2D* texture, const Rect& rect, bool rotated, const Vec2& offset,
                                            const Size& originalSize) {
    auto* frame = new SpriteFrame();
    if (!frame->init(texture, rect, rotated, offset, originalSize)) {
        delete frame;
        return nullptr;
    }
    frame->autorelease();
    return frame;
}

bool SpriteFrame::isUsableRect(const Rect& r) {
    return std::isfinite(r.origin.x) && std::isfinite(r.origin.y) && std::isfinite(r.size.width) &&
           std::isfinite(r.size.height) && r.size.width >= 0 && r.size.height >= 0;
}

bool SpriteFrame::init(Texture2D* texture, const Rect& rect, bool rotated, const Vec2& offset,
                       const Size& originalSize) {
    if (!texture) {
        log("SpriteFrame: no texture; refused");
        return false;
    }
    // The offset and original size are packed into a Rect only to share the test: an offset of
    // (-3, 2) passes, since an origin need only be finite, but an original width of -1 does not.
    if (!isUsableRect(rect) || !isUsableRect(Rect(offset, originalSize))) {
        log("SpriteFrame: unusable rectangle (%g, %g, %g, %g); refused", rect.origin.x, rect.origin.y,
            rect.size.width, rect.size.height);
        return false;
    }
    setTexture(texture);
    _rect = rect;
    _rotated = rotated;
    _offset = offset;
    _originalSize = originalSize;
    return true;
}

SpriteFrame::~SpriteFrame() {
    if (_texture) _texture->release();
}

// Unlike init, this accepts null, which leaves the frame without a texture.
void SpriteFrame::setTexture(Texture2D* texture) {
    if (texture == _texture) return;
    if (texture) texture->retain();
    if (_texture) _texture->release();
    _texture = texture;
}

// The copy shares the texture but holds its own reference. It passes through init again, so a
// frame whose texture was set to null gives a null clone.
SpriteFrame* SpriteFrame::clone() const {
    return createWithTexture(_texture, _rect, _rotated, _offset, _originalSize);
}

}  // namespace engine
