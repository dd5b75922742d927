// The servers' listener, for test servers of their own (TlsEchoServer).
#pragma once
#include "server/Listener.h"

namespace loopback {
using LoopbackServer = server::Listener;
}  // namespace loopback
