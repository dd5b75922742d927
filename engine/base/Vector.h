// A vector of Ref pointers that holds one reference to each element.
#pragma once
#include <algorithm>
#include <functional>
#include <vector>

#include "base/Ref.h"

namespace engine {

// Wraps a std::vector of Ref pointers and keeps one reference for each stored entry, so an object
// listed twice is held twice. Adding retains, removing releases, and copying retains everything
// again, while a move passes the references on without touching the counts. Null pointers are
// refused on the way in, so the loops can call through each element unchecked; a null from at,
// front or back means there was no such element.
template <class T>
class Vector {
public:
    using iterator = typename std::vector<T>::iterator;
    using const_iterator = typename std::vector<T>::const_iterator;

    Vector() = default;
    Vector(const Vector& other) : _data(other._data) { retainAll(); }
    Vector(Vector&& other) noexcept : _data(std::move(other._data)) {}
    Vector& operator=(const Vector& other) {
        if (this != &other) {
            // Retaining first protects elements that are in both lists: one with a count of 1 goes
            // to 2 and back to 1, where the reverse order would delete it.
            for (T e : other._data) e->retain();
            releaseAll();
            _data = other._data;
        }
        return *this;
    }
    Vector& operator=(Vector&& other) noexcept {
        if (this != &other) {
            releaseAll();
            // The references move along with the pointers, so no retain is needed.
            _data = std::move(other._data);
        }
        return *this;
    }
    ~Vector() { releaseAll(); }

    void reserve(size_t n) { _data.reserve(n); }
    size_t size() const { return _data.size(); }
    ssize_t ssize() const { return static_cast<ssize_t>(_data.size()); }
    bool empty() const { return _data.empty(); }
    T at(size_t i) const { return i < _data.size() ? _data[i] : nullptr; }
    T front() const { return _data.empty() ? nullptr : _data.front(); }
    T back() const { return _data.empty() ? nullptr : _data.back(); }
    bool contains(const T object) const { return std::find(_data.begin(), _data.end(), object) != _data.end(); }
    // First match, or -1 when the object is not in the list.
    ssize_t getIndex(const T object) const {
        auto it = std::find(_data.begin(), _data.end(), object);
        return it == _data.end() ? -1 : it - _data.begin();
    }

    void pushBack(T object) {
        if (!object) return;
        _data.push_back(object);
        object->retain();
    }
    void insert(size_t index, T object) {
        if (!object) return;
        // An index past the end appends.
        if (index > _data.size()) index = _data.size();
        _data.insert(_data.begin() + index, object);
        object->retain();
    }
    void popBack() {
        if (_data.empty()) return;
        T last = _data.back();
        // The entry is already gone when release runs, so a destructor that looks at this list
        // does not find a dying object.
        _data.pop_back();
        last->release();
    }
    // Removes the first occurrence (or all of them).
    void eraseObject(T object, bool removeAll = false) {
        for (auto it = _data.begin(); it != _data.end();) {
            if (*it == object) {
                T e = *it;
                it = _data.erase(it);
                // May delete the object; with removeAll the loop goes on comparing only the
                // pointer value.
                e->release();
                if (!removeAll) return;
            } else {
                ++it;
            }
        }
    }
    // `position` must refer to an element, not to end(). Returns the iterator after the removed
    // entry, for use in a loop.
    iterator erase(iterator position) {
        T e = *position;
        auto next = _data.erase(position);
        e->release();
        return next;
    }
    void erase(size_t index) {
        if (index < _data.size()) erase(_data.begin() + index);
    }
    void replace(size_t index, T object) {
        if (index >= _data.size() || !object) return;
        // Must come before the release: replacing an element by itself with a count of 1 would
        // otherwise delete it.
        object->retain();
        _data[index]->release();
        _data[index] = object;
    }
    void clear() {
        releaseAll();
        _data.clear();
    }
    // Stable, so elements that compare equal keep their order. Only pointers move and the counts
    // stay as they are.
    void sort(const std::function<bool(T, T)>& less) { std::stable_sort(_data.begin(), _data.end(), less); }
    // Hands the elements to `permute`, which may only reorder them (the retains stay as they are).
    template <class Permute>
    void reorder(Permute permute) {
        permute(_data);
    }

    iterator begin() { return _data.begin(); }
    iterator end() { return _data.end(); }
    const_iterator begin() const { return _data.begin(); }
    const_iterator end() const { return _data.end(); }
    const std::vector<T>& data() const { return _data; }

private:
    void retainAll() {
        for (T e : _data) e->retain();
    }
    void releaseAll() {
        std::vector<T> old;
        // Empties the list before any release. A destructor that reaches back into this list then
        // sees it empty and cannot disturb the loop.
        old.swap(_data);
        for (T e : old) e->release();
    }
    std::vector<T> _data;
};

}  // namespace engine
