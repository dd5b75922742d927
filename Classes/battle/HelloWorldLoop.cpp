// The per-frame update: the game speed in single play; in a multiplayer stage
// the lockstep, where both sides run the same simulation and only commands
// travel, each executed at the frame it is stamped with.
//
// The lockstep steps by the launch's frame interval whatever the frame time
// (a frame runs the steps its time covers, at most kMaxStepsPerFrame, plus one
// catch-up step while the peer is ahead). The world's own clock (the engine
// actions and schedules of everything on the map) advances with the steps.
// Each flush of the channel ends with this side's mark, and a side never runs
// a step more than kCommandLead past the peer's last mark: so no command of
// the peer can arrive after its frame. Without the peer's marks the world
// waits at its lead however long (the HUD says so); the channel's ping rule
// ends a match whose peer stays silent. Every kHashInterval frames both sides
// hash their state and compare through the marks: the first difference ends
// the match out of step on both, with a report in each side's log.
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <vector>

#include "base/Log.h"
#include "battle/HelloWorld.h"
#include "battle/StateHash.h"
#include "core/Director.h"
#include "common/GameManager.h"
#include "net/MultiplayManager.h"
#include "net/TolvaneServerManager.h"

using namespace engine;

namespace {

constexpr float kSinglePlayStepCap = 0.033f;
constexpr double kStartDelay = 3.0;
// Absorbs the rounding of summed frame times: 60 frames of 1/60 s cover 60 steps.
constexpr double kStepEpsilon = 1e-6;

}  // namespace

uint64_t HelloWorld::seedOffsetForTests = 0;

// ---------------------------------------------------------------- lookups

EnemyBase* HelloWorld::findUnitByID(const Vector<EnemyBase*>& list, int id, int type) {
    for (EnemyBase* unit : list)
        if (unit->unitID == id && (type == -1 || unit->unitType == type)) return unit;
    return nullptr;
}

Vector<EnemyBase*> HelloWorld::findUnitsByIDs(const Vector<EnemyBase*>& list, const std::string& ids, size_t limit) {
    Vector<EnemyBase*> found;
    std::vector<int> wanted;
    for (const Value& piece : GameManager::split(ids, "|")) wanted.push_back(piece.asInt());
    for (EnemyBase* unit : list) {
        if (found.size() >= limit) break;
        if (std::find(wanted.begin(), wanted.end(), unit->unitID) != wanted.end()) found.pushBack(unit);
    }
    return found;
}

int HelloWorld::simRand() {
    HelloWorld* world = GameManager::getInstance()->getWorld();
    return world && world->isMultiplay ? world->simRandom.next() : std::rand();
}

// ---------------------------------------------------------------- frame

void HelloWorld::gravityUpdate(float dt) {
    // The frame that replaces the scene runs before the world is on screen: it steps from the next one.
    if (!isRunning()) return;
    if (!isMultiplay) {
        if (dt > kSinglePlayStepCap && gameSpeed >= 2) dt = kSinglePlayStepCap;
        const int steps = std::max(1, std::min(gameSpeed, 3));
        for (int i = 0; i < steps; ++i) gravityUpdateHandler(dt);
        return;
    }

    MultiplayManager* mm = MultiplayManager::getInstance();
    mm->update(dt);
    // The channel may have ended the match (a lost peer): nothing more is stepped.
    if (isGameEnded) return;

    if (!isMultiplayStarted) {
        // Both sides' start seconds decide the one both worlds begin after; until then nothing steps.
        if (!mm->isStartAgreed()) return;
        const time_t now = TolvaneServerManager::getInstance()->getCurrentTimeT();
        if (now >= 0 && std::difftime(now, static_cast<time_t>(mm->gameStartedTime)) >= kStartDelay) {
            isMultiplayStarted = true;
            gameTimer = 0;
            stepClock = 0;
            simRandom.seed(uint64_t(int64_t(mm->gameStartedTime)) + seedOffsetForTests);
        }
        return;
    }
    // Behind the peer (its mark, or a command stamped further ahead than an order can be): one
    // more step a frame until the distance measured now is made up.
    if (frameToCover == 0) {
        int ahead = mm->peerMark.known ? mm->peerMark.frame + 1 - gameFrameTimer : 0;
        {
            std::lock_guard<std::mutex> lock(mm->rmsgLock);
            for (const Msg& msg : mm->rmsgList) {
                const long long over = static_cast<long long>(msg.startTime) - gameFrameTimer - kCommandLead;
                if (over > ahead && over <= kMaxFramesAhead) ahead = int(over);
            }
        }
        if (ahead >= 2) {
            frameToCover = ahead;
            log("frame to cover: %d, %d", gameFrameTimer + ahead, frameToCover);
        }
    }

    const float step = float(Director::getInstance()->getAnimationInterval());
    stepClock += dt;
    isStalled = false;
    bool stepped = false;
    for (int i = 0; i < kMaxStepsPerFrame && stepClock + kStepEpsilon >= step; ++i) {
        if (!leadAllows(gameFrameTimer)) {
            isStalled = true;
            break;
        }
        stepClock -= step;
        runLockstepStep(step);
        stepped = true;
        if (isGameEnded) return;
    }
    if (frameToCover >= 1 && !isStalled && leadAllows(gameFrameTimer)) {
        runLockstepStep(step);
        --frameToCover;
        if (isGameEnded) return;
    }
    // A frame that ran no step for want of the peer's mark adds to the wait the HUD shows.
    peerWaitSeconds = isStalled && !stepped ? peerWaitSeconds + dt : 0;
    // Time a frame could not step (a long frame, a wait for the peer) is not made up later:
    // the catch-up does that, measured against the peer. What is left is less than a step.
    if (stepClock + kStepEpsilon >= step) {
        stepClock = std::fmod(stepClock, double(step));
        if (stepClock + kStepEpsilon >= step) stepClock = 0;  // a whole number of steps, rounded down
    }
    compareStateHashes();
}

