// The create() pattern of game nodes in one place: allocate, init(), hand the
// node to the autorelease pool; null when init() fails.
#pragma once

template <class T>
T* createNode() {
    T* node = new T();
    if (!node->init()) {
        delete node;
        return nullptr;
    }
    node->autorelease();
    return node;
}
