// A* over the battle map's grid: eight neighbours (straight steps first, then
// diagonals), a step costs its base length times the weight of the cell
// entered, and the estimate is the squared straight-line distance to the goal,
// so the search runs nearly greedily and its route is not always the cheapest.
// At most 10,000 cells are expanded per search. Ties in the open list are
// broken exactly as the standard heap operations order them; the routes the
// game's units walk depend on that order, so it must not change.
//
// The finder is reused for every search: after the first search on a grid it
// allocates nothing.
#pragma once
#include <deque>
#include <vector>

#include "core/Layer.h"
#include "units/Array2D.h"
#include "units/Cell.h"

class AStar : public engine::Layer {
public:
    static constexpr int kMaxGrid = 100;
    static constexpr int kMaxExpansions = 10000;

    static AStar* create();
    bool init() override;

    // Replaces the grid with width x height fresh cells. Sizes outside 1..100 are refused.
    void setMap(int width, int height);
    // Sets the weight of cell (x, y); outside the grid: logged and ignored.
    void setPathState(int x, int y, int weight);
    // Runs a search and returns its route from start to goal (see findPath).
    std::deque<Cell*> getPath(int startX, int startY, int goalX, int goalY);
    // The same without a copy: the route stays valid until the next search or setMap.
    // Outside the grid: "invalidate position!" and an empty route; no route: the start alone.
    const std::vector<Cell*>& findPath(int startX, int startY, int goalX, int goalY);

    // Cells expanded by the last search, in expansion order.
    const std::vector<Cell*>& expandedCells() const { return _vecCommandCell; }
    Cell* cellAt(int x, int y) const { return _m_Map.inside(x, y) ? _m_Map.Get(x, y) : nullptr; }

    int xLineCount = kMaxGrid;
    int yLineCount = kMaxGrid;

    static const int DIRECTION[8][2];
    static const float DISTANCE[8];

private:
    // An open-list entry carries its cell's estimate so the heap compares floats it already has.
    struct Open {
        float f;
        Cell* cell;
    };
    void buildGrid(int width, int height);
    void resetTouched();

    Array2D<Cell> _m_Map;
    std::vector<Cell> _cells;
    int _startX = 0, _startY = 0, _goalX = 0, _goalY = 0;
    std::vector<Cell*> _vecCommandCell;
    std::vector<Cell*> _vecPathCell;
    std::vector<Open> _open;
    std::vector<Cell*> _touched;
    std::vector<char> _closed;  // cells whose search fields the last search changed
};
