/*
 * Files a list's units into square cells and keeps a table that leads from a mark bit to the grid
 * open under it. Opening only registers the grid; the first search does the filing, which also
 * stamps the mark on each unit. That stamp is how a later move finds its way back to this grid.
 */
#include "battle/TargetGrid.h"

#include <algorithm>

#include "units/EnemyBase.h"

namespace {
// The open grids by mark bit (1: the player's units, 2: the computer's).
TargetGrid* g_open[8] = {};
}  // namespace

void TargetGrid::open(const engine::Vector<EnemyBase*>* list, uint8_t mark) {
    _list = list;
    _mark = mark;
    _filed = false;
    for (int bit = 0; bit < 8; ++bit)
        if (mark & (1u << bit)) g_open[bit] = this;
}

// Clears only the table entries that still point here, since another grid may have taken over the
// bit.
void TargetGrid::close() {
    for (int bit = 0; bit < 8; ++bit)
        if (g_open[bit] == this) g_open[bit] = nullptr;
    _list = nullptr;
    _filed = false;
    _units.clear();
}

void TargetGrid::unitMoved(uint8_t marks) {
    for (int bit = 0; bit < 8; ++bit)
        if ((marks & (1u << bit)) && g_open[bit]) g_open[bit]->_filed = false;
}

// Needs an open grid, as it reads through _list. An empty list gives one cell with no entries.
void TargetGrid::file() {
    _filed = true;
    _units.assign(_list->begin(), _list->end());
    const size_t n = _units.size();
    float minX = 0, minY = 0, maxX = 0, maxY = 0;
    for (size_t i = 0; i < n; ++i) {
        const engine::Vec2 p = _units[i]->getPosition();
        if (i == 0) {
            minX = maxX = p.x;
            minY = maxY = p.y;
        }
        minX = std::min(minX, p.x);
        maxX = std::max(maxX, p.x);
        minY = std::min(minY, p.y);
        maxY = std::max(maxY, p.y);
        _units[i]->targetGridMarks |= _mark;
    }
    _originX = minX;
    _originY = minY;
    // Units from x = 100 to 1350 span 1250, which gives 2 + 1 = 3 columns.
    _columns = std::clamp(static_cast<int>((maxX - minX) / kCell) + 1, 1, kMaxCells);
    _rows = std::clamp(static_cast<int>((maxY - minY) / kCell) + 1, 1, kMaxCells);

    // A counting sort by cell keeps each cell's places in list order.
    const size_t cells = static_cast<size_t>(_columns * _rows);
    _cellStart.assign(cells + 1, 0);
    _cellOf.resize(n);
    for (size_t i = 0; i < n; ++i) {
        const engine::Vec2 p = _units[i]->getPosition();
        _cellOf[i] = column(p.x) + row(p.y) * _columns;
        // Counting one slot ahead makes the running sum below yield starts: counts 2, 0, 3 become
        // 0, 2, 2, 5.
        ++_cellStart[static_cast<size_t>(_cellOf[i]) + 1];
    }
    for (size_t c = 0; c < cells; ++c) _cellStart[c + 1] += _cellStart[c];
    _entries.resize(n);
    _fill.assign(_cellStart.begin(), _cellStart.end() - 1);
    for (size_t i = 0; i < n; ++i) {
        const size_t cell = static_cast<size_t>(_cellOf[i]);
        _entries[static_cast<size_t>(_fill[cell]++)] = static_cast<int>(i);
    }
}
