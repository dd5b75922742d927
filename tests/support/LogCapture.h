// Captures the engine log while it lives (and keeps stderr quiet), so tests can
// assert that a refusal was reported.
#pragma once
#include <string>
#include <vector>

#include "base/Log.h"

namespace harness {

class LogCapture {
public:
    LogCapture() {
        lines().clear();
        engine::setLogSink(&capture);
        engine::setLogQuiet(true);
    }
    ~LogCapture() {
        engine::setLogSink(nullptr);
        engine::setLogQuiet(false);
    }
    LogCapture(const LogCapture&) = delete;
    LogCapture& operator=(const LogCapture&) = delete;

    bool contains(const std::string& part) const {
        for (const auto& line : lines()) {
            if (line.find(part) != std::string::npos) return true;
        }
        return false;
    }
    size_t count() const { return lines().size(); }
    const std::vector<std::string>& all() const { return lines(); }
    void clear() { lines().clear(); }

private:
    static std::vector<std::string>& lines() {
        static std::vector<std::string> captured;
        return captured;
    }
    static void capture(const std::string& line) { lines().push_back(line); }
};

}  // namespace harness
