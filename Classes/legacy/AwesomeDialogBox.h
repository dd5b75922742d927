// AwesomeDialogBox: the side-scrolling game's typewriter dialog. It darkens the
// top quarter of the screen and types a text, one "|"-separated line after the
// other, a character every 0.07 s; a finished line waits under a blinking
// "continue" prompt. The advance (a tap once the last finger lifts, or a key
// the owner forwards to showNextTalk) finishes the line being typed, else shows
// the next one, and after the last line has the calling layer run the finish
// action it was given. The box stays where it is then: removing it is the
// owner's (the HUDs' glue in LegacyHud does it from that finish action).
//
// The box listens to every touch (fixed priority 1) without swallowing it, so
// whatever lies under the band still gets its taps. The listener leaves the
// dispatcher when the dialog finishes with a finish action, or with the box.
#pragma once
#include <string>
#include <vector>

#include "base/Geometry.h"
#include "core/Layer.h"

namespace engine {
class DrawNode;
class Event;
class EventListenerTouchOneByOne;
class FiniteTimeAction;
class Label;
class Sprite;
class Touch;
}  // namespace engine

class AwesomeDialogBox : public engine::Layer {
public:
    static constexpr float kTypeSeconds = 0.07f;   // one typewriter step
    static constexpr float kBlinkSeconds = 0.5f;   // the prompt's blink
    static constexpr int kTouchPriority = 1;
    static constexpr char kLineBreak = '|';

    static AwesomeDialogBox* create();
    ~AwesomeDialogBox() override;
    bool init() override;

    // A label of `text` as it stands (no key lookup), light grey, size 40, left-centred, wrapping at
    // the window width less 40.
    engine::Label* getLabel(const char* text);
    // Starts the dialog of `text` from its first line; `callingLayer` runs `callback` (kept, not
    // retained: the caller holds it) when the last line has been dismissed.
    void ShowDialog(const char* text, engine::Layer* callingLayer, engine::FiniteTimeAction* callback);
    // The advance: finishes the line being typed, or shows the next, or finishes the dialog.
    void showNextTalk();
    // One typewriter step.
    void update(float dt) override;
    void blink(float dt);
    // The pieces of `text` between the delimiters, read as lines: two delimiters in a row give an
    // empty piece, a trailing one none, an empty text none. The second form appends to `out`.
    static std::vector<std::string> split(const std::string& text, char delimiter);
    static std::vector<std::string>& split(const std::string& text, char delimiter, std::vector<std::string>& out);
    // Takes the box's touch listener out of the dispatcher.
    void removeUsedAssets();

    // Every touch is claimed and counted; the advance comes when the last finger lifts.
    bool onTouchBegan(engine::Touch* touch, engine::Event* event) override;
    void onTouchMoved(engine::Touch* touch, engine::Event* event) override;
    void onTouchEnded(engine::Touch* touch, engine::Event* event) override;
    // A cancelled touch is no longer down, but asks for nothing.
    void onTouchCancelled(engine::Touch* touch, engine::Event* event) override;

    std::vector<std::string> _talkVec;
    engine::Label* _labelTop = nullptr;
    engine::Label* _blinkLabel = nullptr;
    std::string _currentTalk;  // UTF-8 bytes
    int _talkIndex = -1;       // the line shown; -1 before the first
    int _charIndex = -1;       // bytes of the line reached; -1 before the first line
    engine::Layer* _callingLayer = nullptr;
    engine::FiniteTimeAction* _callback = nullptr;  // not owned
    engine::DrawNode* _backgroundTop = nullptr;
    bool _isShowing = false;  // a line is being typed
    engine::Sprite* _leftSide = nullptr;  // portrait slots the earlier game never filled
    engine::Sprite* _rightSide = nullptr;
    engine::Size size;             // the window size at init
    bool isInitialized = false;    // set by ShowDialog; taps do nothing before it
    int touchCount = 0;            // fingers down on the box
    bool isWaiting = false;        // taps are ignored while set; nothing sets it
    engine::EventListenerTouchOneByOne* listener = nullptr;

private:
    void placeLine();
};
