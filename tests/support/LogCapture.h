// Collects the engine log while it lives (and keeps stderr quiet), so a test
// can assert that a fault was reported. Thread-safe: worker threads log too.
// One capture at a time.
#pragma once
#include <string>
#include <vector>

namespace harness {

class LogCapture {
public:
    LogCapture();
    ~LogCapture();
    LogCapture(const LogCapture&) = delete;
    LogCapture& operator=(const LogCapture&) = delete;

    // Number of captured lines containing `text`.
    int count(const std::string& text) const;
    bool contains(const std::string& text) const { return count(text) > 0; }
    // Number of captured lines in all.
    size_t count() const { return lines().size(); }
    std::vector<std::string> lines() const;
    std::vector<std::string> all() const { return lines(); }
    void clear();
};

}  // namespace harness
