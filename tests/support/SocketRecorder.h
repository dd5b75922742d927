// SocketRecorder: a delegate of the engine's WebSocket that records what it
// hears as text ("open", "msg:<data>", "bin:<n>", "error:<code>", "close"),
// keeps the messages, and notes whether every event came on the thread that
// made it (the main thread). Tests use it to play a client or a peer.
#pragma once
#include <algorithm>
#include <string>
#include <thread>
#include <vector>

#include "network/WebSocket.h"

namespace harness {

class SocketRecorder : public engine::network::WebSocket::Delegate {
public:
    using WebSocket = engine::network::WebSocket;
    void onOpen(WebSocket*) override { record("open"); }
    void onMessage(WebSocket*, const WebSocket::Data& data) override {
        std::string payload(data.bytes, data.len);
        record(data.isBinary ? "bin:" + std::to_string(data.len) : "msg:" + payload);
        messages.push_back(payload);
    }
    void onClose(WebSocket*) override { record("close"); }
    void onError(WebSocket*, const WebSocket::ErrorCode& code) override {
        record("error:" + std::to_string(static_cast<int>(code)));
    }
    void record(const std::string& event) {
        onMainThread = onMainThread && std::this_thread::get_id() == mainThread;
        events.push_back(event);
    }
    bool has(const std::string& event) const { return std::find(events.begin(), events.end(), event) != events.end(); }

    const std::thread::id mainThread = std::this_thread::get_id();
    bool onMainThread = true;
    std::vector<std::string> events;
    std::vector<std::string> messages;
};

}  // namespace harness
