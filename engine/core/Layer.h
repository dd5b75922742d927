// Layer: a full-screen node positioned by its bottom-left corner. Its touch
// and key handlers are hooks for subclasses: a layer receives nothing until a
// listener bound to them is registered with the EventDispatcher.
// LayerColor: a layer filled with one colour (with its own opacity).
#pragma once
#include <vector>

#include "core/Node.h"
#include "events/EventKeyboard.h"

namespace engine {

class Event;
class Touch;

class Layer : public Node {
public:
    static Layer* create();
    bool init() override;

    virtual bool onTouchBegan(Touch* touch, Event* event) { return false; }
    virtual void onTouchMoved(Touch* touch, Event* event) {}
    virtual void onTouchEnded(Touch* touch, Event* event) {}
    virtual void onTouchCancelled(Touch* touch, Event* event) {}
    virtual void onTouchesBegan(const std::vector<Touch*>& touches, Event* event) {}
    virtual void onTouchesMoved(const std::vector<Touch*>& touches, Event* event) {}
    virtual void onTouchesEnded(const std::vector<Touch*>& touches, Event* event) {}
    virtual void onTouchesCancelled(const std::vector<Touch*>& touches, Event* event) {}
    virtual void onKeyPressed(EventKeyboard::KeyCode keyCode, Event* event) {}
    virtual void onKeyReleased(EventKeyboard::KeyCode keyCode, Event* event) {}
};

class LayerColor : public Layer {
public:
    static LayerColor* create();
    static LayerColor* create(const Color4B& color);
    static LayerColor* create(const Color4B& color, float width, float height);
    bool init() override;
    virtual bool initWithColor(const Color4B& color, float width, float height);
    void changeWidth(float w) { setContentSize(Size(w, _contentSize.height)); }
    void changeHeight(float h) { setContentSize(Size(_contentSize.width, h)); }
    void changeWidthAndHeight(float w, float h) { setContentSize(Size(w, h)); }
};

}  // namespace engine
