// Text: a widget showing one Label. Its size is the text's unless a text area
// size is set, in which case the text wraps and aligns inside that area.
// It takes no touches unless touch is enabled.
#pragma once
#include <string>

#include "base/Color.h"
#include "render/TextTypes.h"
#include "render/Label.h"
#include "ui/Widget.h"

namespace engine::ui {

class Text : public Widget {
public:
    static constexpr float kDefaultFontSize = 10;

    static Text* create();
    static Text* create(const std::string& text, const std::string& fontName, float fontSize);
    bool init() override;

    void setString(const std::string& text);
    const std::string& getString() const;
    // Characters, not bytes.
    int getStringLength() const;

    void setFontSize(float size);
    float getFontSize() const { return _fontSize; }
    // A ".ttf"/".otf" name is a font file; anything else a system font name.
    void setFontName(const std::string& name);
    const std::string& getFontName() const { return _fontName; }

    void setTextColor(const Color4B& color);
    const Color4B& getTextColor() const;
    void enableOutline(const Color4B& color, int size = 1);
    void enableShadow(const Color4B& color = Color4B::BLACK, const Size& offset = Size(2, -2), int blur = 0);
    void disableEffect();

    void setTextAreaSize(const Size& size);
    // Shrinks the font of a text whose longest line is wider than `width`, keeping its natural size (0: off).
    void setFitWidth(float width);
    Size getTextAreaSize() const { return _customSize; }
    void setTextHorizontalAlignment(TextHAlignment h);
    TextHAlignment getTextHorizontalAlignment() const;
    void setTextVerticalAlignment(TextVAlignment v);
    TextVAlignment getTextVerticalAlignment() const;

    Size getAutoRenderSize() const;
    Size getVirtualRendererSize() const override;
    // The label itself, for effects and metrics the widget does not pass on.
    Label* getVirtualRenderer() override;
    Label* getLabel() const { return _labelRenderer; }

protected:
    Text() = default;
    void onSizeChanged() override;
    Widget* createCloneInstance() override;
    void copySpecialProperties(Widget* model) override;
    void textChanged();

    Label* _labelRenderer = nullptr;
    std::string _fontName;
    float _fontSize = kDefaultFontSize;
};

}  // namespace engine::ui
