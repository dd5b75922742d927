/*
 * Reads a whole string as a decimal int with strtol and rejects it unless every check passes,
 * leaving *out untouched.
 */
#include "base/NumberText.h"

#include <cerrno>
#include <cstdlib>

namespace engine {

bool parseInt(const std::string& text, int* out, long minValue, long maxValue) {
    const char* begin = text.c_str();
    char* end = nullptr;
    // strtol sets errno on overflow but does not reset it, so an old ERANGE would reject a good
    // number.
    errno = 0;
    const long value = std::strtol(begin, &end, 10);
    // The range is checked before the narrowing cast, so the bounds must fit in an int. "300" with
    // a maximum of 255 parses fully and then fails here.
    if (end == begin || *end != '\0' || errno == ERANGE || value < minValue || value > maxValue) return false;
    *out = static_cast<int>(value);
    return true;
}

}  // namespace engine
