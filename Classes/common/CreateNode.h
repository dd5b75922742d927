// The create() pattern of game nodes in one place: allocate (null when memory
// runs out), init(), hand the node to the autorelease pool; when init() fails
// the node is destroyed through its virtual destructor and null returned.
// Members start from their declared initialisers: no object is zero-filled.
#pragma once
#include <new>

template <class T>
T* createNode() {
    T* node = new (std::nothrow) T();
    if (!node) return nullptr;
    if (!node->init()) {
        delete node;
        return nullptr;
    }
    node->autorelease();
    return node;
}
