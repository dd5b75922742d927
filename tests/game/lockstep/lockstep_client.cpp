// lockstep_client: one player of a two-player match, as a program on the
// fixed-step harness. It keeps its settings in its own folder (the folder's
// local.cfg points it at the servers), registers a name on the game server,
// opens the title's multiplay lobby, meets its opponent through the relay,
// presses start and plays stage 7777 with a scripted order plan of its own
// side until both sides have hashed the last frame, or until the match ends
// before. It writes what the test compares: its hash log and what it saw.
//
//   lockstep_client --folder DIR --name NAME --out FILE [--race 0|1] [--pace even|ragged]
//                   [--minutes M] [--seed-offset N] [--tamper-frame F] [--wall-limit SECONDS]
//                   [--verbose 1]
//
// --tamper-frame F changes one unit's energy on this side alone once frame F
// has run: the two worlds part there.
//
// The out file, one fact a line: "host 0|1", "hash <frame> <8 hex digits>"
// for every hashed frame up to the last one, "sent <code> <count>", "stalled
// <frames>", "waited <frames the HUD showed the wait for the other player>",
// "late <commands>", "refused <commands, pieces and marks>", "report <an
// out-of-step line of the log>", "why <the log line that ended the match>",
// "frame <the lockstep frame at the end>", "popup <the result popup's
// title>", and last "end <outcome>": "complete" (the last frame hashed on
// both sides), "won", "lost", "disconnected" or "out of step" (the match
// ended before), or "failed <why>". Exit code 0 unless failed. --verbose 1
// writes the whole game log to stderr. Every wait is bounded by --wall-limit
// of wall time; the frames themselves run as fast as they can.
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <functional>
#include <map>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "LockstepOrder.h"
#include "base/Log.h"
#include "battle/HelloWorld.h"
#include "core/Director.h"
#include "common/GameManager.h"
#include "common/LanguageManager.h"
#include "common/LayoutLookup.h"
#include "common/QuilLabel.h"
#include "core/Scene.h"
#include "hud/HudLayer.h"
#include "common/StoreKeys.h"
#include "net/MultiplayLobby.h"
#include "net/MultiplayManager.h"
#include "net/TolvaneServerManager.h"
#include "network/HttpClient.h"
#include "platform/HostActivity.h"
#include "render/AnimationCache.h"
#include "render/SpriteFrameCache.h"
#include "storage/FileUtils.h"
#include "support/FreshGame.h"
#include "support/Harness.h"
#include "support/Input.h"
#include "title/Title.h"
#include "ui/TextField.h"
#include "ui/UIHelper.h"

using namespace engine;

