// A width x height grid of pointers; element (x, y) is at x + y * width.
// Get and Set do no bounds check: use inside() first where the index comes from outside.
#pragma once
#include <vector>

template <class T>
class Array2D {
public:
    Array2D() = default;
    Array2D(int width, int height) { resize(width, height); }

    void resize(int width, int height) {
        m_width = width;
        m_height = height;
        m_array.assign(static_cast<size_t>(width) * static_cast<size_t>(height), nullptr);
    }
    T* Get(int x, int y) const { return m_array[static_cast<size_t>(x + y * m_width)]; }
    void Set(int x, int y, T* cell) { m_array[static_cast<size_t>(x + y * m_width)] = cell; }
    bool inside(int x, int y) const { return x >= 0 && y >= 0 && x < m_width && y < m_height; }
    int Width() const { return m_width; }
    int Height() const { return m_height; }

    std::vector<T*> m_array;
    int m_width = 0;
    int m_height = 0;
};
