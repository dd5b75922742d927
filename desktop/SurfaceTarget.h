// SurfaceTarget: an off-screen RGBA surface drawn by SDL's software renderer.
// Needs no display and no video driver, so headless runs and tests use it.
#pragma once
#include "RenderTarget.h"

namespace desktop {

class SurfaceTarget : public RenderTarget {
public:
    // Check ok() afterwards: surface or renderer creation can fail (logged).
    SurfaceTarget(int width, int height);
    ~SurfaceTarget() override;
    SurfaceTarget(const SurfaceTarget&) = delete;
    SurfaceTarget& operator=(const SurfaceTarget&) = delete;

    bool ok() const { return _renderer != nullptr; }
    SDL_Renderer* renderer() const override { return _renderer; }
    int width() const override { return _width; }
    int height() const override { return _height; }
    void present() override {}
    SDL_Surface* surface() const { return _surface; }
    // The pixel at (x, y), origin top left, as 0xRRGGBBAA; 0 outside the surface.
    unsigned pixel(int x, int y) const;

private:
    int _width, _height;
    SDL_Surface* _surface = nullptr;
    SDL_Renderer* _renderer = nullptr;
};

}  // namespace desktop
