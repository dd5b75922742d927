/*
 * Shows one of three stacked sprites according to the press state and keeps them and the title
 * centred and scaled to the widget's size. The load functions record a file name, type and loaded
 * flag per picture; the press-state handlers choose a sprite from these flags through showOnly,
 * then call onSizeChanged, which recomputes the scales from _bright and _highlighted. The title
 * label is created the first time a setter needs it. Copying reloads the pictures from the
 * recorded names.
 */
#include "ui/Button.h"

#include "render/Label.h"
#include "ui/Scale9Sprite.h"
#include "ui/UIHelper.h"

namespace engine::ui {

Button* Button::create() { return initAndAutorelease(new Button()); }

Button* Button::create(const std::string& normalImage, const std::string& pressedImage,
                       const std::string& disabledImage, TextureResType type) {
    Button* button = create();
    if (button) button->loadTextures(normalImage, pressedImage, disabledImage, type);
    return button;
}

bool Button::init() {
    if (!Widget::init()) return false;
    _normalRenderer = Scale9Sprite::create();
    _pressedRenderer = Scale9Sprite::create();
    _disabledRenderer = Scale9Sprite::create();
    // Pictures sit at -2 and the title at -1, so the title is drawn over them.
    addProtectedChild(_normalRenderer, -2);
    addProtectedChild(_pressedRenderer, -2);
    addProtectedChild(_disabledRenderer, -2);
    _pressedRenderer->setVisible(false);
    _disabledRenderer->setVisible(false);
    _normalRenderer->setVisible(false);
    _ignoreSize = true;
    setTouchEnabled(true);
    return true;
}

void Button::loadTextures(const std::string& normal, const std::string& pressed, const std::string& disabled,
                          TextureResType type) {
    loadTextureNormal(normal, type);
    loadTexturePressed(pressed, type);
    loadTextureDisabled(disabled, type);
}

void Button::loadTextureNormal(const std::string& normal, TextureResType type) {
    _normalFile = normal;
    _normalType = type;
    // An empty name does not reload the sprite; the false flag is what keeps it hidden in showOnly
    // and out of getVirtualRendererSize.
    _normalLoaded = !normal.empty();
    if (_normalLoaded) loadSpriteTexture(_normalRenderer, normal, type);
    _normalRenderer->pictureChanged();
    adaptToRendererSize(getVirtualRendererSize());
    setBright(_bright);  // show the picture of the current state
}

void Button::loadTexturePressed(const std::string& pressed, TextureResType type) {
    _pressedFile = pressed;
    _pressedType = type;
    _pressedLoaded = !pressed.empty();
    if (_pressedLoaded) loadSpriteTexture(_pressedRenderer, pressed, type);
    _pressedRenderer->pictureChanged();
    // Just a relayout: the pressed picture, like the disabled one, has no say in the button's
    // size, but its scale depends on its own original size.
    onSizeChanged();
    setBright(_bright);
}

void Button::loadTextureDisabled(const std::string& disabled, TextureResType type) {
    _disabledFile = disabled;
    _disabledType = type;
    _disabledLoaded = !disabled.empty();
    if (_disabledLoaded) loadSpriteTexture(_disabledRenderer, disabled, type);
    _disabledRenderer->pictureChanged();
    onSizeChanged();
    setBright(_bright);
}

// Without a normal picture the title's size stands in, so a text-only button still has an extent;
// with neither it is zero.
Size Button::getVirtualRendererSize() const {
    if (_normalLoaded) return _normalRenderer->getOriginalSize();
    if (_titleRenderer) return _titleRenderer->getContentSize();
    return Size::ZERO;
}

Node* Button::getVirtualRenderer() { return _normalRenderer; }

void Button::setScale9Enabled(bool enabled) {
    if (enabled == _scale9Enabled) return;
    _scale9Enabled = enabled;
    for (Scale9Sprite* r : {_normalRenderer, _pressedRenderer, _disabledRenderer}) {
        r->setScale9Enabled(enabled);
        if (enabled) r->setCapInsets(_capInsets);
    }
    if (enabled) _ignoreSize = false;  // a stretchable picture keeps the size it has
    onSizeChanged();
}

void Button::setCapInsets(const Rect& insets) {
    _capInsets = insets;
    for (Scale9Sprite* r : {_normalRenderer, _pressedRenderer, _disabledRenderer}) r->setCapInsets(insets);
}

// Centres the sprite and fits it to the content size. Nine-slice sprites get that size directly
// and are scaled by zoom alone; others are scaled per axis. A 100x50 picture in a 200x50 button at
// zoom 1.1 gets the scales 2.2 and 1.1.
void Button::layoutRenderer(Scale9Sprite* renderer, float zoom) {
    renderer->setPosition(Vec2(_contentSize.width / 2, _contentSize.height / 2));
    if (_scale9Enabled) {
        renderer->setPreferredSize(_contentSize);
        renderer->setScale(zoom);
        return;
    }
    const Size& own = renderer->getOriginalSize();
    float sx = own.width > 0 ? _contentSize.width / own.width : 1;
    float sy = own.height > 0 ? _contentSize.height / own.height : 1;
    renderer->setScale(sx * zoom, sy * zoom);
}

void Button::onSizeChanged() {
    Widget::onSizeChanged();
    if (!_normalRenderer) return;  // Widget::init runs before the renderers exist
    bool pressed = _bright && _highlighted;
    float zoom = 1 + (_zoomScale);
    // The normal picture zooms just when it stands in for an absent pressed one; the pressed
    // picture needs the pressed action. With the default scale of 0.1 the factor is 1.1.
    layoutRenderer(_normalRenderer, pressed && !_pressedLoaded ? zoom : 1);
    layoutRenderer(_pressedRenderer, pressed && _pressedActionEnabled ? zoom : 1);
    layoutRenderer(_disabledRenderer, 1);
    if (_titleRenderer) {
        _titleRenderer->setPosition(Vec2(_contentSize.width / 2, _contentSize.height / 2));
        // The title zooms whenever the picture shown beneath it does, so both stay in proportion.
        float titleZoom = pressed && (!_pressedLoaded || _pressedActionEnabled) ? zoom : 1;
        _titleRenderer->setScale(titleZoom);
    }
}

// Shows one sprite and hides the other two; the normal one stays hidden while it has no picture.
// The tint is reset to white here, which removes the grey left by the disabled state.
void Button::showOnly(Scale9Sprite* renderer) {
    if (!_normalRenderer) return;
    _normalRenderer->setVisible(renderer == _normalRenderer && _normalLoaded);
    _pressedRenderer->setVisible(renderer == _pressedRenderer);
    _disabledRenderer->setVisible(renderer == _disabledRenderer);
    _normalRenderer->setColor(Color3B::WHITE);
}

void Button::onPressStateChangedToNormal() {
    showOnly(_normalRenderer);
    onSizeChanged();
}

void Button::onPressStateChangedToPressed() {
    showOnly(_pressedLoaded ? _pressedRenderer : _normalRenderer);
    onSizeChanged();
}

void Button::onPressStateChangedToDisabled() {
    if (_disabledLoaded) {
        showOnly(_disabledRenderer);
    } else {
        showOnly(_normalRenderer);
        // Must follow showOnly, which sets the colour back to white.
        _normalRenderer->setColor(Color3B::GRAY);
    }
    onSizeChanged();
}

// ---------------------------------------------------------------- title

Label* Button::getTitleRenderer() {
    if (!_titleRenderer) {
        Label* label = Label::create();
        Helper::setLabelFont(label, _titleFontName, _titleFontSize);
        label->setAlignment(TextHAlignment::CENTER, TextVAlignment::CENTER);
        setTitleLabel(label);
    }
    return _titleRenderer;
}

void Button::setTitleLabel(Label* label) {
    // Null is ignored, so a title once set can be replaced but not removed here. Passing the
    // current label does nothing; otherwise it would be removed before being added again.
    if (label == _titleRenderer || !label) return;
    if (_titleRenderer) removeProtectedChild(_titleRenderer);
    _titleRenderer = label;
    addProtectedChild(label, -1);
    onSizeChanged();
}

void Button::setTitleText(const std::string& text) {
    // Equal text returns early, so setting an empty text on a button without a title creates no
    // label.
    if (text == getTitleText()) return;
    getTitleRenderer()->setString(text);
    // With no normal picture the title defines the renderer size, so new text can change the
    // button's size.
    if (!_normalLoaded) adaptToRendererSize(getVirtualRendererSize());
    onSizeChanged();
}

std::string Button::getTitleText() const { return _titleRenderer ? _titleRenderer->getString() : std::string(); }

void Button::setTitleColor(const Color3B& color) { getTitleRenderer()->setTextColor(Color4B(color)); }

Color3B Button::getTitleColor() const {
    if (!_titleRenderer) return Color3B::WHITE;
    const Color4B& c = _titleRenderer->getTextColor();
    return Color3B(c.r, c.g, c.b);
}

void Button::setTitleFontSize(float size) {
    // Stored first because getTitleRenderer may create the label here and reads this field for it.
    _titleFontSize = size;
    Helper::setLabelFont(getTitleRenderer(), _titleFontName, size);
    onSizeChanged();
}

void Button::setTitleFontName(const std::string& fontName) {
    _titleFontName = fontName;
    Helper::setLabelFont(getTitleRenderer(), fontName, _titleFontSize);
    onSizeChanged();
}

void Button::setTitleAlignment(TextHAlignment h) { getTitleRenderer()->setHorizontalAlignment(h); }

void Button::setTitleAlignment(TextHAlignment h, TextVAlignment v) { getTitleRenderer()->setAlignment(h, v); }

// ---------------------------------------------------------------- copy

Widget* Button::createCloneInstance() { return Button::create(); }

void Button::copySpecialProperties(Widget* model) {
    auto* button = dynamic_cast<Button*>(model);
    if (!button) return;
    setScale9Enabled(button->_scale9Enabled);
    setCapInsets(button->_capInsets);
    loadTextureNormal(button->_normalFile, button->_normalType);
    loadTexturePressed(button->_pressedFile, button->_pressedType);
    loadTextureDisabled(button->_disabledFile, button->_disabledType);
    _pressedActionEnabled = button->_pressedActionEnabled;
    _zoomScale = button->_zoomScale;
    // Both font fields are copied before getTitleRenderer, which builds a new label from them.
    _titleFontName = button->_titleFontName;
    _titleFontSize = button->_titleFontSize;
    if (button->_titleRenderer) {
        Label* title = getTitleRenderer();
        Label* from = button->_titleRenderer;
        // Needed when this button already had a title, since getTitleRenderer then returns that
        // label with its old font.
        Helper::setLabelFont(title, _titleFontName, _titleFontSize);
        title->setString(from->getString());
        title->setTextColor(from->getTextColor());
        title->setAlignment(from->getHorizontalAlignment(), from->getVerticalAlignment());
        if (from->getOutlineSize() > 0) title->enableOutline(from->getOutlineColor(), from->getOutlineSize());
        if (from->isShadowEnabled())
            title->enableShadow(from->getShadowColor(), from->getShadowOffset(), from->getShadowBlurRadius());
    }
}

}  // namespace engine::ui
