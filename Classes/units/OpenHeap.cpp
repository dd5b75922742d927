#include "units/OpenHeap.h"

#include <algorithm>

void OpenHeap::reset(size_t slots) {
    _entries.clear();
    if (_entries.capacity() < slots) _entries.reserve(slots);
    if (_place.size() < slots) _place.resize(slots, -1);
    const size_t words = slots / 64 + 1;
    if (_unsettled.size() < words) _unsettled.resize(words);
    std::fill(_unsettled.begin(), _unsettled.end(), 0);
}

// The steps below are those of the standard heap functions, one for one
// (__push_heap, __adjust_heap, __pop_heap, __make_heap), with put() in place of
// each move. A path of writes runs from a place to its ancestors or
// descendants, so each written place's parent is written too, except the
// topmost one's: that one is unsettled by hand.

void OpenHeap::siftUp(size_t hole, size_t top, Entry value) {
    size_t parent = (hole - 1) / 2;
    while (hole > top && worse(_entries[parent], value)) {
        put(hole, _entries[parent]);
        hole = parent;
        parent = (hole - 1) / 2;
    }
    put(hole, value);
    unsettleParent(hole);
}

void OpenHeap::adjust(size_t hole, size_t len, Entry value) {
    const size_t top = hole;
    size_t second = hole;
    // Signed as in the library: (len - 1) / 2 and (len - 2) / 2 for len >= 1.
    const ptrdiff_t n = static_cast<ptrdiff_t>(len);
    unsettleParent(top);
    while (static_cast<ptrdiff_t>(second) < (n - 1) / 2) {
        second = 2 * (second + 1);
        // The right child unless the left one is smaller; as arithmetic, since the branch is a coin toss.
        second -= static_cast<size_t>(worse(_entries[second], _entries[second - 1]));
        put(hole, _entries[second]);
        hole = second;
    }
    if ((len & 1) == 0 && static_cast<ptrdiff_t>(second) == (n - 2) / 2) {
        second = 2 * (second + 1);
        put(hole, _entries[second - 1]);
        hole = second - 1;
    }
    siftUp(hole, top, value);
}

void OpenHeap::push(Entry entry) {
    _entries.push_back(entry);
    siftUp(_entries.size() - 1, 0, entry);
}

OpenHeap::Entry OpenHeap::pop() {
    const Entry best = _entries.front();
    const size_t len = _entries.size();
    if (len > 1) {
        const Entry value = _entries[len - 1];
        // The library moves the front to the last place, which is then dropped.
        adjust(0, len - 1, value);
    }
    _entries.pop_back();
    return best;
}

void OpenHeap::lower(int32_t place, float f) {
    const size_t p = static_cast<size_t>(place);
    _entries[p].f = f;
    // A smaller estimate can only unsettle the parent.
    if (p > 0) unsettle((p - 1) / 2);
}

void OpenHeap::rebuild() {
    const size_t len = _entries.size();
    if (len < 2) return;
    // Parents from (len - 2) / 2 down to 0, as make_heap takes them, but only those whose bit is set.
    ptrdiff_t p = static_cast<ptrdiff_t>((len - 2) / 2);
    while (p >= 0) {
        size_t word = static_cast<size_t>(p) >> 6;
        uint64_t bits = _unsettled[word] & ((uint64_t(2) << (p & 63)) - 1);
        while (bits == 0) {
            if (word == 0) return;
            bits = _unsettled[--word];
        }
        const size_t at = word * 64 + 63 - static_cast<size_t>(__builtin_clzll(bits));
        _unsettled[word] &= ~(uint64_t(1) << (at & 63));
        const size_t left = 2 * at + 1;
        float smallest = _entries[left].f;
        if (left + 1 < len) smallest = std::min(smallest, _entries[left + 1].f);
        // Below both children: make_heap's adjust would put every entry back where it was.
        if (_entries[at].f >= smallest) adjust(at, len, _entries[at]);
        p = static_cast<ptrdiff_t>(at) - 1;
    }
}
