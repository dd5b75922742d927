// The window's size, what a resize does to the design area, and the frame
// time the main loop hands to the game.
#include <SDL.h>
#include <gtest/gtest.h>

#include "Host.h"
#include "app/AppDelegate.h"
#include "core/Director.h"
#include "core/GLView.h"
#include "support/Harness.h"

using namespace engine;

namespace {

TEST(WindowSize, KeepsTheDesignRatioAndFitsTheScreen) {
    const float ratio = desktop::Host::kDesignWidth / desktop::Host::kDesignHeight;
    // These screens lie on both sides of the design ratio, 1184 / 667 or about 1.775. On 1920 x
    // 1080 (1.778) height runs out first, while on 1024 x 768 (1.333) and the portrait 800 x 1280
    // width does, so both limits are exercised.
    const Size screens[] = {{1920, 1080}, {1366, 768}, {1024, 768}, {800, 1280}, {3840, 2160}, {640, 480}};
    for (const Size& screen : screens) {
        Size w = desktop::Host::windowSizeFor(screen);
        EXPECT_LE(w.width, screen.width) << screen.width << " x " << screen.height;
        EXPECT_LE(w.height, screen.height) << screen.width << " x " << screen.height;
        // The tolerance leaves room for whole-pixel sizes: at 640 x 360, one pixel of height
        // shifts the ratio by about 0.005.
        EXPECT_NEAR(w.width / w.height, ratio, 0.01) << screen.width << " x " << screen.height;
    }
    // Nothing known about the screen: half the design size.
    EXPECT_EQ(desktop::Host::windowSizeFor(Size()), Size(1184, 667));
}


TEST(FrameTime, RealTimeUpToAQuarterSecondAndFixedOffScreen) {
    struct Case {
        double elapsed;
        bool headless;
        double expected;
    };
    // 0.25 and 0.2501 sit on either side of the cap: the first passes unchanged, the second is cut
    // to 0.25. Headless rows give 1/60 whether 0.001 s or 30 s went by, so those runs do not
    // depend on the machine's speed.
    const Case cases[] = {
        {0.016, false, 0.016}, {0.25, false, 0.25}, {0.2501, false, 0.25}, {30, false, 0.25},
        {0.001, true, 1.0 / 60}, {30, true, 1.0 / 60},
    };
    // The comparison allows only a few units in the last place of a double, so a sixtieth rounded
    // through float would fail.
    for (const Case& c : cases)
        EXPECT_DOUBLE_EQ(desktop::Host::frameTimeFor(c.elapsed, c.headless), c.expected)
            << c.elapsed << (c.headless ? " headless" : "");
}

// The parameter is the frame size, in pixels, that the window is resized to.
class ResizedWindow : public ::testing::TestWithParam<Size> {};

TEST_P(ResizedWindow, ShowsTheLaunchAreaWholeAndCentred) {
    harness::Harness h(1184, 667);
    GLView* view = Director::getInstance()->getOpenGLView();
    view->setDesignResolutionSize(2368, 1334, AppDelegate::fitRuleForFrame(view->getFrameSize()));
    // Taken before the resize, because this is the area that must survive it. The 1184 x 667 frame
    // is exactly half the design size on both axes.
    const Size launch = Director::getInstance()->getVisibleSize();
    const Size frame = GetParam();

    // True reports that the view was refitted; the repeated call at the end must return false.
    ASSERT_TRUE(desktop::Host::fitResizedFrame(view, frame, launch));
    EXPECT_EQ(Director::getInstance()->getVisibleSize(), launch) << "pages keep the area they laid out for";
    // Whole: the design corners are inside the frame; centred: the frame's centre is the design centre.
    Vec2 low = view->designToFrame(Vec2(0, 0)), high = view->designToFrame(Vec2(launch.width, launch.height));
    // Frame y grows downwards and design y upwards, so the design origin lands at the largest
    // frame y and the top right corner at the smallest. That is why the two y checks are swapped
    // compared with x. Half a pixel is allowed for rounding.
    EXPECT_GE(low.x, -0.5f);
    EXPECT_LE(low.y, frame.height + 0.5f);
    EXPECT_LE(high.x, frame.width + 0.5f);
    EXPECT_GE(high.y, -0.5f);
    Vec2 centre = view->frameToDesign(Vec2(frame.width / 2, frame.height / 2));
    EXPECT_NEAR(centre.x, launch.width / 2, 1);
    EXPECT_NEAR(centre.y, launch.height / 2, 1);
    // The same size again changes nothing.
    EXPECT_FALSE(desktop::Host::fitResizedFrame(view, frame, launch));
}

// 2000 x 1000 is wider than the design and 800 x 800 is taller, so spare room appears on different
// axes. 1185 x 667 is a single pixel wider than the launch frame, and 300 x 169 is a strong
// reduction at nearly the same ratio.
INSTANTIATE_TEST_SUITE_P(Frames, ResizedWindow,
                         ::testing::Values(Size(2000, 1000), Size(800, 800), Size(1185, 667), Size(300, 169)));

}  // namespace

namespace {

TEST(WindowEvents, MinimiseAndRestoreAreTheLifeCycle) {
    using Action = desktop::Host::WindowAction;
    // SDL_Event is a union whose members all begin with the type. Zeroing it first keeps the
    // remaining fields defined, and the default windowEvent of 0 leaves events of other kinds
    // zeroed.
    auto plain = [](Uint32 type, Uint8 windowEvent = 0) {
        SDL_Event e{};
        e.type = type;
        e.window.event = windowEvent;
        return e;
    };
    auto window = [&](Uint8 what) { return plain(SDL_WINDOWEVENT, what); };
    // Only minimise and restore drive the life cycle among the window events. Shown and hidden map
    // to no action, so the shown event sent at creation cannot count as a return to the
    // foreground.
    const struct {
        SDL_Event event;
        Action action;
        const char* what;
    } cases[] = {
        {window(SDL_WINDOWEVENT_MINIMIZED), Action::BACKGROUND, "minimised"},
        {window(SDL_WINDOWEVENT_RESTORED), Action::FOREGROUND, "restored"},
        {window(SDL_WINDOWEVENT_SHOWN), Action::NONE, "shown (also at creation)"},
        {window(SDL_WINDOWEVENT_HIDDEN), Action::NONE, "hidden"},
        {window(SDL_WINDOWEVENT_SIZE_CHANGED), Action::RESIZE, "resized"},
        {window(SDL_WINDOWEVENT_FOCUS_LOST), Action::RELEASE_INPUT, "focus lost"},
        {window(SDL_WINDOWEVENT_EXPOSED), Action::REDRAW, "uncovered"},
        {window(SDL_WINDOWEVENT_CLOSE), Action::QUIT, "closed"},
        {plain(SDL_QUIT), Action::QUIT, "quit"},
        {plain(SDL_APP_WILLENTERBACKGROUND), Action::BACKGROUND, "app to the background"},
        {plain(SDL_APP_DIDENTERFOREGROUND), Action::FOREGROUND, "app back"},
        {plain(SDL_MOUSEBUTTONDOWN), Action::INPUT, "mouse"},
        {plain(SDL_KEYDOWN), Action::INPUT, "key"},
    };
    for (const auto& c : cases) EXPECT_EQ(desktop::Host::windowActionFor(c.event), c.action) << c.what;
}

}  // namespace
