// Intrusive reference counting. An object starts with one reference owned by
// its creator; `autorelease` hands that reference to the pool, which drops it
// at the end of the frame. `WeakPtr` observes a Ref without owning it.
#pragma once
#include <cstddef>
#include <sys/types.h>
#include <vector>

namespace engine {

struct WeakControl {
    int observers = 0;
    bool alive = true;
    // One observer lets go; the last one of a destroyed object frees the control. Out of line: inlined,
    // GCC's use-after-free check follows the delete into paths where another observer still holds it.
    static void dropObserver(WeakControl* control);
};

class Ref {
public:
    Ref(const Ref&) = delete;
    Ref& operator=(const Ref&) = delete;
    virtual ~Ref();

    void retain();
    void release();
    Ref* autorelease();
    unsigned getReferenceCount() const { return _referenceCount; }

    // Shared with every WeakPtr to this object; outlives the object.
    WeakControl* weakControl();

protected:
    Ref() = default;

private:
    unsigned _referenceCount = 1;
    WeakControl* _weak = nullptr;
};

// Objects autoreleased during a frame; drained by the Director after each frame.
class AutoreleasePool {
public:
    static AutoreleasePool* getInstance();
    void addObject(Ref* object);
    void clear();
    bool contains(const Ref* object) const;
    size_t size() const { return _objects.size(); }

private:
    std::vector<Ref*> _objects;
};

}  // namespace engine
