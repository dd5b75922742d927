// Shared set-up of the fuzz targets: a quiet log and a fresh engine.
#pragma once
#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <fstream>
#include <string>

#include "base/Log.h"
#include "base/Ref.h"

namespace fuzz {

inline void quiet() {
    static bool once = [] {
        engine::setLogQuiet(true);
        return true;
    }();
    (void)once;
}

inline std::string text(const uint8_t* data, size_t size) { return std::string(reinterpret_cast<const char*>(data), size); }

// A folder of this run's own, made once.
inline const std::string& tempDir() {
    static const std::string dir = [] {
        char pattern[] = "/tmp/mossbrand-fuzz-XXXXXX";
        const char* made = mkdtemp(pattern);
        return std::string(made ? made : "/tmp");
    }();
    return dir;
}

// Writes the input to a file of the run's folder and returns its path.
inline std::string writeInput(const std::string& name, const uint8_t* data, size_t size) {
    std::string path = tempDir() + "/" + name;
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
    return path;
}

// Drops what the run autoreleased.
inline void drain() { engine::AutoreleasePool::getInstance()->clear(); }

}  // namespace fuzz
