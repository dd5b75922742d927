// MultiplayManager: the client end of the multiplay channel, one WebSocket to
// the relay that carries a two-player match. Before the battle it carries the
// lobby's frames (join, message, quit, start), which it turns into members the
// lobby polls; during the battle it carries command batches: every order is
// stamped with the game frame at which both sides execute it.
//
// A node singleton outside any scene, never destroyed by the game. Its parts:
//   msgList     the outgoing queue, filled by the senders, the lobby's requests
//               and the ping logic; update() sends all of it as one frame;
//   update()    runs every 0.1 s from connect(), and also every frame from the
//               lobby and the multiplayer world; it flushes the queue (in a
//               match at least every kKeepAliveSeconds, so the relay hears
//               the player) and watches the channel's liveness (a ping after
//               kLivenessSeconds of silence; unanswered as long, the link is
//               lost);
//   the receive handler, which appends command batches to rmsgList under
//               rmsgLock; the battle world executes them at their frame.
// How a match ends from here: the peer's quit, or the relay's word that the
// peer's connection closed or fell silent (the quit frame it sends), is a win;
// this side's own channel closing or failing, or its ping unanswered, is a lost
// link (HelloWorld::kDisconnected), never a win: so one side's failing network
// makes exactly one winner, and a vanished relay none.
//
// Every connect makes a new wrapper. A wrapper that disconnect() or a later
// connect() has retired is freed by the next update, and nothing it still
// reports reaches the manager.
//
// The start of a match: each side chooses its start second when its lobby's
// countdown ends and sends it to the other; the match begins 3 s after the
// later of the two, once both are known (gameStartedTime), so both worlds
// begin at the same second whichever arrives first.
//
// Topics: MultiplayManager.cpp (connection, frames received, liveness, lobby
// requests), MultiplayManagerWire.cpp (the pieces of a batch: writer and
// strict reader), MultiplayManagerSenders.cpp (the world's command senders).
#pragma once
#include <cstdint>
#include <functional>
#include <list>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "base/WeakPtr.h"
#include "core/Node.h"
#include "net/Msg.h"
#include "network/WebSocket.h"

class HelloWorld;
class NetworkWebSocket;

// A lobby frame as it arrived: join ('0'), message ('1') or quit ('2'), with its
// payload. Several can arrive between two lobby frames; the lobby takes each in order.
struct LobbyNotice {
    char code = 0;
    std::string payload;
    // An opponent was known once the channel had applied this frame (the lobby's host rule reads it).
    bool opponentKnown = false;
};

class MultiplayManager : public engine::Node {
public:
    static MultiplayManager* getInstance();
    // The channel if it exists (pages that leave it while the game is torn down make none).
    static MultiplayManager* existingInstance() { return m_mySingleton; }
    // Tests start from a fresh channel; the game never destroys it.
    static void destroyInstance();
    ~MultiplayManager() override;

    // Nothing from the peer for this long sends a ping; a ping unanswered for as long: the link is lost.
    static constexpr double kLivenessSeconds = 5.001;
    // A player in a match sends at least this often (its mark alone, when nothing else is due).
    static constexpr double kKeepAliveSeconds = 1.0;
    // update() sends nothing on the call that brings the collected time past this.
    static constexpr float kCollectSeconds = 0.3f;
    static constexpr float kUpdateInterval = 0.1f;
    // A frame longer than this, or a batch of more pieces, is refused (and never written).
    static constexpr size_t kMaxFrameBytes = 64 * 1024;
    static constexpr size_t kMaxPiecesPerFrame = 1024;
    // The peer's start second must come this long after the own countdown ended, or the match ends as
    // a lost link; a peer's second later than the own by more than this is refused.
    static constexpr double kPeerStartWaitSeconds = 10;

    // The monotonic clock the liveness rule reads, in seconds. Tests pass the fixed-step clock.
    using Clock = std::function<double()>;
    void setClock(Clock clock);
    // That clock now (the world's wait for the peer's first mark reads it too).
    double now() const;

    // --- connection
    // Retires the current connection and opens a new one to the relay.
    void connect();
    // Sends what the queue holds while the channel is open (a quit too), then
    // closes: not connected, no opponent race. Keeps the lists and other fields.
    void disconnect();
    // code + msg at once, outside the queue; held while connecting, lost when closed.
    void sendMsg(const std::string& code, const std::string& msg);
    void update(float dt) override;
    // A connection is being opened (not yet open, not yet failed).
    bool isConnecting() const;

