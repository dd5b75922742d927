// Two devices of one match of the multiplayer stage, run one after the other:
// the host's world with the guest's orders as they would arrive, then the
// guest's world fed the records the host's senders queued. Both hash their
// state every 60 frames; the logs must agree frame for frame, also when the
// guest runs on irregular frame times and its peer falls behind (it stalls,
// it never runs past the peer's mark); with one seed off they part at the
// first hashed frame, where the match ends out of step.
#include <algorithm>
#include <functional>
#include <map>
#include <ostream>

#include "LockstepOrder.h"
#include "battle/StateHash.h"
#include "game/BattleWorldFixture.h"
#include "support/LogCapture.h"
#include "units/UnitType.h"

using namespace engine;

namespace {

constexpr int kStage = 7777;
constexpr int kMatchFrames = 10 * 60 * 60;  // ten simulated minutes

bool isBattleCode(const std::string& code) {
    static const char* const kCodes[] = {"4", "m", "j", "b", "d", "6", "c", "e", "9", "8", "v", "t"};
    return std::any_of(std::begin(kCodes), std::end(kCodes), [&](const char* c) { return code == c; });
}

bool isReport(const std::string& code) { return code == "8" || code == "v" || code == "t"; }

using lockstep::order;

// One player's order of the script: given at `frame` by the host or the guest. A "9" is a unit
// the guest's device produced (its own record, stamped frame + lead).
struct ScriptOrder {
    int frame;
    bool host;
    HMsg msg;
};

// How a run's frames and its peer go.
struct Pace {
    const char* name;
    std::function<float(int frame)> frameTime;
    // The peer's frame while this device shows local frame `frame` at lockstep frame `step`.
    std::function<int(int frame, int step)> peerFrame;
    friend void PrintTo(const Pace& p, std::ostream* os) { *os << p.name; }
};

const Pace kEven{"even", [](int) { return 1.0f / 60; }, [](int, int step) { return step + 1; }};

struct DeviceRun {
    std::vector<std::pair<int, uint32_t>> hashes;
    std::vector<Msg> sent;  // the battle records this device's senders queued, in order
    int stalledFrames = 0;
    int desyncLines = 0;
    int endedAt = -1;  // the frame the match ended at, out of step; -1 when it ran to its end
    // The hashed words of the frames whose hash a frame ended on (one step a frame: all of them).
    std::map<int, std::string> states;
};

class MatchTest : public BattleWorldTest {
protected:
    // The records a device's stage set-up queues (its castle and worker), and the world's first state.
    std::vector<Msg> startRecords(bool host) {
        prepare(host);
        Scene* scene = HelloWorld::scene(kStage, 0, true);
        std::vector<Msg> records;
        harvest(records);
        h.run(scene);
        freshDevice();
        return records;
    }

    // The next run starts on a fresh engine and game, as the next test would.
    void freshDevice() {
        BattleWorldTest::TearDown();
        BattleWorldTest::SetUp();
    }

    void prepare(bool host) {
        FileUtils::getInstance()->addSearchPath(std::string(MOSSBRAND_ASSETS_DIR) + "/tilemap");
        MultiplayManager* mm = MultiplayManager::getInstance();
        mm->isHost = host;
        mm->heroRace = host ? 0 : 1;
        mm->enemyRace = host ? 1 : 0;
        // One start second for every run: it seeds the simulation.
        if (matchSecond == 0) matchSecond = std::time(nullptr) - 10;
        TolvaneServerManager::getInstance()->onServerTime(std::time(nullptr));
        mm->setOwnStartSecond(double(matchSecond));
        mm->setPeerStartSecond(double(matchSecond));
    }
    time_t matchSecond = 0;

    static void harvest(std::vector<Msg>& into) {
        MultiplayManager* mm = MultiplayManager::getInstance();
        for (const Msg& msg : mm->msgList)
            if (isBattleCode(msg.msgType)) into.push_back(msg);
        mm->msgList.clear();
    }

