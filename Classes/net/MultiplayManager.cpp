// The channel: connection and its events, the frames received, the update
// tick with its liveness rule, and the lobby's requests.
#include "net/MultiplayManager.h"

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>

#include "base/Log.h"
#include "battle/FieldText.h"
#include "battle/HelloWorld.h"
#include "common/GameManager.h"
#include "common/StoreKeys.h"
#include "net/NetworkWebSocket.h"
#include "network/ServerConfig.h"

using namespace engine;
using engine::network::ServerConfig;
using engine::network::WebSocket;

namespace {

constexpr const char* kUpdateKey = "multiplayUpdate";

// The pieces of a batch: the text before each "/", and what follows the last one when it is not empty.
std::vector<std::string> batchPieces(const std::string& frame) {
    std::vector<std::string> pieces;
    size_t start = 0;
    for (size_t slash = frame.find('/'); slash != std::string::npos; slash = frame.find('/', start)) {
        pieces.push_back(frame.substr(start, slash - start));
        start = slash + 1;
    }
    if (start < frame.size()) pieces.push_back(frame.substr(start));
    return pieces;
}

// The start frame's payload: whole seconds, a fraction cut off; empty reads 0.
bool readStartSecond(const std::string& text, double& seconds) {
    seconds = 0;
    if (text.empty()) return true;
    const size_t dot = text.find('.');
    const std::string whole = text.substr(0, dot);
    const size_t sign = !whole.empty() && whole[0] == '-' ? 1 : 0;
    if (whole.size() == sign || whole.size() - sign > 12) return false;
    for (size_t i = sign; i < whole.size(); ++i)
        if (whole[i] < '0' || whole[i] > '9') return false;
    if (dot != std::string::npos)
        for (size_t i = dot + 1; i < text.size(); ++i)
            if (text[i] < '0' || text[i] > '9') return false;
    seconds = std::stod(whole);
    return true;
}

}  // namespace

MultiplayManager* MultiplayManager::m_mySingleton = nullptr;

MultiplayManager* MultiplayManager::getInstance() {
    if (!m_mySingleton) {
        m_mySingleton = new MultiplayManager();
        m_mySingleton->init();
    }
    return m_mySingleton;
}

void MultiplayManager::destroyInstance() {
    if (!m_mySingleton) return;
    m_mySingleton->release();
    m_mySingleton = nullptr;
}

MultiplayManager::MultiplayManager() = default;
MultiplayManager::~MultiplayManager() = default;

bool MultiplayManager::init() { return Node::init(); }

void MultiplayManager::setClock(Clock clock) { _clock = std::move(clock); }

double MultiplayManager::now() const {
    if (_clock) return _clock();
    return std::chrono::duration<double>(std::chrono::steady_clock::now().time_since_epoch()).count();
}

// ---------------------------------------------------------------- connection

void MultiplayManager::connect() {
    disconnect();
    // A new connection is a new match: nothing of an earlier one is sent or executed, no start second known.
    msgList.clear();
    {
        std::lock_guard<std::mutex> lock(rmsgLock);
        rmsgList.clear();
    }
    forgetStartSeconds();
    peerMark = PeerMark();
    _markSent = MarkSent();
    _lastSentAt = -1e9;
    _webSocket = NetworkWebSocket::create(ServerConfig::webSocketUrl(ServerConfig::relayPort()));
    if (!_webSocket->connect()) {
        log("connection failed");
        return;
    }
    log("connected");
    // Only the current wrapper's events count: a wrapper retired meanwhile may still report its close.
    const unsigned generation = _generation;
    auto current = [this, generation] { return generation == _generation; };
    _webSocket->setOnConnectionOpenedCallBack([this, current] {
        if (current()) onConnectionOpened();
    });
    _webSocket->setOnMessageReceivedCallBack([this, current](const std::string& message) {
        if (current()) onMessageReceived(message);
    });
    _webSocket->setOnConnectionClosedCallBack([this, current] {
        if (current()) onConnectionClosed();
    });
    _webSocket->setOnErrorOccurredCallBack([this, current](const WebSocket::ErrorCode& error) {
        if (current()) onConnectionError(error);
    });
    schedule([this](float dt) { update(dt); }, kUpdateInterval, kUpdateKey);
}

void MultiplayManager::disconnect() {
    // What was queued until now (a quit among it) still leaves, as one frame, before the close.
    if (_webSocket && _webSocket->getState() == WebSocket::State::OPEN) flush(now());
    isConnected = false;
    isConnectionStateChanged = false;
    enemyRace = -1;
    retireSocket();
}

void MultiplayManager::retireSocket() {
    ++_generation;
    if (!_webSocket) return;
    _webSocket->close();
    // Freed by the next update: this may run inside one of the wrapper's own callbacks.
    _retired.push_back(std::move(_webSocket));
}

