// SpriteBatchNode: a parent for many sprites of one texture, which a renderer
// may draw together. It keeps a capacity (room for sprites) that grows as
// children are added. Children are meant to be sprites of its texture; other
// children are kept and drawn on their own (logged once), so nothing is lost.
#pragma once
#include <string>

#include "core/Node.h"
#include "render/BlendFunc.h"

namespace engine {

class Texture2D;

class SpriteBatchNode : public Node {
public:
    static constexpr ssize_t kDefaultCapacity = 29;

    static SpriteBatchNode* create(const std::string& imageFile, ssize_t capacity = kDefaultCapacity);
    static SpriteBatchNode* createWithTexture(Texture2D* texture, ssize_t capacity = kDefaultCapacity);
    ~SpriteBatchNode() override;

    bool initWithFile(const std::string& imageFile, ssize_t capacity);
    bool initWithTexture(Texture2D* texture, ssize_t capacity);

    using Node::addChild;
    void addChild(Node* child, int localZOrder, int tag) override;

    Texture2D* getTexture() const { return _texture; }
    void setTexture(Texture2D* texture);
    ssize_t getCapacity() const { return _capacity; }
    void increaseCapacity();
    void setBlendFunc(const BlendFunc& blendFunc) { _blendFunc = blendFunc; }
    const BlendFunc& getBlendFunc() const { return _blendFunc; }

protected:
    SpriteBatchNode() = default;
    void noteChildAdded(Node* child);

    Texture2D* _texture = nullptr;
    ssize_t _capacity = kDefaultCapacity;
    BlendFunc _blendFunc = BlendFunc::ALPHA_NON_PREMULTIPLIED;
};

}  // namespace engine
