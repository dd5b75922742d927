// RenderTarget: where the desktop renderer's pixels go. The drawing code only
// sees an SDL_Renderer and the size of its output, so the same code draws into
// a window or into an off-screen surface (headless runs and tests).
#pragma once
#include <string>

struct SDL_Renderer;
struct SDL_Surface;

namespace desktop {

class RenderTarget {
public:
    virtual ~RenderTarget() = default;
    virtual SDL_Renderer* renderer() const = 0;
    // Output size in pixels.
    virtual int width() const = 0;
    virtual int height() const = 0;
    // Shows the finished frame (a no-op off-screen).
    virtual void present() = 0;
    // A copy of the current frame's pixels (RGBA8888); null on failure. The caller frees it.
    virtual SDL_Surface* readPixels() const;
    // Saves the current frame as a PNG; false (with the reason logged) on failure.
    bool savePNG(const std::string& path) const;
};

}  // namespace desktop
