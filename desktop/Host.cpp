/*
 * Runs the game on the desktop, in a window or off-screen. run() is the way through: start()
 * builds SDL, the drawing target, input, the app and the renderer in that order, the loop handles
 * events, script steps and one engine frame at a time, and stop() takes everything down. The loop
 * ends when the quit flag is set or the Director has ended. Problems are kept in _exitCode, which
 * becomes the result of run(). stop() copes with a half-built host and with a second call, as the
 * destructor calls it again.
 */
#include "Host.h"

#include <SDL.h>
#include <SDL_image.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <filesystem>
#include <string>
#include <system_error>
#include <thread>

#include "RenderTarget.h"
#include "SdlAudioBackend.h"
#include "SdlInput.h"
#include "SdlRenderer.h"
#include "SurfaceTarget.h"
#include "WindowTarget.h"
#include "app/AppDelegate.h"
#include "audio/AudioEngine.h"
#include "homebase/FindMatch.h"
#include "base/Log.h"
#include "core/Director.h"
#include "core/GLView.h"
#include "core/Scene.h"
#include "battle/HelloWorld.h"
#include "common/GameManager.h"
#include "platform/HostActivity.h"
#include "platform/LocalConfig.h"
#include "storage/FileUtils.h"
#include "storage/UserDefault.h"

using engine::Director;
using engine::InputDispatch;
using engine::Size;