    // --- the start second of a match
    // The own lobby's countdown ended at `second` of the server clock (-1 without one).
    void setOwnStartSecond(double second);
    // The peer's start frame said `second` (also called directly by tests).
    void setPeerStartSecond(double second);
    // Both seconds are known: gameStartedTime holds the later one.
    bool isStartAgreed() const { return _ownStart.known && _peerStart.known; }
    // The own second is known and the peer's has not come for kPeerStartWaitSeconds: the match ends
    // as a lost link (this side cannot tell whose).
    bool isPeerStartOverdue() const;
    // A new match: neither second is known.
    void forgetStartSeconds();

    // --- lobby requests (queued; they leave with the next update)
    void tryQuickMatch();
    // "a" with "<name>_<trophies>_<id>" from the settings store.
    void requestQuickMatch();
    void requestGameStart();  // "3"
    void sendQuit();          // "2"
    void closeGame();         // "q": the host closes the room
    void paused();            // "r"
    void resumed();           // "s"
    // "o" stamped with the running world's frame; nothing without a world.
    void ping();
    void pingBack();  // "p"

    // --- the wrapper's four events (also called directly by tests)
    void onConnectionOpened();
    void onConnectionClosed();
    void onConnectionError(const engine::network::WebSocket::ErrorCode& error);
    void onMessageReceived(const std::string& message);

    // --- command senders of the battle world (MultiplayManagerSenders.cpp)
    // An order is stamped kCommandLead frames after the frame it was given at: `orderFrame`, or
    // with kNow the running world's frame (read when the sender is called).
    static constexpr int kNow = -1;
    // Queues "9": unit `unitID` of type `unitType` was created at (x, y); both create it at frame createTime.
    void createdUnit(int unitID, int unitType, int x, int y, int createTime);
    // Queues "4": the units of "|"-joined `movingIDs` move to (tx, ty), stamped now + timeOffset + lead.
    void moveUnit(const std::string& movingIDs, int tx, int ty, int timeOffset);
    // Queues "m": an attack-move to (tx, ty).
    void moveAndAttackTo(const std::string& movingIDs, int tx, int ty, int orderFrame = kNow);
    // Queues "i" stamped now; nothing calls it.
    void enemyMoveAndAttackTo(const std::string& movingIDs, int tx, int ty);
    // Queues "j": the units attack `targetID`.
    void attackTarget(const std::string& sourceIDs, int targetID, int orderFrame = kNow);
    // Queues "b" / "d": workers to the gold mine / the tree.
    void gatherGold(const std::string& movingIDs, int mineID, int orderFrame = kNow);
    void gatherTree(const std::string& movingIDs, int treeID, int orderFrame = kNow);
    // Queues "6": worker `sourceID` builds `buildingIndex` (a unit type) at tile (tx, ty).
    void workerBuilding(int sourceID, int buildingIndex, int tx, int ty, int orderFrame = kNow);
    // Queue "c" / "e": the worker `movingIDs` takes its gold / lumber to building `placeID`.
    void returnGold(const std::string& movingIDs, int placeID, int orderFrame = kNow);
    void returnLumber(const std::string& movingIDs, int placeID, int orderFrame = kNow);
    // Queues "8": enemy object `unitID` died, killed by `attackerID` standing at (x, y); -1 in the
    // last three fields means no attacker. Stamped with the running world's frame.
    void killedUnit(int unitID, int attackerID, int x, int y);
    // Queues "v": the same for an object of the own side.
    void deadUnit(int unitID, int attackerID, int x, int y);
    // Queues "t": tree `sourceID` was felled by worker `workerID` standing at (x, y), who takes the
    // lumber to `tankID` (negative: nowhere). Stamped now.
    void cutTree(int sourceID, int workerID, int x, int y, int tankID);
    // Senders that send nothing; nothing calls them.
    void attackUnit(const std::string&, int, int) {}
    void stopUnit(const std::string&, int, int) {}
    void attackDdang(int, int, int) {}
    void moveFlagChanged(int, int, int) {}
    void targetChanged(int, int) {}

    // --- the lockstep mark (MultiplayManagerWire.cpp)
    // Every flush of a stepping world ends with "z<frame>_<hashed frame>_<hash>": the peer has
    // everything this side will stamp up to frame + kCommandLead, and the hash of its last hashed
    // frame. The channel consumes marks; they never reach rmsgList.
    struct PeerMark {
        bool known = false;
        int frame = -1;
        int hashedFrame = -1;
        uint32_t hash = 0;
    };
    PeerMark peerMark;  // the last accepted mark of the peer; cleared by connect
    // The piece of a mark ("z12_0_00000000"); the hash in 8 hex digits.
    static std::string writeMark(int frame, int hashedFrame, uint32_t hash);
    // Reads a mark piece strictly; false, with the reason in `why`, for anything else.
    static bool readMark(const std::string& piece, PeerMark& mark, std::string& why);

