// The multiplay relay as tests use it: frames recorded (servers/WebSocketServer.h).
#pragma once
#include "server/MultiplayRelay.h"
#include "servers/WebSocketServer.h"

namespace loopback {
using MultiplayRelay = Recorded<server::MultiplayRelay>;
}  // namespace loopback
