/*
 * Folds the server client's two failure flags into one answer and clears both, so a failure is
 * reported once.
 */
#include "editor/ReplyWait.h"

#include "net/TolvaneServerManager.h"

bool ReplyWait::takeClientFailure() {
    TolvaneServerManager* server = TolvaneServerManager::getInstance();
    if (!server->isServerFailed && !server->isOffline) return false;
    server->isServerFailed = false;
    server->isOffline = false;
    return true;
}