bool HelloWorld::isWaitingForPeer() const {
    return isMultiplay && !isGameEnded && peerWaitSeconds >= kPeerWaitNoticeSeconds;
}

void HelloWorld::runLockstepStep(float step) {
    runDueCommands();
    if (isGameEnded) return;
    gravityUpdateHandler(step);
    stepOwnClock(step);
    ++gameFrameTimer;
    if (gameFrameTimer % kHashInterval == 0) recordStateHash();
}

void HelloWorld::runDueCommands() {
    MultiplayManager* mm = MultiplayManager::getInstance();
    // An order runs before the step of its frame; a report of what happened in a step after it.
    auto due = [this](const std::string& code, int startTime) {
        return isReportCode(code) ? startTime < gameFrameTimer : startTime <= gameFrameTimer;
    };

    std::vector<Msg> own;
    for (auto it = ownMsgList.begin(); it != ownMsgList.end();) {
        if (!due(it->msgType, it->startTime)) {
            ++it;
            continue;
        }
        own.push_back(toMsg(*it));
        it = ownMsgList.erase(it);
    }

    // Due received commands leave the list under the lock and run after it is released, so no
    // executor ever runs with the channel's lock held. A stamp beyond any window is taken now,
    // for the check to refuse.
    std::vector<Msg> received;
    {
        std::lock_guard<std::mutex> lock(mm->rmsgLock);
        for (auto it = mm->rmsgList.begin(); it != mm->rmsgList.end();) {
            const long long ahead = static_cast<long long>(it->startTime) - gameFrameTimer;
            if (!due(it->msgType, it->startTime) && ahead <= kCommandLead + kMaxFramesAhead) {
                ++it;
                continue;
            }
            received.push_back(std::move(*it));
            it = mm->rmsgList.erase(it);
        }
    }

    // What ran last is kept for the out-of-step report.
    auto remember = [this](const Msg& msg, const char* side) {
        recentCommands.push_back(std::to_string(gameFrameTimer) + " " + side + " " + MultiplayManager::writePiece(msg));
        if (recentCommands.size() > size_t(kRecentCommands)) recentCommands.pop_front();
    };
    auto runOwn = [&] {
        for (const Msg& msg : own) {
            if (isGameEnded) return;
            remember(msg, "own");
            executeOwnCommand(msg);
        }
    };
    auto runReceived = [&] {
        for (const Msg& msg : received) {
            if (isGameEnded) return;
            log("msg.msgType hello: %s", msg.msgType.c_str());
            if (!isReportCode(msg.msgType) && msg.startTime < gameFrameTimer && msg.startTime >= 0)
                log("multiplay: command \"%s\" stamped %d arrived late, at frame %d", msg.msgType.c_str(),
                    msg.startTime, gameFrameTimer);
            remember(msg, "peer");
            if (executeReceivedCommand(msg)) continue;
            // The peer ran what this side refused: the two worlds part from here.
            if (++refusedPeerCommands >= kMaxRefusedCommands) {
                endOutOfStep("the peer sent " + std::to_string(refusedPeerCommands) + " commands this side refused",
                             gameFrameTimer, nullptr, nullptr, true);
                return;
            }
        }
    };
    // Every pass over both sides takes the host's first, on both devices.
    if (hostIsOwn) {
        runOwn();
        runReceived();
    } else {
        runReceived();
        runOwn();
    }
}

