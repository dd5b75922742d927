/*
 * Shows a string through one Label and keeps the widget's size and the label's in step. Setters
 * that can change the label's measure call textChanged, which passes the label's size to
 * adaptToRendererSize. In the other direction, onSizeChanged either frees the label to its natural
 * size or, when _ignoreSize is off, gives it the widget's size as its text area. The setters use
 * the label directly, so init must have created it.
 */
#include "ui/Text.h"

#include "render/Label.h"
#include "ui/UIHelper.h"

namespace engine::ui {

Text* Text::create() { return initAndAutorelease(new Text()); }

Text* Text::create(const std::string& string, const std::string& fontName, float fontSize) {
    Text* text = create();
    if (!text) return nullptr;
    text->_fontName = fontName;
    text->_fontSize = fontSize;
    // The font is set without textChanged, because the setString below measures a new string in
    // its final font.
    Helper::setLabelFont(text->_labelRenderer, fontName, fontSize);
    text->setString(string);
    return text;
}

bool Text::init() {
    if (!Widget::init()) return false;
    _labelRenderer = Label::create();
    Helper::setLabelFont(_labelRenderer, _fontName, _fontSize);
    addProtectedChild(_labelRenderer, -1);
    _ignoreSize = true;
    textChanged();
    return true;
}

void Text::textChanged() { adaptToRendererSize(getVirtualRendererSize()); }

void Text::setString(const std::string& text) {
    // The same text returns early, which spares a new layout for callers that set it every frame.
    if (text == _labelRenderer->getString()) return;
    _labelRenderer->setString(text);
    textChanged();
}

const std::string& Text::getString() const { return _labelRenderer->getString(); }
int Text::getStringLength() const { return _labelRenderer->getStringLength(); }

void Text::setFontSize(float size) {
    _fontSize = size;
    Helper::setLabelFont(_labelRenderer, _fontName, size);
    textChanged();
}

void Text::setFontName(const std::string& name) {
    _fontName = name;
    Helper::setLabelFont(_labelRenderer, name, _fontSize);
    textChanged();
}

// A colour does not alter the text's measure, so textChanged is not needed.
void Text::setTextColor(const Color4B& color) { _labelRenderer->setTextColor(color); }
const Color4B& Text::getTextColor() const { return _labelRenderer->getTextColor(); }

void Text::enableOutline(const Color4B& color, int size) {
    _labelRenderer->enableOutline(color, size);
    textChanged();
}

// Unlike enableOutline, this does not measure again, so the widget keeps its size when a shadow is
// added.
void Text::enableShadow(const Color4B& color, const Size& offset, int blur) {
    _labelRenderer->enableShadow(color, offset, blur);
}

void Text::disableEffect() {
    _labelRenderer->disableEffect();
    textChanged();
}

// The size reaches the label as its dimensions in onSizeChanged, provided _ignoreSize is off.
void Text::setTextAreaSize(const Size& size) { setContentSize(size); }

void Text::setFitWidth(float width) {
    _labelRenderer->setFitWidth(width);
    textChanged();
}

void Text::setTextHorizontalAlignment(TextHAlignment h) { _labelRenderer->setHorizontalAlignment(h); }
TextHAlignment Text::getTextHorizontalAlignment() const { return _labelRenderer->getHorizontalAlignment(); }
void Text::setTextVerticalAlignment(TextVAlignment v) { _labelRenderer->setVerticalAlignment(v); }
TextVAlignment Text::getTextVerticalAlignment() const { return _labelRenderer->getVerticalAlignment(); }

Size Text::getAutoRenderSize() const { return _labelRenderer->getContentSize(); }

Size Text::getVirtualRendererSize() const { return _labelRenderer->getContentSize(); }
Label* Text::getVirtualRenderer() { return _labelRenderer; }

void Text::onSizeChanged() {
    Widget::onSizeChanged();
    // A size change can arrive before init has created the label.
    if (!_labelRenderer) return;
    // A custom size is the text area: the label wraps and aligns inside it.
    if (_ignoreSize) {
        // True only when a text area was set earlier. Clearing it lets the label return to its
        // natural size, and the test then fails on later calls.
        if (_labelRenderer->getDimensions() != Size::ZERO) {
            _labelRenderer->setDimensions(0, 0);
            // Takes over the label's new size, for example 80 x 20 after an area of 200 x 50. The
            // qualified call goes to Node directly, past any override that could lead back into
            // this method.
            Node::setContentSize(_labelRenderer->getContentSize());
            _customSize = _contentSize;
        }
    } else {
        _labelRenderer->setDimensions(_contentSize.width, _contentSize.height);
    }
    // Comes last because the branch above may have changed _contentSize.
    _labelRenderer->setPosition(Vec2(_contentSize.width / 2, _contentSize.height / 2));
}

Widget* Text::createCloneInstance() { return Text::create(); }

// Copies onto the label directly instead of through the setters, so textChanged does not run for
// each property. The widget's own size is not set here.
void Text::copySpecialProperties(Widget* model) {
    auto* text = dynamic_cast<Text*>(model);
    if (!text) return;
    Label* from = text->_labelRenderer;
    _fontName = text->_fontName;
    _fontSize = text->_fontSize;
    Helper::setLabelFont(_labelRenderer, _fontName, _fontSize);
    _labelRenderer->setString(from->getString());
    _labelRenderer->setTextColor(from->getTextColor());
    _labelRenderer->setAlignment(from->getHorizontalAlignment(), from->getVerticalAlignment());
    _labelRenderer->setLineSpacing(from->getLineSpacing());
    _labelRenderer->setFitWidth(from->getFitWidth());
    // An outline size of 0 means the model has none, so the effect is left off.
    if (from->getOutlineSize() > 0) _labelRenderer->enableOutline(from->getOutlineColor(), from->getOutlineSize());
    if (from->isShadowEnabled())
        _labelRenderer->enableShadow(from->getShadowColor(), from->getShadowOffset(), from->getShadowBlurRadius());
    // Copied before the test below, which gives the label the model's area only if the model uses
    // a custom size.
    _ignoreSize = text->_ignoreSize;
    if (!_ignoreSize) _labelRenderer->setDimensions(text->_contentSize.width, text->_contentSize.height);
}

}  // namespace engine::ui
