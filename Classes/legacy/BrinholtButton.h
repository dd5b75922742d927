// BrinholtButton: the action game's on-screen touch button. A touch on it
// presses one of GameManager's virtual keys and its end releases it; the
// rocker (type 4) presses left or right by the half under the finger and
// follows the finger across. Pressed buttons grow by a tenth. No screen of
// the game makes one; a HUD keeps them in buttonArray.
#pragma once
#include "base/Geometry.h"
#include "render/Sprite.h"

namespace engine {
class Event;
class EventListenerTouchOneByOne;
class Texture2D;
class Touch;
}  // namespace engine

class BrinholtButton : public engine::Sprite {
public:
    enum ButtonState : int { kButtonStateGrabbed = 0, kButtonStateUngrabbed = 1 };
    enum Type : int { kLeft = 0, kRight = 1, kUp = 2, kDown = 3, kRocker = 4, kFire = 5, kJump = 6 };
    static constexpr int kListenerPriority = 30;
    static constexpr float kRockerSkew = 3, kPressedGrowth = 1.1f;

    // A new button (one reference, the caller's); its listener waits for addListener.
    static BrinholtButton* buttonWithTexture(engine::Texture2D* texture, int buttonType);
    BrinholtButton();
    ~BrinholtButton() override;
    // Always true; the state is set only when the sprite took the texture.
    using engine::Sprite::initWithTexture;
    virtual bool initWithTexture(engine::Texture2D* texture);
    void setButtonType(int type) { btnType = type; }
    void addListener();
    void removeUsedAssets();
    // 30 % larger than the image, centred on the anchor point, in the button's own space.
    engine::Rect rect() const;
    bool containsTouchLocation(engine::Touch* touch) const;
    virtual bool onTouchBegan(engine::Touch* touch, engine::Event* event);
    virtual void onTouchMoved(engine::Touch* touch, engine::Event* event);
    virtual void onTouchEnded(engine::Touch* touch, engine::Event* event);
    // Releases the button first, so a disabled button never leaves its key pressed.
    void enableButton(bool enable);
    virtual void touchDelegateRetain() { retain(); }
    virtual void touchDelegateRelease() { release(); }

    ButtonState m_state = kButtonStateUngrabbed;
    int btnType = 0;
    engine::Size size;
    float originalScale = 1;
    bool enabled = true;
    engine::Texture2D* normalTexture = nullptr;  // held for the button's life
    engine::EventListenerTouchOneByOne* listener = nullptr;

private:
    void releaseKeys();
};
