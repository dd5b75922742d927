/*
 * Keeps the stored text apart from what the label shows: the text, colour and font setters store
 * their value and call updateRenderer, which picks placeholder, password characters or text and
 * then adapts the widget's size. Text that is set or typed passes through cut before it is stored.
 * Keyboard focus is held in g_attached and _attached, which attachWithIME and detachWithIME change
 * before they send their event. The label is made in init, so init must succeed before the field
 * is used.
 */
#include "ui/TextField.h"

#include <algorithm>

#include "base/Utf8.h"
#include "events/Touch.h"
#include "render/Label.h"
#include "ui/UIHelper.h"

namespace engine::ui {

namespace {
// The field that has the keyboard, or null. It is not retained, so a field has to clear it before
// it goes away.
TextField* g_attached = nullptr;
}  // namespace

TextField* TextField::getAttachedField() { return g_attached; }

TextField::~TextField() {
    // Clears the pointer without an event, so no callback receives a field that is being
    // destroyed.
    if (g_attached == this) g_attached = nullptr;
}

void TextField::onExit() {
    // Runs before the base class, so the detach event goes out ahead of the rest of the exit.
    detachWithIME();
    Widget::onExit();
}

TextField* TextField::create() { return initAndAutorelease(new TextField()); }

TextField* TextField::create(const std::string& placeholder, const std::string& fontName, float fontSize) {
    TextField* field = create();
    if (!field) return nullptr;
    field->_fontName = fontName;
    field->_fontSize = fontSize;
    Helper::setLabelFont(field->_labelRenderer, fontName, fontSize);
    field->setPlaceHolder(placeholder);
    return field;
}

bool TextField::init() {
    if (!Widget::init()) return false;
    _labelRenderer = Label::create();
    Helper::setLabelFont(_labelRenderer, _fontName, _fontSize);
    addProtectedChild(_labelRenderer, -1);
    // Set before updateRenderer, so the widget takes the label's size until it is given one of its
    // own.
    _ignoreSize = true;
    setTouchEnabled(true);
    updateRenderer();
    return true;
}

// Counts characters, not bytes: with a maximum of 2, three two-byte characters are cut to 4 bytes.
std::string TextField::cut(const std::string& text) const {
    std::u32string chars = utf8::decode(text);
    if (_maxLengthEnabled && chars.size() > static_cast<size_t>(_maxLength)) chars.resize(_maxLength);
    return utf8::encode(chars);
}

void TextField::setString(const std::string& text) {
    _text = cut(text);
    updateRenderer();
}

int TextField::getStringLength() const { return static_cast<int>(utf8::length(_text)); }

void TextField::setPlaceHolder(const std::string& placeholder) {
    _placeholder = placeholder;
    updateRenderer();
}

void TextField::setPlaceHolderColor(const Color4B& color) {
    _placeholderColor = color;
    updateRenderer();
}

void TextField::setTextColor(const Color4B& color) {
    _textColor = color;
    updateRenderer();
}

void TextField::setFontSize(float size) {
    _fontSize = size;
    Helper::setLabelFont(_labelRenderer, _fontName, size);
    updateRenderer();
}

void TextField::setFontName(const std::string& name) {
    _fontName = name;
    Helper::setLabelFont(_labelRenderer, name, _fontSize);
    updateRenderer();
}

void TextField::setMaxLengthEnabled(bool enabled) {
    _maxLengthEnabled = enabled;
    // Sets the text again so that a limit just turned on cuts it at once. Turning the limit off
    // does not bring back characters already cut.
    setString(_text);
}

void TextField::setMaxLength(int length) {
    _maxLength = std::max(0, length);
    setString(_text);
}

void TextField::setPasswordEnabled(bool enabled) {
    _passwordEnabled = enabled;
    updateRenderer();
}

void TextField::setPasswordStyleText(const std::string& style) {
    std::u32string chars = utf8::decode(style);
    // An empty style keeps the former character; without one, a password would show as nothing.
    if (chars.empty()) return;
    _passwordChar = utf8::encode(chars.substr(0, 1));
    updateRenderer();
}

void TextField::setTextHorizontalAlignment(TextHAlignment h) { _labelRenderer->setHorizontalAlignment(h); }
void TextField::setTextVerticalAlignment(TextVAlignment v) { _labelRenderer->setVerticalAlignment(v); }

const std::string& TextField::getDisplayedString() const { return _labelRenderer->getString(); }

void TextField::updateRenderer() {
    if (!_labelRenderer) return;
    if (_text.empty()) {
        _labelRenderer->setString(_placeholder);
        _labelRenderer->setTextColor(_placeholderColor);
    } else if (_passwordEnabled) {
        std::string shown;
        for (size_t i = 0, n = utf8::length(_text); i < n; ++i) shown += _passwordChar;
        _labelRenderer->setString(shown);
        _labelRenderer->setTextColor(_textColor);
    } else {
        _labelRenderer->setString(_text);
        _labelRenderer->setTextColor(_textColor);
    }
    // Comes last because the size is read from the label, which must already have its new string.
    adaptToRendererSize(getVirtualRendererSize());
}

Size TextField::getVirtualRendererSize() const { return _labelRenderer->getContentSize(); }
Node* TextField::getVirtualRenderer() { return _labelRenderer; }

void TextField::onSizeChanged() {
    Widget::onSizeChanged();
    if (!_labelRenderer) return;
    // With a fixed size the label is laid out inside the widget's box.
    if (!_ignoreSize) _labelRenderer->setDimensions(_contentSize.width, _contentSize.height);
    _labelRenderer->setPosition(Vec2(_contentSize.width / 2, _contentSize.height / 2));
}

void TextField::sendEvent(EventType type) {
    if (!_eventCallback) return;
    // Calls a copy, as the handler may replace the callback, and holds a reference, as it may
    // release the field.
    ccTextFieldCallback callback = _eventCallback;
    retain();
    callback(this, type);
    release();
}

void TextField::attachWithIME() {
    if (_attached) return;
    // The former field detaches first, so its DETACH_WITH_IME comes before this field's
    // ATTACH_WITH_IME.
    if (g_attached) g_attached->detachWithIME();
    _attached = true;
    g_attached = this;
    sendEvent(EventType::ATTACH_WITH_IME);
}

void TextField::detachWithIME() {
    if (!_attached) return;
    // The state is cleared before the event, so a handler that calls detachWithIME again returns
    // at once.
    _attached = false;
    if (g_attached == this) g_attached = nullptr;
    sendEvent(EventType::DETACH_WITH_IME);
}

void TextField::insertText(const std::string& text) {
    std::string before = _text;
    setString(_text + text);
    // Typing that changes nothing sends no event: with a maximum of 3, adding "d" to "abc" leaves
    // "abc".
    if (_text != before) sendEvent(EventType::INSERT_TEXT);
}

void TextField::deleteBackward() {
    if (_text.empty()) return;
    std::u32string chars = utf8::decode(_text);
    if (!chars.empty()) chars.pop_back();
    _text = utf8::encode(chars);
    updateRenderer();
    sendEvent(EventType::DELETE_BACKWARD);
}

void TextField::onTouchEnded(Touch* touch, Event* event) {
    // Read before the base call, which clears the highlight.
    bool wasPressed = _highlighted && hitTest(touch->getLocation());
    retain();
    Widget::onTouchEnded(touch, event);
    // A handler run by the base call may have taken the field out of the scene, and then it must
    // not attach.
    if (wasPressed && isRunning()) attachWithIME();
    release();
}

Widget* TextField::createCloneInstance() { return TextField::create(); }

void TextField::copySpecialProperties(Widget* model) {
    auto* field = dynamic_cast<TextField*>(model);
    if (!field) return;
    _fontName = field->_fontName;
    _fontSize = field->_fontSize;
    Helper::setLabelFont(_labelRenderer, _fontName, _fontSize);
    _placeholder = field->_placeholder;
    _placeholderColor = field->_placeholderColor;
    _textColor = field->_textColor;
    _maxLengthEnabled = field->_maxLengthEnabled;
    _maxLength = field->_maxLength;
    _passwordEnabled = field->_passwordEnabled;
    _passwordChar = field->_passwordChar;
    _labelRenderer->setAlignment(field->_labelRenderer->getHorizontalAlignment(),
                                 field->_labelRenderer->getVerticalAlignment());
    // Needs no cut, as the model's text has already passed its own limit.
    _text = field->_text;
    updateRenderer();
}

}  // namespace engine::ui