bool MultiplayManager::isConnecting() const {
    return !isConnected && _webSocket && _webSocket->getState() == WebSocket::State::CONNECTING;
}

void MultiplayManager::sendMsg(const std::string& code, const std::string& msg) {
    isMsgArrived = false;
    if (_webSocket) _webSocket->send(code + msg);
}

void MultiplayManager::onConnectionOpened() {
    log("INFO : Connection opened");
    isConnected = true;
    lastMsgTime = now();
    isPingSuccess = true;  // a new channel has no ping outstanding
    isConnectionStateChanged = true;
}

void MultiplayManager::onConnectionClosed() {
    log("INFO : Connection closed");
    isConnected = false;
    isConnectionStateChanged = false;
    if (runningMatch()) endMatchForLostLink("the channel closed");
}

void MultiplayManager::onConnectionError(const WebSocket::ErrorCode& error) {
    log("chat room error: %s", NetworkWebSocket::errorName(error));
    if (runningMatch()) endMatchForLostLink("the channel failed");
}

HelloWorld* MultiplayManager::runningMatch() {
    HelloWorld* world = GameManager::getInstance()->getWorld();
    return world && world->isMultiplay && !world->isGameEnded ? world : nullptr;
}

void MultiplayManager::endMatchForLostLink(const char* why) {
    HelloWorld* world = runningMatch();
    if (!world) return;
    // A peer that left is told by the relay (its quit frame, a win here); without that word, the
    // link itself is what failed.
    log("multiplay: %s during the match; it ends as disconnected", why);
    disconnect();
    world->breakMatch(HelloWorld::kDisconnected);
}

// ---------------------------------------------------------------- frames received

void MultiplayManager::onMessageReceived(const std::string& message) {
    if (message.size() > kMaxFrameBytes) {
        log("multiplay: refused a frame of %zu bytes (at most %zu)", message.size(), kMaxFrameBytes);
        return;
    }
    const bool batch = message.empty() || message[0] < '0' || message[0] > '3';
    // The peer's batches come many a second: detail for --verbose; the lobby's frames are few.
    if (batch)
        logVerbose("Receive : %s", message.c_str());
    else
        log("Receive : %s", message.c_str());
    lastMsgTime = now();
    receivedMsgCode = message.substr(0, 1);
    isMsgArrived = true;
    if (!batch)
        applyLobbyFrame(message[0], message.substr(1));
    else
        readBatch(message);
}

void MultiplayManager::applyLobbyFrame(char code, const std::string& payload) {
    if (code == '3') {
        log("game start requested");
        double second = 0;
        if (!readStartSecond(payload, second)) log("multiplay: refused start time \"%s\"; read as 0", payload.c_str());
        // The first start frame is the peer's ready, the second carries its start second.
        if (enemyGameReady) {
            isGameStarted = true;
            setPeerStartSecond(second);
        } else {
            enemyGameReady = true;
        }
        return;
    }

    receivedMsg = payload;
    applyNotice(code, payload);
    receivedMsgList.push_back(LobbyNotice{code, payload, enemyRace >= 0});
}

void MultiplayManager::applyNotice(char code, const std::string& payload) {
    if (code == '1') {
        log("msg");
        return;
    }
    if (code == '2') {
        log("quit->%s", payload.c_str());
        enemyName.clear();
        enemyTrophy = -1;
        enemyRace = -1;
        enemyStateChanged = true;
        // The peer left in the middle of a match, as a quit inside a batch says too.
        if (HelloWorld* world = runningMatch()) world->endGame(true);
        return;
    }

    log("join->%s", payload.c_str());
    if (payload.empty()) {
        // Waiting alone: the player who waits becomes the host once paired.
        isHost = false;
        return;
    }
    const std::vector<std::string> fields = splitFields(payload, "_");
    if (fields.size() != 3) {
        log("multiplay: refused join \"%s\": not <name>_<trophies>_<id>; the opponent is unchanged", payload.c_str());
        return;
    }
    int trophy = 0;
    if (!readDecimal(fields[1], trophy) || trophy < 0) {
        // Another player's number: read strictly, and shown as none when it is no count.
        log("multiplay: join \"%s\": the trophies are no count; shown as none", payload.c_str());
        trophy = -1;
    }
    enemyName = fields[0];
    enemyTrophy = trophy;
    enemyID = fields[2];
    enemyRace = 0;
    enemyStateChanged = true;
}

