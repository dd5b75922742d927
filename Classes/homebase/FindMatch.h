// FindMatch: the matchmaking wait screen of raids, a scene of its own. It asks
// the game server for an opponent by the stored trophies, shows a tip while it
// waits (at least minTime, counted from when it shows), then opens the raid scene once the opponent has
// arrived, or says no match was found and leads back to the own base. A
// failed or unanswered search gives back the gold its payer recorded in
// GameManager::matchFindPricePaid (the base's battle popup, the raid HUD's
// next match) and ends the rest; a cancel gives nothing back.
#pragma once
#include "base/Geometry.h"
#include "core/Layer.h"
#include "events/EventKeyboard.h"

namespace engine {
class Event;
class EventListenerKeyboard;
}  // namespace engine

class FindMatch : public engine::Layer {
public:
    static constexpr const char* kLayout = "FindMatch.csb";
    static constexpr const char* kMessageLayout = "MessageBox.csb";
    static constexpr int kMessageZOrder = 4;
    static constexpr float kTickSeconds = 0.1f;
    // Tips of the language sheet: "tip0" to "tip<kTipCount - 1>".
    static constexpr int kTipCount = 5;

    static FindMatch* create();
    ~FindMatch() override;
    bool init() override;
    // Starts the 0.1 s tick, so `minTime` runs while the screen shows.
    void onEnter() override;
    void update(float dt) override;
    void onCancelClick();
    void showErrorMessage();
    void onKeyReleased(engine::EventKeyboard::KeyCode key, engine::Event* event) override;
    // Removes this screen's own key listener.
    void removeListener();

    engine::Size size;
    float minTime = 1.0f;
    engine::EventListenerKeyboard* listener = nullptr;

private:
    // The search failed: the gold its payer recorded comes back (saved) and the rest ends.
    static void refundSearch();
    bool _leaving = false;
};
