#include "units/AStar.h"

#include <algorithm>

#include "base/Log.h"

const int AStar::DIRECTION[8][2] = {{0, 1}, {1, 0}, {0, -1}, {-1, 0}, {1, 1}, {1, -1}, {-1, -1}, {-1, 1}};
const float AStar::DISTANCE[8] = {1, 1, 1, 1, 1.414f, 1.414f, 1.414f, 1.414f};

namespace {
// The goal of the running search, read by the heap's ordering.
int g_goalX = 0;
int g_goalY = 0;

float estimate(const Cell* c) {
    int dx = c->getX() - g_goalX;
    int dy = c->getY() - g_goalY;
    return c->getDistance() + static_cast<float>(dx * dx) + static_cast<float>(dy * dy);
}
}  // namespace

AStar* AStar::create() {
    auto* finder = new AStar();
    if (finder->init()) {
        finder->autorelease();
        return finder;
    }
    delete finder;
    return nullptr;
}

bool AStar::init() {
    if (!engine::Layer::init()) return false;
    buildGrid(kMaxGrid, kMaxGrid);
    return true;
}

void AStar::buildGrid(int width, int height) {
    _cells.assign(static_cast<size_t>(width) * static_cast<size_t>(height), Cell());
    _m_Map.resize(width, height);
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x) {
            Cell* cell = &_cells[static_cast<size_t>(x + y * width)];
            cell->setX(x);
            cell->setY(y);
            _m_Map.Set(x, y, cell);
        }
    xLineCount = width;
    yLineCount = height;
    _vecCommandCell.clear();
    _vecPathCell.clear();
    _open.clear();
    _vecCommandCell.reserve(kMaxExpansions + 1);
    _open.reserve(_cells.size());
    _touched.clear();
    _touched.reserve(_cells.size());
    _closed.assign(_cells.size(), 0);
    _vecPathCell.reserve(_cells.size());
}

void AStar::setMap(int width, int height) {
    if (width <= 0 || height <= 0 || width > kMaxGrid || height > kMaxGrid) {
        engine::log("AStar::setMap: grid %d x %d outside 1..%d refused", width, height, kMaxGrid);
        return;
    }
    buildGrid(width, height);
}

void AStar::setPathState(int x, int y, int weight) {
    if (!_m_Map.inside(x, y)) {
        engine::log("invalidate position!");
        return;
    }
    _m_Map.Get(x, y)->setWeight(weight);
}

void AStar::resetTouched() {
    _closed.resize(_cells.size());
    for (Cell* cell : _touched) {
        cell->resetSearch();
        _closed[static_cast<size_t>(cell - _cells.data())] = 0;
    }
    _touched.clear();
}

std::deque<Cell*> AStar::getPath(int startX, int startY, int goalX, int goalY) {
    const auto& path = findPath(startX, startY, goalX, goalY);
    return std::deque<Cell*>(path.begin(), path.end());
}

const std::vector<Cell*>& AStar::findPath(int startX, int startY, int goalX, int goalY) {
    g_goalX = goalX;
    g_goalY = goalY;
    _vecPathCell.clear();
    if (startX < 0 || startX >= xLineCount || startY < 0 || startY >= yLineCount || goalX < 0 ||
        goalX >= xLineCount || goalY < 0 || goalY >= yLineCount) {
        engine::log("invalidate position!");
        return _vecPathCell;
    }
    _startX = startX;
    _startY = startY;
    _goalX = goalX;
    _goalY = goalY;

    // Only marked cells carry search state, so resetting those resets the whole grid.
    resetTouched();
    _vecCommandCell.clear();
    _open.clear();

    // Max-heap ordering of "worse first" makes the front the cell of smallest estimate.
    auto worse = [](const Open& a, const Open& b) { return a.f > b.f; };
    std::vector<char>& closed = _closed;
    auto indexOf = [this](const Cell* c) { return static_cast<size_t>(c - _cells.data()); };

    Cell* start = _m_Map.Get(startX, startY);
    Cell* goal = _m_Map.Get(goalX, goalY);
    start->setMarked(true);
    _touched.push_back(start);
    _open.push_back({estimate(start), start});

    int expansions = 0;
    while (!_open.empty()) {
        std::pop_heap(_open.begin(), _open.end(), worse);
        Cell* current = _open.back().cell;
        _open.pop_back();
        closed[indexOf(current)] = 1;
        _vecCommandCell.push_back(current);
        if (current == goal) break;
        if (++expansions == kMaxExpansions + 1) break;

        for (int i = 0; i < 8; ++i) {
            int nx = current->getX() + DIRECTION[i][0];
            int ny = current->getY() + DIRECTION[i][1];
            if (!_m_Map.inside(nx, ny)) continue;
            Cell* next = _m_Map.Get(nx, ny);
            if (!next->getPassable()) continue;
            float g = DISTANCE[i] * static_cast<float>(next->getWeight()) + current->getDistance();
            if (next->getMarked()) {
                if (g < next->getDistance()) {
                    next->setDistance(g);
                    next->setLastX(current->getX());
                    next->setLastY(current->getY());
                    if (!closed[indexOf(next)]) {
                        for (Open& entry : _open)
                            if (entry.cell == next) {
                                entry.f = estimate(next);
                                break;
                            }
                    }
                    // Rebuilt even when the improved cell was already expanded: the rebuild
                    // reorders equal estimates, and routes depend on that order.
                    std::make_heap(_open.begin(), _open.end(), worse);
                }
            } else {
                next->setMarked(true);
                next->setLastX(current->getX());
                next->setLastY(current->getY());
                next->setDistance(g);
                _touched.push_back(next);
                _open.push_back({estimate(next), next});
                std::push_heap(_open.begin(), _open.end(), worse);
            }
        }
    }

    // Walk back from the goal. The walk is bounded by the cell count: a parent
    // chain can only loop if a weight below zero was set, and that must not hang a frame.
    Cell* cell = goal;
    size_t guard = _cells.size();
    while (cell->getLastX() != -1 && guard-- > 0) {
        _vecPathCell.push_back(cell);
        cell = _m_Map.Get(cell->getLastX(), cell->getLastY());
    }
    if (guard == static_cast<size_t>(-1)) {
        engine::log("AStar: route from (%d, %d) to (%d, %d) loops; no route", startX, startY, goalX, goalY);
        _vecPathCell.clear();
    }
    _vecPathCell.push_back(start);
    std::reverse(_vecPathCell.begin(), _vecPathCell.end());
    return _vecPathCell;
}