void MultiplayManager::readBatch(const std::string& frame) {
    std::vector<std::string> pieces = batchPieces(frame);
    logVerbose("msg received message: %s,%zu", frame.c_str(), pieces.size());
    if (pieces.size() > kMaxPiecesPerFrame) {
        log("multiplay: refused piece %zu and the %zu after it: a batch holds at most %zu pieces",
            kMaxPiecesPerFrame + 1, pieces.size() - kMaxPiecesPerFrame - 1, kMaxPiecesPerFrame);
        pieces.resize(kMaxPiecesPerFrame);
    }
    std::vector<Msg> commands;
    for (const std::string& piece : pieces) {
        if (piece.empty()) {
            logVerbose("continue");
            continue;
        }
        logVerbose("msg.msgType: %c", piece[0]);
        if (piece[0] == 'o') {
            pingBack();
            continue;
        }
        if (piece[0] == 'z') {
            takeMark(piece);
            continue;
        }
        if (piece[0] == 'x') {
            takeOutOfStep(piece);
            continue;
        }
        if (piece[0] == 'p') {
            log("ping diff %d ms", static_cast<int>(std::lround((now() - pingStartTime) * 1000)));
            isPingSuccess = true;
            continue;
        }
        Msg msg;
        std::string why;
        if (!readPiece(piece, msg, why)) {
            log("multiplay: refused piece \"%s\": %s", piece.c_str(), why.c_str());
            continue;
        }
        commands.push_back(std::move(msg));
    }
    if (commands.empty()) return;
    std::lock_guard<std::mutex> lock(rmsgLock);
    rmsgList.insert(rmsgList.end(), commands.begin(), commands.end());
}

// ---------------------------------------------------------------- update

void MultiplayManager::update(float dt) {
    _retired.clear();
    if (isPeerStartOverdue() && runningMatch()) {
        log("multiplay: the peer's start second has not come %.0f s after the countdown ended", kPeerStartWaitSeconds);
        endMatchForLostLink("the peer's start never came");
        return;
    }
    if (!isConnected) {
        msgList.clear();
        return;
    }
    collectTime += dt;
    if (collectTime > kCollectSeconds) {
        collectTime = 0;
        return;
    }
    const double at = now();
    if (!isPingSuccess && at - pingStartTime >= kLivenessSeconds) {
        isPingSuccess = true;
        // Only the match the ping was sent in may end by it.
        HelloWorld* world = runningMatch();
        if (world && world == _pingWorld.get()) {
            log("multiplay: the ping has had no answer for %.3f s", at - pingStartTime);
            endMatchForLostLink("the ping went unanswered");
            return;
        }
    }
    // A ping waiting for its answer already asks; another would move its time-out on.
    if (isPingSuccess && at - lastMsgTime >= kLivenessSeconds) {
        ping();
        lastMsgTime = at;
    }
    flush(at);
}

void MultiplayManager::takeMark(const std::string& piece) {
    PeerMark mark;
    std::string why;
    if (!readMark(piece, mark, why)) {
        log("multiplay: refused mark \"%s\": %s", piece.c_str(), why.c_str());
        return;
    }
    if (peerMark.known && (mark.frame < peerMark.frame || mark.hashedFrame < peerMark.hashedFrame)) {
        log("multiplay: refused mark \"%s\": it goes back from frame %d", piece.c_str(), peerMark.frame);
        return;
    }
    // The peer can be no further ahead than this side's own marks let it run.
    const HelloWorld* world = runningMatch();
    if (world && static_cast<long long>(mark.frame) - world->gameFrameTimer >
                     HelloWorld::kCommandLead + HelloWorld::kMaxFramesAhead) {
        log("multiplay: refused mark \"%s\": frame %d is implausibly far ahead of %d", piece.c_str(), mark.frame,
            world->gameFrameTimer);
        return;
    }
    peerMark = mark;
}

void MultiplayManager::flush(double at) {
    // A match's world ends every flush of commands with its mark (before the start too, when it is
    // frame -1). Alone a mark goes when a new hash is in it, when it moved kMarkEveryFrames on, when
    // this side waits for the peer, and at least every kKeepAliveSeconds: the relay's sign of life.
    const bool quits = std::any_of(msgList.begin(), msgList.end(), [](const Msg& msg) { return msg.msgType == "2"; });
    HelloWorld* world = quits ? nullptr : runningMatch();  // a quit ends the match: no mark after it
    if (world && world->isSetStageDone) {
        const int frame = world->markFrame();
        const int hashed = world->hashLog.empty() ? -1 : world->hashLog.back().first;
        const bool moved = frame != _markSent.frame;
        if (!msgList.empty() || hashed != _markSent.hashedFrame || frame >= _markSent.frame + kMarkEveryFrames ||
            (moved && world->isStalled) || at - _lastSentAt >= kKeepAliveSeconds) {
            Msg msg;
            msg.msgType = "z";
            msg.sourceIDs = world->lockstepMark().substr(1);
            msgList.push_back(msg);
            _markSent = {frame, hashed};
        }
    }
    if (msgList.empty()) return;
    // Every batch, many a second: detail for --verbose.
    for (const Msg& msg : msgList) logVerbose("sends %s", msg.msgType.c_str());
    const bool carried = _webSocket && _webSocket->getState() != WebSocket::State::CLOSING &&
                         _webSocket->getState() != WebSocket::State::CLOSED;
    if (carried) {
        for (const Msg& msg : msgList) {
            if (msg.msgType != "o") continue;
            pingStartTime = at;
            isPingSuccess = false;
            _pingWorld = GameManager::getInstance()->getWorld();
        }
        for (const std::string& frame : writeBatch(msgList)) {
            logVerbose("sends msg: %s", frame.c_str());
            _webSocket->send(frame);
        }
        _lastSentAt = at;
    }
    msgList.clear();
}

