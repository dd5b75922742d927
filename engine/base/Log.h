// Debug log of the engine and the game: one line per call. `logVerbose` is the
// detail an operator asks for (--verbose): every frame batch, a remove of a
// piece that may not be there; it reaches the sink like any line but is
// printed only while verbose logging is on. Errors and refusals use `log`.
// `logOnce` keeps a set of keys so a missing asset is reported a single time.
#pragma once
#include <string>

namespace engine {

void log(const char* format, ...) __attribute__((format(printf, 1, 2)));
void logVerbose(const char* format, ...) __attribute__((format(printf, 1, 2)));
// Off by default.
void setLogVerbose(bool verbose);
// Logs `message` only the first time `key` is seen.
void logOnce(const std::string& key, const std::string& message);
// Tests capture the log: every line is also handed to the sink when one is set.
using LogSink = void (*)(const std::string& line);
void setLogSink(LogSink sink);
void setLogQuiet(bool quiet);

}  // namespace engine
