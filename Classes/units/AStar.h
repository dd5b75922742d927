// A* over the battle map's grid: eight neighbours (straight steps first, then
// diagonals), a step costs its base length times the weight of the cell
// entered, and the estimate is the squared straight-line distance to the goal,
// so the search runs nearly greedily and its route is not always the cheapest.
// At most 10,000 cells are expanded per search. Whenever a reached cell's cost
// improves, the open list is rebuilt as a whole heap; ties in the open list
// come out exactly as the standard heap operations (push, pop, make) order
// them, and the routes the game's units walk depend on that order, so it must
// not change. The A* tests keep that literal search as the reference and
// compare routes with it on thousands of grids.
//
// How it stays fast without changing a route:
// - The search runs on flat arrays over a padded grid (a wall border and a row
//   stride of 128), so a neighbour is one add and no bounds test. The `Cell`
//   objects are the public face: each search writes its results (reached flag,
//   cost, parent) into the cells it reached and resets the ones the previous
//   search reached, which is the same as resetting the whole grid.
// - The open list (OpenHeap) runs the standard library's heap steps one for
//   one, so it holds the same order; its full rebuild visits only the parents
//   that can move, which it tracks as it writes.
//
// The finder is reused for every search: after the first search on a grid it
// allocates nothing.
#pragma once
#include <cstdint>
#include <deque>
#include <vector>

#include "core/Layer.h"
#include "units/Array2D.h"
#include "units/Cell.h"
#include "units/OpenHeap.h"

class AStar : public engine::Layer {
public:
    static constexpr int kMaxGrid = 100;
    static constexpr int kMaxExpansions = 10000;

    static AStar* create();
    bool init() override;

    // Replaces the grid with width x height fresh cells. Sizes outside 1..100 are refused.
    void setMap(int width, int height);
    // Sets the weight of cell (x, y) by Cell::setWeight's rule; outside the grid: logged and ignored.
    // Weights change only through here: the search reads its own copy of them.
    void setPathState(int x, int y, int weight);
    // Runs a search and returns its route from start to goal (see findPath).
    std::deque<Cell*> getPath(int startX, int startY, int goalX, int goalY);
    // The same without a copy: the route stays valid until the next search or setMap.
    // Outside the grid: "invalidate position!" and an empty route; no route: the start alone.
    const std::vector<Cell*>& findPath(int startX, int startY, int goalX, int goalY);

    // Cells expanded by the last search, in expansion order.
    const std::vector<Cell*>& expandedCells() const { return _vecCommandCell; }
    // A cell with the fields of the last search, or null outside the grid.
    const Cell* cellAt(int x, int y) const { return _m_Map.inside(x, y) ? _m_Map.Get(x, y) : nullptr; }

    int xLineCount = kMaxGrid;
    int yLineCount = kMaxGrid;

    static const int DIRECTION[8][2];
    static const float DISTANCE[8];

    // The padded grid: cell (x, y) is slot (x + 1) + (y + 1) * kStride; the
    // border and the columns past the width are walls.
    static constexpr int kStride = 128;
    static_assert(kStride >= kMaxGrid + 2, "a padded row holds the grid and its two border cells");

private:
    void buildGrid(int width, int height);
    void publish();
    int slotOf(int x, int y) const { return (x + 1) + (y + 1) * kStride; }
    Cell* cellOfSlot(int slot) {
        return &_cells[static_cast<size_t>((slot % kStride - 1) + (slot / kStride - 1) * xLineCount)];
    }

    Array2D<Cell> _m_Map;
    std::vector<Cell> _cells;
    int _startX = 0, _startY = 0, _goalX = 0, _goalY = 0;
    std::vector<Cell*> _vecCommandCell;
    std::vector<Cell*> _vecPathCell;

    // Search state per padded slot.
    enum SlotFlag : uint8_t { kWall = 1, kMarked = 2, kClosed = 4 };
    std::vector<uint8_t> _flags;
    std::vector<float> _weight;
    std::vector<float> _distance;
    std::vector<int32_t> _parent;    // slot reached from, -1 for none
    std::vector<int32_t> _touched;  // slots the last search marked; their cells hold its fields
    OpenHeap _open;
};
