// PageBase: the base of every page that opens popups. It keeps the popup
// stack (the popup at depth d sits at local z-order 200 + d), a full-screen
// loading indicator that swallows every touch, a short toast message, and a
// 0.1 s tick that hides the indicator when other code (a server reply) asked
// for it through hideIndicatorRequested. The same tick tells the player,
// once each and on whichever page is up, what went wrong with the settings
// store (saving off, a failed save), as a toast.
//
// A popup that is itself a page closes with closeThis(), which removes
// exactly that popup from the page holding it, wherever it sits in the stack.
#pragma once
#include <string>

#include "base/Geometry.h"
#include "base/Vector.h"
#include "core/Layer.h"

class PageBase : public engine::Layer {
public:
    static constexpr int kPopupBaseZOrder = 200;
    static constexpr int kToastBackdropZOrder = 1001;
    static constexpr int kToastZOrder = 3000;
    static constexpr int kToastTag = 77;
    // The toast's dark band; a new toast takes the place of the one showing, band and text.
    static constexpr int kToastBackdropTag = 78;
    // One hideIndicator() clears at most this many stacked indicators.
    static constexpr int kMaxIndicatorsHidden = 11;
    // The schedule key of the 0.1 s tick that calls update().
    static constexpr const char* kTickKey = "pageBaseTick";
    static constexpr float kTickSeconds = 0.1f;
    // Language keys of the settings store's problems, told by the tick.
    static constexpr const char* kStoreUnreadableText = "settings unreadable";
    static constexpr const char* kStoreInUseText = "settings in use";
    static constexpr const char* kStoreSaveFailedText = "settings not saved";

    ~PageBase() override;
    void update(float dt) override;
    bool init() override;
    // Closes this page when it is a popup of another page; otherwise removes it from its parent.
    virtual void closeThis();

    engine::Node* getPopup() const;
    // Pushes `node` (already a child of the page or of a node under it) and sets its z-order.
    void setAsPopup(engine::Node* node);
    // Adds `node` to the page at z-order 200, then setAsPopup.
    void addPopup(engine::Node* node);
    // Pops the top popup, if any; the last close shows a hidden battle world again.
    void closePopup();
    // Removes `popup` from the stack and from its parent; false when the stack does not hold it.
    bool closePopup(engine::Node* popup);
    void showIndicator();
    void hideIndicator();
    // The toast: `msg` slides up from `offset` - 100, stays 2 s and goes. It replaces a toast still up.
    void showInstanceMessage(const std::string& msg, int offset);

    engine::Size size;
    engine::Vector<engine::Node*> popupArray;
    bool hideIndicatorRequested = false;

protected:
    PageBase() = default;
    // Runs the tick (the store's problems told, then update) every `seconds` in place of its
    // schedule so far; 0: every frame.
    void setTickInterval(float seconds);
    // Pages that poll every frame: the tick runs each frame in place of every 0.1 s.
    void tickEveryFrame();
    // Shows the store's problems not yet told, in one toast (pages with a tick of their own call it).
    void tellStoreProblems();

private:
    void showWorldWhenNoPopup();
};
