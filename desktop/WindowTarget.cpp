/*
 * Opens a window, then a renderer on it, and answers size queries from the live SDL objects. A
 * step that fails leaves its pointer null, and the other methods test for that, so a half-built
 * target can still be queried, presented and destroyed.
 */
#include "WindowTarget.h"

#include <SDL.h>

#include "base/Log.h"

namespace desktop {

WindowTarget::WindowTarget(const std::string& title, int width, int height) {
    _window = SDL_CreateWindow(title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, width, height,
                               SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI);
    if (!_window) {
        engine::log("desktop: window %d x %d failed: %s", width, height, SDL_GetError());
        return;
    }
    _renderer = SDL_CreateRenderer(_window, -1, SDL_RENDERER_ACCELERATED);
    // Software drawing is tried after the accelerated request fails; index -1 lets SDL pick the
    // first driver that fits the flags.
    if (!_renderer) _renderer = SDL_CreateRenderer(_window, -1, SDL_RENDERER_SOFTWARE);
    if (!_renderer) {
        engine::log("desktop: renderer for the window failed: %s", SDL_GetError());
        return;
    }
    SDL_RendererInfo info;
    if (SDL_GetRendererInfo(_renderer, &info) == 0) engine::log("desktop: drawing with SDL renderer \"%s\"", info.name);
}

WindowTarget::~WindowTarget() {
    // The renderer goes first because it draws into the window.
    if (_renderer) SDL_DestroyRenderer(_renderer);
    if (_window) SDL_DestroyWindow(_window);
}

unsigned WindowTarget::windowId() const { return _window ? SDL_GetWindowID(_window) : 0; }

// Asked of SDL on each call, so a resize shows at once; 0 without a renderer.
int WindowTarget::width() const {
    int w = 0, h = 0;
    if (_renderer) SDL_GetRendererOutputSize(_renderer, &w, &h);
    return w;
}

int WindowTarget::height() const {
    int w = 0, h = 0;
    if (_renderer) SDL_GetRendererOutputSize(_renderer, &w, &h);
    return h;
}

void WindowTarget::present() {
    if (_renderer) SDL_RenderPresent(_renderer);
}

// A window 800 points wide with 1600 output pixels gives 2. The test on w avoids dividing by zero
// when there is no window.
float WindowTarget::pixelsPerPointX() const {
    int w = 0, h = 0;
    if (_window) SDL_GetWindowSize(_window, &w, &h);
    return w > 0 ? float(width()) / float(w) : 1.0f;
}

float WindowTarget::pixelsPerPointY() const {
    int w = 0, h = 0;
    if (_window) SDL_GetWindowSize(_window, &w, &h);
    return h > 0 ? float(height()) / float(h) : 1.0f;
}

}  // namespace desktop
