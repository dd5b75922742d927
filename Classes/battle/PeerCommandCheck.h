// PeerCommandCheck: the check of a multiplay command received from the
// other player's device before it touches the world: known code, well-formed
// ids, units of the right side, unit types that side can make, positions
// and tiles inside the map (a building's whole footprint too), a frame
// within a bounded window ahead. The world answers the few questions the
// check asks through PeerCommandWorld.
#pragma once
#include <cstddef>
#include <optional>
#include <vector>

#include "base/Geometry.h"

class Msg;

// What the check needs to know of the world; "opponent" is the sending side.
class PeerCommandWorld {
public:
    virtual ~PeerCommandWorld() = default;
    virtual int frame() const = 0;     // the lockstep frame now running
    virtual int mapWidth() const = 0;  // in world pixels
    virtual int mapHeight() const = 0;
    virtual engine::Size tiles() const = 0;  // the map in tiles
    virtual int opponentRace() const = 0;    // 0 human, 1 orc, else either
    // How many units of the side carry one of `ids` (each unit counted once).
    virtual size_t unitsNamed(bool opponent, const std::vector<int>& ids) const = 0;
    // The type of the side's unit with this id; none when there is no such unit.
    virtual std::optional<int> unitType(bool opponent, int id) const = 0;
    // True when an opponent's object with this id waits to join the world.
    virtual bool opponentPending(int id) const = 0;
};

struct PeerCommandVerdict {
    bool accepted = true;
    const char* why = "";  // the reason of a refusal
    std::vector<int> ids;  // the command's unit ids as read
};

PeerCommandVerdict checkPeerCommand(const Msg& msg, const PeerCommandWorld& world);
