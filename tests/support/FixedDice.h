// FixedDice: the random source a test hands to a page's weighted draws: the
// values set give their results in turn (each taken modulo the range), then 0.
#pragma once
#include <deque>
#include <vector>

class FixedDice {
public:
    void set(std::vector<int> values) { _rolls.assign(values.begin(), values.end()); }
    int next(int n) {
        if (_rolls.empty() || n <= 0) return 0;
        const int v = _rolls.front();
        _rolls.pop_front();
        return v % n;
    }

private:
    std::deque<int> _rolls;
};
