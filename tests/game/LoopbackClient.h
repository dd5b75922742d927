// LoopbackClient: while it lives, the game's server client talks to a loopback
// game server (its host and port are the client's settings); afterwards the
// HTTP client and the settings are reset. Make it before the game singletons
// are reset (harness::freshGame), so the client reads the new address.
#pragma once
#include <string>

#include "network/HttpClient.h"
#include "platform/LocalConfig.h"
#include "servers/GameServer.h"

class LoopbackClient {
public:
    explicit LoopbackClient(const loopback::GameServer& server) {
        auto* config = engine::LocalConfig::getInstance();
        config->setOverride("server_host", "127.0.0.1");
        config->setOverride("game_port", std::to_string(server.port()));
    }
    ~LoopbackClient() {
        engine::network::HttpClient::destroyInstance();
        engine::LocalConfig::getInstance()->clearOverrides();
    }
    LoopbackClient(const LoopbackClient&) = delete;
    LoopbackClient& operator=(const LoopbackClient&) = delete;
};
