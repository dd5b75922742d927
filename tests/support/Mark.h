// Telling a rebuilt node from the one it replaced. Their addresses say
// nothing: once the old node is freed the allocator may hand its address to
// the new one (it does in a Release build). Mark the node the game shows now;
// a node built in its place carries no mark.
#pragma once
#include "core/Node.h"

namespace harness {

constexpr const char* kMarkName = "harness.mark";

inline void mark(engine::Node* node) { node->addChild(engine::Node::create(), 0, kMarkName); }
inline bool isMarked(engine::Node* node) { return node && node->getChildByName(kMarkName) != nullptr; }

}  // namespace harness
