// ServerConfig: where the game servers are and how long the clients wait for
// them. Read from LocalConfig (keys below, or MOSSBRAND_<KEY> in the
// environment); the defaults name the local servers of tools/mossbrand-server
// on the loopback address, so nothing in the code points at a remote machine.
//
//   server_host           127.0.0.1   host of the game, chat and multiplay servers
//   server_scheme         http        http or https; the WebSocket scheme follows (ws / wss)
//   game_port             8103        game server, slot 0
//   game_port_alt         8109        game server, slot 1
//   chat_port             8104        chat server
//   relay_port            8105        multiplay relay
//   http_connect_timeout  10          seconds
//   http_timeout          30          seconds for a whole exchange
//   http_max_reply_bytes  33554432    larger replies fail instead of filling memory
//   ws_connect_timeout    10          seconds to open a WebSocket (connect + handshakes)
//   ws_idle_timeout       30          seconds an open WebSocket may stay silent (a ping goes
//                                     out half way); fractions allowed, from 0.1 to 3600
#pragma once
#include <cstddef>
#include <string>

namespace engine::network {

class ServerConfig {
public:
    static std::string host();
    static std::string httpScheme();
    static std::string webSocketScheme();
    // Slot 1 is the second game server; every other slot the first.
    static int gamePort(int slot);
    static int chatPort();
    static int relayPort();
    // "http://host:port" without a trailing slash.
    static std::string gameServerUrl(int slot);
    // "ws://host:port" for a WebSocket server port.
    static std::string webSocketUrl(int port);

    static int httpConnectTimeout();
    static int httpTimeout();
    static size_t httpMaxReplyBytes();
    static int webSocketConnectTimeout();
    static double webSocketIdleTimeout();

private:
    static int port(const char* key, int def);
};

}  // namespace engine::network
