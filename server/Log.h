// The servers' log: one line per event on standard error, "mossbrand-server: "
// first. info() lines always appear (refused requests, a damaged store, start
// and stop); verbose() lines (connections, pairings, every request) only
// after setVerbose(true), for people who run the program by hand. Tests may
// catch the lines with setSink.
#pragma once
#include <functional>
#include <string>

namespace server::log {

void setVerbose(bool on);
bool isVerbose();
// Replaces standard error as the place lines go to (nullptr: back to standard error).
void setSink(std::function<void(const std::string& line)> sink);

void info(const char* format, ...) __attribute__((format(printf, 1, 2)));
void verbose(const char* format, ...) __attribute__((format(printf, 1, 2)));

}  // namespace server::log
