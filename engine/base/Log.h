// Debug log of the engine and the game: one line per call, no levels.
// `logOnce` keeps a set of keys so a missing asset is reported a single time.
#pragma once
#include <string>

namespace engine {

void log(const char* format, ...) __attribute__((format(printf, 1, 2)));
// Logs `message` only the first time `key` is seen.
void logOnce(const std::string& key, const std::string& message);
// Tests capture the log: every line is also handed to the sink when one is set.
using LogSink = void (*)(const std::string& line);
void setLogSink(LogSink sink);
void setLogQuiet(bool quiet);

}  // namespace engine