namespace {

constexpr int kStage = MultiplayLobby::kMultiplayStage;
// Resources are not part of the simulated state; plenty of them lets every scripted order through
// on the giver's device as on the peer's.
constexpr int kPlentyOfResources = 100000;
constexpr int kObjectiveNeverMet = 2;

struct Options {
    std::string folder, name, out;
    int race = MultiplayLobby::kHuman;
    bool ragged = false;
    double minutes = 10;
    uint64_t seedOffset = 0;
    int tamperFrame = -1;
    double wallLimit = 120;
    bool verbose = false;
};

bool readOptions(int argc, char** argv, Options& o) {
    for (int i = 1; i + 1 < argc; i += 2) {
        const std::string key = argv[i], value = argv[i + 1];
        if (key == "--folder") o.folder = value;
        else if (key == "--name") o.name = value;
        else if (key == "--out") o.out = value;
        else if (key == "--race") o.race = std::atoi(value.c_str()) == 1 ? MultiplayLobby::kOrc : MultiplayLobby::kHuman;
        else if (key == "--pace") o.ragged = value == "ragged";
        else if (key == "--minutes") o.minutes = std::atof(value.c_str());
        else if (key == "--seed-offset") o.seedOffset = std::strtoull(value.c_str(), nullptr, 10);
        else if (key == "--tamper-frame") o.tamperFrame = std::atoi(value.c_str());
        else if (key == "--wall-limit") o.wallLimit = std::atof(value.c_str());
        else if (key == "--verbose") o.verbose = value == "1";
        else return false;
    }
    return (argc % 2) == 1 && !o.folder.empty() && !o.name.empty() && !o.out.empty() && o.minutes > 0;
}

// What the client learns from the game's log: the lines of the match, counted; the channel's own
// lines go to stderr, so a failed run can be read.
struct LogTally {
    std::mutex lock;
    std::map<std::string, int> sent;  // "sends <code>", one line per piece of a flush
    int late = 0, refused = 0;
    std::vector<std::string> reports;  // the out-of-step report
    std::string why;                   // the line that ended the match without a winner
};
LogTally g_tally;
bool g_verbose = false;

void tallyLine(const std::string& line) {
    std::lock_guard<std::mutex> guard(g_tally.lock);
    if (g_verbose) std::fprintf(stderr, "%s\n", line.c_str());
    if (line.compare(0, 6, "sends ") == 0 && line.compare(0, 10, "sends msg:") != 0) {
        ++g_tally.sent[line.substr(6)];
        return;
    }
    if (line.compare(0, 11, "multiplay: ") != 0) return;
    if (line.find("multiplay: out of step") == 0) g_tally.reports.push_back(line);
    if (line.find("ends as disconnected") != std::string::npos || line.find("multiplay: out of step at") == 0)
        g_tally.why = line;
    if (line.find("arrived late") != std::string::npos) ++g_tally.late;
    // The match's refusals: a command (the peer's or an own one), a piece or a mark.
    for (const char* what : {"refused command", "refused own command", "refused piece", "refused mark"})
        if (line.find(what) != std::string::npos) ++g_tally.refused;
    if (!g_verbose) std::fprintf(stderr, "%s\n", line.c_str());
}

// The frame times of a run: even frames of 1/60 s, or a ragged pattern of short and long ones.
float frameTime(bool ragged, long frame) {
    static const float kRagged[] = {1.0f / 60, 1.0f / 30, 1.0f / 120, 0.05f, 1.0f / 60, 0.2f, 0.001f};
    return ragged ? kRagged[frame % 7] : 1.0f / 60;
}

class Client {
public:
    explicit Client(const Options& o)
        : _o(o),
          _h(o.folder),
          _deadline(std::chrono::steady_clock::now() + std::chrono::duration_cast<std::chrono::steady_clock::duration>(
                                                           std::chrono::duration<double>(o.wallLimit))) {}

    // The whole run; false with the reason in `why`.
    bool run(std::string& why);
    // `outcome`: what the run came to ("failed <why>" when it did not get there).
    void write(const std::string& outcome);
    std::string outcome() const { return _outcome; }

private:
    void setUpGame();
    void frame() { _h.frames(1, frameTime(_o.ragged, _frames++)); }
    // Frames until `condition` holds; false when the wall limit passes first.
    bool until(const std::function<bool()>& condition) {
        while (!condition()) {
            if (std::chrono::steady_clock::now() > _deadline) return false;
            frame();
        }
        return true;
    }
    Title* openTitle();
    Node* widget(Node* root, const std::string& name) {
        return root ? ui::Helper::seekNodeByName(root, name) : nullptr;
    }
    bool tapWidget(Node* widget) {
        if (!widget) return false;
        const Size box = widget->getContentSize();
        harness::tap(widget->convertToWorldSpace(Vec2(box.width / 2, box.height / 2)));
        return true;
    }
    bool registerName(std::string& why);
    bool meetInTheLobby(std::string& why);
    bool play(std::string& why);
    // The scripted plan of this side, given as the frames come.
    void planOrders(HelloWorld& w);
    void giveDueOrders(HelloWorld& w);
    void keepHashes(const HelloWorld& w);
    // The HUD shows that the world waits for the other player.
    bool showsPeerWait() const;
    // The ended match's outcome and its result popup's title.
    void noteEnd(const HelloWorld& w);

    struct Order {
        int frame;
        std::function<void(HelloWorld&, int step)> give;
        bool given = false;
    };

