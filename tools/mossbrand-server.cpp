// mossbrand-server: the servers for playing the online features on a machine
// or a LAN: the game server on two slots (sharing one player store), the
// chat server and the multiplay relay. Prints one "name port" line per
// server, then "ready", and runs until SIGINT or SIGTERM.
//
//   mossbrand-server [--data FILE | --ephemeral] [--seed FILE] [--settings FILE] [--listen ADDR] [--free-ports]
//                    [--game-port N] [--game-port-alt N] [--chat-port N] [--relay-port N] [--verbose]
//
// --data       the player store (default $XDG_DATA_HOME/mossbrand-server/players.db)
// --settings   the operator's settings (server/Settings.h: admin token, rate limits, queues); the admin
//              token belongs in this file, never on the command line
// --ephemeral  a player store in memory, gone when the program ends
// --seed       raid opponents to add to the store, those it lacks by name (server/seed/raid-opponents.txt)
// --listen     the address to serve on (default 127.0.0.1; 0.0.0.0 for a LAN)
// --free-ports lets the system pick free ports; otherwise the game's
//              defaults (8103, 8109, 8104, 8105) or the ones given
// --verbose    logs every request, connection and pairing
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <pthread.h>
#include <string>

#include "server/ChatServer.h"
#include "server/DataPath.h"
#include "server/GameServer.h"
#include "server/Log.h"
#include "server/MultiplayRelay.h"
#include "server/Settings.h"

namespace {
bool parsePort(const char* text, uint16_t& port) {
    char* end = nullptr;
    long value = std::strtol(text, &end, 10);
    if (!*text || *end || value < 0 || value > 65535) return false;
    port = static_cast<uint16_t>(value);
    return true;
}

int usage(const char* program) {
    std::fprintf(stderr,
                 "usage: %s [--data FILE | --ephemeral] [--seed FILE] [--settings FILE] [--listen ADDR] [--free-ports] "
                 "[--game-port N] "
                 "[--game-port-alt N] [--chat-port N] [--relay-port N] [--verbose]\n",
                 program);
    return 2;
}
}  // namespace

int main(int argc, char** argv) {
    uint16_t gamePort = 8103, gamePortAlt = 8109, chatPort = 8104, relayPort = 8105;
    std::string data = server::defaultDataFile(), address = "127.0.0.1";
    std::string seedFile, settingsFile;
    bool ephemeral = false, dataGiven = false;
    for (int i = 1; i < argc; ++i) {
        const std::string arg = argv[i];
        const bool hasValue = i + 1 < argc;
        uint16_t* port = nullptr;
        if (arg == "--free-ports") {
            gamePort = gamePortAlt = chatPort = relayPort = 0;
        } else if (arg == "--ephemeral") {
            ephemeral = true;
        } else if (arg == "--verbose") {
            server::log::setVerbose(true);
        } else if (arg == "--data" && hasValue) {
            data = argv[++i];
            dataGiven = true;
        } else if (arg == "--seed" && hasValue) {
            seedFile = argv[++i];
        } else if (arg == "--settings" && hasValue) {
            settingsFile = argv[++i];
        } else if (arg == "--listen" && hasValue) {
            address = argv[++i];
        } else if (arg == "--game-port") {
            port = &gamePort;
        } else if (arg == "--game-port-alt") {
            port = &gamePortAlt;
        } else if (arg == "--chat-port") {
            port = &chatPort;
        } else if (arg == "--relay-port") {
            port = &relayPort;
        } else {
            return usage(argv[0]);
        }
        if (port && (!hasValue || !parsePort(argv[++i], *port))) return usage(argv[0]);
    }
    if (ephemeral && dataGiven) {
        std::fprintf(stderr, "mossbrand-server: --data and --ephemeral exclude each other\n");
        return 2;
    }

    std::string error;
    server::Settings settings;
    if (!settingsFile.empty() && !server::Settings::load(settingsFile, settings, error)) {
        server::log::info("%s", error.c_str());
        return 1;
    }
    if (ephemeral) data = server::Database::kInMemory;
    if (!ephemeral && !server::makeParentFolders(data, error)) {
        server::log::info("%s", error.c_str());
        return 1;
    }
    std::shared_ptr<server::PlayerStore> store = server::PlayerStore::open(data, error);
    if (!store) {
        server::log::info("cannot open the player store: %s", error.c_str());
        return 1;
    }
    server::log::info("player store: %s", ephemeral ? "in memory (--ephemeral)" : data.c_str());

    server::GameServer game(store, server::GameServer::kThreads, "mb", settings),
        gameAlt(store, server::GameServer::kThreads, "mb", settings);
    if (!seedFile.empty()) {
        const int added = game.raids().seed(seedFile, error);
        if (added < 0) {
            server::log::info("%s", error.c_str());
            return 1;
        }
        server::log::info("raid opponents: %d added from %s", added, seedFile.c_str());
    }

    // The server threads must not take the signals: the main thread waits for them.
    sigset_t signals;
    sigemptyset(&signals);
    sigaddset(&signals, SIGINT);
    sigaddset(&signals, SIGTERM);
    pthread_sigmask(SIG_BLOCK, &signals, nullptr);

    server::ChatServer chat;
    server::MultiplayRelay relay;
    chat.setSendQueueLimit(settings.sendQueueBytes);
    relay.setSendQueueLimit(settings.sendQueueBytes);
    if (!game.start(gamePort, address) || !gameAlt.start(gamePortAlt, address) || !chat.start(chatPort, address) ||
        !relay.start(relayPort, address)) {
        server::log::info("could not start every server; --free-ports picks free ports");
        return 1;
    }
    std::printf("game %u\ngame-alt %u\nchat %u\nrelay %u\nready\n", game.port(), gameAlt.port(), chat.port(),
                relay.port());
    std::fflush(stdout);
    if (address != "127.0.0.1" && address != "::1")
        server::log::info("serving on %s without TLS: keep it on a trusted network or behind a TLS proxy",
                          address.c_str());

    int received = 0;
    sigwait(&signals, &received);
    server::log::info("%s, stopping", received == SIGINT ? "SIGINT" : "SIGTERM");
    relay.stop();
    chat.stop();
    gameAlt.stop();
    game.stop();
    return 0;
}
