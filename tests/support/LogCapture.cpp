/*
 * Gathers engine log lines in one list shared by the process; the sink and the queries take the
 * same mutex, so worker threads may log while a test reads.
 */
#include "support/LogCapture.h"

#include <mutex>

#include "base/Log.h"

namespace harness {

namespace {
std::mutex g_mutex;
std::vector<std::string> g_lines;
void capture(const std::string& line) {
    std::lock_guard<std::mutex> lock(g_mutex);
    g_lines.push_back(line);
}
}  // namespace

LogCapture::LogCapture() {
    {
        std::lock_guard<std::mutex> lock(g_mutex);
        g_lines.clear();
    }
    engine::setLogSink(&capture);
    engine::setLogQuiet(true);
}

LogCapture::~LogCapture() {
    engine::setLogSink(nullptr);
    engine::setLogQuiet(false);
}

int LogCapture::count(const std::string& text) const {
    std::lock_guard<std::mutex> lock(g_mutex);
    int n = 0;
    // The test adds 0 or 1, so a line holding the text twice counts once.
    for (const auto& l : g_lines) n += l.find(text) != std::string::npos;
    return n;
}

void LogCapture::clear() {
    std::lock_guard<std::mutex> lock(g_mutex);
    g_lines.clear();
}

std::vector<std::string> LogCapture::lines() const {
    std::lock_guard<std::mutex> lock(g_mutex);
    return g_lines;
}

}  // namespace harness