    Options _o;
    harness::Harness _h;
    std::chrono::steady_clock::time_point _deadline;
    long _frames = 0;
    Title* _title = nullptr;
    int _matchFrames = 0;
    std::vector<Order> _orders;
    std::vector<std::pair<int, uint32_t>> _hashes;
    int _stalled = 0, _waited = 0, _lastFrame = 0;
    bool _host = false;
    std::string _outcome, _popup;
};

void Client::setUpGame() {
    _h.useAssetPack();
    FileUtils* files = FileUtils::getInstance();
    for (const char* folder : {"UI", "res", "Language", "fonts", "sounds", "spine", "tilemap"})
        files->addSearchPath(folder);
    SpriteFrameCache* frames = SpriteFrameCache::getInstance();
    for (const char* sheet : {"MossbrandNV.plist", "effect.plist", "MossbrandNumber.plist"})
        frames->addSpriteFramesWithFile(sheet);
    AnimationCache::getInstance()->addAnimationsWithFile("animations.plist");
    LanguageManager::getInstance()->loadLanguageSheet();
    HostActivity::getInstance()->installDesktopMethods();
    GameManager* gm = GameManager::getInstance();
    gm->loadBattleData();
    gm->versionCode = 313;
    gm->version = "4.25";
}

Title* Client::openTitle() {
    Scene* scene = Title::scene();
    _h.run(scene);
    _title = scene->getChildrenCount() ? dynamic_cast<Title*>(scene->getChildren().at(0)) : nullptr;
    return _title;
}

// A new player: the title's name popup, filled in and confirmed; the server's id lands in the store.
bool Client::registerName(std::string& why) {
    if (!openTitle()) return why = "no title page", false;
    // What the title's battle button asks of a player without an id: the name popup.
    if (_title->passesRegistrationCheck()) return why = "the new player has an id already", false;
    _h.frames(30);  // the popup is up and takes touches
    Node* popup = _title->getChildByName("namePopup");
    auto* name = dynamic_cast<ui::TextField*>(widget(popup, "tfName"));
    if (!name) return why = "no name popup", false;
    name->setString(_o.name);
    if (!tapWidget(widget(popup, "btnOk"))) return why = "no ok button", false;
    if (!until([&] {
            return _title->nameHandleState == Title::kNameIdle && storeKey::get(storeKey::kSavedId) != "-1";
        }))
        return why = "the name was never registered", false;
    // The next title visit of a registered player checks the server, which sets the server clock.
    if (!openTitle()) return why = "no title page", false;
    TolvaneServerManager* server = TolvaneServerManager::getInstance();
    if (!until([&] { return server->timeEstablished && !server->isOffline; }))
        return why = "the title never went online", false;
    return true;
}

bool Client::meetInTheLobby(std::string& why) {
    if (!tapWidget(widget(_title, "btnMultiplay"))) return why = "no multiplay button", false;
    auto* lobby = dynamic_cast<MultiplayLobby*>(_title->getChildByName("multiplayLobby"));
    if (!lobby) return why = "the lobby did not open", false;
    if (_o.race == MultiplayLobby::kOrc && !tapWidget(widget(lobby->layout, "btnOrcHero")))
        return why = "no race button", false;
    MultiplayManager* mm = MultiplayManager::getInstance();
    tapWidget(widget(lobby->layout, "btnStart"));
    if (!until([&] { return mm->enemyRace >= 0 && !lobby->isFindingMatch; }))
        return why = "never paired", false;
    _host = mm->isHost;
    auto* start = dynamic_cast<ui::Widget*>(widget(lobby->layout, "btnStart"));
    if (!until([&] { return start && start->isEnabled() && start->isVisible(); }))
        return why = "the start button never came back", false;
    tapWidget(start);
    GameManager* gm = GameManager::getInstance();
    // The countdown runs once both pressed start, then the title hands over to the stage.
    if (!until([&] { return !gm->titleLayer && gm->getWorld(); })) return why = "the stage never started", false;
    _title = nullptr;
    return true;
}

bool Client::run(std::string& why) {
    setUpGame();
    if (!registerName(why) || !meetInTheLobby(why)) return false;
    HelloWorld* w = GameManager::getInstance()->getWorld();
    HelloWorld::seedOffsetForTests = _o.seedOffset;
    // As in the battle tests, no stage objective ends the match: only the players do (both devices alike).
    w->clearConditionIndex = kObjectiveNeverMet;
    w->isGameClear = false;
    _matchFrames = int(_o.minutes * 60 * 60);
    // A match may end before its start too (a link lost meanwhile): play() tells how.
    if (!until([&] { return w->isMultiplayStarted || w->isGameEnded; })) return why = "the match never began", false;
    return play(why);
}

bool Client::play(std::string& why) {
    HelloWorld* w = GameManager::getInstance()->getWorld();
    MultiplayManager* mm = MultiplayManager::getInstance();
    w->gold = w->lumber = kPlentyOfResources;
    planOrders(*w);
    // Until both sides have hashed the last frame: the peer may need this side's marks to get there.
    auto done = [&] {
        return !_hashes.empty() && _hashes.back().first >= _matchFrames && mm->peerMark.hashedFrame >= _matchFrames;
    };
    bool tampered = false;
    while (!done() && !w->isGameEnded) {
        if (std::chrono::steady_clock::now() > _deadline)
            return why = "the wall limit passed at frame " + std::to_string(w->gameFrameTimer), false;
        giveDueOrders(*w);
        frame();
        w = GameManager::getInstance()->getWorld();
        if (!w) return why = "the world is gone", false;
        if (w->isStalled) ++_stalled;
        if (showsPeerWait()) {
            ++_waited;
            // A long wait for the peer (a fault under test) need not burn the shared machine; the
            // liveness rules run on the wall clock, which this does not move.
            std::this_thread::sleep_for(std::chrono::milliseconds(2));
        }
        keepHashes(*w);
        if (_o.tamperFrame >= 0 && !tampered && w->gameFrameTimer > _o.tamperFrame) {
            // One unit of this side's, on this device alone.
            for (EnemyBase* unit : w->heroArray)
                if (unit->isBuilding) {
                    unit->energy -= 1;
                    tampered = true;
                    break;
                }
        }
    }
    _lastFrame = w->gameFrameTimer;
    // Both sides hashed the last frame: the match is complete, even when the peer's last mark came in
    // one batch with its leaving (on a loaded machine the other side may end its run first).
    if (w->isGameEnded && !done()) {
        noteEnd(*w);
        return true;
    }
    // The last mark goes out before the channel closes.
    mm->disconnect();
    _outcome = "complete";
    return true;
}

bool Client::showsPeerWait() const {
    HudLayer* hud = GameManager::getInstance()->getHudLayer();
    Node* notice = hud ? hud->getChildByName("lblPeerWait") : nullptr;
    return notice && notice->isVisible();
}

void Client::noteEnd(const HelloWorld& w) {
    if (w.matchBreak == HelloWorld::kDisconnected) _outcome = "disconnected";
    else if (w.matchBreak == HelloWorld::kOutOfStep) _outcome = "out of step";
    else _outcome = w.isGameOver ? "lost" : "won";
    HudLayer* hud = GameManager::getInstance()->getHudLayer();
    auto* title = hud && hud->resultPopup ? dynamic_cast<QuilLabel*>(hud->resultPopup->getChildByName("lblResultTitle"))
                                          : nullptr;
    _popup = title ? title->getString() : "";
}

void Client::keepHashes(const HelloWorld& w) {
    for (size_t i = _hashes.size(); i < w.hashLog.size(); ++i)
        if (w.hashLog[i].first <= _matchFrames) _hashes.push_back(w.hashLog[i]);
}

// The order plan of one side: its worker gathers, builds, fells and returns its loads, its castle
// trains an army that fights the other side's. Targets are looked up when an order is given, on the
// world both devices share.
void Client::planOrders(HelloWorld& w) {
    const bool orc = MultiplayManager::getInstance()->heroRace == MultiplayLobby::kOrc;
    const std::vector<int> army = orc ? std::vector<int>{23, 23, 24} : std::vector<int>{1, 1, 2};
    const int building = orc ? 42 : 9;
    const Size footprint = orc ? Size(2, 2) : Size(3, 2);

    auto own = [](HelloWorld& world, bool wantBuilding, int type = -1) -> EnemyBase* {
        Vector<EnemyBase*> all = world.heroArray;
        for (EnemyBase* o : world.unitsToCreateArray)
            if (o->alliSide == Movable::kPlayerSide) all.pushBack(o);
        for (EnemyBase* o : all)
            if (o->isBuilding == wantBuilding && (type < 0 || o->unitType == type)) return o;
        return nullptr;
    };
    // Null once the worker has fallen: its orders are not given then.
    auto worker = [own, orc](HelloWorld& world) { return own(world, false, orc ? 45 : 0); };
    auto castle = [own](HelloWorld& world) { return own(world, true); };
    auto enemyCastle = [](HelloWorld& world) -> EnemyBase* {
        for (EnemyBase* o : world.enemyArray)
            if (o->isBuilding && o->unitID < HelloWorld::kPlacedBuildingIDs) return o;
        return nullptr;
    };
    auto nearest = [](HelloWorld& world, int type, Vec2 to) -> EnemyBase* {
        Vector<EnemyBase*> all = world.mutualArray;
        for (EnemyBase* o : world.unitsToCreateArray) all.pushBack(o);
        EnemyBase* best = nullptr;
        for (EnemyBase* o : all)
            if (o->alliSide == Movable::kNeutralSide && o->unitType == type &&
                (!best || o->getPosition().distance(to) < best->getPosition().distance(to)))
                best = o;
        return best;
    };
    auto armyIDs = [army](HelloWorld& world) {
        std::string ids;
        for (EnemyBase* unit : world.heroArray)
            if (!unit->isBuilding && std::find(army.begin(), army.end(), unit->unitType) != army.end())
                ids += std::to_string(unit->unitID) + "|";
        return ids;
    };
    using lockstep::order;
    auto workerOrder = [=](const char* code, std::function<int(HelloWorld&, EnemyBase& worker)> target) {
        return [=](HelloWorld& world, int step) {
            EnemyBase* unit = worker(world);
            if (!unit) return;
            const int id = target(world, *unit);
            if (id > 0) world.queueOwnOrder(order(code, std::to_string(unit->unitID), id), step);
        };
    };
    auto mine = [=](HelloWorld& world, EnemyBase& unit) {
        EnemyBase* m = nearest(world, 11, unit.getPosition());
        return m ? m->unitID : 0;
    };
    auto tree = [=](HelloWorld& world, EnemyBase& unit) {
        EnemyBase* t = nearest(world, 22, unit.getPosition());
        return t ? t->unitID : 0;
    };
    auto train = [=](int count) {
        return [=](HelloWorld& world, int) {
            if (EnemyBase* c = castle(world))
                for (int i = 0; i < count; ++i) c->queueUnit(army[i % army.size()]);
        };
    };
    auto returnLoad = [=](const char* code) {
        return [=](HelloWorld& world, int step) {
            EnemyBase* unit = worker(world);
            EnemyBase* c = castle(world);
            if (unit && c) world.queueOwnOrder(order(code, std::to_string(unit->unitID), 0, c->unitID), step);
        };
    };
    auto build = [=](HelloWorld& world, int step) {
        EnemyBase* unit = worker(world);
        EnemyBase* c = castle(world);
        if (!unit || !c) return;
        // A free site a few tiles from the castle, towards the middle of the map.
        const Vec2 from = c->buildingStartCoordinate;
        const int width = int(footprint.width), height = int(footprint.height);
        const Vec2 toward(from.x < world.mapSize.width / 2 ? 6 : -6, from.y > world.mapSize.height / 2 ? -4 : 5);
        for (int r = 0; r < 12; ++r)
            for (int dy = -r; dy <= r; ++dy)
                for (int dx = -r; dx <= r; ++dx) {
                    const int x = int(from.x + toward.x) + dx, y = int(from.y + toward.y) + dy;
                    if (x < 1 || y < height + 1 || x + width >= int(world.mapSize.width) ||
                        y >= int(world.mapSize.height) || !world.isFootprintFree(x - 1, y + 1, width + 2, height + 2))
                        continue;
                    world.queueOwnOrder(order("6", std::to_string(unit->unitID), 0, building, x, y), step);
                    return;
                }
    };
    // The army attack-moves to the middle of the map, where it meets the other side's, attacks the
    // enemy there and walks home: the castles stand, so the match runs its whole length.
    auto middle = [=](HelloWorld& world) {
        EnemyBase* home = castle(world);
        EnemyBase* enemy = enemyCastle(world);
        return home && enemy ? (home->getPosition() + enemy->getPosition()) / 2 : Vec2(-1, -1);
    };
    auto attackMove = [=](HelloWorld& world, int step) {
        const std::string ids = armyIDs(world);
        const Vec2 to = middle(world);
        if (!ids.empty() && to.x >= 0) world.queueOwnOrder(order("m", ids, 0, int(to.x), int(to.y)), step);
    };
    auto attack = [=](HelloWorld& world, int step) {
        const std::string ids = armyIDs(world);
        const Vec2 at = middle(world);
        EnemyBase* target = nullptr;
        for (EnemyBase* o : world.enemyArray)
            if (!o->isBuilding && (!target || o->getPosition().distance(at) < target->getPosition().distance(at)))
                target = o;
        if (!ids.empty() && target) world.queueOwnOrder(order("j", ids, target->unitID), step);
    };
    auto goHome = [=](HelloWorld& world, int step) {
        const std::string ids = armyIDs(world);
        EnemyBase* home = castle(world);
        if (ids.empty() || !home) return;
        const Vec2 to = home->getPosition() + (middle(world) - home->getPosition()) / 5;
        world.queueOwnOrder(order("4", ids, 0, int(to.x), int(to.y)), step);
    };
    auto moveWorker = [=](HelloWorld& world, int step) {
        EnemyBase* unit = worker(world);
        EnemyBase* c = castle(world);
        if (!unit || !c) return;
        const Vec2 to = c->getPosition() + Vec2(c->getPositionX() < world.mapSize.width * 25 ? 150 : -150, 100);
        world.queueOwnOrder(order("4", std::to_string(unit->unitID), 0, int(to.x), int(to.y)), step);
    };

    _orders = {
        {10, workerOrder("b", mine)},    {60, train(3)},          {900, build},
        {2400, workerOrder("d", tree)},  {4000, returnLoad("c")}, {4200, returnLoad("e")},
        {5000, moveWorker},              {5060, workerOrder("d", tree)},
        {6000, attackMove},              {6600, attack},          {7800, goHome},
        {9000, train(3)},                {12000, workerOrder("b", mine)},
        {15000, train(2)},               {20000, attackMove},     {20600, attack},
        {21800, goHome},                 {24000, workerOrder("d", tree)},
        {30000, attackMove},             {30600, attack},         {31800, goHome},
    };
    (void)w;
}

void Client::giveDueOrders(HelloWorld& w) {
    const int step = w.gameFrameTimer;
    for (Order& o : _orders) {
        if (o.given || o.frame > step) continue;
        o.given = true;
        o.give(w, step);
    }
}

void Client::write(const std::string& outcome) {
    std::ofstream out(_o.out, std::ios::trunc);
    out << "host " << (_host ? 1 : 0) << "\n";
    char hex[16];
    for (const auto& entry : _hashes) {
        std::snprintf(hex, sizeof hex, "%08x", entry.second);
        out << "hash " << entry.first << " " << hex << "\n";
    }
    {
        std::lock_guard<std::mutex> guard(g_tally.lock);
        for (const auto& entry : g_tally.sent) out << "sent " << entry.first << " " << entry.second << "\n";
        out << "late " << g_tally.late << "\nrefused " << g_tally.refused << "\n";
        for (const std::string& line : g_tally.reports) out << "report " << line << "\n";
        if (!g_tally.why.empty()) out << "why " << g_tally.why << "\n";
    }
    out << "stalled " << _stalled << "\nwaited " << _waited << "\nframe " << _lastFrame << "\n";
    if (!_popup.empty()) out << "popup " << _popup << "\n";
    out << "end " << outcome << "\n";
}

}  // namespace

int main(int argc, char** argv) {
    Options options;
    if (!readOptions(argc, argv, options)) {
        std::fprintf(stderr,
                     "usage: %s --folder DIR --name NAME --out FILE [--race 0|1] [--pace even|ragged] [--minutes M] "
                     "[--seed-offset N] [--tamper-frame F] [--wall-limit SECONDS] [--verbose 1]\n",
                     argv[0]);
        return 2;
    }
    g_verbose = options.verbose;
    setLogSink(&tallyLine);
    setLogQuiet(true);
    bool ran = false;  // to an outcome
    {
        harness::freshGame();
        Client client(options);
        std::string why;
        ran = client.run(why);
        if (!ran) std::fprintf(stderr, "lockstep_client %s: %s\n", options.name.c_str(), why.c_str());
        client.write(ran ? client.outcome() : "failed " + why);
        // The scenes go before the game state they point into, the server clients last.
        Director::getInstance()->reset();
        harness::freshGame();
        network::HttpClient::destroyInstance();
    }
    setLogSink(nullptr);
    return ran ? 0 : 1;
}
