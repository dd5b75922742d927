/*
 * Keeps the frame size, design size, scales and viewport consistent with one another. Once a
 * policy is set, a change of frame or design size ends in updateDesignResolution(), which starts
 * from the requested design size, so adjustments do not pile up over repeated resizes. The visible
 * area and the point conversions are worked out from those stored results.
 */
#include "core/GLView.h"

#include <algorithm>
#include <cmath>

#include "base/Log.h"

namespace engine {

GLView* GLView::create(const std::string& title) { return createWithRect(title, Rect(0, 0, 1184, 667)); }

GLView* GLView::createWithRect(const std::string& title, const Rect& frame) {
    GLView* view = new GLView();
    view->_title = title;
    // If the given size is refused, the view keeps its default frame and is still returned.
    view->setFrameSize(frame.size.width, frame.size.height);
    view->autorelease();
    return view;
}

void GLView::setFrameSize(float width, float height) {
    if (!(width > 0) || !(height > 0) || std::isinf(width) || std::isinf(height)) {
        log("GLView::setFrameSize: invalid frame %f x %f refused", width, height);
        return;
    }
    _frameSize = Size(width, height);
    if (_policy == ResolutionPolicy::UNKNOWN) {
        // With no policy chosen the design size follows the frame, one unit per pixel.
        _requestedDesignSize = _designSize = _frameSize;
        _viewport = Rect(0, 0, width, height);
    } else {
        updateDesignResolution();
    }
}

void GLView::setDesignResolutionSize(float width, float height, ResolutionPolicy policy) {
    if (!(width > 0) || !(height > 0) || policy == ResolutionPolicy::UNKNOWN) {
        log("GLView::setDesignResolutionSize: invalid size %f x %f refused", width, height);
        return;
    }
    _requestedDesignSize = Size(width, height);
    _policy = policy;
    updateDesignResolution();
}

// For a 1920x1080 frame and a 960x640 design, sx is 2 and sy is 1.6875. SHOW_ALL takes 1.6875 and
// gets a 1620x1080 viewport at x = 150; NO_BORDER takes 2 and gets 1920x1280 at y = -100.
void GLView::updateDesignResolution() {
    float sx = _frameSize.width / _requestedDesignSize.width;
    float sy = _frameSize.height / _requestedDesignSize.height;
    _designSize = _requestedDesignSize;
    switch (_policy) {
        case ResolutionPolicy::NO_BORDER: sx = sy = std::max(sx, sy); break;
        case ResolutionPolicy::SHOW_ALL: sx = sy = std::min(sx, sy); break;
        case ResolutionPolicy::FIXED_HEIGHT:
            sx = sy;
            // Rounding up keeps the frame covered: 1920 / 1.6875 is 1137.8, which becomes 1138
            // units, a fraction of a pixel wider than the frame.
            _designSize.width = std::ceil(_frameSize.width / sx);
            break;
        case ResolutionPolicy::FIXED_WIDTH:
            sy = sx;
            _designSize.height = std::ceil(_frameSize.height / sy);
            break;
        default: break;
    }
    _scaleX = sx;
    _scaleY = sy;
    float vw = _designSize.width * sx, vh = _designSize.height * sy;
    _viewport = Rect((_frameSize.width - vw) / 2, (_frameSize.height - vh) / 2, vw, vh);
}

Size GLView::getVisibleSize() const {
    if (_policy == ResolutionPolicy::NO_BORDER)
        return Size(_frameSize.width / _scaleX, _frameSize.height / _scaleY);
    return _designSize;
}

Vec2 GLView::getVisibleOrigin() const {
    if (_policy == ResolutionPolicy::NO_BORDER) {
        Size v = getVisibleSize();
        // In the NO_BORDER case above 960x540 units are visible, so the origin is (0, 50): 50
        // units are cut off at the bottom and 50 at the top.
        return Vec2((_designSize.width - v.width) / 2, (_designSize.height - v.height) / 2);
    }
    return Vec2();
}

Vec2 GLView::frameToDesign(const Vec2& p) const {
    float x = (p.x - _viewport.origin.x) / _scaleX;
    // The y axis is flipped before the viewport offset comes off. In the same case the top edge,
    // p.y = 0, gives (1080 + 100) / 2 = 590, which is 50 + 540.
    float y = (_frameSize.height - p.y - _viewport.origin.y) / _scaleY;
    return Vec2(x, y);
}

Vec2 GLView::designToFrame(const Vec2& p) const {
    return Vec2(p.x * _scaleX + _viewport.origin.x, _frameSize.height - (p.y * _scaleY + _viewport.origin.y));
}

}  // namespace engine