    // The script, read off the host's world at its start (both worlds start alike).
    void writeScript(HelloWorld& w) {
        // Before the first step the stage's objects still wait to be filed.
        Vector<EnemyBase*> all = w.unitsToCreateArray;
        for (EnemyBase* o : w.heroArray) all.pushBack(o);
        for (EnemyBase* o : w.mutualArray) all.pushBack(o);
        EnemyBase* hostWorker = nullptr;
        EnemyBase* hostCastle = nullptr;
        for (EnemyBase* unit : all)
            if (unit->alliSide == Movable::kPlayerSide) (unit->isBuilding ? hostCastle : hostWorker) = unit;
        ASSERT_TRUE(hostWorker && hostCastle);
        const Vec2 guestBase(1975, 1625);
        auto nearest = [&](int type, Vec2 to) {
            EnemyBase* best = nullptr;
            for (EnemyBase* o : all)
                if (o->alliSide == Movable::kNeutralSide)
                if (o->unitType == type && (!best || o->getPosition().distance(to) < best->getPosition().distance(to)))
                    best = o;
            return best;
        };
        EnemyBase* hostMine = nearest(11, hostWorker->getPosition());
        EnemyBase* hostTree = nearest(22, hostWorker->getPosition());
        EnemyBase* guestTree = nearest(22, guestBase);
        ASSERT_TRUE(hostMine && hostTree && guestTree);
        // A free site near each castle for a farm (3 x 2) and a barracks (2 x 2).
        auto site = [&](Vec2 tile, int width, int height) {
            for (int r = 0; r < 12; ++r)
                for (int dy = -r; dy <= r; ++dy)
                    for (int dx = -r; dx <= r; ++dx) {
                        const int x = int(tile.x) + dx, y = int(tile.y) + dy;
                        if (x < 1 || y < height + 1 || x + width >= int(w.mapSize.width) ||
                            y >= int(w.mapSize.height))
                            continue;
                        if (w.isFootprintFree(x - 1, y + 1, width + 2, height + 2)) return Vec2(float(x), float(y));
                    }
            return Vec2(-1, -1);
        };
        const Vec2 farm = site(hostCastle->buildingStartCoordinate + Vec2(6, -4), 3, 2);
        const Vec2 barracks = site(w.getCoordinateFromPosition(guestBase) + Vec2(-6, 5), 2, 2);
        ASSERT_GE(farm.x, 0);
        ASSERT_GE(barracks.x, 0);

        const std::string worker = std::to_string(hostWorker->unitID);
        const std::string castle = std::to_string(hostCastle->unitID);
        // The guest's units: its worker is 1 and its headquarters 2 (its own set-up), its
        // trained units 10 and up.
        script = {
            {10, true, order("b", worker, hostMine->unitID)},
            {12, false, order("d", "1", guestTree->unitID)},
            {300, false, order("9", "10", 0, 23, 1900, 1500)},
            {300, false, order("9", "11", 0, 23, 1950, 1500)},
            {320, false, order("9", "12", 0, 24, 2000, 1500)},
            {900, true, order("6", worker, 0, 9, int(farm.x), int(farm.y))},
            {1500, false, order("6", "1", 0, 42, int(barracks.x), int(barracks.y))},
            {1800, false, order("j", "10|11|12|", hostCastle->unitID)},
            {2400, true, order("d", worker, hostTree->unitID)},
            {4000, true, order("c", worker, 0, hostCastle->unitID)},
            {4200, true, order("e", worker, 0, hostCastle->unitID)},
            {5000, false, order("4", "1", 0, 1900, 1400)},
            {5060, false, order("d", "1", guestTree->unitID)},
        };
        EnemyBase* guestMine = nearest(11, guestBase);
        ASSERT_TRUE(guestMine);
        script.push_back({9000, false, order("9", "13", 0, 25, 1900, 1500)});
        script.push_back({9000, false, order("9", "14", 0, 23, 1950, 1500)});
        script.push_back({9600, false, order("j", "13|14|", HelloWorld::kPlacedBuildingIDs + 1)});  // the farm
        script.push_back({12000, true, order("b", worker, hostMine->unitID)});
        script.push_back({24000, false, order("b", "1", guestMine->unitID)});
        // The host's own production and the orders it gives its army, whose ids only its world knows.
        hostActions = {
            {60, [](HelloWorld& world, EnemyBase& castle, int) {
                 for (int i = 0; i < 3; ++i) castle.queueUnit(1);
             }},
            {6000, [this](HelloWorld& world, EnemyBase&, int step) {
                 hostArmy = army(world);
                 if (!hostArmy.empty()) world.queueOwnOrder(order("m", hostArmy, 0, 1900, 1550), step);
             }},
            {6600, [this](HelloWorld& world, EnemyBase&, int step) {
                 EnemyBase* hq = HelloWorld::findUnitByID(world.enemyArray, 2);
                 if (!hostArmy.empty() && hq) world.queueOwnOrder(order("j", hostArmy, hq->unitID), step);
             }},
            {15000, [](HelloWorld& world, EnemyBase& castle, int) {
                 for (int i = 0; i < 2; ++i) castle.queueUnit(1);
             }},
            {20000, [](HelloWorld& world, EnemyBase&, int step) {
                 const std::string ids = army(world);
                 if (!ids.empty()) world.queueOwnOrder(order("m", ids, 0, 1900, 1550), step);
             }},
        };
    }

