/*
 * Turns touches into an integer percent and lays out five protected sprites from it. The touch
 * handlers convert the finger's position with percentAt, setPercent clamps and stores the result,
 * and onSizeChanged places the sprites from _percent / _maxPercent. updateLook is a separate step
 * that picks the visible sprites from the stored file names and the press state. The loaders touch
 * the sprites without null checks, so init has to run first, as it does through create.
 */
#include "ui/Slider.h"

#include <algorithm>
#include <cmath>

#include "events/Touch.h"
#include "ui/Scale9Sprite.h"

namespace engine::ui {

Slider* Slider::create() { return initAndAutorelease(new Slider()); }

Slider* Slider::create(const std::string& barTexture, const std::string& ballTexture, TextureResType type) {
    Slider* slider = create();
    if (!slider) return nullptr;
    slider->loadBarTexture(barTexture, type);
    slider->loadSlidBallTextureNormal(ballTexture, type);
    return slider;
}

bool Slider::init() {
    if (!Widget::init()) return false;
    // Loops over the addresses of the members, so each new sprite lands in its field. Sprites stay
    // hidden until a loader stores a file name and runs updateLook.
    for (Scale9Sprite** s : {&_bar, &_progress, &_ball, &_ballPressed, &_ballDisabled}) {
        *s = Scale9Sprite::create();
        (*s)->setVisible(false);
    }
    // The progress draws over the bar and the balls over both. The balls can share one z-order
    // because updateLook shows at most one of them.
    addProtectedChild(_bar, -3);
    addProtectedChild(_progress, -2);
    addProtectedChild(_ball, -1);
    addProtectedChild(_ballPressed, -1);
    addProtectedChild(_ballDisabled, -1);
    // Anchored at its left edge, so scaling its width in onSizeChanged makes it grow to the right
    // from x = 0.
    _progress->setAnchorPoint(Vec2(0, 0.5f));
    _ignoreSize = true;
    setTouchEnabled(true);
    return true;
}

void Slider::loadBarTexture(const std::string& file, TextureResType type) {
    _barFile = file;
    _barType = type;
    // An empty name keeps the old picture in the sprite, but updateLook then hides it.
    if (!file.empty()) loadSpriteTexture(_bar, file, type);
    _bar->pictureChanged();
    adaptToRendererSize(getVirtualRendererSize());
    updateLook();
}

void Slider::loadProgressBarTexture(const std::string& file, TextureResType type) {
    _progressFile = file;
    _progressType = type;
    if (!file.empty()) loadSpriteTexture(_progress, file, type);
    _progress->pictureChanged();
    // The scale depends on the texture's own size, so a new texture needs a new layout even though
    // the widget's size has not changed.
    onSizeChanged();
    updateLook();
}

void Slider::loadSlidBallTextures(const std::string& normal, const std::string& pressed, const std::string& disabled,
                                  TextureResType type) {
    loadSlidBallTextureNormal(normal, type);
    _ballPressedFile = pressed;
    _ballDisabledFile = disabled;
    if (!pressed.empty()) loadSpriteTexture(_ballPressed, pressed, type);
    if (!disabled.empty()) loadSpriteTexture(_ballDisabled, disabled, type);
    _ballPressed->pictureChanged();
    _ballDisabled->pictureChanged();
    onSizeChanged();
    updateLook();
}

void Slider::loadSlidBallTextureNormal(const std::string& file, TextureResType type) {
    _ballFile = file;
    _ballType = type;
    if (!file.empty()) loadSpriteTexture(_ball, file, type);
    _ball->pictureChanged();
    onSizeChanged();
    updateLook();
}

void Slider::setMaxPercent(int maxPercent) {
    // A maximum of at least 1 keeps the division in onSizeChanged defined.
    _maxPercent = std::max(1, maxPercent);
    // Clamps the current percent again and moves the ball: 80 becomes 50 when the maximum drops to
    // 50.
    setPercent(_percent);
}

// Sends no event; only the touch handlers do, so setting the percent from code does not call the
// listener.
void Slider::setPercent(int percent) {
    _percent = std::clamp(percent, 0, _maxPercent);
    onSizeChanged();
}

Size Slider::getVirtualRendererSize() const { return _bar->getOriginalSize(); }
Node* Slider::getVirtualRenderer() { return _bar; }

void Slider::onSizeChanged() {
    Widget::onSizeChanged();
    if (!_bar) return;
    // The casts matter: as integers, every percent below the maximum would give 0.
    const float k = float(_percent) / float(_maxPercent);
    Vec2 middle(_contentSize.width / 2, _contentSize.height / 2);
    _bar->setPosition(middle);
    const Size& own = _bar->getOriginalSize();
    _bar->setScale(own.width > 0 ? _contentSize.width / own.width : 1,
                   own.height > 0 ? _contentSize.height / own.height : 1);
    const Size& progressOwn = _progress->getOriginalSize();
    _progress->setPosition(Vec2(0, middle.y));
    // With a widget 200 wide, a percent of 25 out of 100 and a texture 100 wide, the scale is 200
    // * 0.25 / 100 = 0.5, so the progress covers 50.
    _progress->setScale(progressOwn.width > 0 ? _contentSize.width * k / progressOwn.width : 0,
                        progressOwn.height > 0 ? _contentSize.height / progressOwn.height : 1);
    Vec2 ballAt(_contentSize.width * k, middle.y);
    // All three balls move, hidden ones too, so a change of press state swaps the picture without
    // a jump.
    for (Scale9Sprite* ball : {_ball, _ballPressed, _ballDisabled}) ball->setPosition(ballAt);
}

void Slider::updateLook() {
    if (!_bar) return;
    _bar->setVisible(!_barFile.empty());
    _progress->setVisible(!_progressFile.empty());
    const bool disabled = !_bright;
    // Without a pressed picture this stays false, and an enabled slider keeps showing its normal
    // ball while held.
    const bool pressed = _highlighted && !_ballPressedFile.empty();
    const bool useDisabled = disabled && !_ballDisabledFile.empty();
    _ball->setVisible(!_ballFile.empty() && !pressed && !useDisabled);
    _ballPressed->setVisible(pressed && !disabled);
    _ballDisabled->setVisible(useDisabled);
}

void Slider::onPressStateChangedToNormal() { updateLook(); }
void Slider::onPressStateChangedToPressed() { updateLook(); }
void Slider::onPressStateChangedToDisabled() { updateLook(); }

bool Slider::hitTest(const Vec2& worldPoint) const {
    if (Widget::hitTest(worldPoint)) return true;
    // The ball may stick out of the bar.
    return _ball && _ball->isVisible() && _ball->getBoundingBox().containsPoint(convertToNodeSpace(worldPoint));
}

// The offset from the left edge becomes a fraction of the width, cut to 0..1 and rounded to the
// nearest step. With width 200 and maximum 5, x = 130 gives 0.65 * 5 = 3.25, so 3. A slider
// without width keeps its percent, which avoids dividing by zero.
int Slider::percentAt(const Vec2& worldPoint) const {
    if (_contentSize.width <= 0) return _percent;
    float x = convertToNodeSpace(worldPoint).x;
    float k = std::clamp(x / _contentSize.width, 0.0f, 1.0f);
    return static_cast<int>(std::lround(k * _maxPercent));
}

void Slider::sendEvent(EventType type) {
    if (!_eventCallback) return;
    // Calls a copy, so a listener that replaces itself through addEventListener does not destroy
    // the function still running.
    ccSliderCallback callback = _eventCallback;
    callback(this, type);
}

bool Slider::onTouchBegan(Touch* touch, Event* event) {
    bool taken = Widget::onTouchBegan(touch, event);
    if (!taken) return false;
    // A listener may drop the last reference to the slider; the retain keeps it alive until both
    // events are sent.
    retain();
    setPercent(percentAt(touch->getLocation()));
    sendEvent(EventType::ON_SLIDEBALL_DOWN);
    // Sent on each accepted press, even if the percent stayed the same; onTouchMoved sends it only
    // for a real change.
    sendEvent(EventType::ON_PERCENTAGE_CHANGED);
    release();
    return true;
}

void Slider::onTouchMoved(Touch* touch, Event* event) {
    retain();
    int before = _percent;
    setPercent(percentAt(touch->getLocation()));
    if (_percent != before) sendEvent(EventType::ON_PERCENTAGE_CHANGED);
    Widget::onTouchMoved(touch, event);
    release();
}

void Slider::onTouchEnded(Touch* touch, Event* event) {
    retain();
    Widget::onTouchEnded(touch, event);
    // The percent is not computed again here, so the last press or move decides the final value.
    sendEvent(EventType::ON_SLIDEBALL_UP);
    release();
}

void Slider::onTouchCancelled(Touch* touch, Event* event) {
    retain();
    Widget::onTouchCancelled(touch, event);
    // A cancelled drag keeps the percent it had reached.
    sendEvent(EventType::ON_SLIDEBALL_CANCEL);
    release();
}

Widget* Slider::createCloneInstance() { return Slider::create(); }

void Slider::copySpecialProperties(Widget* model) {
    auto* slider = dynamic_cast<Slider*>(model);
    if (!slider) return;
    loadBarTexture(slider->_barFile, slider->_barType);
    loadProgressBarTexture(slider->_progressFile, slider->_progressType);
    loadSlidBallTextures(slider->_ballFile, slider->_ballPressedFile, slider->_ballDisabledFile, slider->_ballType);
    // The maximum has to be set before the percent: 150 out of 200 would otherwise be clamped to
    // the default 100.
    _maxPercent = slider->_maxPercent;
    setPercent(slider->_percent);
}

}  // namespace engine::ui
