/*
 * Draws a panel's backdrop behind its children and clips them on request. The colour fill and the
 * background picture are protected children, created when first needed and dropped when switched
 * off. Setters store their value first and then push it to the renderer, so settings made before a
 * renderer exists are not lost. onSizeChanged keeps both renderers matched to the panel.
 */
#include "ui/Layout.h"

#include "core/Layer.h"
#include "render/Renderer.h"
#include "ui/Scale9Sprite.h"

namespace engine::ui {

Layout* Layout::create() { return initAndAutorelease(new Layout()); }

bool Layout::init() {
    if (!Widget::init()) return false;
    // Panels are placed by their bottom-left corner.
    setAnchorPoint(Vec2::ANCHOR_BOTTOM_LEFT);
    // A panel keeps the size it is given instead of taking one from a picture.
    _ignoreSize = false;
    return true;
}

void Layout::setBackGroundColorType(BackGroundColorType type) {
    _colorType = type;
    updateBackGround();
}

void Layout::setBackGroundColor(const Color3B& color) {
    _backGroundColor = color;
    updateBackGround();
}

void Layout::setBackGroundColor(const Color3B& start, const Color3B& end) {
    _backGroundColor = start;
    _gradientEnd = end;
    updateBackGround();
}

void Layout::setBackGroundColorOpacity(uint8_t opacity) {
    _backGroundOpacity = opacity;
    updateBackGround();
}

void Layout::updateBackGround() {
    if (_colorType == BackGroundColorType::NONE) {
        if (_colorRenderer) {
            removeProtectedChild(_colorRenderer);
            // The pointer must be cleared with the removal, or later calls would use a child the
            // panel no longer holds. The next type other than NONE creates a new one.
            _colorRenderer = nullptr;
        }
        return;
    }
    if (!_colorRenderer) {
        _colorRenderer = LayerColor::create(Color4B(_backGroundColor), _contentSize.width, _contentSize.height);
        addProtectedChild(_colorRenderer, -3);
    }
    // Runs for a new and an existing renderer alike, so one call brings colour, opacity and size
    // up to date.
    _colorRenderer->setColor(_backGroundColor);
    _colorRenderer->setOpacity(_backGroundOpacity);
    _colorRenderer->setContentSize(_contentSize);
}

void Layout::setBackGroundImage(const std::string& file, TextureResType type) {
    _backGroundImageFile = file;
    _backGroundImageType = type;
    if (file.empty()) {
        removeBackGroundImage();
        return;
    }
    if (!_imageRenderer) {
        _imageRenderer = Scale9Sprite::create();
        // Order -2 puts the picture above the colour fill at -3.
        addProtectedChild(_imageRenderer, -2);
    }
    loadSpriteTexture(_imageRenderer, file, type);
    // A new renderer knows nothing of the stretching and insets stored earlier, so they are handed
    // over with each picture.
    _imageRenderer->setScale9Enabled(_backGroundImageScale9);
    _imageRenderer->pictureChanged();
    _imageRenderer->setCapInsets(_backGroundImageInsets);
    onSizeChanged();
}

void Layout::setBackGroundImageScale9Enabled(bool enabled) {
    _backGroundImageScale9 = enabled;
    if (_imageRenderer) _imageRenderer->setScale9Enabled(enabled);
    onSizeChanged();
}

void Layout::setBackGroundImageCapInsets(const Rect& insets) {
    _backGroundImageInsets = insets;
    if (_imageRenderer) _imageRenderer->setCapInsets(insets);
}

void Layout::removeBackGroundImage() {
    if (_imageRenderer) removeProtectedChild(_imageRenderer);
    _imageRenderer = nullptr;
    _backGroundImageFile.clear();
}

void Layout::onSizeChanged() {
    Widget::onSizeChanged();
    if (_colorRenderer) _colorRenderer->setContentSize(_contentSize);
    if (_imageRenderer) {
        _imageRenderer->setPosition(Vec2(_contentSize.width / 2, _contentSize.height / 2));
        if (_backGroundImageScale9) {
            _imageRenderer->setPreferredSize(_contentSize);
        } else {
            // An unstretched background picture keeps its size, centred.
            _imageRenderer->setScale(1);
        }
    }
}

void Layout::visit(Renderer* renderer, const AffineTransform& parentTransform) {
    if (!_visible) return;
    if (!_clippingEnabled || !renderer) {
        Widget::visit(renderer, parentTransform);
        return;
    }
    AffineTransform world = getNodeToParentTransform().concat(parentTransform);
    // The clip rectangle is the panel's own area carried through its transform and its parent's.
    // The push has to come before the children are visited, and the pop must match it, or the clip
    // would also cut whatever is drawn after this panel.
    renderer->pushClip(world.applyToRect(Rect(Vec2::ZERO, _contentSize)));
    Widget::visit(renderer, parentTransform);
    renderer->popClip();
}

Widget* Layout::createCloneInstance() { return Layout::create(); }

void Layout::copySpecialProperties(Widget* model) {
    auto* layout = dynamic_cast<Layout*>(model);
    if (!layout) return;
    _backGroundColor = layout->_backGroundColor;
    _gradientEnd = layout->_gradientEnd;
    _backGroundOpacity = layout->_backGroundOpacity;
    // The qualified call bypasses virtual overrides. The size is in place before the colour type
    // is set, so a colour renderer is created at the right size.
    Node::setContentSize(layout->getContentSize());
    setBackGroundColorType(layout->_colorType);
    // Both are stored before setBackGroundImage, which reads them.
    _backGroundImageScale9 = layout->_backGroundImageScale9;
    _backGroundImageInsets = layout->_backGroundImageInsets;
    if (!layout->_backGroundImageFile.empty())
        setBackGroundImage(layout->_backGroundImageFile, layout->_backGroundImageType);
    _clippingEnabled = layout->_clippingEnabled;
    _clippingType = layout->_clippingType;
}

}  // namespace engine::ui
