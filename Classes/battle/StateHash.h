// StateHash: 32 bits over the part of a multiplayer battle that both devices
// must hold alike: the lockstep frame, the simulation generator's state, then
// the host's side and the guest's, every object in ascending id (id, type,
// position bits, energy, order and its stage, target id, load, construction
// progress), then the trees and mines (id, type, energy). Looks, camera, fog,
// the HUD and the resources (each device knows only its own) stay out.
#pragma once
#include <cstdint>
#include <string>

class HelloWorld;

// The hash of `world` as it stands; `hostIsOwn`: this device's side (heroArray) is the host's.
uint32_t battleStateHash(const HelloWorld& world, bool hostIsOwn);
// The same words in hex, one object a line: what to compare when two devices' hashes part.
std::string battleStateText(const HelloWorld& world, bool hostIsOwn);
