/*
 * Builds a node that holds one texture reference and a capacity for its children. Both factories
 * construct a node, run an init and return it autoreleased, or null when the base init fails; the
 * file route and the texture route meet in initWithTexture. Adding a child goes through the base
 * class first, then through noteChildAdded, which raises the capacity until it covers the child
 * count.
 */
#include "render/SpriteBatchNode.h"

#include "base/Log.h"
#include "render/Sprite.h"
#include "render/Texture2D.h"
#include "render/TextureCache.h"

namespace engine {

SpriteBatchNode* SpriteBatchNode::create(const std::string& imageFile, ssize_t capacity) {
    auto* node = new SpriteBatchNode();
    if (node->initWithFile(imageFile, capacity)) {
        node->autorelease();
        return node;
    }
    delete node;
    return nullptr;
}

SpriteBatchNode* SpriteBatchNode::createWithTexture(Texture2D* texture, ssize_t capacity) {
    auto* node = new SpriteBatchNode();
    if (node->initWithTexture(texture, capacity)) {
        node->autorelease();
        return node;
    }
    delete node;
    return nullptr;
}

SpriteBatchNode::~SpriteBatchNode() {
    if (_texture) _texture->release();
}

bool SpriteBatchNode::initWithFile(const std::string& imageFile, ssize_t capacity) {
    return initWithTexture(TextureCache::getInstance()->addImage(imageFile), capacity);
}

bool SpriteBatchNode::initWithTexture(Texture2D* texture, ssize_t capacity) {
    if (!Node::init()) return false;
    if (!texture) {
        log("SpriteBatchNode: no texture; using a placeholder");
        texture = Texture2D::createPlaceholder("(null texture)");
    }
    setTexture(texture);
    if (capacity <= 0) capacity = kDefaultCapacity;
    _capacity = capacity;
    _childList.reserve(static_cast<size_t>(capacity));
    return true;
}

void SpriteBatchNode::setTexture(Texture2D* texture) {
    if (!texture || texture == _texture) return;
    // Retained before the old texture is released, so the new one cannot vanish if the old one
    // held its last reference.
    texture->retain();
    if (_texture) _texture->release();
    _texture = texture;
}

// The + 1 keeps small values growing: in integer division 1 * 4 / 3 stays 1, while (1 + 1) * 4 / 3
// gives 2. From 29 the next step is 40.
void SpriteBatchNode::increaseCapacity() { _capacity = (_capacity + 1) * 4 / 3; }

void SpriteBatchNode::noteChildAdded(Node* child) {
    if (!child || child->getParent() != this) return;
    if (!dynamic_cast<Sprite*>(child))
        logOnce("batch-child", "SpriteBatchNode: a child that is not a sprite is drawn on its own");
    while (getChildrenCount() > _capacity) increaseCapacity();
}

void SpriteBatchNode::addChild(Node* child, int localZOrder, int tag) {
    Node::addChild(child, localZOrder, tag);
    noteChildAdded(child);
}

}  // namespace engine
