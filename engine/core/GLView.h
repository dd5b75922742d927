// GLView: the window the game draws into, as far as the game sees it: the
// frame size in pixels and the design resolution with its fit rule.
//
// Fit rules (scale = frame pixels per design unit):
//   SHOW_ALL      whole design area visible, letter-boxed; visible = design size
//   FIXED_WIDTH   scale = frameW / designW; the design height grows or shrinks to fill the frame
//   FIXED_HEIGHT  scale = frameH / designH; the design width grows or shrinks to fill the frame
//   NO_BORDER     scale = max of both; the design area is cut on one axis
//   EXACT_FIT     each axis scaled on its own
#pragma once
#include <string>

#include "base/Geometry.h"
#include "base/Ref.h"

namespace engine {

enum class ResolutionPolicy { EXACT_FIT, NO_BORDER, SHOW_ALL, FIXED_HEIGHT, FIXED_WIDTH, UNKNOWN };

class GLView : public Ref {
public:
    static GLView* create(const std::string& title);
    static GLView* createWithRect(const std::string& title, const Rect& frame);

    const std::string& getTitle() const { return _title; }
    void setFrameSize(float width, float height);
    const Size& getFrameSize() const { return _frameSize; }

    void setDesignResolutionSize(float width, float height, ResolutionPolicy policy);
    // The design size after the fit rule (FIXED_* adjust one axis).
    const Size& getDesignResolutionSize() const { return _designSize; }
    ResolutionPolicy getResolutionPolicy() const { return _policy; }
    Size getVisibleSize() const;
    Vec2 getVisibleOrigin() const;
    float getScaleX() const { return _scaleX; }
    float getScaleY() const { return _scaleY; }
    // Area of the frame, in pixels, that the design area is drawn into.
    Rect getViewportRect() const { return _viewport; }

    // A point in frame pixels (origin top-left, y down) to design units (origin bottom-left, y up).
    Vec2 frameToDesign(const Vec2& framePoint) const;
    Vec2 designToFrame(const Vec2& designPoint) const;

    bool isOpenGLReady() const { return true; }

private:
    void updateDesignResolution();
    std::string _title;
    Size _frameSize{1184, 667};
    Size _requestedDesignSize{1184, 667};
    Size _designSize{1184, 667};
    ResolutionPolicy _policy = ResolutionPolicy::UNKNOWN;
    float _scaleX = 1, _scaleY = 1;
    Rect _viewport{0, 0, 1184, 667};
};

}  // namespace engine
