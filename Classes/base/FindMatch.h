// FindMatch: the matchmaking layer of raids. Put into a new scene, it asks the
// game server for an opponent by the stored trophies and opens the raid scene
// once the opponent's base has arrived.
// Stand-in until "Raids" lands: no search is made; it says no match was found
// and goes back to the own base.
#pragma once
#include "core/Layer.h"

class FindMatch : public engine::Layer {
public:
    static FindMatch* create();
    bool init() override;

private:
    void backToBase(float dt);
};
