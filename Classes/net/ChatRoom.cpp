/*
 * Runs a chat popup over one web socket: init starts the connection, hooks up its callbacks and
 * fills the layout. A received line is decoded by its first character and queued, and the next
 * update moves the queue into the list through AddLine, which clones a hidden template label. The
 * connecting and failure lines skip the queue and go to AddLine directly. Sent lines get their
 * head from chatLine. The buttons, onExit and the destructor all end in leaveChannel, which clears
 * the socket pointer so that a second call does nothing.
 */
#include "net/ChatRoom.h"

#include <cstdio>

#include "base/Log.h"
#include "common/CreateNode.h"
#include "common/GameManager.h"
#include "common/LanguageManager.h"
#include "common/StoreKeys.h"
#include "net/NetworkWebSocket.h"
#include "network/ServerConfig.h"
#include "ui/Button.h"
#include "ui/LayoutLoader.h"
#include "ui/ListView.h"
#include "ui/Text.h"
#include "ui/TextField.h"
#include "ui/UIHelper.h"

using namespace engine;
using engine::network::ServerConfig;
using engine::network::WebSocket;

namespace {

constexpr int kLayoutZOrder = 4;
constexpr float kScrollSeconds = 0.3f;
// The line that says the channel is on its way; it goes once the room is joined or has failed.
constexpr const char* kConnectingLine = "Connecting...";
// The line is found again by this name, since its place in the list may change.
constexpr const char* kStatusLineName = "lblConnecting";

// Gives null, with a log line, when the node is missing or is of another type, so callers test the
// result before they use it.
template <class T>
T* findIn(Node* root, const char* name) {
    auto* node = dynamic_cast<T*>(ui::Helper::seekNodeByName(root, name));
    if (!node) log("ChatRoom: no \"%s\" in the chat layout", name);
    return node;
}

}  // namespace

const Color4B ChatRoom::kOwnLineColor(150, 163, 83, 255);

ChatRoom::ChatRoom() = default;

// Covers a room destroyed with its channel still open; after onExit the pointer is already empty.
ChatRoom::~ChatRoom() { leaveChannel(); }

ChatRoom* ChatRoom::create() { return createNode<ChatRoom>(); }

// The head is the code and the language number with nothing between them, then the game tag and an
// underscore: code 1 and language 0 give "10", the tag, "_" and the text. Only the head is bound
// by the 32 bytes; the text is joined on afterwards at any length. Received lines are shaped
// differently, with a single code character in front.
std::string ChatRoom::chatLine(int code, const std::string& text) {
    char head[32];
    std::snprintf(head, sizeof head, "%d%d%s_", code, LanguageManager::getInstance()->getLanguageType(), kGameTag);
    return head + text;
}

bool ChatRoom::init() {
    if (!PageBase::init()) return false;

    _webSocket = NetworkWebSocket::create(ServerConfig::webSocketUrl(ServerConfig::chatPort()));
    if (_webSocket->connect()) {
        log("connected");
        // The room owns the channel and drops it before it goes, so `this` outlives every call.
        _webSocket->setOnConnectionOpenedCallBack([this] { onConnectionOpened(); });
        _webSocket->setOnMessageReceivedCallBack([this](const std::string& message) { onMessageReceived(message); });
        _webSocket->setOnConnectionClosedCallBack([this] { onConnectionClosed(); });
        _webSocket->setOnErrorOccurredCallBack([this](const WebSocket::ErrorCode& error) { onConnectionError(error); });
    } else {
        log("connection failed");
    }

    if (Node* layout = ui::LayoutLoader::createNode("Chat.csb")) {
        addChild(layout, kLayoutZOrder, "chatPopup");
        setAsPopup(layout);
        const Size& laid = layout->getContentSize();
        // Half of the space left over on each axis: a popup 400 wide on a page 1000 wide starts at
        // 300.
        layout->setPosition((size.width - laid.width) / 2, (size.height - laid.height) / 2);

        for (const char* name : {"btnClose", "btnBlock"})
            if (auto* button = findIn<ui::Widget>(layout, name)) button->addClickEventListener([this](Ref*) { quitChat(); });
        LanguageManager* language = LanguageManager::getInstance();
        if (auto* title = findIn<ui::Text>(layout, "lblTitle")) language->setLocalizedString(title, "chat room");
        if (auto* warning = findIn<ui::Text>(layout, "lblWarning")) language->setLocalizedString(warning, "char warning");
        if ((lvLines = findIn<ui::ListView>(layout, "lvLines"))) lvLines->setClippingEnabled(true);
        // This label is only the pattern for the lines; it stays hidden, and AddLine makes each
        // clone visible.
        if ((lblTemp = findIn<ui::Text>(layout, "lblTemp"))) lblTemp->setVisible(false);
        if ((tfLine = findIn<ui::TextField>(layout, "tfLine"))) tfLine->setString("");
        if (auto* send = findIn<ui::Widget>(layout, "btnSend")) send->addClickEventListener([this](Ref*) { onSendClick(); });
    } else {
        // The page still opens: the list, template and input pointers stay null, and the methods
        // that use them return early.
        log("ChatRoom: no chat layout; the room shows nothing");
    }

    // This has to follow the layout lookups, because AddLine does nothing without the list and the
    // template. The new line is the last item, which is how the next step finds it to name it.
    AddLine(kConnectingLine);
    if (lvLines && !lvLines->getItems().empty()) lvLines->getItems().back()->setName(kStatusLineName);
    // PageBase's 0.1 s tick calls update.
    return true;
}

