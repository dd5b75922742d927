// Multiplay commands from the peer run by a real battle world: each input is
// a few lines "code,ids,target,v0,v1,v2,v3,frame" whose frames count from the
// world's current one; they are delivered to the channel and two lockstep
// frames run. A small multiplayer stage with units of both sides, a mine and
// a tree is built once and built again when a match ends or empties.
#include <algorithm>
#include <climits>
#include <cstdlib>

#include "CommandLine.h"
#include "WorldSupport.h"
#include "battle/FieldText.h"
#include "net/MultiplayManager.h"

namespace {

constexpr size_t kMaxLines = 16;

struct Placed {
    int type, side, id;
    float x, y;
};
// Workers and soldiers of both races on each side, a town hall each, a mine and a tree.
const Placed kObjects[] = {{0, 1, 1, 525, 325},  {45, 1, 2, 575, 325}, {23, 1, 3, 625, 375}, {1, 1, 4, 675, 325},
                           {1, 0, 5, 125, 125},  {0, 0, 6, 175, 125},  {45, 0, 7, 225, 175}, {11, 2, 8, 325, 225},
                           {22, 2, 9, 425, 225}, {7, 1, 10, 925, 425}, {29, 0, 11, 925, 125}};

HelloWorld* buildWorld() {
    GameManager* gm = fuzz::freshGame();
    MultiplayManager::getInstance()->enemyRace = 1;
    HelloWorld* w = fuzz::enterStage(2, true);
    for (const Placed& p : kObjects) {
        const bool building = gm->isThisBuilding(p.type);
        if (EnemyBase* o = w->createUnit(p.type, p.side, building, engine::Vec2(p.x, p.y), gm->getUnitName(p.type), 1,
                                         w->getSpriteNameForUnit(p.type)))
            o->unitID = p.id;
    }
    fuzz::frames(1);
    return w;
}
fuzz::KeptWorld kept(buildWorld);

Msg readLine(const std::string& line, int now) {
    std::vector<std::string> f;
    Msg msg = fuzz::readCommandLine(line, f);
    // A frame field starting with "=" is absolute; otherwise it counts from now.
    const bool absolute = !f[7].empty() && f[7][0] == '=';
    const long long at = absolute ? fuzz::clampedNumber(f[7].substr(1)) : now + fuzz::clampedNumber(f[7]);
    msg.startTime = int(std::clamp<long long>(at, INT_MIN, INT_MAX));
    return msg;
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    fuzz::quiet();
    kept.get();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    fuzz::quiet();
    HelloWorld* world = kept.get();
    if (world->isGameEnded || world->enemyArray.empty() || world->heroArray.empty() || world->gameFrameTimer > 100000) {
        kept.drop();
        world = kept.get();
    }
    std::vector<std::string> lines = splitFields(fuzz::text(data, size), "\n");
    if (lines.size() > kMaxLines) lines.resize(kMaxLines);
    MultiplayManager* mm = MultiplayManager::getInstance();
    {
        std::lock_guard<std::mutex> lock(mm->rmsgLock);
        for (const std::string& line : lines) mm->rmsgList.push_back(readLine(line, world->gameFrameTimer));
    }
    world->refusedPeerCommands = 0;  // each input is judged on its own
    // The peer keeps pace: its mark lets the world step on through the input's frames.
    mm->peerMark.known = true;
    mm->peerMark.frame = world->gameFrameTimer;
    fuzz::frames(2);
    {
        // Commands stamped ahead would pile up over the run.
        std::lock_guard<std::mutex> lock(mm->rmsgLock);
        mm->rmsgList.clear();
    }
    return 0;
}
