// TextField: a one-line text input. It shows its text, or the placeholder
// (in the placeholder colour) while empty; in password mode every character
// shows as the password character. With the maximum length on, text longer
// than the maximum is cut to that many characters (whole UTF-8 characters;
// invalid bytes are dropped). A tap attaches the field to the keyboard
// (ATTACH_WITH_IME); typed text arrives through insertText (INSERT_TEXT) and
// deleteBackward (DELETE_BACKWARD); detachWithIME ends the input.
// setString sets the text directly and sends no event. One field at a time is
// attached: attaching another detaches the first, and a field leaving the
// scene detaches itself; the host sends typed text to getAttachedField().
#pragma once
#include <functional>
#include <string>

#include "base/Color.h"
#include "render/TextTypes.h"
#include "ui/Widget.h"

namespace engine {
class Label;
}

namespace engine::ui {

class TextField : public Widget {
public:
    enum class EventType { ATTACH_WITH_IME, DETACH_WITH_IME, INSERT_TEXT, DELETE_BACKWARD };
    using ccTextFieldCallback = std::function<void(Ref*, EventType)>;
    static constexpr float kDefaultFontSize = 20;

    static TextField* create();
    static TextField* create(const std::string& placeholder, const std::string& fontName, float fontSize);
    bool init() override;

    void setString(const std::string& text);
    const std::string& getString() const { return _text; }
    int getStringLength() const;
    void setPlaceHolder(const std::string& placeholder);
    const std::string& getPlaceHolder() const { return _placeholder; }
    void setPlaceHolderColor(const Color4B& color);
    const Color4B& getPlaceHolderColor() const { return _placeholderColor; }
    void setTextColor(const Color4B& color);
    const Color4B& getTextColor() const { return _textColor; }

    void setFontSize(float size);
    float getFontSize() const { return _fontSize; }
    void setFontName(const std::string& name);
    const std::string& getFontName() const { return _fontName; }

    void setMaxLengthEnabled(bool enabled);
    bool isMaxLengthEnabled() const { return _maxLengthEnabled; }
    // Negative values count as 0.
    void setMaxLength(int length);
    int getMaxLength() const { return _maxLength; }

    void setPasswordEnabled(bool enabled);
    bool isPasswordEnabled() const { return _passwordEnabled; }
    // The first character of `style` is shown for each character of the text.
    void setPasswordStyleText(const std::string& style);
    const std::string& getPasswordStyleText() const { return _passwordChar; }

    void setTextAreaSize(const Size& size) { setContentSize(size); }
    void setTextHorizontalAlignment(TextHAlignment h);
    void setTextVerticalAlignment(TextVAlignment v);

    void addEventListener(const ccTextFieldCallback& callback) { _eventCallback = callback; }

    // --- keyboard input
    void attachWithIME();
    void detachWithIME();
    bool isAttachedWithIME() const { return _attached; }
    // The field the keyboard types into now, or null.
    static TextField* getAttachedField();
    ~TextField() override;
    void onExit() override;
    // Appends typed text (cut to the maximum length) and sends INSERT_TEXT.
    void insertText(const std::string& text);
    // Removes the last character and sends DELETE_BACKWARD (nothing when empty).
    void deleteBackward();

    // What the field shows now (text, password characters or placeholder).
    const std::string& getDisplayedString() const;
    Size getVirtualRendererSize() const override;
    Node* getVirtualRenderer() override;
    Label* getLabel() const { return _labelRenderer; }

protected:
    TextField() = default;
    void onTouchEnded(Touch* touch, Event* event) override;
    void onSizeChanged() override;
    Widget* createCloneInstance() override;
    void copySpecialProperties(Widget* model) override;
    std::string cut(const std::string& text) const;
    void updateRenderer();
    void sendEvent(EventType type);

    Label* _labelRenderer = nullptr;
    std::string _text;
    std::string _placeholder;
    Color4B _placeholderColor = Color4B(166, 166, 166, 255);
    Color4B _textColor = Color4B::WHITE;
    std::string _fontName;
    float _fontSize = kDefaultFontSize;
    bool _maxLengthEnabled = false;
    int _maxLength = 10;
    bool _passwordEnabled = false;
    std::string _passwordChar = "*";
    bool _attached = false;
    ccTextFieldCallback _eventCallback;
};

}  // namespace engine::ui
