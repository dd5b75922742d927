// Layout: a panel, a widget that holds other widgets. It may fill itself with
// a background colour (with its own opacity) or a background picture, and may
// clip its children to its own rectangle: clipped-off parts are neither drawn
// nor touchable. Panels take no touches unless touch is enabled; a panel that
// does swallows the touches that begin inside it (a blocking backdrop).
// Children keep the positions they are given (absolute layout).
#pragma once
#include <string>

#include "base/Color.h"
#include "ui/Widget.h"

namespace engine {
class LayerColor;
}

namespace engine::ui {

class Scale9Sprite;

class Layout : public Widget {
public:
    enum class BackGroundColorType { NONE, SOLID, GRADIENT };
    enum class ClippingType { STENCIL, SCISSOR };

    static Layout* create();
    bool init() override;

    void setBackGroundColorType(BackGroundColorType type);
    BackGroundColorType getBackGroundColorType() const { return _colorType; }
    void setBackGroundColor(const Color3B& color);
    // Gradients are drawn as their start colour.
    void setBackGroundColor(const Color3B& start, const Color3B& end);
    const Color3B& getBackGroundColor() const { return _backGroundColor; }
    void setBackGroundColorOpacity(uint8_t opacity);
    uint8_t getBackGroundColorOpacity() const { return _backGroundOpacity; }
    void setBackGroundImage(const std::string& file, TextureResType type = TextureResType::LOCAL);
    const std::string& getBackGroundImageFile() const { return _backGroundImageFile; }
    void setBackGroundImageScale9Enabled(bool enabled);
    void setBackGroundImageCapInsets(const Rect& insets);
    void removeBackGroundImage();

    void setClippingEnabled(bool enabled) { _clippingEnabled = enabled; }
    bool isClippingEnabled() const { return _clippingEnabled; }
    void setClippingType(ClippingType type) { _clippingType = type; }
    ClippingType getClippingType() const { return _clippingType; }

    void visit(Renderer* renderer, const AffineTransform& parentTransform) override;
    LayerColor* getBackGroundColorRenderer() const { return _colorRenderer; }

protected:
    Layout() = default;
    void onSizeChanged() override;
    Widget* createCloneInstance() override;
    void copySpecialProperties(Widget* model) override;
    void updateBackGround();

    BackGroundColorType _colorType = BackGroundColorType::NONE;
    Color3B _backGroundColor = Color3B::WHITE;
    Color3B _gradientEnd = Color3B::WHITE;
    uint8_t _backGroundOpacity = 255;
    LayerColor* _colorRenderer = nullptr;
    Scale9Sprite* _imageRenderer = nullptr;
    std::string _backGroundImageFile;
    TextureResType _backGroundImageType = TextureResType::LOCAL;
    bool _backGroundImageScale9 = false;
    Rect _backGroundImageInsets;
    bool _clippingEnabled = false;
    ClippingType _clippingType = ClippingType::SCISSOR;
};

}  // namespace engine::ui
