// HudLayer: the battle HUD over a running stage. For now only the hooks that
// the application and GameManager call exist; the battle HUD itself replaces
// this class.
#pragma once
#include "core/Layer.h"

class HudLayer : public engine::Layer {
public:
    static HudLayer* create();

    // Opens the in-game menu over the stage. For now: plays the menu sound and
    // marks the menu open (the world and the menu popup come with the HUD).
    void onMenuClick();
    // Reward hook of a watched video: marks support troops due for indexes 4 to 6.
    void videoDone();

    bool isMenuOpen = false;
    bool isSupportVideoDone = false;
    // Set by the save reply; the HUD's update hides its loading indicator.
    bool hideIndicatorRequested = false;
};
