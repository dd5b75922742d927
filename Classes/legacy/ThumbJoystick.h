// ThumbJoystick: the earlier action game's on-screen thumb stick. A touch
// inside its circle (the node's origin is the centre) becomes a direction in
// degrees and radians, a thumb offset clamped to the rim and a velocity of at
// most 1. As a d-pad it snaps to a number of directions and always sits on
// the rim. A stick of type 0, the four-direction pad, also presses the game's
// virtual direction keys (GameManager::buttonDown/buttonUp), calls the battle
// HUD's d-pad handlers and shows the pressed direction on its pad image.
//
// ThumbJoystickSkinnedBase shows a stick with a background image and a thumb
// that follows the stick every frame. No screen of the game makes either.
#pragma once
#include "base/Geometry.h"
#include "core/Layer.h"
#include "core/Node.h"

namespace engine {
class Event;
class EventListenerTouchOneByOne;
class Sprite;
class Touch;
namespace ui {
class ImageView;
}  // namespace ui
}  // namespace engine

class ThumbJoystick : public engine::Node {
public:
    enum StickType : int { kFourDirectionPad = 0, kFreeStick = 1 };
    // Offsets of the thumb below this on both axes press no key.
    static constexpr float kKeyThreshold = 5;
    static constexpr float kForceTouch = 3.0f;
    static constexpr float kDPadDeadRadius = 10;
    static constexpr const char* kPadImage = "4direction_pad.png";
    static constexpr const char* kPadRightImage = "4direction_pad_right.png";
    static constexpr const char* kPadLeftImage = "4direction_pad_left.png";
    static constexpr const char* kPadUpImage = "4direction_pad_up.png";
    static constexpr const char* kPadDownImage = "4direction_pad_down.png";

    static ThumbJoystick* create();
    ~ThumbJoystick() override;
    bool init() override;
    void onEnterTransitionDidFinish() override {}

    virtual engine::Vec2 getStickPosition() const { return stickPosition; }
    virtual float getDegrees() const { return degrees; }
    virtual engine::Vec2 getVelocity() const { return velocity; }
    virtual bool getAutoCenter() const { return autoCenter; }
    virtual void setAutoCenter(bool on) { autoCenter = on; }
    virtual bool getIsDPad() const { return isDPad; }
    virtual bool getHasDeadzone() const { return hasDeadzone; }
    virtual void setHasDeadzone(bool on) { hasDeadzone = on; }
    virtual int getNumberOfDirections() const { return numberOfDirections; }
    virtual void setNumberOfDirections(int count) { numberOfDirections = count; }
    virtual float getJoystickRadius() const { return joystickRadius; }
    virtual float getThumbRadius() const { return thumbRadius; }
    virtual float getDeadRadius() const { return deadRadius; }
    virtual float getAngleInRadian() const { return angleRad; }
    virtual bool onTouchBegan(engine::Touch* touch, engine::Event* event);
    virtual void onTouchMoved(engine::Touch* touch, engine::Event* event);
    virtual void onTouchEnded(engine::Touch* touch, engine::Event* event);
    virtual void onTouchCancelled(engine::Touch* touch, engine::Event* event);

    void setJoystickRadius(float r);
    void setThumbRadius(float r);
    void setDeadRadius(float r);
    // A d-pad also gets a dead zone of radius 10.
    void setIsDPad(bool on);
    void addListener();
    void removeListener();
    // The stick's state for a point in its own space, and the keys of a type 0 pad.
    void updateVelocity(engine::Vec2 point);
    // Halves away from zero.
    static float round(float r);

    int stickType = kFourDirectionPad;
    engine::Size size;
    engine::EventListenerTouchOneByOne* touchListener = nullptr;
    engine::ui::ImageView* sptBack = nullptr;  // non-owning; the pad image of type 0
    bool isForceTouched = false;
    float joystickRadiusSq = 10000;
    float thumbRadiusSq = 1024;
    float deadRadiusSq = 0;
    engine::Vec2 stickPosition;
    float degrees = 0;
    engine::Vec2 velocity;
    bool autoCenter = true;
    bool isDPad = false;
    bool hasDeadzone = false;  // only reported: the dead zone is deadRadiusSq, whatever this says
    int numberOfDirections = 4;
    float joystickRadius = 100;
    float thumbRadius = 32;
    float deadRadius = 0;
    float angleRad = 0;

private:
    // The touch in the stick's own space.
    engine::Vec2 stickSpace(engine::Touch* touch) const;
    void showPad(const char* image);
    // Releases the listed virtual keys.
    static void releaseKeys(std::initializer_list<int> keys);
    void pressSector();
};

class ThumbJoystickSkinnedBase : public engine::Layer {
public:
    static ThumbJoystickSkinnedBase* create();
    ~ThumbJoystickSkinnedBase() override;
    bool init() override;

    virtual engine::ui::ImageView* getBackgroundSprite() const { return backgroundSprite; }
    virtual engine::Sprite* getThumbSprite() const { return thumbSprite; }
    virtual ThumbJoystick* getJoystick() const { return joystick; }

    // The thumb stands where the stick is.
    void updatePositions(float dt);
    void setContentSize(const engine::Size& size) override;
    // Each setter replaces the last piece (background z 0, thumb 1, stick 2) and holds the new one.
    void setBackgroundSprite(engine::ui::ImageView* sprite);
    void setThumbSprite(engine::Sprite* sprite);
    // The stick's radii follow the images: the thumb's half width and the background's.
    void setJoystick(ThumbJoystick* stick);
    void setEnabled(bool enable);

    engine::ui::ImageView* backgroundSprite = nullptr;
    engine::Sprite* thumbSprite = nullptr;
    ThumbJoystick* joystick = nullptr;
};
