// A non-owning reference to a Ref that reads as null once the object is destroyed.
#pragma once
#include "base/Ref.h"

namespace engine {

// Pairs the raw pointer with the control block that the object hands out through weakControl().
// The block counts observers and carries an alive flag, so a reader can test the flag without
// touching the object's own memory. Each non-null WeakPtr holds one observer count, which drop()
// gives back.
template <class T>
class WeakPtr {
public:
    WeakPtr() = default;
    WeakPtr(std::nullptr_t) {}
    WeakPtr(T* object) { reset(object); }
    WeakPtr(const WeakPtr& other) { assign(other._object, other._control); }
    WeakPtr& operator=(const WeakPtr& other) {
        if (this != &other) {
            WeakControl* control = other._control;
            T* object = other._object;
            if (control) ++control->observers;  // keep it alive across drop()
            drop();
            _object = object;
            _control = control;
        }
        return *this;
    }
    WeakPtr& operator=(T* object) {
        reset(object);
        return *this;
    }
    ~WeakPtr() { drop(); }

    void reset(T* object = nullptr) {
        drop();
        if (object) {
            // The cast needs T to be a complete type derived from Ref wherever reset() is
            // instantiated; a forward declaration of T is not enough.
            _control = static_cast<Ref*>(object)->weakControl();
            ++_control->observers;
            _object = object;
        }
    }
    T* get() const { return (_control && _control->alive) ? _object : nullptr; }
    T* operator->() const { return get(); }
    T& operator*() const { return *get(); }
    explicit operator bool() const { return get() != nullptr; }
    bool operator==(const T* other) const { return get() == other; }
    bool operator!=(const T* other) const { return get() != other; }
    bool operator==(const WeakPtr& other) const { return get() == other.get(); }

private:
    void assign(T* object, WeakControl* control) {
        _object = object;
        _control = control;
        if (_control) ++_control->observers;
    }
    // Both fields are nulled so that a second drop(), such as the destructor's after reset(), does
    // not give the same observer count back twice.
    void drop() {
        if (_control) WeakControl::dropObserver(_control);
        _control = nullptr;
        _object = nullptr;
    }
    T* _object = nullptr;
    WeakControl* _control = nullptr;
};

}  // namespace engine
