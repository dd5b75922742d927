// Host: the mossbrand program around the game. It opens the window (or the
// off-screen surface), plugs the SDL renderer and the SDL_mixer audio into the
// engine, runs the game's launch and then the main loop: SDL events to engine
// input, the window's minimise and restore to the app's background and
// foreground, scripted input, one Director frame per loop at 60 frames a
// second with the real frame time, screenshots, and the frame statistics of
// --verbose. It ends when the window closes, the game exits, a script says
// quit or the frame limit is reached. A window run without a display to show
// it on stops at once and says how to run off-screen (--headless).
//
// Resizing: the launch fits the design size to the first frame; a later
// resize keeps the visible area the game laid itself out for and scales it
// into the new window whole (letter-boxed), so nothing is cut off or moved.
#pragma once
#include <chrono>
#include <memory>
#include <string>
#include <vector>

#include "HostOptions.h"
#include "InputScript.h"
#include "base/Geometry.h"
#include "events/EventKeyboard.h"
#include "events/InputDispatch.h"

union SDL_Event;
namespace engine {
class GLView;
}
class AppDelegate;

namespace desktop {

class RenderTarget;
class WindowTarget;
class SdlRenderer;
class SdlInput;

class Host {
public:
    static constexpr float kDesignWidth = 2368, kDesignHeight = 1334;

    // What an SDL event means to the host: the app's life cycle, the window, or input for the game.
    enum class WindowAction { NONE, INPUT, QUIT, BACKGROUND, FOREGROUND, RESIZE, RELEASE_INPUT, REDRAW };
    static WindowAction windowActionFor(const SDL_Event& event);

    explicit Host(const HostOptions& options);
    ~Host();
    Host(const Host&) = delete;
    Host& operator=(const Host&) = delete;

    // The exit code of a window run without a display to show it on.
    static constexpr int kNoDisplayExit = 3;

    // Runs the whole program; the process exit code.
    int run();

    // Why a window cannot be shown with this environment ("" when it can): no DISPLAY and no
    // WAYLAND_DISPLAY, unless SDL_VIDEODRIVER names a driver on purpose.
    static std::string missingDisplay(const char* display, const char* wayland, const char* videoDriver);
    // Why the video driver SDL picked (`current`) shows no window ("" when it does): its off-screen
    // and dummy drivers, unless SDL_VIDEODRIVER asked for them.
    static std::string invisibleDriver(const char* current, const char* videoDriver);

    // The asset pack: ./assets, else next to the program, else beside its build folder.
    static std::string findAssetPack();
    // Window size of the design ratio that fits `available` (about 85% of it).
    static engine::Size windowSizeFor(const engine::Size& available);
    // --server HOST:PORT: the game server's host and port win over local.cfg and the environment.
    static void applyServerOption(const HostOptions& options);
    // A resized window: the new frame shows the launch's visible area whole. False when nothing changed.
    static bool fitResizedFrame(engine::GLView* view, const engine::Size& frame, const engine::Size& launchVisible);
    // The frame time handed to the Director for `elapsed` seconds of real time since the last frame:
    // at most a quarter second, so a pause (a debugger stop, a suspended machine) is not one huge step;
    // off-screen every frame is exactly 1/60 s.
    static double frameTimeFor(double elapsed, bool headless);

private:
    bool start();
    void stop();
    // Says why no window, and how to run without one; the run ends with kNoDisplayExit.
    void refuseWindow(const std::string& why);
    void handleEvent(const SDL_Event& event);
    void onResize();
    void enterBackground();
    void enterForeground();
    void runScript();
    void afterFrame();
    // Once a second, or for what is left at the end (`final`).
    void logStatistics(bool final = false);

    // --battle: the battle scene replaces the launch scene after its first frame.
    static void openBattle(const HostOptions::Battle& battle);
    bool _battleOpened = false;
    HostOptions _options;
    std::unique_ptr<RenderTarget> _target;
    WindowTarget* _window = nullptr;
    std::unique_ptr<SdlRenderer> _renderer;
    std::unique_ptr<SdlInput> _input;
    std::unique_ptr<::AppDelegate> _app;
    InputScript _script;
    bool _sdlStarted = false;
    bool _quit = false;
    bool _background = false;
    int _exitCode = 0;
    engine::Size _launchVisibleSize;
    std::string _pendingScreenshot;
    std::vector<engine::InputDispatch::TouchPoint> _pendingTouchUps;
    std::vector<engine::EventKeyboard::KeyCode> _pendingKeyUps;

    // Statistics for --verbose.
    unsigned _framesDrawn = 0;
    unsigned _statFrames = 0;
    double _statDrawMs = 0, _statMaxDrawMs = 0, _statFrameMs = 0;
    long long _statPixels = 0;
    std::chrono::steady_clock::time_point _statStart;
};

}  // namespace desktop
