// OpenHeap: the open list of the A* search. It holds (estimate, slot) entries
// and runs exactly the steps of the standard library's push_heap, pop_heap and
// make_heap under the ordering "a before b when a.f > b.f", so entries of equal
// estimate come out in the same order as there: the routes depend on it.
//
// What makes it fast is rebuild(). make_heap moves the parent p (its subtrees
// already heaps) down to a leaf along its smaller children and back up while
// the entries above are larger. When p's estimate is below both its children's
// it comes back to p and nothing has moved; only a parent whose estimate is not
// below some child's can move anything. The heap keeps one bit per place that
// may hold such a parent: every write sets the bits of the written place and of
// its parent, and rebuild() visits only set bits, highest place first as
// make_heap does, clearing those that turn out settled. A write during the
// rebuild sets its parent's bit, lower and still ahead, so the visit order sees
// it. The result is the same array as make_heap's, at the cost of the parents
// that tie or were just lowered instead of every parent.
//
// place(slot) tells where a slot's entry is while it is in the heap (for
// lower()); it is stale after the entry has left.
#pragma once
#include <cstddef>
#include <cstdint>
#include <vector>

class OpenHeap {
public:
    struct Entry {
        float f;
        int32_t slot;
    };

    // Empties the heap for slots 0 .. slots - 1; allocates only when the count grows.
    void reset(size_t slots);
    bool empty() const { return _entries.empty(); }
    size_t size() const { return _entries.size(); }
    const std::vector<Entry>& entries() const { return _entries; }
    int32_t place(int32_t slot) const { return _place[static_cast<size_t>(slot)]; }

    // push_back + push_heap.
    void push(Entry entry);
    // pop_heap + back + pop_back: the entry of smallest estimate, the last such by heap order.
    Entry pop();
    // The entry at `place` gets the smaller estimate f; the heap is out of order until rebuild().
    void lower(int32_t place, float f);
    // make_heap over the entries.
    void rebuild();

private:
    static bool worse(const Entry& a, const Entry& b) { return a.f > b.f; }
    // Every write goes through here, so places and bits follow the entries. The
    // parent's bit is set by whoever writes the topmost place of a path.
    void put(size_t place, Entry entry) {
        _entries[place] = entry;
        _place[static_cast<size_t>(entry.slot)] = static_cast<int32_t>(place);
        unsettle(place);
    }
    void unsettleParent(size_t place) {
        if (place > 0) unsettle((place - 1) / 2);
    }
    void unsettle(size_t place) { _unsettled[place >> 6] |= uint64_t(1) << (place & 63); }
    void siftUp(size_t hole, size_t top, Entry value);
    void adjust(size_t hole, size_t len, Entry value);

    std::vector<Entry> _entries;
    std::vector<int32_t> _place;
    std::vector<uint64_t> _unsettled;
};
