// One square of the path-finding grid: its place, the search fields of the
// current search (parent, reached flag, cost from the start) and its weight.
// Weight 4 is a wall; other weights multiply the cost of stepping in.
#pragma once

class Cell {
public:
    Cell() = default;
    Cell(int x, int y) : _x(x), _y(y) {}

    int getX() const { return _x; }
    void setX(int x) { _x = x; }
    int getY() const { return _y; }
    void setY(int y) { _y = y; }
    int getLastX() const { return _lastX; }
    void setLastX(int x) { _lastX = x; }
    int getLastY() const { return _lastY; }
    void setLastY(int y) { _lastY = y; }
    bool getMarked() const { return _marked; }
    void setMarked(bool marked) { _marked = marked; }
    float getDistance() const { return _distance; }
    void setDistance(float distance) { _distance = distance; }
    bool getPassable() const { return _passable; }
    void setPassable(bool passable) { _passable = passable; }
    int getDrawProgress() const { return _drawProgress; }
    void setDrawProgress(int progress) { _drawProgress = progress; }

    // w <= 4: the weight becomes w and the cell is a wall exactly when w is 4.
    // w > 4: the weight goes back to 1 and passability is left as it was.
    void setWeight(int w) {
        if (w <= 4) {
            _weight = w;
            _passable = w != 4;
        } else {
            _weight = 1;
        }
    }
    int getWeight() const { return _weight; }

    // Clears what a search writes; weight and passability stay.
    void resetSearch() {
        _marked = false;
        _distance = 0;
        _lastX = -1;
        _lastY = -1;
        _drawProgress = 0;
    }

private:
    int _x = -1, _y = -1;
    int _lastX = -1, _lastY = -1;
    bool _marked = false;
    float _distance = 0;
    bool _passable = true;
    int _drawProgress = 0;
    int _weight = 1;
};