namespace desktop {

namespace {
constexpr double kFrameInterval = 1.0 / 60;
// A frame longer than this (a debugger stop, a suspended machine) counts as this long, so the
// game does not jump ahead by the whole pause.
constexpr double kMaxFrameTime = 0.25;
// Two seconds of game time at the fixed headless step.
constexpr int kDefaultHeadlessFrames = 120;
const Size kDefaultWindow(1184, 667);
}  // namespace

Host::Host(const HostOptions& options) : _options(options) {}

Host::~Host() { stop(); }

// Tries the current directory, then the folder of the program, then two levels above it:
// /opt/game/build/bin/x finds /opt/game/assets. A folder counts only if it holds a Language
// directory, and the first match wins.
std::string Host::findAssetPack() {
    namespace fs = std::filesystem;
    std::error_code ec;
    // This link exists on Linux. Where it cannot be resolved the path is empty and only the
    // current directory is tried.
    fs::path exe = fs::canonical(fs::path("/proc/self/exe"), ec);
    std::vector<fs::path> candidates = {fs::current_path(ec) / "assets"};
    if (!exe.empty()) {
        candidates.push_back(exe.parent_path() / "assets");
        candidates.push_back(exe.parent_path() / ".." / ".." / "assets");
    }
    for (const fs::path& dir : candidates)
        if (fs::is_directory(dir / "Language", ec)) return fs::weakly_canonical(dir, ec).string();
    // Nothing matched: a relative name, so loading fails later on a path that can be read in the
    // messages.
    return "assets";
}

Size Host::windowSizeFor(const Size& available) {
    // Written as a negated comparison so that NaN also leads to the default window.
    if (!(available.width > 0) || !(available.height > 0)) return kDefaultWindow;
    // Half the design size is exactly its ratio; other sizes round it.
    if (kDefaultWindow.width <= available.width * 0.85f && kDefaultWindow.height <= available.height * 0.85f)
        return kDefaultWindow;
    const float ratio = kDesignWidth / kDesignHeight;
    float w = available.width * 0.85f, h = available.height * 0.85f;
    // Shrinks the side that is too long for the design ratio. A usable area of 1366 x 768 allows
    // 1161.1 x 652.8, slightly too wide for 1.775, so the window becomes 1158 x 652. On 1920 x
    // 1080 the default window already fits.
    if (w / h > ratio) w = h * ratio;
    else h = w / ratio;
    return Size(std::floor(w), std::floor(h));
}

// Headless frames all last 1/60 s whatever the machine's speed, so a frame number stands for the
// same game time in every run. In a window, 3 s spent in a debugger count as 0.25 s.
double Host::frameTimeFor(double elapsed, bool headless) {
    if (headless) return kFrameInterval;
    return std::min(elapsed, kMaxFrameTime);
}

// Returns false at the first step that fails and leaves what was built so far to stop(), which
// run() calls. The order matters: the target needs SDL, the renderer needs the target, and the
// launch needs the view and the renderer.
bool Host::start() {
    // A bad script is refused before anything starts.
    if (!_options.script.empty()) {
        std::string error;
        if (!_script.load(_options.script, &error)) {
            std::fprintf(stderr, "mossbrand: script refused: %s\n", error.c_str());
            _exitCode = 2;
            return false;
        }
    }
    if (!_options.headless) {
        // Asked before SDL starts, so the message can name the missing variables.
        const std::string missing =
            missingDisplay(std::getenv("DISPLAY"), std::getenv("WAYLAND_DISPLAY"), std::getenv("SDL_VIDEODRIVER"));
        if (!missing.empty()) {
            refuseWindow(missing);
            return false;
        }
    }
    // Off-screen runs leave out video and controllers and so need no display.
    Uint32 systems = SDL_INIT_EVENTS | SDL_INIT_TIMER;
    if (!_options.headless) systems |= SDL_INIT_VIDEO | SDL_INIT_GAMECONTROLLER;
    if (SDL_Init(systems) != 0) {
        if (_options.headless)
            std::fprintf(stderr, "mossbrand: SDL did not start: %s\n", SDL_GetError());
        else
            refuseWindow(std::string("SDL found no display to open a window on (") + SDL_GetError() + ")");
        return false;
    }
    // Set as soon as SDL runs, so that stop() shuts it down even when a later step fails.
    _sdlStarted = true;
    if (!_options.headless) {
        // SDL falls back to drivers that show nothing when the display it was given does not answer.
        const std::string missing = invisibleDriver(SDL_GetCurrentVideoDriver(), std::getenv("SDL_VIDEODRIVER"));
        if (!missing.empty()) {
            refuseWindow(missing);
            return false;
        }
    }
    IMG_Init(IMG_INIT_PNG | IMG_INIT_JPG);

    engine::FileUtils::getInstance()->setRootPaths({_options.assets.empty() ? findAssetPack() : _options.assets});
    // Comes before the launch, so the app starts with the chosen server already in place.
    applyServerOption(_options);
    // The desktop stands in for the phone's host activity (videos, sign-in, ...), configured by local.cfg.
    engine::HostActivity::getInstance()->installDesktopMethods();

    Size size(float(_options.width), float(_options.height));
    if (_options.headless) {
        // A width of 0 or less means no size was given; the height is then replaced too.
        if (size.width <= 0) size = kDefaultWindow;
        auto surface = std::make_unique<SurfaceTarget>(int(size.width), int(size.height));
        // The target is handed over only when it works, so _target is never a broken one.
        if (!surface->ok()) return false;
        _target = std::move(surface);
    } else {
        if (size.width <= 0) {
            SDL_Rect usable;
            // When the display cannot be measured, an empty size is passed on and windowSizeFor
            // answers with the default window.
            Size available = SDL_GetDisplayUsableBounds(0, &usable) == 0 ? Size(float(usable.w), float(usable.h))
                                                                          : Size();
            size = windowSizeFor(available);
        }
        auto window = std::make_unique<WindowTarget>("Mossbrand", int(size.width), int(size.height));
        if (!window->ok()) {
            refuseWindow(std::string("no window could be opened (") + SDL_GetError() + ")");
            return false;
        }
        // A second, non-owning pointer to the object that _target owns. It stays null off-screen,
        // and later code uses it to ask whether there is a window.
        _window = window.get();
        _target = std::move(window);
        // Sound is optional: when open() gives no backend, the start goes on without one.
        if (engine::AudioBackend* audio = SdlAudioBackend::open())
            engine::AudioEngine::getInstance()->setBackend(std::unique_ptr<engine::AudioBackend>(audio));
    }

    _input = std::make_unique<SdlInput>();
    // Taken from the target and not from `size`, since a window may not get the exact size it
    // asked for.
    _input->setFrameSize(float(_target->width()), float(_target->height()));
    if (_window) {
        // SDL reports the mouse in window points, which on high-density screens are larger than
        // the pixels the frame is measured in.
        _input->setPixelsPerPoint(_window->pixelsPerPointX(), _window->pixelsPerPointY());
        _input->openControllers();
    }

    _app = std::make_unique<AppDelegate>();
    _app->initGLContextAttrs();
    Director* director = Director::getInstance();
    director->setOpenGLView(engine::GLView::createWithRect(
        "Mossbrand", engine::Rect(0, 0, float(_target->width()), float(_target->height()))));
    _renderer = std::make_unique<SdlRenderer>(*_target);
    // A window redraws only what changed; off-screen frames are drawn whole, as the tests compare them.
    _renderer->setPartialRedraw(_window != nullptr);
    // The Director gets a plain pointer; stop() must take it back before the renderer is
    // destroyed.
    director->setRenderer(_renderer.get());
    if (!_app->applicationDidFinishLaunching()) {
        std::fprintf(stderr, "mossbrand: launch failed\n");
        return false;
    }
    // Read after the launch has had its chance to set the design resolution. Every later resize
    // fits this same area.
    _launchVisibleSize = director->getVisibleSize();

    engine::log("desktop: Mossbrand %s, %s %d x %d, visible %.0f x %.0f design units", GameManager::getInstance()->version,
                _options.headless ? "off-screen" : "window", _target->width(), _target->height(),
                _launchVisibleSize.width, _launchVisibleSize.height);
    return true;
}

// Returns the reason for a refusal, or an empty string when a window can be tried. A variable set
// to nothing counts as not set.
std::string Host::missingDisplay(const char* display, const char* wayland, const char* videoDriver) {
    auto set = [](const char* value) { return value && *value; };
    // A driver asked for by name is the user's choice (the dummy driver of the tests among them).
    if (set(videoDriver) || set(display) || set(wayland)) return "";
    return "there is no display to open a window on (neither DISPLAY nor WAYLAND_DISPLAY is set)";
}

// The same kind of answer for the driver SDL settled on. "dummy" is refused when SDL chose it by
// itself and accepted when the user named a driver; no driver at all is reported as "none".
std::string Host::invisibleDriver(const char* current, const char* videoDriver) {
    if (videoDriver && *videoDriver) return "";
    const std::string driver = current ? current : "";
    if (driver.empty() || driver == "offscreen" || driver == "dummy")
        return "SDL found no display to open a window on (it offered the video driver \"" +
               (driver.empty() ? std::string("none") : driver) + "\", which shows nothing)";
    return "";
}

// Sets its own exit code, which run() returns in place of the general 1.
void Host::refuseWindow(const std::string& why) {
    std::fprintf(stderr,
                 "mossbrand: %s.\n"
                 "  Run it in a desktop session, or off-screen with --headless (for a picture, add\n"
                 "  --frames N --screenshot FILE.png).\n",
                 why.c_str());
    _exitCode = kNoDisplayExit;
}

// nextScene is written before the scene is made in each branch. An unknown kind matches no branch,
// leaves the scene null and changes nothing on screen.
void Host::openBattle(const HostOptions::Battle& battle) {
    if (battle.kind.empty()) return;
    GameManager* gm = GameManager::getInstance();
    engine::Scene* scene = nullptr;
    if (battle.kind == "stage") {
        gm->nextScene = 0;
        scene = HelloWorld::scene(battle.number, 0, false);
    } else if (battle.kind == "local") {
        // Here -4 selects the kind of battle, and the stage number travels through GameManager
        // instead of the scene's arguments.
        gm->nextScene = -4;
        gm->singlePlayStageIndex = battle.number;
        scene = HelloWorld::scene(-4, 0, false);
    } else if (battle.kind == "raid") {
        // The real matchmaking: the game server picks the opponent (on the local servers, one of the
        // seeded bases); without one the wait screen says so and leads to the own base.
        gm->nextScene = GameManager::kRaidScene;
        scene = engine::Scene::create();
        if (FindMatch* matchmaking = FindMatch::create()) scene->addChild(matchmaking);
    } else if (battle.kind == "base") {
        gm->nextScene = GameManager::kOwnBaseScene;
        scene = HelloWorld::scene(GameManager::kOwnBaseScene, 0, false);
    } else if (battle.kind == "arena") {
        // Opened like a stage intro: the arena's own result ends it, no campaign objective.
        gm->nextScene = 1;
        scene = HelloWorld::scene(1, battle.number, false);
        // The mode is set on the finished world, so it has to follow HelloWorld::scene.
        if (HelloWorld* world = gm->getWorld()) world->setPvpMode(battle.number);
    } else if (battle.kind == "story") {
        // The intro scene of stage 0 or 12, as the title and a won stage 11 open it.
        gm->nextScene = GameManager::kStoryIntroScene;
        scene = HelloWorld::scene(battle.number, 0, false);
    }
    if (!scene) return;
    engine::log("desktop: opening the battle %s %d", battle.kind.c_str(), battle.number);
    Director::getInstance()->replaceScene(scene);
}

void Host::stop() {
    Director* director = Director::peekInstance();
    if (director && _renderer) {
        // A game that ended by itself is already wound down. Otherwise one more loop of zero time
        // follows end(), while the renderer and the target still exist.
        if (!director->isEnded()) {
            director->end();
            director->mainLoop(0);
        }
        director->setRenderer(nullptr);
    }
    engine::UserDefault::destroyInstance();
    _app.reset();
    // Whatever plays stops before the mixer closes.
    if (_window) engine::AudioEngine::getInstance()->reset();
    // The renderer was built on a reference to the target, so it goes first.
    _renderer.reset();
    _input.reset();
    _target.reset();
    // The object went with _target, so the pointer would dangle.
    _window = nullptr;
    // SDL closes last, after everything that holds its objects.
    if (_sdlStarted) {
        IMG_Quit();
        SDL_Quit();
        _sdlStarted = false;
    }
}

// The port counts only together with a host: without one both settings stay as configured.
void Host::applyServerOption(const HostOptions& options) {
    if (options.serverHost.empty()) return;
    engine::LocalConfig::getInstance()->setOverride("server_host", options.serverHost);
    engine::LocalConfig::getInstance()->setOverride("game_port", std::to_string(options.serverPort));
}

// Returns true only when the view was changed. A missing view, an empty frame or an unchanged size
// is left alone, so repeated size events cost nothing.
bool Host::fitResizedFrame(engine::GLView* view, const Size& frame, const Size& launchVisible) {
    if (!view || !(frame.width > 0) || !(frame.height > 0) || frame == view->getFrameSize()) return false;
    view->setFrameSize(frame.width, frame.height);
    // Must follow setFrameSize, as the scale comes from the new frame. With 2368 x 1334 units
    // visible and a frame of 1184 x 800, the scale is min(0.5, 0.6) = 0.5: the picture is 1184 x
    // 667 and the remaining 133 pixels become bars.
    view->setDesignResolutionSize(launchVisible.width, launchVisible.height, engine::ResolutionPolicy::SHOW_ALL);
    return true;
}

void Host::onResize() {
    if (!_target) return;
    const float w = float(_target->width()), h = float(_target->height());
    if (!fitResizedFrame(Director::getInstance()->getOpenGLView(), Size(w, h), _launchVisibleSize)) return;
    // Reached only after the view has taken the new size, so touches and picture keep using the
    // same frame.
    _input->setFrameSize(w, h);
    if (_window) _input->setPixelsPerPoint(_window->pixelsPerPointX(), _window->pixelsPerPointY());
}

// The flag makes sure the app hears of each change once, even when both the system and the window
// report it.
void Host::enterBackground() {
    if (_background) return;
    _background = true;
    // The key and button releases may go to another window from now on; without this they would
    // stay held in the game.
    _input->releaseAll();
    _app->applicationDidEnterBackground();
    engine::log("desktop: to the background");
}

// Restoring and maximising also happen without a minimise before them; those are ignored here.
void Host::enterForeground() {
    if (!_background) return;
    _background = false;
    _app->applicationWillEnterForeground();
    engine::log("desktop: back to the foreground");
}

namespace {
// One row of the table that maps SDL window events to actions. An event without a row gives NONE.
struct WindowEventEntry {
    Uint8 event;
    Host::WindowAction action;
};
// Shown and hidden also come with the window's creation: only minimising sends the game to the background.
const WindowEventEntry kWindowActions[] = {
    {SDL_WINDOWEVENT_SIZE_CHANGED, Host::WindowAction::RESIZE},
    {SDL_WINDOWEVENT_MINIMIZED, Host::WindowAction::BACKGROUND},
    {SDL_WINDOWEVENT_RESTORED, Host::WindowAction::FOREGROUND},
    {SDL_WINDOWEVENT_MAXIMIZED, Host::WindowAction::FOREGROUND},
    {SDL_WINDOWEVENT_FOCUS_LOST, Host::WindowAction::RELEASE_INPUT},
    // Uncovered: what was on it may be gone, and an unchanged frame would present nothing.
    {SDL_WINDOWEVENT_EXPOSED, Host::WindowAction::REDRAW},
    {SDL_WINDOWEVENT_CLOSE, Host::WindowAction::QUIT},
};
}  // namespace

// Only decides and changes nothing; handleEvent acts on the answer. Whatever is neither a quit, an
// app change nor a window event is taken as input.
Host::WindowAction Host::windowActionFor(const SDL_Event& event) {
    switch (event.type) {
        case SDL_QUIT: return WindowAction::QUIT;
        case SDL_APP_WILLENTERBACKGROUND: return WindowAction::BACKGROUND;
        case SDL_APP_DIDENTERFOREGROUND: return WindowAction::FOREGROUND;
        case SDL_WINDOWEVENT:
            for (const WindowEventEntry& entry : kWindowActions)
                if (entry.event == event.window.event) return entry.action;
            return WindowAction::NONE;
        default: return WindowAction::INPUT;
    }
}

void Host::handleEvent(const SDL_Event& event) {
    switch (windowActionFor(event)) {
        // Only raises the flag; the loop leaves at its next check and run() then cleans up.
        case WindowAction::QUIT: _quit = true; break;
        case WindowAction::BACKGROUND: enterBackground(); break;
        case WindowAction::FOREGROUND: enterForeground(); break;
        case WindowAction::RESIZE: onResize(); break;
        case WindowAction::RELEASE_INPUT: _input->releaseAll(); break;
        case WindowAction::REDRAW: _renderer->showNextFrame(); break;
        case WindowAction::INPUT: _input->handle(event); break;
        case WindowAction::NONE: break;
    }
}

// Steps fall due by the Director's total time, not by the clock on the wall, so in headless runs
// they land on the same frame each time.
void Host::runScript() {
    InputDispatch* input = InputDispatch::getInstance();
    using Space = InputDispatch::Space;
    for (const InputScript::Step& step : _script.due(Director::getInstance()->getTotalTime())) {
        if (_options.verbose) engine::log("desktop: script line %d", step.line);
        switch (step.kind) {
            case InputScript::Kind::TAP:
                // A tap uses touch 0 and is only begun here. Its end waits for afterFrame(), so
                // the game sees the finger down for one frame.
                input->touchesBegan({{0, step.point}}, Space::DESIGN);
                _pendingTouchUps.push_back({0, step.point});
                break;
            case InputScript::Kind::DOWN: input->touchesBegan({{step.touchId, step.point}}, Space::DESIGN); break;
            case InputScript::Kind::MOVE: input->touchesMoved({{step.touchId, step.point}}, Space::DESIGN); break;
            case InputScript::Kind::UP: input->touchesEnded({{step.touchId, step.point}}, Space::DESIGN); break;
            case InputScript::Kind::KEY:
                input->keyDown(step.key);
                _pendingKeyUps.push_back(step.key);
                break;
            case InputScript::Kind::KEY_DOWN: input->keyDown(step.key); break;
            case InputScript::Kind::KEY_UP: input->keyUp(step.key); break;
            // Only noted here and saved after the frame is drawn. Of two that fall due together,
            // the later one is kept.
            case InputScript::Kind::SCREENSHOT: _pendingScreenshot = step.file; break;
            // The frame of this pass still runs, so a screenshot due at the same time can still be
            // saved.
            case InputScript::Kind::QUIT: _quit = true; break;
        }
    }
}

// Called only for passes in which the renderer drew, so undrawn ones neither end a tap nor count
// towards the frame limit.
void Host::afterFrame() {
    // Taps and key presses of the script end one frame after they began.
    InputDispatch* input = InputDispatch::getInstance();
    // The lists are swapped out first, so they are empty before any handler of the game runs.
    std::vector<InputDispatch::TouchPoint> ups;
    ups.swap(_pendingTouchUps);
    if (!ups.empty()) input->touchesEnded(ups, InputDispatch::Space::DESIGN);
    std::vector<engine::EventKeyboard::KeyCode> keys;
    keys.swap(_pendingKeyUps);
    for (auto key : keys) input->keyUp(key);

    ++_framesDrawn;
    // A limit of 0 means none. The picture asked for on the command line replaces a script's
    // screenshot on this frame.
    const bool last = _options.frames > 0 && int(_framesDrawn) >= _options.frames;
    if (last && !_options.screenshot.empty()) _pendingScreenshot = _options.screenshot;
    if (!_pendingScreenshot.empty()) {
        if (_target->savePNG(_pendingScreenshot)) {
            engine::log("desktop: frame %u saved as %s", _framesDrawn, _pendingScreenshot.c_str());
        } else {
            std::fprintf(stderr, "mossbrand: the screenshot %s could not be saved\n", _pendingScreenshot.c_str());
            // A failed save does not stop the run but makes it end with code 1.
            _exitCode = 1;
        }
        // Cleared after a failure too, or every following frame would be saved again.
        _pendingScreenshot.clear();
    }
    if (last) _quit = true;
}

// Reports about once a second, or at once for the final call. The early return also protects the
// divisions below from zero frames and zero time.
void Host::logStatistics(bool final) {
    auto now = std::chrono::steady_clock::now();
    double seconds = std::chrono::duration<double>(now - _statStart).count();
    if ((seconds < 1.0 && !final) || _statFrames == 0 || seconds <= 0) return;
    const double whole = double(_target->width()) * _target->height();
    // The times are averages over the drawn frames. For the pixels, 23,691,840 redrawn in 60
    // frames are 394,864 a frame, which is 50.0% of a 1184 x 667 target.
    engine::log("desktop: frame %u: %.1f frames/s, draw %.2f ms (max %.2f), whole frame %.2f ms, %zu nodes, "
                "%.1f%% of the pixels redrawn",
                _framesDrawn, _statFrames / seconds, _statDrawMs / _statFrames, _statMaxDrawMs,
                _statFrameMs / _statFrames, _renderer->nodesLastFrame(),
                whole > 0 ? double(_statPixels) / _statFrames / whole * 100 : 0.0);
    _statStart = now;
    _statFrames = 0;
    _statDrawMs = _statMaxDrawMs = _statFrameMs = 0;
    _statPixels = 0;
}

int Host::run() {
    engine::setLogVerbose(_options.verbose);
    if (_options.help) {
        std::fputs(HostOptions::usage(), stdout);
        return 0;
    }
    if (!start()) {
        // Undoes a partial start. A failure that set no code of its own ends with 1.
        stop();
        return _exitCode ? _exitCode : 1;
    }
    // A picture needs a last frame, so asking for one without a limit sets a limit, in a window
    // too.
    if (_options.frames == 0 && !_options.screenshot.empty()) _options.frames = kDefaultHeadlessFrames;
    // A script that ends at 2.51 s needs 150.6 frames, rounded up to 151, and with the 60 extra
    // ones the run has 211.
    if (_options.headless && _options.frames == 0) {
        // Off-screen without a limit: the script's length and a second more, or the default run.
        _options.frames = _script.empty() ? kDefaultHeadlessFrames
                                          : int(std::ceil(_script.endTime() / kFrameInterval)) + 60;
    }
    Director* director = Director::getInstance();
    using Clock = std::chrono::steady_clock;
    auto last = Clock::now();
    auto deadline = last;
    _statStart = last;
    const auto interval = std::chrono::duration_cast<Clock::duration>(std::chrono::duration<double>(kFrameInterval));

    while (!_quit) {
        SDL_Event event;
        // In the background nothing is drawn: wait for events instead of spinning.
        if (_background && SDL_WaitEventTimeout(&event, 100)) handleEvent(event);
        while (SDL_PollEvent(&event)) handleEvent(event);
        // Leaves before another frame is run on a game that is closing.
        if (_quit) break;
        // Before the main loop, so the coming frame already reacts to the script's input.
        runScript();

        const auto frameStart = Clock::now();
        // Measured from frame start to frame start, so the time slept for pacing is part of it.
        const double dt = frameTimeFor(std::chrono::duration<double>(frameStart - last).count(), _options.headless);
        last = frameStart;
        // Compared after the main loop to learn whether this pass drew anything.
        const unsigned drawnBefore = _renderer->frames();
        // A frame saved to a file must be on the target, changed or not.
        const bool lastFrame = _options.frames > 0 && int(_framesDrawn) + 1 >= _options.frames;
        // The count is still that of the frames before this one, hence the + 1 above: with a limit
        // of 120 it holds once 119 are drawn.
        if (!_pendingScreenshot.empty() || (lastFrame && !_options.screenshot.empty())) _renderer->showNextFrame();
        director->mainLoop(float(dt));
        // The game closed itself; nothing after this may use its scene.
        if (director->isEnded()) break;
        // The launch scene has entered: the battle asked for replaces it.
        if (!_battleOpened) {
            // Set before the call, so the battle is opened once, whether or not a scene comes of
            // it.
            _battleOpened = true;
            openBattle(_options.battle);
        }
        if (_renderer->frames() != drawnBefore) {
            // Comes before present(), because SDL leaves the content of the back buffer undefined
            // once it has been shown.
            afterFrame();
            if (_renderer->lastFrameShown()) _target->present();
            // Covers the engine's work, a saved picture and the present, but not the sleep below.
            const double frameMs = std::chrono::duration<double, std::milli>(Clock::now() - frameStart).count();
            ++_statFrames;
            _statDrawMs += _renderer->lastDrawMilliseconds();
            _statMaxDrawMs = std::max(_statMaxDrawMs, _renderer->lastDrawMilliseconds());
            _statFrameMs += frameMs;
            _statPixels += _renderer->pixelsRedrawnLastFrame();
            if (_options.verbose) logStatistics();
        }
        // Off-screen frames follow each other as fast as they can be made.
        if (_options.headless) continue;
        // Paced to 60 frames a second; a late frame starts the next one at once.
        deadline += interval;
        auto now = Clock::now();
        // More than one frame late, for example by 50 ms, the schedule restarts from now, or
        // several frames would rush through to catch up. A delay of 5 ms keeps the old schedule
        // and is made up by a shorter wait.
        if (deadline < now - interval) deadline = now;
        // A sleep to the deadline: the kernel's timers are precise to well under a millisecond, and a
        // spin for the last of it would burn a core's worth of time slices every frame.
        if (deadline > now) std::this_thread::sleep_until(deadline);
    }
    // Reports the frames since the last report while the target and the renderer still exist;
    // stop() destroys both.
    if (_options.verbose) logStatistics(true);
    int code = _exitCode;
    stop();
    return code;
}

}  // namespace desktop
