// Button: a widget with a normal, a pressed and a disabled picture (image
// files or sprite frames) and an optional title label in its middle. It takes
// touches from its creation. While pressed it shows the pressed picture, or,
// without one, the normal picture zoomed by the zoom scale (0.1 by default:
// 110 %); with the pressed action on, the pressed picture is zoomed too.
// Disabled, it shows the disabled picture, or the normal one greyed.
// The button's size is its normal picture's unless a size was set (pictures
// are then stretched to it, by nine-slice when that is on).
#pragma once
#include <string>

#include "base/Color.h"
#include "render/TextTypes.h"
#include "ui/Widget.h"

namespace engine {
class Label;
}

namespace engine::ui {

class Scale9Sprite;

class Button : public Widget {
public:
    static constexpr float kDefaultZoomScale = 0.1f;
    static constexpr float kDefaultTitleFontSize = 14;

    static Button* create();
    static Button* create(const std::string& normalImage, const std::string& pressedImage = "",
                          const std::string& disabledImage = "", TextureResType type = TextureResType::LOCAL);
    bool init() override;

    void loadTextures(const std::string& normal, const std::string& pressed, const std::string& disabled = "",
                      TextureResType type = TextureResType::LOCAL);
    void loadTextureNormal(const std::string& normal, TextureResType type = TextureResType::LOCAL);
    void loadTexturePressed(const std::string& pressed, TextureResType type = TextureResType::LOCAL);
    void loadTextureDisabled(const std::string& disabled, TextureResType type = TextureResType::LOCAL);
    const std::string& getNormalFile() const { return _normalFile; }
    const std::string& getPressedFile() const { return _pressedFile; }
    const std::string& getDisabledFile() const { return _disabledFile; }

    void setScale9Enabled(bool enabled);
    bool isScale9Enabled() const { return _scale9Enabled; }
    void setCapInsets(const Rect& insets);
    const Rect& getCapInsets() const { return _capInsets; }

    void setPressedActionEnabled(bool enabled) { _pressedActionEnabled = enabled; }
    bool isPressedActionEnabled() const { return _pressedActionEnabled; }
    void setZoomScale(float scale) { _zoomScale = scale; }
    float getZoomScale() const { return _zoomScale; }

    // --- title
    void setTitleText(const std::string& text);
    std::string getTitleText() const;
    void setTitleColor(const Color3B& color);
    Color3B getTitleColor() const;
    void setTitleFontSize(float size);
    float getTitleFontSize() const { return _titleFontSize; }
    void setTitleFontName(const std::string& fontName);
    const std::string& getTitleFontName() const { return _titleFontName; }
    void setTitleAlignment(TextHAlignment h);
    void setTitleAlignment(TextHAlignment h, TextVAlignment v);
    // The title label, made on first use.
    Label* getTitleRenderer();
    void setTitleLabel(Label* label);

    Scale9Sprite* getRendererNormal() const { return _normalRenderer; }
    Scale9Sprite* getRendererClicked() const { return _pressedRenderer; }
    Scale9Sprite* getRendererDisabled() const { return _disabledRenderer; }
    Size getVirtualRendererSize() const override;
    Node* getVirtualRenderer() override;

protected:
    Button() = default;
    void onSizeChanged() override;
    void onPressStateChangedToNormal() override;
    void onPressStateChangedToPressed() override;
    void onPressStateChangedToDisabled() override;
    Widget* createCloneInstance() override;
    void copySpecialProperties(Widget* model) override;
    void layoutRenderer(Scale9Sprite* renderer, float zoom);
    void showOnly(Scale9Sprite* renderer);

    Scale9Sprite* _normalRenderer = nullptr;
    Scale9Sprite* _pressedRenderer = nullptr;
    Scale9Sprite* _disabledRenderer = nullptr;
    Label* _titleRenderer = nullptr;
    std::string _normalFile, _pressedFile, _disabledFile;
    TextureResType _normalType = TextureResType::LOCAL, _pressedType = TextureResType::LOCAL,
                   _disabledType = TextureResType::LOCAL;
    bool _normalLoaded = false, _pressedLoaded = false, _disabledLoaded = false;
    bool _scale9Enabled = false;
    Rect _capInsets;
    bool _pressedActionEnabled = false;
    float _zoomScale = kDefaultZoomScale;
    float _titleFontSize = kDefaultTitleFontSize;
    std::string _titleFontName;
};

}  // namespace engine::ui