void MultiplayManager::takeOutOfStep(const std::string& piece) {
    int frame = -1;
    uint32_t hash = 0;
    std::string why;
    if (!readOutOfStep(piece, frame, hash, why)) {
        log("multiplay: refused piece \"%s\": %s", piece.c_str(), why.c_str());
        return;
    }
    if (HelloWorld* world = runningMatch()) world->onPeerOutOfStep(frame, hash);
}

void MultiplayManager::reportOutOfStep(int frame, uint32_t hash) {
    Msg msg;
    msg.msgType = "x";
    msg.sourceIDs = writeOutOfStep(frame, hash).substr(1);
    msgList.push_back(msg);
    if (isConnected) flush(now());
}

// ---------------------------------------------------------------- the start second

void MultiplayManager::setOwnStartSecond(double second) {
    _ownStart = {true, second};
    _ownStartClock = now();
    agreeOnStart();
}

void MultiplayManager::setPeerStartSecond(double second) {
    _peerStart = {true, second};
    agreeOnStart();
}

void MultiplayManager::forgetStartSeconds() { _ownStart = _peerStart = StartSecond(); }

bool MultiplayManager::isPeerStartOverdue() const {
    return _ownStart.known && !_peerStart.known && now() - _ownStartClock >= kPeerStartWaitSeconds;
}

void MultiplayManager::agreeOnStart() {
    if (!isStartAgreed()) return;
    // Both countdowns end within moments of each other; a second far past the own would hold this world forever.
    if (_peerStart.second > _ownStart.second + kPeerStartWaitSeconds) {
        log("multiplay: refused the peer's start second %.0f: more than %.0f s after the own %.0f",
            _peerStart.second, kPeerStartWaitSeconds, _ownStart.second);
        _peerStart.known = false;
        return;
    }
    gameStartedTime = std::max(_ownStart.second, _peerStart.second);
    log("multiplay: the match starts at second %.0f (own %.0f, peer %.0f)", gameStartedTime, _ownStart.second,
        _peerStart.second);
}

// ---------------------------------------------------------------- lobby requests

void MultiplayManager::queue(const char* code) {
    Msg msg;
    msg.msgType = code;
    msgList.push_back(msg);
}

void MultiplayManager::tryQuickMatch() {
    log("try quick match;");
    if (isConnected) {
        log("already open");
        requestQuickMatch();
    } else {
        connect();
    }
}

void MultiplayManager::requestQuickMatch() {
    std::string id = storeKey::get(storeKey::kSavedId);
    if (id.empty()) id = "-1";
    char text[256];
    std::snprintf(text, sizeof text, "%s_%d_%s", storeKey::get(storeKey::kPlayerName).c_str(),
                  storeKey::get(storeKey::kMultiplayTrophy), id.c_str());
    log("send msg: quick match : %zu, %s", msgList.size(), text);
    Msg msg;
    msg.msgType = "a";
    msg.sourceIDs = text;
    msgList.push_back(msg);
}

void MultiplayManager::requestGameStart() {
    log("send msg game start");
    queue("3");
}

void MultiplayManager::sendQuit() {
    log("send msg quit");
    queue("2");
}

void MultiplayManager::closeGame() {
    log("send msg: closeGame");
    queue("q");
}

void MultiplayManager::paused() {
    log("send msg: paused");
    queue("r");
}

void MultiplayManager::resumed() {
    log("send msg: resumed(){");
    queue("s");
}

void MultiplayManager::ping() {
    log("send msg: ping");
    HelloWorld* world = GameManager::getInstance()->getWorld();
    if (!world) return;
    Msg msg;
    msg.msgType = "o";
    msg.startTime = world->gameFrameTimer;
    msgList.push_back(msg);
}

void MultiplayManager::pingBack() {
    log("send msg: pingBack");
    queue("p");
}
