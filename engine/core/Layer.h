// Layer: a full-screen node positioned by its bottom-left corner.
// LayerColor: a layer filled with one colour (with its own opacity).
#pragma once
#include "core/Node.h"

namespace engine {

class Layer : public Node {
public:
    static Layer* create();
    bool init() override;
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
