// LoadingBar: a picture shown up to a percent of its width, filling from the
// left (LEFT, the default) or from the right. The percent is kept within
// 0..100 (NaN reads as 0). The bar's size is its picture's unless set.
#pragma once
#include <string>

#include "ui/Widget.h"

namespace engine::ui {

class Scale9Sprite;

class LoadingBar : public Widget {
public:
    enum class Direction { LEFT, RIGHT };

    static LoadingBar* create();
    static LoadingBar* create(const std::string& textureName, float percentage = 0);
    static LoadingBar* create(const std::string& textureName, TextureResType type, float percentage = 0);
    bool init() override;

    void loadTexture(const std::string& texture, TextureResType type = TextureResType::LOCAL);
    const std::string& getTextureFile() const { return _textureFile; }
    void setPercent(float percent);
    float getPercent() const { return _percent; }
    void setDirection(Direction direction);
    Direction getDirection() const { return _direction; }
    void setScale9Enabled(bool enabled);
    bool isScale9Enabled() const { return _scale9Enabled; }
    void setCapInsets(const Rect& insets);
    const Rect& getCapInsets() const { return _capInsets; }

    Size getVirtualRendererSize() const override;
    Node* getVirtualRenderer() override;
    Scale9Sprite* getBarRenderer() const { return _barRenderer; }

protected:
    LoadingBar() = default;
    void onSizeChanged() override;
    Widget* createCloneInstance() override;
    void copySpecialProperties(Widget* model) override;
    void updateProgress();

    Scale9Sprite* _barRenderer = nullptr;
    std::string _textureFile;
    TextureResType _textureType = TextureResType::LOCAL;
    Rect _fullRect;       // the picture's rectangle in its texture
    bool _fullRotated = false;
    Size _fullSize;       // the picture's own size
    float _percent = 100;
    Direction _direction = Direction::LEFT;
    bool _scale9Enabled = false;
    Rect _capInsets;
};

}  // namespace engine::ui