// ---------------------------------------------------------------- the bounded lead

bool HelloWorld::leadAllows(int frame) const {
    const MultiplayManager::PeerMark& mark = MultiplayManager::getInstance()->peerMark;
    if (mark.known) return static_cast<long long>(frame) <= static_cast<long long>(mark.frame) + kCommandLead;
    // Before the peer's first mark it may still stamp a command from kCommandLead on.
    return frame < kCommandLead;
}

int HelloWorld::markFrame() const {
    int earliest = gameFrameTimer;
    // A held move goes out with the frame of its tap, whenever its callback runs.
    if (isScheduled(&HelloWorld::checkAttackDdangSent)) earliest = std::min(earliest, moveFrameForMultiplay);
    return earliest - 1;
}

std::string HelloWorld::lockstepMark() const {
    const int hashedFrame = hashLog.empty() ? -1 : hashLog.back().first;
    const uint32_t hash = hashLog.empty() ? 0 : hashLog.back().second;
    return MultiplayManager::writeMark(markFrame(), hashedFrame, hash);
}

// ---------------------------------------------------------------- the state hash

void HelloWorld::recordStateHash() {
    hashLog.emplace_back(gameFrameTimer, battleStateHash(*this, hostIsOwn));
    compareStateHashes();
}

const uint32_t* HelloWorld::ownHashOf(int frame) const {
    auto own = std::find_if(hashLog.rbegin(), hashLog.rend(),
                            [&](const std::pair<int, uint32_t>& entry) { return entry.first == frame; });
    return own == hashLog.rend() ? nullptr : &own->second;
}

void HelloWorld::compareStateHashes() {
    if (isGameEnded) return;
    const MultiplayManager::PeerMark mark = MultiplayManager::getInstance()->peerMark;
    if (!mark.known || mark.hashedFrame < 0 || mark.hashedFrame == comparedPeerHashFrame) return;
    // The peer may be ahead: its hash waits in the mark until this side has hashed the frame too.
    const uint32_t* own = ownHashOf(mark.hashedFrame);
    if (!own) return;
    comparedPeerHashFrame = mark.hashedFrame;
    if (*own != mark.hash) endOutOfStep("the state hashes differ", mark.hashedFrame, own, &mark.hash, true);
}

void HelloWorld::onPeerOutOfStep(int frame, uint32_t peerHash) {
    if (isGameEnded) return;
    const uint32_t* own = frame >= 0 ? ownHashOf(frame) : nullptr;
    // A claim this side's own hash disproves is the peer's alone: the match goes on.
    if (own && *own == peerHash) {
        log("multiplay: refused the peer's out-of-step notice: both hashed frame %d as %08x", frame, peerHash);
        return;
    }
    endOutOfStep("the peer found the game out of step", frame, own, frame >= 0 ? &peerHash : nullptr, false);
}

void HelloWorld::endOutOfStep(const std::string& why, int frame, const uint32_t* ownHash, const uint32_t* peerHash,
                              bool tellPeer) {
    if (isGameEnded) return;
    auto hex = [](const uint32_t* hash) {
        char text[16];
        std::snprintf(text, sizeof text, "%08x", hash ? *hash : 0u);
        return hash ? std::string(text) : std::string("none");
    };
    // Enough to study the break later: where, both hashes, and what ran just before.
    log("multiplay: out of step at frame %d, own hash %s, peer's hash %s: %s (now at frame %d)", frame,
        hex(ownHash).c_str(), hex(peerHash).c_str(), why.c_str(), gameFrameTimer);
    log("multiplay: out of step: the last %zu commands run:", recentCommands.size());
    for (const std::string& command : recentCommands) log("multiplay: out of step:   %s", command.c_str());
    MultiplayManager* mm = MultiplayManager::getInstance();
    // A break without hashes is told as frame -1: nothing the peer could check.
    if (tellPeer) mm->reportOutOfStep(ownHash ? frame : -1, ownHash ? *ownHash : 0);
    // The notice leaves before the close: the peer ends out of step too, not as a win.
    mm->disconnect();
    breakMatch(kOutOfStep);
}
