// HeroPage: the hero page.
// Stand-in until Heroes and events I lands: only the hooks that the application and
// GameManager call exist; the hero page itself replaces this class.
#pragma once
#include "core/Layer.h"

class HeroPage : public engine::Layer {
public:
    static HeroPage* create();

    // Sends a changed hero deck or inventory to the game server.
    // Stand-in until Heroes and events I lands: it only clears the change flags and logs what would be sent.
    void checkChangesForHeroes();
    // Reward hook of a watched arena-ticket video.
    void onPvpTicketVideoDone() { isPvpTicketVideoDone = true; }

    bool shouldSaveHeroDeckInfo = false;
    bool shouldSaveHeroInventoryInfo = false;
    bool isPvpTicketVideoDone = false;

    // Called by the server time reply while the page waits for the time of a chest draw.
    void onTimeRecievedForGacha() {
        isTimeRequestedForGacha = false;
        isTimeReceivedForGacha = true;
    }
    bool isTimeRequestedForGacha = false;
    bool isTimeReceivedForGacha = false;
};
