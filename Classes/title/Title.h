// Title: the title screen. For now only the hooks that the application and
// GameManager call exist; the title screen itself replaces this class.
#pragma once
#include "core/Layer.h"

class Title : public engine::Layer {
public:
    static Title* create();

    // Background hook of the title screen; there is nothing to save here.
    void onEnterBackground() {}
    // Reward hook of a watched video: index 7 grants one colosseum ticket.
    void onVideoDone();

    bool isTicketVideoDone = false;
};
