// Captures engine log lines for the duration of a test.
#pragma once
#include <string>
#include <vector>

#include "base/Log.h"

namespace texttest {

// Routes engine log lines into one static vector from construction to destruction; a second live
// instance would clear the first one's lines, and whichever is destroyed first detaches the sink.
class LogCapture {
public:
    LogCapture() {
        lines().clear();
        engine::setLogSink(&LogCapture::capture);
    }
    ~LogCapture() { engine::setLogSink(nullptr); }
    LogCapture(const LogCapture&) = delete;
    LogCapture& operator=(const LogCapture&) = delete;

    // Counts matching lines, so a needle found twice in one line adds one.
    int count(const std::string& needle) const {
        int n = 0;
        for (const auto& l : lines()) n += l.find(needle) != std::string::npos;
        return n;
    }

private:
    static std::vector<std::string>& lines() {
        static std::vector<std::string> captured;
        return captured;
    }
    static void capture(const std::string& line) { lines().push_back(line); }
};

}  // namespace texttest