    // --- the out-of-step notice (MultiplayManagerWire.cpp)
    // "x<frame>_<hash>": the sender found the game out of step at `frame`, where its own state hashed
    // to `hash` (frame -1: a break without hashes). It ends the receiver's match out of step too.
    static std::string writeOutOfStep(int frame, uint32_t hash);
    static bool readOutOfStep(const std::string& piece, int& frame, uint32_t& hash, std::string& why);
    // Tells the peer at once (the world is about to close the channel).
    void reportOutOfStep(int frame, uint32_t hash);

    // --- the wire (MultiplayManagerWire.cpp)
    // One piece as the writer spells it: "m12|13_500_600_142", "o", "aOak_1000_77".
    static std::string writePiece(const Msg& msg);
    // The frames a queue goes out as: one, unless it would pass a frame limit.
    static std::vector<std::string> writeBatch(const std::list<Msg>& queue);
    // Reads one non-empty piece strictly. False, with the reason in `why`, for a
    // piece of the wrong field count or a number field that is not a decimal int.
    static bool readPiece(const std::string& piece, Msg& msg, std::string& why);
    // A decimal int: an optional "-", digits, and no overflow.
    static bool readDecimal(const std::string& text, int& value);

    // --- state the lobby and the world read (and the lobby writes)
    bool isHost = false;            // cleared by an empty join frame, set by the lobby
    bool isGameStarted = false;     // the second start frame arrived
    // Server-clock second of the start, the later of the two sides' once both are known; the world
    // begins 3 s later. Written by the start seconds alone.
    double gameStartedTime = 0;
    bool isMsgArrived = false;      // a frame arrived since the lobby last looked
    float collectTime = 0;          // time collected by update
    std::string receivedMsgCode;    // first character of the last frame
    std::string receivedMsg;        // payload of the last join, message or quit frame
    std::list<LobbyNotice> receivedMsgList;  // every join, message and quit, oldest first; the lobby takes them
    std::list<Msg> msgList;         // outgoing, sent with the next update
    std::list<Msg> rmsgList;        // received commands, in arrival order
    std::mutex rmsgLock;            // guards rmsgList
    bool isConnected = false;
    bool isConnectionStateChanged = false;  // set when the channel opens; the lobby clears it
    int heroRace = 0;               // the player's race; 1 = orc
    int enemyRace = -1;             // the opponent's race; -1 = no opponent
    bool enemyStateChanged = false;
    std::string enemyName;
    int enemyTrophy = -1;
    std::string enemyID;
    bool enemyGameReady = false;    // the first start frame arrived
    double pingStartTime = 0;       // clock seconds: the last ping went out
    double lastMsgTime = 0;         // clock seconds: the last frame arrived, or the channel opened
    bool isPingSuccess = true;      // no ping waits for its answer

private:
    MultiplayManager();
    bool init() override;
    // Sends the whole queue (as one frame unless a limit splits it) and empties it.
    void flush(double at);
    // The running multiplayer world whose battle has not ended, or null.
    static HelloWorld* runningMatch();
    // This side's channel broke or went unanswered during a match: it ends as a lost link.
    void endMatchForLostLink(const char* why);
    void retireSocket();
    void applyLobbyFrame(char code, const std::string& payload);
    // A join, message or quit: what it changes of the opponent.
    void applyNotice(char code, const std::string& payload);
    void readBatch(const std::string& frame);
    // A mark of the peer: accepted unless it goes back or lies implausibly far ahead.
    void takeMark(const std::string& piece);
    void takeOutOfStep(const std::string& piece);
    double _lastSentAt = -1e9;  // clock seconds: the last frame went out
    // The last mark sent. Marks alone go at most every kMarkEveryFrames frames: well inside the lead,
    // so two sides waiting for each other always have the marks they need.
    static constexpr int kMarkEveryFrames = 6;
    struct MarkSent {
        int frame = -1000000, hashedFrame = -1;
    } _markSent;
    void queue(const char* code);
    void queueDeath(const char* code, int unitID, int attackerID, int x, int y);
    void agreeOnStart();

    struct StartSecond {
        bool known = false;
        double second = 0;
    };
    StartSecond _ownStart, _peerStart;
    double _ownStartClock = 0;  // clock seconds: the own countdown ended

    std::unique_ptr<NetworkWebSocket> _webSocket;
    // Closed wrappers waiting to be freed outside their own callbacks.
    std::vector<std::unique_ptr<NetworkWebSocket>> _retired;
    // Events carry the generation of their wrapper; a retired one's are ignored.
    unsigned _generation = 0;
    // The world the outstanding ping was sent in: its time-out ends that match only.
    engine::WeakPtr<HelloWorld> _pingWorld;
    Clock _clock;
    static MultiplayManager* m_mySingleton;
};
