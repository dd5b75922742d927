/*
 * Creates autoreleased scenes sized to the Director's visible area.
 */
#include "core/Scene.h"

#include "core/Director.h"

namespace engine {

Scene* Scene::create() {
    Scene* scene = new Scene();
    if (scene->init()) {
        // The pool later drops the creating reference, so a caller must retain a scene it keeps.
        scene->autorelease();
        return scene;
    }
    delete scene;
    return nullptr;
}

bool Scene::init() {
    setIgnoreAnchorPointForPosition(true);
    setAnchorPoint(Vec2(0.5f, 0.5f));
    setContentSize(Director::getInstance()->getVisibleSize());
    return true;
}

}  // namespace engine
