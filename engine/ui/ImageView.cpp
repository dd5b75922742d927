/*
 * Shows one picture through a Scale9Sprite held as a protected child. Loading a picture or
 * changing its rectangle tells the sprite and then adapts the widget's size to it. In the other
 * direction, onSizeChanged fits the sprite to the widget, by preferred size with nine-slice on and
 * by scale otherwise.
 */
#include "ui/ImageView.h"

#include "ui/Scale9Sprite.h"

namespace engine::ui {

ImageView* ImageView::create() { return initAndAutorelease(new ImageView()); }

ImageView* ImageView::create(const std::string& imageFile, TextureResType type) {
    ImageView* image = create();
    if (image) image->loadTexture(imageFile, type);
    return image;
}

bool ImageView::init() {
    if (!Widget::init()) return false;
    _imageRenderer = Scale9Sprite::create();
    _imageRenderer->setVisible(false);
    addProtectedChild(_imageRenderer, -1);
    _ignoreSize = true;
    return true;
}

void ImageView::loadTexture(const std::string& fileName, TextureResType type) {
    _textureFile = fileName;
    _textureType = type;
    // An empty name is only recorded; the renderer is left as it is.
    if (fileName.empty()) return;
    loadSpriteTexture(_imageRenderer, fileName, type);
    _imageRenderer->pictureChanged();
    _imageRenderer->setVisible(true);
    adaptToRendererSize(getVirtualRendererSize());
}

void ImageView::setTextureRect(const Rect& rect) {
    _imageRenderer->setTextureRect(rect);
    _imageRenderer->pictureChanged();
    adaptToRendererSize(getVirtualRendererSize());
}

void ImageView::setScale9Enabled(bool enabled) {
    if (enabled == _scale9Enabled) return;
    _scale9Enabled = enabled;
    _imageRenderer->setScale9Enabled(enabled);
    if (enabled) {
        _imageRenderer->setCapInsets(_capInsets);
        _ignoreSize = false;  // a stretchable picture keeps the size it has
    }
    onSizeChanged();
}

void ImageView::setCapInsets(const Rect& insets) {
    _capInsets = insets;
    _imageRenderer->setCapInsets(insets);
}

Size ImageView::getVirtualRendererSize() const { return _imageRenderer->getOriginalSize(); }
Node* ImageView::getVirtualRenderer() { return _imageRenderer; }

void ImageView::onSizeChanged() {
    Widget::onSizeChanged();
    // init creates the renderer after Widget::init, so a size change before that has nothing to
    // fit.
    if (!_imageRenderer) return;
    _imageRenderer->setPosition(Vec2(_contentSize.width / 2, _contentSize.height / 2));
    if (_scale9Enabled) {
        _imageRenderer->setPreferredSize(_contentSize);
        // Clears any scale left from plain mode, which would stretch the preferred size a second
        // time.
        _imageRenderer->setScale(1);
        return;
    }
    // A 100x50 picture in a 200x50 widget gets scale (2, 1). An empty side gets 1, which avoids
    // dividing by zero.
    const Size& own = _imageRenderer->getOriginalSize();
    _imageRenderer->setScale(own.width > 0 ? _contentSize.width / own.width : 1,
                             own.height > 0 ? _contentSize.height / own.height : 1);
}

Widget* ImageView::createCloneInstance() { return ImageView::create(); }

void ImageView::copySpecialProperties(Widget* model) {
    auto* image = dynamic_cast<ImageView*>(model);
    if (!image) return;
    // Goes first so that _ignoreSize is already false for a nine-slice picture when loadTexture
    // adapts the size.
    setScale9Enabled(image->_scale9Enabled);
    loadTexture(image->_textureFile, image->_textureType);
    setCapInsets(image->_capInsets);
}

}  // namespace engine::ui
