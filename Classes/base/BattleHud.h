// BattleHud: the HUD of the player's own base. For now only the members that
// the game server client's replies set exist; the base HUD itself replaces
// this class.
#pragma once
#include "core/CreateNode.h"
#include "core/Layer.h"

class BattleHud : public engine::Layer {
public:
    static BattleHud* create() { return createNode<BattleHud>(); }

    // 3 once a reply for the base has been applied; the base HUD moves it on.
    int networkStateGetData = 0;
    int myRank = 0;
    bool isMyRankReceived = false;
};
