// Renderer: what a frame's visit hands each visible node. The headless
// NullRenderer draws nothing but counts what it was given; the desktop host
// implements a real one that looks at the node's type to draw it.
#pragma once
#include <cstddef>

#include "base/Geometry.h"

namespace engine {

class Node;

class Renderer {
public:
    virtual ~Renderer() = default;
    virtual void beginFrame(const Size& visibleSize) { (void)visibleSize; }
    // `world` maps the node's own space (origin bottom-left of its content) to design space.
    virtual void drawNode(Node* node, const AffineTransform& world) { (void)node; (void)world; }
    // Clips everything drawn until the matching popClip to a rectangle in design space.
    virtual void pushClip(const Rect& worldRect) { (void)worldRect; }
    virtual void popClip() {}
    virtual void endFrame() {}
};

class NullRenderer : public Renderer {
public:
    void beginFrame(const Size&) override { _nodesThisFrame = 0; ++_frames; }
    void drawNode(Node*, const AffineTransform&) override { ++_nodesThisFrame; }
    size_t frames() const { return _frames; }
    size_t nodesLastFrame() const { return _nodesThisFrame; }

private:
    size_t _frames = 0;
    size_t _nodesThisFrame = 0;
};

}  // namespace engine
