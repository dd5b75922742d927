// WindowTarget: a resizable SDL window and its renderer (hardware when the
// machine has one, else SDL's software renderer).
#pragma once
#include <string>

#include "RenderTarget.h"

struct SDL_Window;

namespace desktop {

class WindowTarget : public RenderTarget {
public:
    // Check ok() afterwards (no display, no video driver: logged).
    WindowTarget(const std::string& title, int width, int height);
    ~WindowTarget() override;
    WindowTarget(const WindowTarget&) = delete;
    WindowTarget& operator=(const WindowTarget&) = delete;

    bool ok() const { return _renderer != nullptr; }
    SDL_Renderer* renderer() const override { return _renderer; }
    SDL_Window* window() const { return _window; }
    unsigned windowId() const;
    // The renderer's output size, which can differ from the window size on high-density screens.
    int width() const override;
    int height() const override;
    void present() override;
    // Window points to output pixels (1 unless the screen is high-density).
    float pixelsPerPointX() const;
    float pixelsPerPointY() const;

private:
    SDL_Window* _window = nullptr;
    SDL_Renderer* _renderer = nullptr;
};

}  // namespace desktop
