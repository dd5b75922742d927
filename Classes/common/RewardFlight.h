// RewardFlight: one prize flying from a reward popup to a top bar as up to ten
// small icons. Each icon carries its share of the prize in its tag; they leave
// one after another, jump apart, rest, fly to the bar and are handed to the
// arrival call there, which credits the share and lets the icon go.
//
// The flight is a child of the page the icons fly over and watches them to the
// last. When that page leaves with icons still in the air (a scene change, the
// page closed), the flight credits their shares at once through `creditLeft`,
// so no part of a prize is lost; `onLanded` then runs once all the same, as it
// does after the last landing, also for a prize of 0. A page that must settle
// a prize before it lands (a second prize on its way) calls `settle`, which
// credits and ends the flight the same way.
#pragma once
#include <functional>
#include <vector>

#include "base/Geometry.h"
#include "base/WeakPtr.h"
#include "core/Node.h"

class RewardFlight : public engine::Node {
public:
    static constexpr int kMaxIcons = 10;
    static constexpr int kIconZOrder = 300;
    static constexpr float kStagger = 0.07f, kJumpSeconds = 0.3f, kRestSeconds = 0.5f, kFlySeconds = 0.6f;
    static constexpr float kEaseRate = 2.0f;
    static constexpr int kJumpSpread = 160;  // each axis moves by -80 .. 79
    static constexpr const char* kNodeName = "rewardFlight";

    struct Course {
        const char* sprite;  // frame name of the icons
        int icons;           // 1 .. kMaxIcons
        int amount;          // the prize, 0 or more
        engine::Vec2 start, target;
    };
    // Called with each icon as it lands; the icon's tag is its share. The call removes the icon.
    using Arrival = std::function<void(engine::Node* icon)>;
    // Credits what was still in the air when the page left.
    using Credit = std::function<void(int amount)>;
    // After the last landing (`pageLeaving` false) or the credit on leaving or settling (true).
    using Landed = std::function<void(bool pageLeaving)>;

    // The shares of `amount` over `icons` icons: amount / icons each, the remainder on the last.
    static std::vector<int> shares(int amount, int icons);
    // Starts the icons on `page` (the flight joins it as a child). Null when `page` is null.
    static RewardFlight* launch(engine::Node* page, const Course& course, Arrival arrive, Credit creditLeft,
                                Landed onLanded);

    void onExit() override;
    // Credits what is still in the air through `creditLeft` now, drops those icons and leaves the page.
    void settle();
    // Icons not landed yet, their shares in launch order, and the sum of those.
    int iconsInFlight() const { return static_cast<int>(_inFlight.size()); }
    std::vector<int> sharesInFlight() const;
    int amountInFlight() const;

private:
    void land(engine::Node* icon);
    void creditInFlight();
    void finish(bool pageLeaving);

    struct Icon {
        engine::WeakPtr<engine::Node> node;  // a child of the page
        int share;
    };
    std::vector<Icon> _inFlight;  // each icon leaves the list as it lands
    Arrival _arrive;
    Credit _creditLeft;
    Landed _onLanded;
    bool _finished = false;
};
