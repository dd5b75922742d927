// The path search written out step by step as the game first had it, kept as
// the reference the fast AStar must match route for route: cell objects in a
// grid of pointers, a full reset of every cell, an open list of cell pointers
// ordered by a comparison that reads the cells' fields and the goal globals,
// and a full make_heap whenever a reached cell's cost improves. Slow on
// purpose; tests only.
#pragma once
#include <algorithm>
#include <deque>
#include <memory>
#include <vector>

#include "units/AStar.h"
#include "units/Array2D.h"
#include "units/Cell.h"

namespace literal {

inline int g_goalX = 0;
inline int g_goalY = 0;

struct CellOrder {
    static float f(const Cell* c) {
        return c->getDistance() + static_cast<float>((c->getX() - g_goalX) * (c->getX() - g_goalX)) +
               static_cast<float>((c->getY() - g_goalY) * (c->getY() - g_goalY));
    }
    bool operator()(const Cell* a, const Cell* b) const { return f(a) > f(b); }
};

class LiteralAStar {
public:
    LiteralAStar(int width, int height) : _map(width, height), _cells(static_cast<size_t>(width * height)) {
        for (int y = 0; y < height; ++y)
            for (int x = 0; x < width; ++x) {
                Cell* cell = &_cells[static_cast<size_t>(x + y * width)];
                cell->setX(x);
                cell->setY(y);
                _map.Set(x, y, cell);
            }
    }
    void setPathState(int x, int y, int weight) { _map.Get(x, y)->setWeight(weight); }
    const Cell* cellAt(int x, int y) const { return _map.Get(x, y); }
    const std::vector<Cell*>& expanded() const { return _expanded; }

    std::deque<Cell*> getPath(int startX, int startY, int goalX, int goalY) {
        g_goalX = goalX;
        g_goalY = goalY;
        std::deque<Cell*> path;
        if (startX < 0 || startX >= _map.Width() || startY < 0 || startY >= _map.Height() || goalX < 0 ||
            goalX >= _map.Width() || goalY < 0 || goalY >= _map.Height())
            return path;
        for (Cell& c : _cells) {
            c.setMarked(false);
            c.setDistance(0);
            c.setLastX(-1);
            c.setLastY(-1);
            c.setDrawProgress(0);
        }
        _expanded.clear();
        std::vector<Cell*> open;
        Cell* start = _map.Get(startX, startY);
        Cell* goal = _map.Get(goalX, goalY);
        open.push_back(start);
        start->setMarked(true);
        int count = 0;
        while (!open.empty()) {
            std::pop_heap(open.begin(), open.end(), CellOrder());
            Cell* current = open.back();
            open.pop_back();
            _expanded.push_back(current);
            if (current == goal) break;
            if (++count == 10001) break;
            for (int i = 0; i < 8; ++i) {
                const int nx = current->getX() + AStar::DIRECTION[i][0];
                const int ny = current->getY() + AStar::DIRECTION[i][1];
                if (nx < 0 || ny < 0 || nx >= _map.Width() || ny >= _map.Height()) continue;
                Cell* next = _map.Get(nx, ny);
                if (!next->getPassable()) continue;
                const float g = AStar::DISTANCE[i] * static_cast<float>(next->getWeight()) + current->getDistance();
                if (next->getMarked()) {
                    if (g < next->getDistance()) {
                        next->setDistance(g);
                        next->setLastX(current->getX());
                        next->setLastY(current->getY());
                        std::make_heap(open.begin(), open.end(), CellOrder());
                    }
                } else {
                    next->setMarked(true);
                    next->setLastX(current->getX());
                    next->setLastY(current->getY());
                    next->setDistance(g);
                    open.push_back(next);
                    std::push_heap(open.begin(), open.end(), CellOrder());
                }
            }
        }
        for (Cell* c = goal; c->getLastX() != -1; c = _map.Get(c->getLastX(), c->getLastY())) path.push_front(c);
        path.push_front(start);
        return path;
    }

private:
    Array2D<Cell> _map;
    std::vector<Cell> _cells;
    std::vector<Cell*> _expanded;
};

}  // namespace literal
