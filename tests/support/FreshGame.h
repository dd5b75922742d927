// FreshGame: one reset of every game singleton, so the next getInstance()
// builds each anew and no test (or fuzz input) sees an earlier one's state.
// The engine's own state is the Harness's to reset. A new game singleton is
// added here, once.
#pragma once
#include "common/GameManager.h"
#include "common/LanguageManager.h"
#include "net/GameSharing.h"
#include "net/MultiplayManager.h"
#include "net/ServerManager.h"
#include "net/TolvaneServerManager.h"

namespace harness {

inline void freshGame() {
    // The server client first: its pending replies reach into the game state.
    TolvaneServerManager::destroyInstance();
    ServerManager::destroyInstance();
    MultiplayManager::destroyInstance();
    GameManager::destroyInstance();
    LanguageManager::destroyInstance();
    GameSharing::reset();
}

}  // namespace harness
