// The chat server as tests use it: frames recorded (servers/WebSocketServer.h).
#pragma once
#include "server/ChatServer.h"
#include "servers/WebSocketServer.h"

namespace loopback {
using ChatServer = Recorded<server::ChatServer>;
}  // namespace loopback
