// MultiplayManager: the multiplay command channel of a match between two
// players. The battle world and the units queue their commands in msgList for
// the next batch; received commands wait in rmsgList, guarded by rmsgLock,
// until the world executes them at their frame.
//
// What exists so far is the command side the battle world uses: the queues,
// the lock, the start time and the senders of the world's own events. The
// connection that sends msgList in batches and fills rmsgList (with update()
// pumping it) comes with the multiplay client.
// Stand-in until Game server and online play II lands: update() only drops
// what was queued, as a closed channel does, and tests fill rmsgList directly.
#pragma once
#include <list>
#include <mutex>
#include <string>

#include "net/Msg.h"

class MultiplayManager {
public:
    static MultiplayManager* getInstance();
    // Tests start from a fresh channel; the game never destroys it.
    static void destroyInstance();

    // The channel's per-frame work; without a connection the outgoing queue is dropped.
    void update(float dt);
    // Closes the channel: not connected, no opponent race.
    void disconnect();

    // Queues "9": unit `unitID` of type `unitType` was created at (x, y); the peer creates it at frame createTime.
    void createdUnit(int unitID, int unitType, int x, int y, int createTime);
    // Queues a ping ("o") stamped with the running world's frame; nothing without a world.
    void ping();
    // Queues "8": enemy object `unitID` died, killed by `attackerID` standing at (x, y); -1 in the
    // last three fields means no attacker. Stamped with the running world's frame.
    void killedUnit(int unitID, int attackerID, int x, int y);
    // Queues "v": the same for an object of the own side.
    void deadUnit(int unitID, int attackerID, int x, int y);

    bool isHost = false;
    bool isConnected = false;
    int heroRace = 0;    // the player's race; 1 = orc
    int enemyRace = -1;  // the opponent's race; -1 = no opponent
    bool enemyStateChanged = false;
    // The opponent of the running match, shown by the battle HUD. Stand-in until "Game server and
    // online play II" lands: nothing fills them yet but tests.
    std::string enemyID;
    std::string enemyName;
    double gameStartedTime = 0;  // server-clock second at which the match started
    std::list<Msg> msgList;      // outgoing, sent with the next batch
    std::list<Msg> rmsgList;     // received, in arrival order
    std::mutex rmsgLock;

private:
    MultiplayManager() = default;
    void queueDeath(const char* code, int unitID, int attackerID, int x, int y);
    static MultiplayManager* m_mySingleton;
};