    // Runs one device through the match.
    DeviceRun play(bool host, const Pace& pace, const std::vector<Msg>& peerStream, const DeviceRun* peerHashes,
             uint64_t seedOffset = 0) {
        DeviceRun run;
        harness::LogCapture logs;
        prepare(host);
        HelloWorld::seedOffsetForTests = seedOffset;
        Scene* scene = HelloWorld::scene(kStage, 0, true);
        HelloWorld* w = gm->getWorld();
        w->clearConditionIndex = kObjectiveNeverMet;
        w->isGameClear = false;
        harvest(run.sent);
        MultiplayManager* mm = MultiplayManager::getInstance();
        h.run(scene);
        world = w;
        w->gold = w->lumber = 100000;
        if (host && script.empty()) writeScript(*w);

        // The peer's records arrive once the peer has reached the frame they were given at.
        // The host's device gets the guest's orders from the script; the guest's gets what the
        // host's senders queued.
        std::vector<Msg> pending = peerStream;
        for (const ScriptOrder& s : script) {
            if (!host || s.host) continue;
            HMsg m = s.msg;
            m.startTime = s.frame + HelloWorld::kCommandLead;
            pending.push_back(toMsg(m));
        }
        std::stable_sort(pending.begin(), pending.end(), [](const Msg& a, const Msg& b) {
            return a.startTime - (isReport(a.msgType) ? 0 : HelloWorld::kCommandLead) <
                   b.startTime - (isReport(b.msgType) ? 0 : HelloWorld::kCommandLead);
        });
        size_t nextPeer = 0;
        std::vector<bool> given(script.size(), false);
        std::vector<bool> acted(hostActions.size(), false);
        EnemyBase* castle = nullptr;
        for (EnemyBase* unit : w->unitsToCreateArray)
            if (unit->isBuilding && unit->alliSide == Movable::kPlayerSide) castle = unit;
        for (EnemyBase* unit : w->heroArray)
            if (unit->isBuilding) castle = unit;
        EXPECT_TRUE(castle);

        for (int frame = 0; w->gameFrameTimer < kMatchFrames && frame < 4 * kMatchFrames; ++frame) {
            const int step = w->gameFrameTimer;
            const int peer = std::max(pace.peerFrame(frame, step), 0);
            {
                std::lock_guard<std::mutex> lock(mm->rmsgLock);
                for (; nextPeer < pending.size(); ++nextPeer) {
                    const Msg& msg = pending[nextPeer];
                    const int at = msg.startTime - (isReport(msg.msgType) ? 0 : HelloWorld::kCommandLead);
                    if (at >= peer) break;
                    mm->rmsgList.push_back(msg);
                }
            }
            MultiplayManager::PeerMark mark;
            mark.known = true;
            mark.frame = peer - 1;
            if (peerHashes)
                for (const auto& entry : peerHashes->hashes)
                    if (entry.first <= peer - 1) {
                        mark.hashedFrame = entry.first;
                        mark.hash = entry.second;
                    }
            mm->peerMark = mark;

            for (size_t i = 0; i < script.size(); ++i) {
                const ScriptOrder& s = script[i];
                if (given[i] || s.host != host || s.frame > step) continue;
                given[i] = true;
                HMsg m = s.msg;
                if (m.msgType == "9") {
                    m.startTime = s.frame + HelloWorld::kCommandLead;
                    w->queueOwnRecord(m);
                } else {
                    w->queueOwnOrder(m, s.frame);
                }
            }
            for (size_t i = 0; host && castle && i < hostActions.size(); ++i)
                if (!acted[i] && step >= hostActions[i].first) {
                    acted[i] = true;
                    hostActions[i].second(*w, *castle, step);
                }
            harvest(run.sent);
            h.frames(1, pace.frameTime(frame));
            harvest(run.sent);
            if (w->isStalled) ++run.stalledFrames;
            if (!w->hashLog.empty() && w->hashLog.back().first == w->gameFrameTimer)
                run.states[w->gameFrameTimer] = battleStateText(*w, w->hostIsOwn);
            // Only a seed off parts the two worlds.
            EXPECT_TRUE(!w->isGameEnded || (seedOffset && w->matchBreak == HelloWorld::kOutOfStep))
                << "at frame " << w->gameFrameTimer;
            if (w->isGameEnded) {
                run.endedAt = w->gameFrameTimer;
                break;
            }
            // Never a step past the peer's mark plus the lead.
            EXPECT_LE(w->gameFrameTimer, mark.frame + HelloWorld::kCommandLead + 1);
        }
        run.hashes = w->hashLog;
        run.desyncLines = logs.count("multiplay: out of step at frame");

        HelloWorld::seedOffsetForTests = 0;
        freshDevice();
        return run;
    }

