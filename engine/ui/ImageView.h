// ImageView: a widget showing one picture, an image file or a sprite frame.
// Its size is the picture's unless a size was set; the picture is then
// stretched to it (by nine-slice, with cap insets, when that is on).
// A missing picture shows a placeholder (logged once).
#pragma once
#include <string>

#include "ui/Widget.h"

namespace engine::ui {

class Scale9Sprite;

class ImageView : public Widget {
public:
    static ImageView* create();
    static ImageView* create(const std::string& imageFile, TextureResType type = TextureResType::LOCAL);
    bool init() override;

    void loadTexture(const std::string& fileName, TextureResType type = TextureResType::LOCAL);
    const std::string& getTextureFile() const { return _textureFile; }
    TextureResType getTextureType() const { return _textureType; }
    void setTextureRect(const Rect& rect);

    void setScale9Enabled(bool enabled);
    bool isScale9Enabled() const { return _scale9Enabled; }
    void setCapInsets(const Rect& insets);
    const Rect& getCapInsets() const { return _capInsets; }

    Size getVirtualRendererSize() const override;
    Node* getVirtualRenderer() override;
    Scale9Sprite* getImageRenderer() const { return _imageRenderer; }

protected:
    ImageView() = default;
    void onSizeChanged() override;
    Widget* createCloneInstance() override;
    void copySpecialProperties(Widget* model) override;

    Scale9Sprite* _imageRenderer = nullptr;
    std::string _textureFile;
    TextureResType _textureType = TextureResType::LOCAL;
    bool _scale9Enabled = false;
    Rect _capInsets;
};

}  // namespace engine::ui
