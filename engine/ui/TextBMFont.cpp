/*
 * Shows a string in a bitmap font through one Label. Font and text changes pass the label's size
 * to adaptToRendererSize, and onSizeChanged fits the label to the widget. Where Text wraps inside
 * a custom size, this widget stretches the label to fill it.
 */
#include "ui/TextBMFont.h"

#include "render/Label.h"

namespace engine::ui {

TextBMFont* TextBMFont::create() { return initAndAutorelease(new TextBMFont()); }

TextBMFont* TextBMFont::create(const std::string& text, const std::string& fntFile) {
    TextBMFont* widget = create();
    if (!widget) return nullptr;
    widget->setFntFile(fntFile);
    widget->setString(text);
    return widget;
}

bool TextBMFont::init() {
    if (!Widget::init()) return false;
    _labelRenderer = Label::create();
    addProtectedChild(_labelRenderer, -1);
    _ignoreSize = true;
    return true;
}

void TextBMFont::setFntFile(const std::string& fntFile) {
    _fntFile = fntFile;
    // An empty name is stored, but the label keeps the font it had.
    if (fntFile.empty()) return;
    _labelRenderer->setBMFontFilePath(fntFile);
    adaptToRendererSize(getVirtualRendererSize());
}

void TextBMFont::setString(const std::string& text) {
    _labelRenderer->setString(text);
    adaptToRendererSize(getVirtualRendererSize());
}

const std::string& TextBMFont::getString() const { return _labelRenderer->getString(); }
int TextBMFont::getStringLength() const { return _labelRenderer->getStringLength(); }
Size TextBMFont::getVirtualRendererSize() const { return _labelRenderer->getContentSize(); }
Label* TextBMFont::getVirtualRenderer() { return _labelRenderer; }

void TextBMFont::onSizeChanged() {
    Widget::onSizeChanged();
    if (!_labelRenderer) return;
    _labelRenderer->setPosition(Vec2(_contentSize.width / 2, _contentSize.height / 2));
    const Size own = _labelRenderer->getContentSize();
    // An empty text can measure 0, so this test also keeps the division below from dividing by
    // zero.
    if (_ignoreSize || own.width <= 0 || own.height <= 0)
        _labelRenderer->setScale(1);
    else
        _labelRenderer->setScale(_contentSize.width / own.width, _contentSize.height / own.height);
}

Widget* TextBMFont::createCloneInstance() { return TextBMFont::create(); }

void TextBMFont::copySpecialProperties(Widget* model) {
    auto* text = dynamic_cast<TextBMFont*>(model);
    if (!text) return;
    // Goes through the setters, so the clone measures itself again with the copied font and text.
    setFntFile(text->_fntFile);
    setString(text->getString());
}

}  // namespace engine::ui
