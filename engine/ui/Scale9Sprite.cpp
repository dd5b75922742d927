/*
 * Chooses the sprite's content size, the preferred size with nine-slice on and the picture's own
 * otherwise, and keeps the cap insets within the picture.
 */
#include "ui/Scale9Sprite.h"

#include <algorithm>

namespace engine::ui {

Scale9Sprite* Scale9Sprite::create() {
    auto* sprite = new Scale9Sprite();
    if (sprite->init()) {
        sprite->autorelease();
        return sprite;
    }
    delete sprite;
    return nullptr;
}

void Scale9Sprite::setScale9Enabled(bool enabled) {
    _scale9Enabled = enabled;
    apply();
}

void Scale9Sprite::setCapInsets(const Rect& insets) {
    float w = _originalSize.width, h = _originalSize.height;
    float x = std::clamp(insets.origin.x, 0.0f, w), y = std::clamp(insets.origin.y, 0.0f, h);
    // For a picture 30 wide, insets at x 20 with width 20 are cut to width 10.
    _capInsets = Rect(x, y, std::clamp(insets.size.width, 0.0f, w - x), std::clamp(insets.size.height, 0.0f, h - y));
    if (w == 0 && h == 0) _capInsets = insets;  // no picture yet: keep them until one arrives
}

void Scale9Sprite::setPreferredSize(const Size& size) {
    _preferredSize = size;
    apply();
}

void Scale9Sprite::pictureChanged() {
    _hasPicture = getTexture() != nullptr;
    // The content size must still be the picture's own here, before apply() can replace it.
    _originalSize = getContentSize();
    if (_scale9Enabled) setCapInsets(_capInsets);
    apply();
}

void Scale9Sprite::apply() {
    setContentSize(_scale9Enabled ? _preferredSize : _originalSize);
}

}  // namespace engine::ui
