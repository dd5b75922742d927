// Scene: the root of a node tree that the Director runs. Its content size is
// the visible size; like a layer it is positioned by its bottom-left corner.
#pragma once
#include "core/Node.h"

namespace engine {

class Scene : public Node {
public:
    static Scene* create();
    bool init() override;
};

}  // namespace engine
