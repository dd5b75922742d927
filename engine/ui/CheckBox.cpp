/*
 * Draws a check box from five sprites, of which updateLook shows at most one background and one
 * cross. Loading a picture, setting the selection and completing a click change the stored state
 * and then call updateLook, which derives visibility afresh from _bright, _highlighted, _selected
 * and the recorded file names. An empty file name means that the picture is absent. A click runs
 * the event callback; setSelected does not.
 */
#include "ui/CheckBox.h"

#include "events/Touch.h"
#include "ui/Scale9Sprite.h"

namespace engine::ui {

CheckBox* CheckBox::create() { return initAndAutorelease(new CheckBox()); }

CheckBox* CheckBox::create(const std::string& background, const std::string& cross, TextureResType type) {
    return create(background, "", cross, "", "", type);
}

CheckBox* CheckBox::create(const std::string& background, const std::string& backgroundSelected,
                           const std::string& cross, const std::string& backgroundDisabled,
                           const std::string& crossDisabled, TextureResType type) {
    CheckBox* box = create();
    if (box) box->loadTextures(background, backgroundSelected, cross, backgroundDisabled, crossDisabled, type);
    return box;
}

bool CheckBox::init() {
    if (!Widget::init()) return false;
    for (int i = 0; i < kPictureCount; ++i) {
        _pictures[i] = Scale9Sprite::create();
        _pictures[i]->setVisible(false);
        // Crosses are drawn at -1, above the backgrounds at -2, whatever order they are added in.
        addProtectedChild(_pictures[i], i == kCross || i == kCrossDisabled ? -1 : -2);
    }
    _ignoreSize = true;
    setTouchEnabled(true);
    return true;
}

void CheckBox::loadTextures(const std::string& background, const std::string& backgroundSelected,
                            const std::string& cross, const std::string& backgroundDisabled,
                            const std::string& crossDisabled, TextureResType type) {
    loadPicture(kBackground, background, type);
    loadPicture(kBackgroundSelected, backgroundSelected, type);
    loadPicture(kCross, cross, type);
    loadPicture(kBackgroundDisabled, backgroundDisabled, type);
    loadPicture(kCrossDisabled, crossDisabled, type);
}

void CheckBox::loadTextureBackGround(const std::string& file, TextureResType type) {
    loadPicture(kBackground, file, type);
}
void CheckBox::loadTextureBackGroundSelected(const std::string& file, TextureResType type) {
    loadPicture(kBackgroundSelected, file, type);
}
void CheckBox::loadTextureFrontCross(const std::string& file, TextureResType type) { loadPicture(kCross, file, type); }
void CheckBox::loadTextureBackGroundDisabled(const std::string& file, TextureResType type) {
    loadPicture(kBackgroundDisabled, file, type);
}
void CheckBox::loadTextureFrontCrossDisabled(const std::string& file, TextureResType type) {
    loadPicture(kCrossDisabled, file, type);
}

void CheckBox::loadPicture(Picture which, const std::string& file, TextureResType type) {
    _files[which] = file;
    _types[which] = type;
    if (!file.empty()) loadSpriteTexture(_pictures[which], file, type);
    _pictures[which]->pictureChanged();
    // The plain background alone defines the natural size; the other pictures are scaled to the
    // content size.
    if (which == kBackground) adaptToRendererSize(getVirtualRendererSize());
    onSizeChanged();
    updateLook();
}

void CheckBox::setSelected(bool selected) {
    _selected = selected;
    updateLook();
}

void CheckBox::updateLook() {
    // Guards against a call before init has made the sprites.
    if (!_pictures[0]) return;
    auto has = [this](Picture p) { return !_files[p].empty(); };
    const bool disabled = !_bright;
    Picture back = kBackground;
    // Disabled is tested first, and a state without its own picture falls back. A selected,
    // disabled, unpressed box with just background and cross files shows those two.
    if (disabled && has(kBackgroundDisabled))
        back = kBackgroundDisabled;
    else if (_highlighted && has(kBackgroundSelected))
        back = kBackgroundSelected;
    Picture cross = disabled && has(kCrossDisabled) ? kCrossDisabled : kCross;
    for (int i = 0; i < kPictureCount; ++i) {
        // The file names are tested again because the fallback picture may itself be absent.
        bool show = (i == back && has(back)) || (i == cross && _selected && has(cross));
        _pictures[i]->setVisible(show);
    }
}

void CheckBox::onTouchEnded(Touch* touch, Event* event) {
    // Evaluated before the base handler runs: the box must still be highlighted, the touch must
    // end inside it, and its ancestors must be enabled.
    bool click = _highlighted && hitTest(touch->getLocation()) && isAncestorsEnabled();
    // The callback may drop the last outside reference to this box; the extra one keeps it alive
    // until the base handler has run.
    retain();
    if (click) {
        _selected = !_selected;
        updateLook();
        if (_eventCallback) {
            // A local copy keeps the function alive if the callback replaces _eventCallback while
            // it runs.
            ccCheckBoxCallback callback = _eventCallback;
            callback(this, _selected ? EventType::SELECTED : EventType::UNSELECTED);
        }
    }
    Widget::onTouchEnded(touch, event);
    release();
}

Size CheckBox::getVirtualRendererSize() const { return _pictures[kBackground]->getOriginalSize(); }
Node* CheckBox::getVirtualRenderer() { return _pictures[kBackground]; }

void CheckBox::onSizeChanged() {
    Widget::onSizeChanged();
    for (Scale9Sprite* picture : _pictures) {
        if (!picture) continue;
        picture->setPosition(Vec2(_contentSize.width / 2, _contentSize.height / 2));
        const Size& own = picture->getOriginalSize();
        // Each picture fills the content size by itself: one 20 wide in a box 40 wide gets the
        // scale 2. A width or height of 0 gets 1 instead of a division by zero.
        picture->setScale(own.width > 0 ? _contentSize.width / own.width : 1,
                          own.height > 0 ? _contentSize.height / own.height : 1);
    }
}

Widget* CheckBox::createCloneInstance() { return CheckBox::create(); }

void CheckBox::copySpecialProperties(Widget* model) {
    auto* box = dynamic_cast<CheckBox*>(model);
    if (!box) return;
    for (int i = 0; i < kPictureCount; ++i) loadPicture(Picture(i), box->_files[i], box->_types[i]);
    setSelected(box->_selected);
}

}  // namespace engine::ui
