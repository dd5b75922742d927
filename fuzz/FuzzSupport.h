// Shared set-up of the fuzz targets: a quiet log and a fresh engine.
#pragma once
#include <cstddef>
#include <cstdint>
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

// Drops what the run autoreleased.
inline void drain() { engine::AutoreleasePool::getInstance()->clear(); }

}  // namespace fuzz
