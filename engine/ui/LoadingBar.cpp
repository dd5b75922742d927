/*
 * Shows part of a picture in one Scale9Sprite and works that part out again in updateProgress()
 * when the percent, direction, size, nine-slice mode or picture changes. loadTexture() records the
 * uncut rectangle and size, and cuts start from those records, not from what the sprite currently
 * shows. The sprite stays hidden until a picture is loaded.
 */
#include "ui/LoadingBar.h"

#include <algorithm>
#include <cmath>

#include "ui/Scale9Sprite.h"

namespace engine::ui {

LoadingBar* LoadingBar::create() { return initAndAutorelease(new LoadingBar()); }

LoadingBar* LoadingBar::create(const std::string& textureName, float percentage) {
    return create(textureName, TextureResType::LOCAL, percentage);
}

LoadingBar* LoadingBar::create(const std::string& textureName, TextureResType type, float percentage) {
    LoadingBar* bar = create();
    if (!bar) return nullptr;
    bar->loadTexture(textureName, type);
    bar->setPercent(percentage);
    return bar;
}

bool LoadingBar::init() {
    if (!Widget::init()) return false;
    _barRenderer = Scale9Sprite::create();
    _barRenderer->setVisible(false);
    addProtectedChild(_barRenderer, -1);
    _ignoreSize = true;
    return true;
}

void LoadingBar::loadTexture(const std::string& texture, TextureResType type) {
    _textureFile = texture;
    _textureType = type;
    if (texture.empty()) return;
    loadSpriteTexture(_barRenderer, texture, type);
    // The uncut values must be taken here: pictureChanged() may swap the content size for the
    // preferred one, and updateProgress() narrows the texture rectangle.
    _fullRect = _barRenderer->getTextureRect();
    _fullRotated = _barRenderer->isTextureRectRotated();
    _fullSize = _barRenderer->getContentSize();
    _barRenderer->setVisible(true);
    _barRenderer->pictureChanged();
    adaptToRendererSize(_fullSize);
    updateProgress();
}

void LoadingBar::setPercent(float percent) {
    // Infinity counts as 0 too, not as 100.
    percent = std::isfinite(percent) ? std::clamp(percent, 0.0f, 100.0f) : 0.0f;
    if (percent == _percent) return;
    _percent = percent;
    updateProgress();
}

void LoadingBar::setDirection(Direction direction) {
    _direction = direction;
    updateProgress();
}

void LoadingBar::setScale9Enabled(bool enabled) {
    _scale9Enabled = enabled;
    _barRenderer->setScale9Enabled(enabled);
    if (enabled) _ignoreSize = false;
    updateProgress();
}

void LoadingBar::setCapInsets(const Rect& insets) {
    _capInsets = insets;
    _barRenderer->setCapInsets(insets);
}

Size LoadingBar::getVirtualRendererSize() const { return _fullSize; }
Node* LoadingBar::getVirtualRenderer() { return _barRenderer; }

void LoadingBar::onSizeChanged() {
    Widget::onSizeChanged();
    updateProgress();
}

// The shown part: the picture cut to the percent of its width (a picture stored
// rotated in its sheet is squeezed instead), placed at the filling edge.
void LoadingBar::updateProgress() {
    if (!_barRenderer || _textureFile.empty()) return;
    const float k = _percent / 100;
    const bool left = _direction == Direction::LEFT;
    // Anchoring at the filling edge keeps that edge still while the shown width changes.
    _barRenderer->setAnchorPoint(Vec2(left ? 0 : 1, 0.5f));
    _barRenderer->setPosition(Vec2(left ? 0 : _contentSize.width, _contentSize.height / 2));
    if (_scale9Enabled) {
        _barRenderer->setPreferredSize(Size(_contentSize.width * k, _contentSize.height));
        _barRenderer->setScale(1);
        return;
    }
    float sx = _fullSize.width > 0 ? _contentSize.width / _fullSize.width : 1;
    float sy = _fullSize.height > 0 ? _contentSize.height / _fullSize.height : 1;
    if (_fullRotated || _fullRect.size.width <= 0) {
        _barRenderer->setScale(sx * k, sy);
        return;
    }
    Rect part = _fullRect;
    part.size.width = _fullRect.size.width * k;
    // Filling from the right, a rectangle at x 10 and 200 wide at 25 percent gives a part 50 wide
    // that starts at 210 - 50 = 160. In a bar 300 wide sx is 1.5, so the part shows 75 wide, a
    // quarter of the bar.
    if (!left) part.origin.x = _fullRect.getMaxX() - part.size.width;
    _barRenderer->setTextureRect(part, false, part.size);
    _barRenderer->setScale(sx, sy);
}

Widget* LoadingBar::createCloneInstance() { return LoadingBar::create(); }

void LoadingBar::copySpecialProperties(Widget* model) {
    auto* bar = dynamic_cast<LoadingBar*>(model);
    if (!bar) return;
    _direction = bar->_direction;
    // Nine-slice goes on before the picture is loaded, so that pictureChanged() fits the insets,
    // kept unclamped until then, to the picture.
    setScale9Enabled(bar->_scale9Enabled);
    setCapInsets(bar->_capInsets);
    loadTexture(bar->_textureFile, bar->_textureType);
    setPercent(bar->_percent);
}

}  // namespace engine::ui
