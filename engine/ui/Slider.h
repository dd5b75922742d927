// Slider: a bar, a progress bar over it up to the percent, and a ball at the
// percent. Touching the bar moves the ball (and the percent) to the finger
// and sends ON_PERCENTAGE_CHANGED while it moves. The percent is kept within
// 0..max percent (100 by default).
#pragma once
#include <functional>
#include <string>

#include "ui/Widget.h"

namespace engine::ui {

class Scale9Sprite;

class Slider : public Widget {
public:
    // A press sends ON_SLIDEBALL_DOWN and then ON_PERCENTAGE_CHANGED. Moves add further changes,
    // and the touch finishes with ON_SLIDEBALL_UP or ON_SLIDEBALL_CANCEL.
    enum class EventType { ON_PERCENTAGE_CHANGED, ON_SLIDEBALL_DOWN, ON_SLIDEBALL_UP, ON_SLIDEBALL_CANCEL };
    using ccSliderCallback = std::function<void(Ref*, EventType)>;

    static Slider* create();
    static Slider* create(const std::string& barTexture, const std::string& ballTexture,
                          TextureResType type = TextureResType::LOCAL);
    bool init() override;

    void loadBarTexture(const std::string& file, TextureResType type = TextureResType::LOCAL);
    void loadProgressBarTexture(const std::string& file, TextureResType type = TextureResType::LOCAL);
    // One type serves all three pictures. With an empty pressed or disabled name, that state has
    // no picture of its own.
    void loadSlidBallTextures(const std::string& normal, const std::string& pressed = "",
                              const std::string& disabled = "", TextureResType type = TextureResType::LOCAL);
    void loadSlidBallTextureNormal(const std::string& file, TextureResType type = TextureResType::LOCAL);

    void setPercent(int percent);
    int getPercent() const { return _percent; }
    // Values below 1 are raised to 1, and the current percent is clamped to the new maximum.
    void setMaxPercent(int maxPercent);
    int getMaxPercent() const { return _maxPercent; }
    // Holds a single listener: a new one replaces the old, and an empty function turns events off.
    void addEventListener(const ccSliderCallback& callback) { _eventCallback = callback; }

    // The bar's original size stands for the whole slider; the ball and the progress do not count.
    Size getVirtualRendererSize() const override;
    Node* getVirtualRenderer() override;
    // Returns the normal ball, even while the pressed or disabled one is showing.
    Scale9Sprite* getSlidBallRenderer() const { return _ball; }

    // Also accepts points on the visible normal ball, half of which lies outside the bar at either
    // end.
    bool hitTest(const Vec2& worldPoint) const override;
    bool onTouchBegan(Touch* touch, Event* event) override;
    void onTouchMoved(Touch* touch, Event* event) override;
    void onTouchEnded(Touch* touch, Event* event) override;
    void onTouchCancelled(Touch* touch, Event* event) override;

protected:
    Slider() = default;
    void onSizeChanged() override;
    void onPressStateChangedToNormal() override;
    void onPressStateChangedToPressed() override;
    void onPressStateChangedToDisabled() override;
    Widget* createCloneInstance() override;
    void copySpecialProperties(Widget* model) override;
    // Takes world coordinates and returns a step within 0..max percent, without storing it.
    int percentAt(const Vec2& worldPoint) const;
    void sendEvent(EventType type);
    void updateLook();

    // The sprites are null until init creates them and adds them as protected children.
    Scale9Sprite* _bar = nullptr;
    Scale9Sprite* _progress = nullptr;
    Scale9Sprite* _ball = nullptr;
    Scale9Sprite* _ballPressed = nullptr;
    Scale9Sprite* _ballDisabled = nullptr;
    // An empty name means that picture is not shown. The names are kept so that a clone can load
    // the same textures.
    std::string _barFile, _progressFile, _ballFile, _ballPressedFile, _ballDisabledFile;
    TextureResType _barType = TextureResType::LOCAL, _progressType = TextureResType::LOCAL,
                   _ballType = TextureResType::LOCAL;
    // Stays within 0.._maxPercent, and _maxPercent is at least 1.
    int _percent = 0;
    int _maxPercent = 100;
    ccSliderCallback _eventCallback;
};

}  // namespace engine::ui
