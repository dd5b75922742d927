/*
 * Formats each message into a fixed buffer and hands it, under one mutex, to the sink in place or
 * else to standard error, so lines from several threads do not mix.
 */
#include "server/Log.h"

#include <atomic>
#include <cstdarg>
#include <cstdio>
#include <mutex>

namespace server::log {

namespace {
std::atomic<bool> gVerbose{false};
std::mutex gSinkMutex;
std::function<void(const std::string&)> gSink;

void write(const char* format, va_list args) {
    char text[1024];
    // A longer message is cut at 1023 characters plus the terminator.
    std::vsnprintf(text, sizeof text, format, args);
    std::lock_guard<std::mutex> lock(gSinkMutex);
    if (gSink) {
        // The sink runs with gSinkMutex held, so it must not log or call setSink: the mutex is not
        // recursive.
        gSink(text);
    } else {
        std::fprintf(stderr, "mossbrand-server: %s\n", text);
    }
}
}  // namespace

void setVerbose(bool on) { gVerbose = on; }
bool isVerbose() { return gVerbose; }

void setSink(std::function<void(const std::string&)> sink) {
    std::lock_guard<std::mutex> lock(gSinkMutex);
    gSink = std::move(sink);
}

void info(const char* format, ...) {
    va_list args;
    va_start(args, format);
    write(format, args);
    va_end(args);
}

void verbose(const char* format, ...) {
    if (!gVerbose) return;
    va_list args;
    va_start(args, format);
    write(format, args);
    va_end(args);
}

}  // namespace server::log
