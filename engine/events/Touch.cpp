/*
 * Records how one touch moves and flips its stored points to top-down y on request, using the
 * window height at the time of the call.
 */
#include "events/Touch.h"

#include "core/Director.h"

namespace engine {

namespace {
uint64_t g_nextTouchSerial = 1;

Vec2 toView(const Vec2& p) { return Vec2(p.x, Director::getInstance()->getWinSize().height - p.y); }
}  // namespace

Touch::Touch() : _serial(g_nextTouchSerial++) {}

Vec2 Touch::getLocationInView() const { return toView(_point); }
Vec2 Touch::getPreviousLocationInView() const { return toView(_previousPoint); }
Vec2 Touch::getStartLocationInView() const { return toView(_startPoint); }

void Touch::setTouchInfo(int id, const Vec2& designPoint) {
    _id = id;
    // Calls with x at 10, 15 and 18 leave start 10, previous 15 and delta 3.
    if (!_started) {
        _started = true;
        _startPoint = _previousPoint = designPoint;
    } else {
        _previousPoint = _point;
    }
    _point = designPoint;
}

}  // namespace engine