void ChatRoom::onExit() {
    // Closed by the title's back key or a scene change, not by its buttons: it leaves all the same.
    leaveChannel();
    PageBase::onExit();
}

// The quit line goes out only on an open channel and before close, while it can still be sent.
void ChatRoom::leaveChannel() {
    if (!_webSocket) return;
    if (_webSocket->getState() == WebSocket::State::OPEN)
        _webSocket->send(chatLine(kQuitLine, storeKey::get(storeKey::kPlayerName)));
    // A channel still connecting is dropped: no join, and no quit, for a room that never opened.
    _webSocket->close();
    _webSocket.reset();
}

// ---------------------------------------------------------------- the channel

void ChatRoom::onConnectionOpened() {
    log("INFO : Connection opened");
    _webSocket->send(chatLine(kJoinLine, storeKey::get(storeKey::kPlayerName)));
    removeStatusLine();
}

void ChatRoom::removeStatusLine() {
    if (!lvLines) return;
    // Returns straight after the removal, because the loop must not go on over a list that has
    // just changed. If the line is already gone nothing happens, so an error after joining may
    // call this too.
    for (ui::Widget* line : lvLines->getItems()) {
        if (line->getName() != kStatusLineName) continue;
        lvLines->removeItem(lvLines->getIndex(line));
        return;
    }
}

void ChatRoom::onConnectionClosed() { log("INFO : Connection closed"); }

void ChatRoom::onConnectionError(const WebSocket::ErrorCode& error) {
    log("chat room error: %s", NetworkWebSocket::errorName(error));
    removeStatusLine();
    AddLine(LanguageManager::getInstance()->getText("connection failed"));
}

// Puts the name in place of the first "FORMAT" in the translated text: "FORMAT joined" with
// "player1" gives "player1 joined". A text without the marker gives the name alone.
std::string ChatRoom::formatted(const char* key, const std::string& name) {
    std::string text = LanguageManager::getInstance()->getText(key);
    const size_t at = text.find("FORMAT");
    if (at == std::string::npos) return name;
    return text.replace(at, 6, name);
}

void ChatRoom::onMessageReceived(const std::string& message) {
    // The limit counts bytes, not characters, and a line of exactly kMaxLineBytes still passes.
    if (message.size() > kMaxLineBytes) {
        log("chat room: refused a line of %zu bytes (at most %zu)", message.size(), kMaxLineBytes);
        return;
    }
    log("Receive : %s", message.c_str());
    // The first character is the code and the rest the payload: "1hi" is the message "hi". An
    // empty message would make substr throw, so it is caught here and falls through to the default
    // case below.
    const std::string payload = message.empty() ? std::string() : message.substr(1);
    switch (message.empty() ? '\0' : message[0]) {
        case '0':
            log("join");
            queueLine(formatted("chat join format", payload));
            break;
        case '1':
            log("msg");
            queueLine(payload);
            break;
        case '2':
            queueLine(formatted("chat quit format", payload));
            log("quit");
            break;
        default: break;  // not a line of ours
    }
}

// The list keeps each line in order of arrival, while receivedMsg holds just the latest.
void ChatRoom::queueLine(const std::string& line) {
    receivedMsg = line;
    receivedMsgList.push_back(line);
    isMsgArrived = true;
}

// ---------------------------------------------------------------- the list

void ChatRoom::update(float dt) {
    PageBase::update(dt);
    if (!isMsgArrived) return;
    isMsgArrived = false;
    std::list<std::string> lines;
    // Swapping empties the queue in one step, so the loop walks a list that nothing else can add
    // to.
    lines.swap(receivedMsgList);
    for (const std::string& line : lines) AddLine(line);
}

void ChatRoom::AddLine(const std::string& str) {
    if (!lblTemp || !lvLines) return;
    auto* line = dynamic_cast<ui::Text*>(lblTemp->clone());
    if (!line) return;
    // A search from position 0 backwards matches only at the start, so the colour marks lines that
    // begin with the player's name, not those that mention it later.
    if (str.rfind(storeKey::get(storeKey::kPlayerName), 0) == 0) line->setTextColor(kOwnLineColor);
    // The text first: the list places an item by the size it has when it arrives.
    LanguageManager::getInstance()->setLocalizedString(line, str);
    line->setVisible(true);
    lvLines->pushBackCustomItem(line);
    // One line is added per call, so dropping the oldest one is enough to keep the list within
    // kMaxLines. The scroll comes last, when the items are settled.
    if (lvLines->getItemCount() > kMaxLines) lvLines->removeItem(0);
    lvLines->scrollToBottom(kScrollSeconds, true);
}

// ---------------------------------------------------------------- buttons

void ChatRoom::onSendClick() {
    if (!tfLine) return;
    const std::string text = tfLine->getString();
    // Trimming serves only this test: a line of blanks is not sent and stays in the field, while a
    // real message keeps its outer blanks.
    if (GameManager::trim_copy(text).empty()) return;
    // The text goes as typed; the server's echo is what the list shows.
    if (_webSocket) _webSocket->send(chatLine(kMessageLine, text));
    tfLine->setString("");
}

// The channel is left before the popup closes; the onExit that may follow then finds no socket and
// sends no second quit line.
void ChatRoom::quitChat() {
    leaveChannel();
    closeThis();
}