    std::vector<ScriptOrder> script;
    // The host's swordmen, as a group's ids.
    static std::string army(HelloWorld& world) {
        std::string ids;
        for (EnemyBase* unit : world.heroArray)
            if (unit->unitType == UnitType::kSwordman) ids += std::to_string(unit->unitID) + "|";
        return ids;
    }
    std::vector<std::pair<int, std::function<void(HelloWorld&, EnemyBase& castle, int step)>>> hostActions;
    std::string hostArmy;
};

// What both devices must agree on, and that the match did what its script asks.
void expectSameLogs(const DeviceRun& a, const DeviceRun& b) {
    ASSERT_EQ(a.hashes.size(), b.hashes.size());
    ASSERT_EQ(a.hashes.size(), size_t(kMatchFrames / HelloWorld::kHashInterval));
    for (size_t i = 0; i < a.hashes.size(); ++i) {
        ASSERT_EQ(a.hashes[i].first, b.hashes[i].first);
        if (a.hashes[i].second == b.hashes[i].second) continue;
        const int frame = a.hashes[i].first;
        std::string words;
        if (a.states.count(frame) && b.states.count(frame))
            words = "\n" + a.states.at(frame) + "\n----\n" + b.states.at(frame);
        FAIL() << "first disagreement at frame " << frame << words;
    }
}

std::map<std::string, int> codes(const std::vector<Msg>& sent) {
    std::map<std::string, int> count;
    for (const Msg& msg : sent) ++count[msg.msgType];
    return count;
}

TEST_F(MatchTest, BothDevicesKeepOneStateThroughAScriptedMatch) {
    const std::vector<Msg> guestStart = startRecords(false);
    ASSERT_EQ(guestStart.size(), 2u);
    const DeviceRun host = play(true, kEven, guestStart, nullptr);
    ASSERT_FALSE(script.empty());
    const std::map<std::string, int> sent = codes(host.sent);
    for (const char* code : {"9", "m", "j", "b", "d", "6", "c", "e", "t"})
        EXPECT_GT(sent.count(code) ? sent.at(code) : 0, 0) << "the host sent no \"" << code << "\"";
    EXPECT_GT(sent.count("8") + sent.count("v"), 0u) << "nobody died";

    // The guest on irregular frames, its peer (the host) sometimes half a second behind.
    const Pace ragged{"ragged",
                      [](int frame) {
                          static const float kTimes[] = {1.0f / 60, 1.0f / 30, 1.0f / 120, 0.05f, 1.0f / 60, 0.2f, 0.001f};
                          return kTimes[frame % 7];
                      },
                      // Every third stretch of 90 frames the peer stands still.
                      [last = 0](int frame, int step) mutable {
                          if ((frame / 90) % 3 != 2) last = step + 2;
                          return last;
                      }};
    const DeviceRun even = play(false, kEven, host.sent, &host);
    expectSameLogs(host, even);
    const DeviceRun guest = play(false, ragged, host.sent, &host);
    EXPECT_GT(guest.stalledFrames, 0);
    EXPECT_EQ(guest.desyncLines, 0);
    expectSameLogs(host, guest);

    // One seed off: the hashes part at the first hashed frame, where the match ends with one report.
    const DeviceRun off = play(false, kEven, host.sent, &host, 1);
    EXPECT_EQ(off.desyncLines, 1);
    EXPECT_GE(off.endedAt, HelloWorld::kHashInterval);
    EXPECT_LE(off.endedAt, HelloWorld::kHashInterval + HelloWorld::kMaxStepsPerFrame + 1);
}

}  // namespace
