// mossbrand-server: the local servers for playing the online features on one
// machine: two game server slots, the chat server and the multiplay relay, on
// 127.0.0.1. Prints one "name port" line per server, then "ready", and runs
// until SIGINT or SIGTERM.
//
//   mossbrand-server [--ephemeral] [--game-port N] [--game-port-alt N] [--chat-port N] [--relay-port N]
//
// The game servers keep player records in memory until the program ends.
// Without options the ports are the game's defaults (8103, 8109, 8104, 8105);
// --ephemeral lets the system pick free ones.
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <pthread.h>
#include <string>

#include "servers/ChatServer.h"
#include "servers/GameServer.h"
#include "servers/MultiplayRelay.h"

namespace {
bool parsePort(const char* text, uint16_t& port) {
    char* end = nullptr;
    long value = std::strtol(text, &end, 10);
    if (!*text || *end || value < 0 || value > 65535) return false;
    port = static_cast<uint16_t>(value);
    return true;
}
}  // namespace

int main(int argc, char** argv) {
    uint16_t gamePort = 8103, gamePortAlt = 8109, chatPort = 8104, relayPort = 8105;
    for (int i = 1; i < argc; ++i) {
        std::string arg = argv[i];
        uint16_t* target = nullptr;
        if (arg == "--ephemeral") {
            gamePort = gamePortAlt = chatPort = relayPort = 0;
            continue;
        }
        if (arg == "--game-port") target = &gamePort;
        if (arg == "--game-port-alt") target = &gamePortAlt;
        if (arg == "--chat-port") target = &chatPort;
        if (arg == "--relay-port") target = &relayPort;
        if (!target || i + 1 >= argc || !parsePort(argv[++i], *target)) {
            std::fprintf(stderr,
                         "usage: %s [--ephemeral] [--game-port N] [--game-port-alt N] [--chat-port N] "
                         "[--relay-port N]\n",
                         argv[0]);
            return 2;
        }
    }

    // The server threads must not take the signals: the main thread waits for them.
    sigset_t signals;
    sigemptyset(&signals);
    sigaddset(&signals, SIGINT);
    sigaddset(&signals, SIGTERM);
    pthread_sigmask(SIG_BLOCK, &signals, nullptr);

    loopback::GameServer game, gameAlt;
    loopback::ChatServer chat;
    loopback::MultiplayRelay relay;
    if (!game.start(gamePort) || !gameAlt.start(gamePortAlt) || !chat.start(chatPort) || !relay.start(relayPort)) {
        std::fprintf(stderr, "mossbrand-server: a port is in use; try --ephemeral\n");
        return 1;
    }
    std::printf("game %u\ngame-alt %u\nchat %u\nrelay %u\nready\n", game.port(), gameAlt.port(), chat.port(),
                relay.port());
    std::fflush(stdout);

    int received = 0;
    sigwait(&signals, &received);
    std::fprintf(stderr, "mossbrand-server: %s, stopping\n", received == SIGINT ? "SIGINT" : "SIGTERM");
    relay.stop();
    chat.stop();
    gameAlt.stop();
    game.stop();
    return 0;
}
