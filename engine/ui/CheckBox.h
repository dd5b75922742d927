// CheckBox: a box picture with a cross picture shown while selected. A click
// toggles it and sends SELECTED or UNSELECTED; setSelected sends nothing.
// Disabled, it shows the disabled pictures where they are given.
#pragma once
#include <functional>
#include <string>

#include "ui/Widget.h"

namespace engine::ui {

// A forward declaration is enough here, as this header only holds and returns pointers to it.
class Scale9Sprite;

class CheckBox : public Widget {
public:
    enum class EventType { SELECTED, UNSELECTED };
    using ccCheckBoxCallback = std::function<void(Ref*, EventType)>;

    static CheckBox* create();
    // One type serves every name passed to a create call; mixing image files with sprite frames
    // takes the separate loaders below.
    static CheckBox* create(const std::string& background, const std::string& cross,
                            TextureResType type = TextureResType::LOCAL);
    static CheckBox* create(const std::string& background, const std::string& backgroundSelected,
                            const std::string& cross, const std::string& backgroundDisabled,
                            const std::string& crossDisabled, TextureResType type = TextureResType::LOCAL);
    bool init() override;

    void loadTextures(const std::string& background, const std::string& backgroundSelected,
                      const std::string& cross, const std::string& backgroundDisabled,
                      const std::string& crossDisabled, TextureResType type = TextureResType::LOCAL);
    void loadTextureBackGround(const std::string& file, TextureResType type = TextureResType::LOCAL);
    void loadTextureBackGroundSelected(const std::string& file, TextureResType type = TextureResType::LOCAL);
    void loadTextureFrontCross(const std::string& file, TextureResType type = TextureResType::LOCAL);
    void loadTextureBackGroundDisabled(const std::string& file, TextureResType type = TextureResType::LOCAL);
    void loadTextureFrontCrossDisabled(const std::string& file, TextureResType type = TextureResType::LOCAL);

    void setSelected(bool selected);
    bool isSelected() const { return _selected; }
    // Holds one listener: a later call replaces the earlier one, and an empty function removes it.
    void addEventListener(const ccCheckBoxCallback& callback) { _eventCallback = callback; }
    // A box whose only handler is the check box callback still has to report that it handles
    // touches.
    bool hasTouchHandlers() const override { return Widget::hasTouchHandlers() || _eventCallback; }

    Size getVirtualRendererSize() const override;
    Node* getVirtualRenderer() override;
    Scale9Sprite* getRendererBackground() const { return _pictures[kBackground]; }
    Scale9Sprite* getRendererFrontCross() const { return _pictures[kCross]; }

    void onTouchEnded(Touch* touch, Event* event) override;

protected:
    // Index into _pictures, _files and _types, which run in parallel. kPictureCount gives their
    // length, so a new picture goes before it.
    enum Picture { kBackground, kBackgroundSelected, kCross, kBackgroundDisabled, kCrossDisabled, kPictureCount };

    CheckBox() = default;
    void loadPicture(Picture which, const std::string& file, TextureResType type);
    void updateLook();
    void onSizeChanged() override;
    // The three press-state hooks all end in updateLook, so the choice of pictures is made in one
    // place from the current state.
    void onPressStateChangedToNormal() override { updateLook(); }
    void onPressStateChangedToPressed() override { updateLook(); }
    void onPressStateChangedToDisabled() override { updateLook(); }
    Widget* createCloneInstance() override;
    void copySpecialProperties(Widget* model) override;

    // Starts with null in each slot, so a slot must be checked before use unless it is known to be
    // filled.
    Scale9Sprite* _pictures[kPictureCount] = {};
    std::string _files[kPictureCount];
    TextureResType _types[kPictureCount] = {};
    bool _selected = false;
    // Empty until addEventListener is called; hasTouchHandlers tests for that.
    ccCheckBoxCallback _eventCallback;
};

}  // namespace engine::ui
