/*
 * Sends each log line to stderr and to an optional sink, both from emit. One mutex guards the
 * settings, the sink and the set of seen keys, and it is held while a line goes out, so lines from
 * different threads do not mix. Formatted calls build their text before taking the lock.
 */
#include "base/Log.h"

#include <cstdarg>
#include <cstdio>
#include <mutex>
#include <unordered_set>

namespace engine {
namespace {
std::mutex g_logMutex;
LogSink g_sink = nullptr;
bool g_quiet = false;
bool g_verbose = false;
std::unordered_set<std::string>& onceKeys() {
    // Built on first use, so it is ready even for a call made during static initialisation.
    // Callers hold g_logMutex.
    static std::unordered_set<std::string> keys;
    return keys;
}
void emit(const std::string& line, bool detail = false) {
    std::lock_guard<std::mutex> lock(g_logMutex);
    if (!g_quiet && (!detail || g_verbose)) std::fprintf(stderr, "%s\n", line.c_str());
    // Quiet and verbose settings do not filter the sink. It runs under the mutex, which is not
    // recursive, so a sink must not log or change log settings.
    if (g_sink) g_sink(line);
}

void emitFormatted(bool detail, const char* format, va_list args) {
    // Longer messages are cut to 4095 characters plus the terminator.
    char buf[4096];
    std::vsnprintf(buf, sizeof buf, format, args);
    emit(buf, detail);
}
}  // namespace

void log(const char* format, ...) {
    va_list args;
    va_start(args, format);
    emitFormatted(false, format, args);
    va_end(args);
}

void logVerbose(const char* format, ...) {
    va_list args;
    va_start(args, format);
    emitFormatted(true, format, args);
    va_end(args);
}

void setLogVerbose(bool verbose) {
    std::lock_guard<std::mutex> lock(g_logMutex);
    g_verbose = verbose;
}

void logOnce(const std::string& key, const std::string& message) {
    {
        std::lock_guard<std::mutex> lock(g_logMutex);
        // The inner scope must end before emit, which locks the same mutex.
        if (!onceKeys().insert(key).second) return;
    }
    emit(message);
}

void setLogSink(LogSink sink) {
    std::lock_guard<std::mutex> lock(g_logMutex);
    g_sink = sink;
}

void setLogQuiet(bool quiet) {
    std::lock_guard<std::mutex> lock(g_logMutex);
    g_quiet = quiet;
}

}  // namespace engine
