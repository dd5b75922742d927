// MultiplayManager: the multiplay command channel of a match between two
// players. The battle world queues its commands here (msgList) and executes
// the received ones (rmsgList, guarded by rmsgLock). What exists so far is the
// command queue the world writes to; the connection that sends the queue in
// batches and fills rmsgList comes with the multiplay client.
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
    int heroRace = 0;  // the player's race; 1 = orc
    double gameStartedTime = 0;
    std::list<Msg> msgList;   // outgoing, sent with the next batch
    std::list<Msg> rmsgList;  // received, in arrival order
    std::mutex rmsgLock;

private:
    MultiplayManager() = default;
    void queueDeath(const char* code, int unitID, int attackerID, int x, int y);
    static MultiplayManager* s_instance;
};
