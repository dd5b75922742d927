// ScreenSession: the game as the screen audit runs it, one page at a time. A
// session keeps a loopback game server and chat server for its whole life and
// launches the game once, as the host does (on a fresh harness: search paths,
// sheets, design size by the window's fit rule, texts in the session's
// language, battle tables), for a registered player who is online. Then it
// goes from page to page as a player does: each screen opens its page anew
// (a new scene) on the game state the last one left, and lets it settle.
#pragma once
#include <memory>
#include <string>
#include <vector>

#include "servers/ChatServer.h"
#include "servers/GameServer.h"

namespace engine {
class Node;
class Scene;
}  // namespace engine
namespace harness {
class Harness;
}
class Title;
class BattleHud;
class HelloWorld;
class HudLayer;
class EditorHud;
class PageBase;

namespace screens {

// A window the audit looks through and the language it reads.
struct Window {
    const char* name;      // "english", "korean", ..., "english-4x3"
    const char* size;      // "2368x1334"
    float width, height;   // the frame, in pixels
    int language;          // the language number ("SelectedLanguage")
    const char* column;    // the language sheet's column
};

class ScreenSession {
public:
    explicit ScreenSession(const Window& window);
    ~ScreenSession();
    ScreenSession(const ScreenSession&) = delete;
    ScreenSession& operator=(const ScreenSession&) = delete;

    // Before the next page: the launch the first time, then the last page's requests answered.
    void begin();
    const Window& window() const { return _window; }

    // Game time a page or popup takes to come to rest (its slide-ins and pop-ins, the server's replies).
    static constexpr double kSettleSeconds = 1.5;
    // The time a page opened for a popup gets before the popup opens.
    static constexpr double kHostSeconds = 0.3;

    // Frames of 1/60 s.
    void frames(int count);
    void settle(double seconds = kSettleSeconds);
    // Runs `scene` and lets it settle.
    void show(engine::Scene* scene, double seconds = kSettleSeconds);

    // The pages the others open from, settled for `seconds` (a popup opened next settles them further).
    Title* openTitle(double seconds = kSettleSeconds);
    BattleHud* openBase(double seconds = kSettleSeconds);
    // Stage `stage` of the campaign (its HUD), or of another mode: -4 a local battle, -2 a raid.
    HelloWorld* openStage(int stage, int mode = 0);
    EditorHud* openEditor();

    // What a screen that is a whole page hands the audit: the running scene.
    static engine::Node* page();
    // The top popup of a page, through the popups that are pages themselves (null when none).
    static engine::Node* topPopup(PageBase* page);

    loopback::GameServer& server() { return *_server; }
    std::string playerId() const { return _playerId; }
    // The next request for `path` is held unanswered while this page shows (settling does not wait for it);
    // the next page's begin() lets `reply` go to it first.
    void holdReply(const std::string& path, const loopback::HttpReply& reply);

private:
    // Every request sent has been answered, but those held on purpose.
    bool answered() const;
    // Lets the held replies go and waits for them to land.
    void releaseHeld();

    Window _window;
    std::unique_ptr<loopback::GameServer> _server;
    std::unique_ptr<loopback::ChatServer> _chat;
    std::unique_ptr<harness::Harness> _harness;
    std::string _playerId;
    std::vector<std::string> _heldPaths;
};

}  // namespace screens
