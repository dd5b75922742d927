/*
 * Finds routes over a weighted grid that is held twice: as cells for callers to read, and as flat
 * arrays for the search to run on. buildGrid creates both and setPathState writes to both, which
 * keeps them in step; a new grid drops the weights set before. findPath clears what the previous
 * search reached, expands cells through the open heap, has publish copy the results into the
 * cells, and then follows the parents back from the goal. The list of touched slots carries over
 * between searches and tells the next one what to clear.
 */
#include "units/AStar.h"

#include <algorithm>

#include "base/Log.h"

const int AStar::DIRECTION[8][2] = {{0, 1}, {1, 0}, {0, -1}, {-1, 0}, {1, 1}, {1, -1}, {-1, -1}, {-1, 1}};
const float AStar::DISTANCE[8] = {1, 1, 1, 1, 1.414f, 1.414f, 1.414f, 1.414f};

namespace {
// DIRECTION as steps between padded slots.
constexpr int kStride = AStar::kStride;
// Entry i must describe the same direction as entry i of DIRECTION and DISTANCE, because the
// search uses one index for both steps and lengths. For (1, -1) the step is 1 - 128 = -127.
constexpr int32_t kStep[8] = {kStride, 1, -kStride, -1, 1 + kStride, 1 - kStride, -1 - kStride, -1 + kStride};
}  // namespace

AStar* AStar::create() {
    auto* finder = new AStar();
    if (finder->init()) {
        // The finder is autoreleased, so a caller that keeps it must retain it or add it to a
        // parent.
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
    // The map filled below holds pointers into this vector, so the vector must not be resized
    // without refilling the map.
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

    const size_t slots = static_cast<size_t>(kStride) * static_cast<size_t>(height + 2);
    // Every slot starts as wall and only the grid's own cells are opened, which leaves the border
    // closed. From cell (0, 0), slot 129, the step -129 lands on slot 0: still inside the arrays,
    // and skipped as wall.
    _flags.assign(slots, kWall);
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x) _flags[static_cast<size_t>(slotOf(x, y))] = 0;
    _weight.assign(slots, 1.0f);
    _distance.assign(slots, 0.0f);
    _parent.assign(slots, -1);
    _touched.clear();
    _touched.reserve(_cells.size());
    _open.reset(slots);
    _vecCommandCell.clear();
    _vecCommandCell.reserve(kMaxExpansions + 1);
    _vecPathCell.clear();
    _vecPathCell.reserve(_cells.size());
}

void AStar::setMap(int width, int height) {
    // A refused size leaves the current grid and its weights in place.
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
    Cell* cell = _m_Map.Get(x, y);
    cell->setWeight(weight);
    const size_t slot = static_cast<size_t>(slotOf(x, y));
    // Read back from the cell, so the search uses the weight that setWeight stored, not the raw
    // argument.
    _weight[slot] = static_cast<float>(cell->getWeight());
    _flags[slot] = cell->getPassable() ? 0 : kWall;
}

std::deque<Cell*> AStar::getPath(int startX, int startY, int goalX, int goalY) {
    const auto& path = findPath(startX, startY, goalX, goalY);
    return std::deque<Cell*>(path.begin(), path.end());
}

const std::vector<Cell*>& AStar::findPath(int startX, int startY, int goalX, int goalY) {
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

    // Only the cells the last search reached carry search state, so resetting those resets the grid.
    for (int32_t slot : _touched) {
        _flags[static_cast<size_t>(slot)] &= kWall;
        cellOfSlot(slot)->resetSearch();
    }
    _touched.clear();
    _vecCommandCell.clear();
    // A search that stops at the goal can leave entries in the heap.
    _open.reset(_flags.size());

    // The estimate in float, added in the order distance + dx² + dy², as every comparison sees it.
    auto estimate = [goalX, goalY](int32_t slot, float distance) {
        // Reverses slotOf: slot 387 is 3 * 128 + 3, so cell (2, 2). With the goal at (5, 6) and a
        // distance of 1, the estimate is 1 + 9 + 16 = 26.
        const int dx = (slot % kStride - 1) - goalX;
        const int dy = (slot / kStride - 1) - goalY;
        return distance + static_cast<float>(dx * dx) + static_cast<float>(dy * dy);
    };
    uint8_t* flags = _flags.data();
    const float* weight = _weight.data();
    float* distance = _distance.data();
    int32_t* parent = _parent.data();

    const int32_t start = slotOf(startX, startY);
    const int32_t goal = slotOf(goalX, goalY);
    // The start is used even when it is a wall.
    flags[start] |= kMarked;
    distance[start] = 0;
    parent[start] = -1;
    _touched.push_back(start);
    _open.push({estimate(start, 0), start});

    int expansions = 0;
    while (!_open.empty()) {
        const int32_t current = _open.pop().slot;
        flags[current] |= kClosed;
        _vecCommandCell.push_back(cellOfSlot(current));
        // The goal ends the search when it is popped, not when it is first reached, so its cost
        // can still improve while it waits in the heap.
        if (current == goal) break;
        if (++expansions == kMaxExpansions + 1) break;

        const float here = distance[current];
        for (int i = 0; i < 8; ++i) {
            const int32_t next = current + kStep[i];
            const uint8_t state = flags[next];
            if (state & kWall) continue;
            const float g = DISTANCE[i] * weight[next] + here;
            if (state & kMarked) {
                // Strictly less: of two equally cheap ways into a cell, the first one found stays
                // its parent.
                if (g < distance[next]) {
                    distance[next] = g;
                    parent[next] = current;
                    // An expanded cell has left the heap, so it has no entry to lower; it takes
                    // the new cost and parent but is not expanded again.
                    if (!(state & kClosed)) _open.lower(_open.place(next), estimate(next, g));
                    // Rebuilt even when the improved cell was already expanded: make_heap
                    // reorders equal estimates, and routes depend on that order.
                    _open.rebuild();
                }
            } else {
                flags[next] = state | kMarked;
                distance[next] = g;
                parent[next] = current;
                _touched.push_back(next);
                _open.push({estimate(next, g), next});
            }
        }
    }
    publish();

    // Walk back from the goal. The walk is bounded by the cell count: a parent
    // chain can only loop if a weight below zero was set, and that must not hang a frame.
    int32_t slot = goal;
    size_t guard = _cells.size();
    while ((flags[slot] & kMarked) && parent[slot] != -1 && guard-- > 0) {
        _vecPathCell.push_back(cellOfSlot(slot));
        slot = parent[slot];
    }
    // The guard wraps to this value only when it runs out while a parent still remains; a walk
    // that ends at the start stops before that decrement.
    if (guard == static_cast<size_t>(-1)) {
        engine::log("AStar: route from (%d, %d) to (%d, %d) loops; no route", startX, startY, goalX, goalY);
        _vecPathCell.clear();
    }
    // The walk stops before adding the start, so it is added here; for an unreached goal it is the
    // whole route.
    _vecPathCell.push_back(cellOfSlot(start));
    std::reverse(_vecPathCell.begin(), _vecPathCell.end());
    return _vecPathCell;
}

// Writes the search fields of every reached cell, so the cells read as the literal search leaves them.
void AStar::publish() {
    for (int32_t slot : _touched) {
        Cell* cell = cellOfSlot(slot);
        cell->setMarked(true);
        cell->setDistance(_distance[static_cast<size_t>(slot)]);
        const int32_t from = _parent[static_cast<size_t>(slot)];
        cell->setLastX(from < 0 ? -1 : from % kStride - 1);
        cell->setLastY(from < 0 ? -1 : from / kStride - 1);
    }
}
