// The application object: the game's answer to the host's life-cycle calls.
// The launch prepares everything later screens take for granted (search path,
// sprite sheets, frame rate, design size, game state, texts, battle tables)
// and shows the intro page.
#pragma once
#include "base/Geometry.h"
#include "core/GLView.h"
#include "platform/Application.h"

class AppDelegate : public engine::Application {
public:
    AppDelegate() = default;
    ~AppDelegate() override = default;

    void initGLContextAttrs() override;
    bool applicationDidFinishLaunching() override;
    void applicationDidEnterBackground() override;
    void applicationWillEnterForeground() override;

    // The fit rule of the 2368 x 1334 design size for a device frame.
    static engine::ResolutionPolicy fitRuleForFrame(const engine::Size& frame);
};
