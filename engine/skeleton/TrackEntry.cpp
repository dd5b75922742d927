/*
 * Checks and sets the time scale of one track entry.
 */
#include "skeleton/TrackEntry.h"

#include <cmath>

#include "base/Log.h"

namespace engine {

void TrackEntry::setTimeScale(float scale) {
    // The negated comparison also catches NaN; zero is allowed.
    if (!(scale >= 0) || std::isinf(scale)) {
        log("skeleton: track entry time scale %f refused; keeping %f", scale, _timeScale);
        return;
    }
    _timeScale = scale;
}

}  // namespace engine
