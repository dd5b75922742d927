/*
 * Builds sprites from files, textures or frames and keeps the texture, rectangle, content size and
 * drawing offset in step. The factories run an initialiser on a new object, and the initialisers
 * end in setTextureInternal and setTextureRect, with placeholders standing in for missing input.
 * Later changes go through the same two helpers. The texture and the frame are reference-counted
 * members; the frame is also a cache, dropped when the texture or rectangle changes and rebuilt on
 * request by getSpriteFrame.
 */
#include "render/Sprite.h"

#include "base/Log.h"
#include "render/SpriteFrame.h"
#include "render/SpriteFrameCache.h"
#include "render/Texture2D.h"
#include "render/TextureCache.h"

namespace engine {

namespace {
// Shared end of the factories: a sprite whose initialiser succeeds is autoreleased, so a caller
// that keeps it must retain it or add it to a parent; one that fails is deleted and null is
// returned.
template <class Init>
Sprite* make(Sprite* sprite, Init init) {
    if (init(sprite)) {
        sprite->autorelease();
        return sprite;
    }
    delete sprite;
    return nullptr;
}
}  // namespace

Sprite* Sprite::create() { return make(new Sprite(), [](Sprite* s) { return s->init(); }); }

Sprite* Sprite::create(const std::string& filename) {
    return make(new Sprite(), [&](Sprite* s) { return s->initWithFile(filename); });
}

Sprite* Sprite::create(const std::string& filename, const Rect& rect) {
    return make(new Sprite(), [&](Sprite* s) { return s->initWithFile(filename, rect); });
}

Sprite* Sprite::createWithTexture(Texture2D* texture) {
    return make(new Sprite(), [&](Sprite* s) {
        // Tested here because the next line reads the texture's size before initWithTexture could
        // check for null.
        if (!texture) return s->initPlaceholder("(null texture)");
        return s->initWithTexture(texture, Rect(Vec2::ZERO, texture->getContentSize()));
    });
}

Sprite* Sprite::createWithTexture(Texture2D* texture, const Rect& rect, bool rotated) {
    return make(new Sprite(), [&](Sprite* s) { return s->initWithTexture(texture, rect, rotated); });
}

Sprite* Sprite::createWithSpriteFrame(SpriteFrame* frame) {
    return make(new Sprite(), [&](Sprite* s) { return s->initWithSpriteFrame(frame); });
}

Sprite* Sprite::createWithSpriteFrameName(const std::string& frameName) {
    return make(new Sprite(), [&](Sprite* s) { return s->initWithSpriteFrameName(frameName); });
}

Sprite::~Sprite() {
    if (_spriteFrame) _spriteFrame->release();
    if (_texture) _texture->release();
}

bool Sprite::init() { return initBase(); }

// Not the virtual init(): subclasses that override it call these initialisers from it.
bool Sprite::initBase() {
    if (!Node::init()) return false;
    setAnchorPoint(Vec2::ANCHOR_MIDDLE);
    return true;
}

bool Sprite::initPlaceholder(const std::string& name) {
    Texture2D* texture = Texture2D::createPlaceholder(name);
    // Relies on createPlaceholder returning a texture: it is read here, and a null would send
    // initWithTexture back to this method.
    return initWithTexture(texture, Rect(Vec2::ZERO, texture->getContentSize()));
}

bool Sprite::initWithFile(const std::string& filename) {
    Texture2D* texture = TextureCache::getInstance()->addImage(filename);
    // The size is read without a null test, so addImage has to return a texture even for a missing
    // file.
    return initWithTexture(texture, Rect(Vec2::ZERO, texture->getContentSize()));
}

bool Sprite::initWithFile(const std::string& filename, const Rect& rect) {
    return initWithTexture(TextureCache::getInstance()->addImage(filename), rect);
}

bool Sprite::initWithTexture(Texture2D* texture, const Rect& rect, bool rotated) {
    if (!initBase()) return false;
    if (!texture) {
        log("Sprite: no texture given; using a placeholder");
        return initPlaceholder("(null texture)");
    }
    // Tested before setTextureRect, which would merely log and leave a new sprite with an empty
    // rectangle.
    if (!SpriteFrame::isUsableRect(rect)) {
        log("Sprite: unusable texture rectangle (%g, %g, %g, %g); using the whole texture", rect.origin.x,
            rect.origin.y, rect.size.width, rect.size.height);
        setTextureInternal(texture);
        setTextureRect(Rect(Vec2::ZERO, texture->getContentSize()), false, texture->getContentSize());
        return true;
    }
    setTextureInternal(texture);
    setTextureRect(rect, rotated, rect.size);
    return true;
}

bool Sprite::initWithSpriteFrame(SpriteFrame* frame) {
    // Handled before initBase, since the placeholder path runs initBase through initWithTexture.
    if (!frame) {
        log("Sprite: no sprite frame given; using a placeholder");
        return initPlaceholder("(null frame)");
    }
    if (!initBase()) return false;
    setSpriteFrameInternal(frame);
    return true;
}

bool Sprite::initWithSpriteFrameName(const std::string& frameName) {
    SpriteFrameCache* cache = SpriteFrameCache::getInstance();
    // Asking first lets a missing name be logged once and given a placeholder that carries that
    // name.
    if (!cache->hasSpriteFrame(frameName)) {
        logOnce("sprite-frame:" + frameName,
                "Sprite: no frame named \"" + frameName + "\"; using a placeholder");
        return initPlaceholder(frameName);
    }
    return initWithSpriteFrame(cache->getSpriteFrameByName(frameName));
}

// ---------------------------------------------------------------- picture

void Sprite::setTextureInternal(Texture2D* texture) {
    if (texture == _texture) return;
    // The new texture is retained before the old one is released, so it can't be lost if the old
    // one was keeping it alive.
    if (texture) texture->retain();
    if (_texture) _texture->release();
    _texture = texture;
}

void Sprite::setSpriteFrameInternal(SpriteFrame* frame) {
    // Has to be stored before setTextureRect, which computes the drawing offset from it.
    _unflippedOffsetPositionFromCenter = frame->getOffset();
    setTextureInternal(frame->getTexture());
    setTextureRect(frame->getRect(), frame->isRotated(), frame->getOriginalSize());
    // setTextureRect forgot the frame; this one is it.
    frame->retain();
    // Usually null by now; it is still set when setTextureRect refused the rectangle and returned
    // early.
    if (_spriteFrame) _spriteFrame->release();
    _spriteFrame = frame;
}

void Sprite::setSpriteFrame(SpriteFrame* frame) {
    if (!frame) {
        log("Sprite: setSpriteFrame with no frame; unchanged");
        return;
    }
    setSpriteFrameInternal(frame);
}

void Sprite::setSpriteFrame(const std::string& frameName) {
    SpriteFrameCache* cache = SpriteFrameCache::getInstance();
    if (!cache->hasSpriteFrame(frameName)) {
        logOnce("sprite-frame:" + frameName, "Sprite: no frame named \"" + frameName + "\"; sprite left unchanged");
        return;
    }
    setSpriteFrameInternal(cache->getSpriteFrameByName(frameName));
}

SpriteFrame* Sprite::getSpriteFrame() const {
    // Built on first request and cached, which is why the member is mutable. The current content
    // size serves as the frame's original size. Without a texture the result is null. The sprite
    // keeps its own reference, so the caller gets a borrowed pointer.
    if (!_spriteFrame && _texture) {
        _spriteFrame =
            SpriteFrame::createWithTexture(_texture, _rect, _rectRotated, _unflippedOffsetPositionFromCenter,
                                           getContentSize());
        if (_spriteFrame) _spriteFrame->retain();
    }
    return _spriteFrame;
}

bool Sprite::isFrameDisplayed(SpriteFrame* frame) const {
    // Compares contents, not pointers, so two frame objects describing the same picture both
    // match. The original size is not part of the comparison.
    return frame && frame->getTexture() == _texture && frame->getRect() == _rect &&
           frame->isRotated() == _rectRotated && frame->getOffset() == _unflippedOffsetPositionFromCenter;
}

void Sprite::setTexture(const std::string& filename) {
    Texture2D* texture = TextureCache::getInstance()->addImage(filename);
    setTexture(texture);
    // Needed after setTexture, which keeps the old rectangle if there was one.
    setTextureRect(Rect(Vec2::ZERO, texture->getContentSize()));
}

void Sprite::setTexture(Texture2D* texture) {
    if (!texture) {
        log("Sprite: setTexture with no texture; unchanged");
        return;
    }
    // A sprite that has no rectangle yet takes the whole texture below; otherwise the old
    // rectangle is applied to the new texture.
    bool hadRect = _rect.size.width > 0 || _rect.size.height > 0;
    setTextureInternal(texture);
    // The cached frame refers to the previous texture, so it must not be handed out again.
    if (_spriteFrame) {
        _spriteFrame->release();
        _spriteFrame = nullptr;
    }
    if (!hadRect) setTextureRect(Rect(Vec2::ZERO, texture->getContentSize()));
}

void Sprite::setTextureRect(const Rect& rect) { setTextureRect(rect, false, rect.size); }

void Sprite::setTextureRect(const Rect& rect, bool rotated, const Size& untrimmedSize) {
    // Checked before anything changes, so a refused call leaves rectangle, frame and content size
    // as they were. The untrimmed size is wrapped in a rectangle at the origin to go through the
    // same test.
    if (!SpriteFrame::isUsableRect(rect) || !SpriteFrame::isUsableRect(Rect(Vec2::ZERO, untrimmedSize))) {
        log("Sprite: unusable texture rectangle (%g, %g, %g, %g); unchanged", rect.origin.x, rect.origin.y,
            rect.size.width, rect.size.height);
        return;
    }
    // The frame describes the old rectangle. setSpriteFrameInternal stores its own frame after
    // this call for that reason.
    if (_spriteFrame) {
        _spriteFrame->release();
        _spriteFrame = nullptr;
    }
    _rect = rect;
    _rectRotated = rotated;
    setContentSize(untrimmedSize);
    // Must come last: it reads both the rectangle and the content size set above.
    updateOffsetPosition();
}

void Sprite::updateOffsetPosition() {
    // Converts an offset between centres into the drawn rectangle's bottom-left corner. With
    // content 100 x 80, a 60 x 40 rectangle and offset (10, -5), the corner is (10 + 20, -5 + 20)
    // = (30, 15). Flipped in x it is (-10 + 20, 15) = (10, 15), so the 10 units free on the right
    // move to the left.
    Vec2 relative = _unflippedOffsetPositionFromCenter;
    if (_flippedX) relative.x = -relative.x;
    if (_flippedY) relative.y = -relative.y;
    const Size& size = getContentSize();
    _offsetPosition = Vec2(relative.x + (size.width - _rect.size.width) / 2,
                           relative.y + (size.height - _rect.size.height) / 2);
}

// False for a sprite that has no texture at all.
bool Sprite::isPlaceholder() const { return _texture && _texture->isPlaceholder(); }

// ---------------------------------------------------------------- look

void Sprite::setFlippedX(bool flipped) {
    if (_flippedX == flipped) return;
    _flippedX = flipped;
    // The flag has to be set first, because the offset is recomputed from it. An untrimmed picture
    // with no offset keeps its place.
    updateOffsetPosition();
}

void Sprite::setFlippedY(bool flipped) {
    if (_flippedY == flipped) return;
    _flippedY = flipped;
    // In the example at updateOffsetPosition, a flip in y alone moves the corner from 15 to 5 + 20
    // = 25.
    updateOffsetPosition();
}

}  // namespace engine
