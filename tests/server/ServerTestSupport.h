// Shared pieces of the server tests: a temporary folder, the server's log
// lines caught while a test runs, a reader of the servers' JSON replies, and
// a wait for something the server's threads do.
#pragma once
#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <fstream>
#include <mutex>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "server/Log.h"
#include "servers/BlockingClient.h"

namespace servertest {

class TempFolder {
public:
    TempFolder() {
        std::string pattern = (std::filesystem::temp_directory_path() / "mossbrand-server-XXXXXX").string();
        _path = mkdtemp(pattern.data()) ? pattern : std::string();
    }
    ~TempFolder() {
        std::error_code ignored;
        if (!_path.empty()) std::filesystem::remove_all(_path, ignored);
    }
    std::string file(const std::string& name) const { return _path + "/" + name; }

private:
    std::string _path;
};

// Catches the server's log lines for the life of the object.
class LogLines {
public:
    LogLines() {
        server::log::setSink([this](const std::string& line) {
            std::lock_guard<std::mutex> lock(_mutex);
            _lines.push_back(line);
        });
    }
    ~LogLines() { server::log::setSink(nullptr); }
    std::vector<std::string> lines() const {
        std::lock_guard<std::mutex> lock(_mutex);
        return _lines;
    }
    size_t count(const std::string& part) const {
        size_t n = 0;
        for (const std::string& line : lines()) n += line.find(part) != std::string::npos;
        return n;
    }

private:
    mutable std::mutex _mutex;
    std::vector<std::string> _lines;
};

inline std::string member(const std::string& json, const char* name) { return loopback::replyMember(json, name); }

// True as soon as `condition` holds, false after `seconds` of wall time: a generous bound, reached only when a
// test fails (a loaded machine with a sanitizer build can take seconds over loopback).
inline bool waitUntil(const std::function<bool()>& condition, double seconds = 30.0) {
    const auto end = std::chrono::steady_clock::now() + std::chrono::duration<double>(seconds);
    while (!condition()) {
        if (std::chrono::steady_clock::now() > end) return false;
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
    return true;
}

inline std::string readFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

inline void writeFile(const std::string& path, const std::string& text) {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out << text;
}

}  // namespace servertest
