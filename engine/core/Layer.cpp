/*
 * Builds plain and coloured layers, which create() returns autoreleased, or as null when their
 * init fails. LayerColor first goes through Layer's setup and then puts its own colour, opacity
 * and size on top.
 */
#include "core/Layer.h"

#include "core/Director.h"

namespace engine {

Layer* Layer::create() {
    Layer* layer = new Layer();
    if (layer->init()) {
        layer->autorelease();
        return layer;
    }
    delete layer;
    return nullptr;
}

bool Layer::init() {
    // The position now places the bottom-left corner, while the centred anchor below still serves
    // as the pivot for scale and rotation.
    setIgnoreAnchorPointForPosition(true);
    setAnchorPoint(Vec2(0.5f, 0.5f));
    setContentSize(Director::getInstance()->getVisibleSize());
    // Children keep their own opacity when the layer fades, since getDisplayedOpacity() stops at a
    // parent that does not cascade.
    setCascadeOpacityEnabled(false);
    return true;
}

LayerColor* LayerColor::create() {
    LayerColor* layer = new LayerColor();
    if (layer->init()) {
        layer->autorelease();
        return layer;
    }
    delete layer;
    return nullptr;
}

LayerColor* LayerColor::create(const Color4B& color) {
    Size s = Director::getInstance()->getVisibleSize();
    return create(color, s.width, s.height);
}

LayerColor* LayerColor::create(const Color4B& color, float width, float height) {
    LayerColor* layer = new LayerColor();
    if (layer->initWithColor(color, width, height)) {
        layer->autorelease();
        return layer;
    }
    delete layer;
    return nullptr;
}

bool LayerColor::init() {
    Size s = Director::getInstance()->getVisibleSize();
    return initWithColor(Color4B(0, 0, 0, 0), s.width, s.height);
}

bool LayerColor::initWithColor(const Color4B& color, float width, float height) {
    // The qualified call avoids virtual dispatch: a plain init() would reach LayerColor::init(),
    // which calls this method again.
    Layer::init();
    setColor(Color3B(color.r, color.g, color.b));
    setOpacity(color.a);
    // This has to follow Layer::init(), which sets the visible size. Negative sides become 0.
    setContentSize(Size(width < 0 ? 0 : width, height < 0 ? 0 : height));
    return true;
}

}  // namespace engine
