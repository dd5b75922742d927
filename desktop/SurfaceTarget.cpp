/*
 * Draws off-screen through SDL's software renderer into a 32-bit memory surface, from which single
 * pixels can be read back.
 */
#include "SurfaceTarget.h"

#include <SDL.h>

#include "base/Log.h"

namespace desktop {

SurfaceTarget::SurfaceTarget(int width, int height) : _width(width), _height(height) {
    _surface = SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_RGBA32);
    if (!_surface) {
        engine::log("desktop: off-screen surface %d x %d failed: %s", width, height, SDL_GetError());
        return;
    }
    _renderer = SDL_CreateSoftwareRenderer(_surface);
    if (!_renderer) engine::log("desktop: software renderer failed: %s", SDL_GetError());
}

SurfaceTarget::~SurfaceTarget() {
    // The renderer draws into the surface without owning it, so it goes first.
    if (_renderer) SDL_DestroyRenderer(_renderer);
    if (_surface) SDL_FreeSurface(_surface);
}

// Opaque red reads as 0xFF0000FF; a point outside gives 0, the same as transparent black.
unsigned SurfaceTarget::pixel(int x, int y) const {
    if (!_surface || x < 0 || y < 0 || x >= _width || y >= _height) return 0;
    // Rows step by pitch, in bytes, which may exceed width * 4.
    const Uint8* row = static_cast<const Uint8*>(_surface->pixels) + y * _surface->pitch;
    Uint32 value;
    SDL_memcpy(&value, row + x * 4, 4);
    Uint8 r, g, b, a;
    SDL_GetRGBA(value, _surface->format, &r, &g, &b, &a);
    return (unsigned(r) << 24) | (unsigned(g) << 16) | (unsigned(b) << 8) | a;
}

}  // namespace desktop
