// ChatRoom: the chat popup the title's chat button opens. While it is open it
// holds its own channel to the chat server: it announces the player when the
// channel opens, sends what the player types, shows the server's lines (joins,
// messages, quits) in a list of at most kMaxLines, and says goodbye when the
// player leaves.
//
// The list opens with a "Connecting..." line, which goes once the channel has
// opened or failed. Received lines wait in receivedMsgList and are shown by the next 0.1 s tick.
// The room owns its channel and closes it however it goes (its buttons, the
// title's back key closing it, a scene change): the quit line goes out when
// the channel is open, the connection is dropped otherwise, and no event of
// the channel reaches the room afterwards.
#pragma once
#include <list>
#include <memory>
#include <string>

#include "common/PageBase.h"
#include "network/WebSocket.h"

class NetworkWebSocket;
namespace engine::ui {
class ListView;
class Text;
class TextField;
}  // namespace engine::ui

class ChatRoom : public PageBase {
public:
    // Codes of the lines the room sends and the server sends back.
    enum LineCode : int { kJoinLine = 0, kMessageLine = 1, kQuitLine = 2 };
    static constexpr int kMaxLines = 50;
    // A server line longer than this is refused.
    static constexpr size_t kMaxLineBytes = 4096;
    // Lines that begin with the player's own name are drawn in this colour.
    static const engine::Color4B kOwnLineColor;
    // The game's tag in every line sent.
    static constexpr const char* kGameTag = "mb";

    static ChatRoom* create();
    ChatRoom();
    ~ChatRoom() override;

    void update(float dt) override;
    bool init() override;
    void onExit() override;

    // The channel's four callbacks.
    void onConnectionOpened();
    void onMessageReceived(const std::string& message);
    void onConnectionClosed();
    void onConnectionError(const engine::network::WebSocket::ErrorCode& error);

    void onSendClick();
    // The close and the block button: the quit line, the channel closed, the popup closed.
    void quitChat();
    // Appends one line to the list (a key of the language sheet shows translated).
    void AddLine(const std::string& str);

    // The line the room sends: code, language number, game tag, "_", then the text.
    static std::string chatLine(int code, const std::string& text);

    engine::ui::Text* lblTemp = nullptr;      // the line template, hidden
    engine::ui::ListView* lvLines = nullptr;  // shown lines, oldest at the top
    engine::ui::TextField* tfLine = nullptr;  // the player's input
    bool isMsgArrived = false;
    std::string receivedMsg;                   // the last line received
    std::list<std::string> receivedMsgList;    // received, not yet shown, oldest first

private:
    void queueLine(const std::string& line);
    // Takes away the "Connecting..." line: the channel has opened (the join line is out) or failed.
    void removeStatusLine();
    // The language text `key` with its first "FORMAT" replaced by `name`; the name alone without one.
    static std::string formatted(const char* key, const std::string& name);
    // Says goodbye on an open channel and drops the channel; nothing of it reaches the room afterwards.
    void leaveChannel();

    std::unique_ptr<NetworkWebSocket> _webSocket;
};
