// MultiplayManager: the multiplay command channel of a match. Commands the
// world produces are queued in msgList for the next batch sent to the peer;
// received commands wait in rmsgList, guarded by rmsgLock, until the world
// executes them at their frame. This holds the command side the battle world
// uses; the connection itself is driven by the channel's update.
#pragma once
#include <list>
#include <mutex>
#include <string>

#include "net/Msg.h"

class MultiplayManager {
public:
    static MultiplayManager* getInstance();

    bool isHost = false;
    int heroRace = 0;  // 1 = orc
    double gameStartedTime = 0;
    std::list<Msg> msgList;   // outgoing, sent as one batch per frame
    std::list<Msg> rmsgList;  // received, in arrival order
    std::mutex rmsgLock;

    // An enemy object died: code "8" for the peer. -1 in the last three fields means no attacker.
    void killedUnit(int unitID, int attackerID, int x, int y);
    // An own object died: code "v".
    void deadUnit(int unitID, int attackerID, int x, int y);

private:
    MultiplayManager() = default;
    void queueDeath(const char* code, int unitID, int attackerID, int x, int y);
    static MultiplayManager* m_mySingleton;
};
