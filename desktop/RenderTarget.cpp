/*
 * Copies the current frame from the SDL renderer into a new surface, which savePNG writes to disk
 * and frees again.
 */
#include "RenderTarget.h"

#include <SDL.h>
#include <SDL_image.h>

#include "base/Log.h"

namespace desktop {

SDL_Surface* RenderTarget::readPixels() const {
    SDL_Surface* copy = SDL_CreateRGBSurfaceWithFormat(0, width(), height(), 32, SDL_PIXELFORMAT_RGBA32);
    if (!copy) return nullptr;
    if (SDL_RenderReadPixels(renderer(), nullptr, SDL_PIXELFORMAT_RGBA32, copy->pixels, copy->pitch) != 0) {
        engine::log("desktop: reading the frame failed: %s", SDL_GetError());
        // On failure the surface still belongs to this method, so it is freed here and the caller
        // gets null.
        SDL_FreeSurface(copy);
        return nullptr;
    }
    return copy;
}

bool RenderTarget::savePNG(const std::string& path) const {
    SDL_Surface* pixels = readPixels();
    if (!pixels) return false;
    bool ok = IMG_SavePNG(pixels, path.c_str()) == 0;
    if (!ok) engine::log("desktop: saving %s failed: %s", path.c_str(), IMG_GetError());
    SDL_FreeSurface(pixels);
    return ok;
}

}  // namespace desktop
