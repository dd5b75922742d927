/*
 * Counts references, deletes an object when its last one goes, and lets the pool drop references
 * later, when it is cleared. The counts are plain integers without locking, so an object and its
 * pool belong to one thread at a time.
 */
#include "base/Ref.h"

#include <algorithm>

#include "base/Log.h"

namespace engine {

Ref::~Ref() {
    if (_weak) {
        // Observers may outlive the object, so the control is only marked dead while any remain;
        // the last one then frees it in dropObserver.
        _weak->alive = false;
        if (_weak->observers == 0) delete _weak;
    }
}

void WeakControl::dropObserver(WeakControl* control) {
    if (--control->observers == 0 && !control->alive) delete control;
}

void Ref::retain() { ++_referenceCount; }

void Ref::release() {
    // Keeps the unsigned count from wrapping, and keeps a release made during the object's own
    // destruction from deleting it twice.
    if (_referenceCount == 0) {
        log("Ref::release on an object with no references left; ignored");
        return;
    }
    if (--_referenceCount == 0) delete this;
}

Ref* Ref::autorelease() {
    AutoreleasePool::getInstance()->addObject(this);
    return this;
}

// Created on first request, so objects that are not observed carry only a null pointer.
WeakControl* Ref::weakControl() {
    if (!_weak) _weak = new WeakControl();
    return _weak;
}

AutoreleasePool* AutoreleasePool::getInstance() {
    static AutoreleasePool pool;
    return &pool;
}

// Takes over one reference without retaining; an object added twice is released twice.
void AutoreleasePool::addObject(Ref* object) { _objects.push_back(object); }

void AutoreleasePool::clear() {
    // Releasing may autorelease further objects; those wait for the next drain.
    std::vector<Ref*> objects;
    // Swapping first also keeps the loop's iterators valid when a release adds to the pool.
    objects.swap(_objects);
    for (Ref* object : objects) object->release();
}

bool AutoreleasePool::contains(const Ref* object) const {
    return std::find(_objects.begin(), _objects.end(), object) != _objects.end();
}

}  // namespace engine
