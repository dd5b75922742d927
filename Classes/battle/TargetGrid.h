// TargetGrid: the units of one side list filed by 500-pixel cells, so that the
// per-step target searches look at the cells around the searcher instead of
// the whole list. It is a filter only: it hands out every unit whose position
// can lie in the search box (a superset, each unit once, with its place in the
// list), and the searches apply the plain scan's tests to those, breaking ties
// by the place in the list, so they choose exactly what the scan chooses.
//
// It is open only during the world's per-step pass. A grid files its list on
// first use and again after anything that could change the answer: a unit of
// the list moved (Movable::setPosition tells it through the unit's mark), or
// the list gained or lost a unit (the world tells it). Outside the pass the
// searches scan the list as before.
#pragma once
#include <cmath>
#include <cstdint>
#include <vector>

#include "base/Geometry.h"
#include "base/Vector.h"

class EnemyBase;

class TargetGrid {
public:
    static constexpr float kCell = 500;  // the search box's half side
    static constexpr int kMaxCells = 64;  // per axis; positions beyond fall into the edge cells
    // The grids' bits in the units' targetGridMarks.
    static constexpr uint8_t kHeroMark = 1, kEnemyMark = 2;

    // Opens the grid over `list` until close(); `mark` is its bit in the units' targetGridMarks.
    TargetGrid() = default;
    TargetGrid(const TargetGrid&) = delete;
    TargetGrid& operator=(const TargetGrid&) = delete;
    ~TargetGrid() { close(); }
    void open(const engine::Vector<EnemyBase*>* list, uint8_t mark);
    void close();
    bool isOpen() const { return _list != nullptr; }
    void invalidate() { _filed = false; }

    // A unit with these marks moved: every open grid among them files again before its next use.
    static void unitMoved(uint8_t marks);

    // Calls visit(index in the list, unit) for every unit that can lie in the box of half side
    // kCell around `at`, in no particular order.
    template <class Visit>
    void forEachNear(engine::Vec2 at, Visit visit) {
        if (!_filed) file();
        const int c0 = column(at.x - kCell), c1 = column(at.x + kCell);
        const int r0 = row(at.y - kCell), r1 = row(at.y + kCell);
        for (int r = r0; r <= r1; ++r)
            for (int c = c0; c <= c1; ++c) {
                const int cell = c + r * _columns;
                for (int k = _cellStart[cell]; k < _cellStart[cell + 1]; ++k) {
                    const int index = _entries[static_cast<size_t>(k)];
                    visit(index, _units[static_cast<size_t>(index)]);
                }
            }
    }

private:
    void file();
    // Monotone in the coordinate and clamped to the grid, so a unit inside a box is always
    // in a cell between the cells of the box's edges.
    int column(float x) const { return clampCell((x - _originX) / kCell, _columns); }
    int row(float y) const { return clampCell((y - _originY) / kCell, _rows); }
    static int clampCell(float f, int count) {
        if (!(f >= 0)) return 0;  // also NaN
        if (f >= float(count - 1)) return count - 1;
        return static_cast<int>(f);
    }

    const engine::Vector<EnemyBase*>* _list = nullptr;
    uint8_t _mark = 0;
    bool _filed = false;
    float _originX = 0, _originY = 0;
    int _columns = 1, _rows = 1;
    std::vector<EnemyBase*> _units;  // the list when filed
    std::vector<int> _cellStart;     // cell c holds _entries[_cellStart[c] .. _cellStart[c + 1])
    std::vector<int> _entries;       // places in the list, by cell
    std::vector<int> _cellOf, _fill;  // scratch of file(): each unit's cell, each cell's next free entry
};
