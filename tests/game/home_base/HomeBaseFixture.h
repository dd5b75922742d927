// HomeBaseTest: the player's own base as the game builds it (HelloWorld::scene
// of stage -1 on the 32 x 30 ground of tests/fixtures/home_base), with the
// asset pack's layouts, battle tables, sheets and animations, a loopback game
// server that records every request, and a server clock that moves only when a
// test moves it (`clock`, seconds since the epoch).
#pragma once
#include <algorithm>
#include <ctime>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "homebase/BattleHud.h"
#include "common/StoreKeys.h"
#include "game/BattleWorldFixture.h"
#include "game/LoopbackClient.h"
#include "network/HttpClient.h"
#include "render/AnimationCache.h"
#include "render/SpriteFrameCache.h"
#include "support/Input.h"
#include "support/Wait.h"
#include "ui/Text.h"
#include "ui/UIHelper.h"

class HomeBaseTest : public BattleWorldTest {
public:
    static constexpr std::time_t kStart = 1700000000;  // a Tuesday, 22:13:20 UTC, the 14th of November

protected:

    void SetUp() override {
        ASSERT_TRUE(server.start());
        client.emplace(server);
        BattleWorldTest::SetUp();
        engine::FileUtils* files = engine::FileUtils::getInstance();
        files->addSearchPath("home_base", true);
        files->addSearchPath(std::string(MOSSBRAND_ASSETS_DIR) + "/Language");
        gm->loadBattleData();
        const std::string res = std::string(MOSSBRAND_ASSETS_DIR) + "/res/";
        engine::SpriteFrameCache::getInstance()->addSpriteFramesWithFile(res + "MossbrandNV.plist");
        engine::AnimationCache::getInstance()->addAnimationsWithFile(res + "animations.plist");
        clock = double(kStart);
        TolvaneServerManager::setDeviceClock([this] { return clock; });
        tsm()->onServerTime(kStart);
        // A registered player: the server keeps what the base saves.
        player = server.players().add("Ann", {});
        storeKey::set(storeKey::kSavedId, player.id);
        storeKey::set(storeKey::kRecordId, player.rid);
        tsm()->requestedID = player.id;
        tsm()->savedRID = player.rid;
    }
    void TearDown() override {
        BattleWorldTest::TearDown();
        TolvaneServerManager::setDeviceClock(nullptr);
        client.reset();
    }

    static TolvaneServerManager* tsm() { return TolvaneServerManager::getInstance(); }
    std::time_t now() const { return tsm()->getCurrentTimeT(); }

    // The own base on screen, entered and ticked once; `village` (when given) is its stored base string,
    // with the base tutorial done.
    BattleHud* openBase(const std::optional<std::string>& village = std::nullopt) {
        if (village) {
            storeKey::set(storeKey::kBuildings, *village);
            storeKey::set(storeKey::kBattleTutorialDone, true);
        }
        gm->nextScene = GameManager::kOwnBaseScene;
        h.run(HelloWorld::scene(GameManager::kOwnBaseScene, 0, false));
        h.frames(1);
        world = gm->getWorld();
        base = gm->battleHud;
        return base;
    }

    // The village objects of `type`, in the page's order.
    std::vector<Movable*> objects(int type) const {
        std::vector<Movable*> found;
        for (Movable* object : base->buildings)
            if (object->unitType == type) found.push_back(object);
        return found;
    }
    Movable* object(int type, size_t nth = 0) const {
        auto found = objects(type);
        return nth < found.size() ? found[nth] : nullptr;
    }
    // Tiles closed in the path grid.
    int closedTiles() const {
        int count = 0;
        for (int x = 0; x < GameManager::kMaxMapTiles; ++x)
            for (int y = 0; y < GameManager::kMaxMapTiles; ++y) count += gm->tileState[x][y] > 0;
        return count;
    }
    bool taken(int x, int y) const { return !world->isThisSpotAvailable(engine::Vec2(float(x), float(y))); }

    // A node of the base page's tree by name, or null.
    engine::Node* find(const std::string& name) const { return engine::ui::Helper::seekNodeByName(base, name); }
    std::string textOf(engine::Node* node) const {
        auto* text = dynamic_cast<engine::ui::Text*>(node);
        return text ? text->getString() : "(no text)";
    }
    // A tap on the middle of a widget, in design units.
    void tapWidget(engine::Node* widget) {
        ASSERT_NE(widget, nullptr);
        const engine::Size box = widget->getContentSize();
        harness::tap(widget->convertToWorldSpace(engine::Vec2(box.width / 2, box.height / 2)));
    }
    // The text of the toast showing now.
    std::string toast() const {
        engine::Node* label = base->getChildByTag(BattleHud::kToastLabelTag);
        return label ? LayoutLookup::nodeText(label) : "";
    }
    std::string text(const char* key) const { return LanguageManager::getInstance()->getText(key); }

    // The requests the server received for a game method, waiting up to a few seconds for `count`.
    std::vector<loopback::HttpExchange> posts(const std::string& method, size_t count = 1) {
        const std::string path = "/mb/" + method + "/";
        harness::waitHeld([&] { return server.requestsFor(path).size() >= count; });
        return server.requestsFor(path);
    }
    // The bodies of every save the server got so far (after waiting for `count`), identity included.
    std::vector<std::string> saves(size_t count = 0) {
        std::vector<std::string> bodies;
        for (const auto& post : posts("saveuser", count)) bodies.push_back(post.body);
        return bodies;
    }
    // The fields of every save so far (after waiting for `count`), sorted: for tests that look at which
    // saves were made, not at their order.
    std::vector<std::string> savedFields(size_t count) {
        std::vector<std::string> fields;
        for (const std::string& body : saves(count)) fields.push_back(fieldsOf(body));
        std::sort(fields.begin(), fields.end());
        return fields;
    }
    // Lets every request in flight arrive at the server.
    void settle() {
        harness::waitHeld([] { return engine::network::HttpClient::getInstance()->pendingRequests() == 0; });
    }

    // The fields of the player's record on the server.
    std::map<std::string, std::string> record() {
        settle();
        loopback::PlayerRecords::Record now;
        server.players().find(player.id, now);
        return now.fields;
    }
    // A save's fields besides the identity ("id", "_id"), as "name=value" joined by "&", in order.
    static std::string fieldsOf(const std::string& body) {
        std::string out;
        size_t at = 0;
        while (at <= body.size()) {
            size_t end = body.find('&', at);
            if (end == std::string::npos) end = body.size();
            const std::string piece = body.substr(at, end - at);
            if (piece.rfind("id=", 0) != 0 && piece.rfind("_id=", 0) != 0) out += (out.empty() ? "" : "&") + piece;
            at = end + 1;
        }
        return out;
    }
    // The names of the fields "a=1&b=2" as "a,b".
    static std::string fieldNamesOf(const std::string& fields) {
        std::string names;
        size_t at = 0;
        while (at < fields.size()) {
            size_t eq = fields.find('=', at), amp = fields.find('&', at);
            if (amp == std::string::npos) amp = fields.size();
            names += (names.empty() ? "" : ",") + fields.substr(at, eq - at);
            at = amp + 1;
        }
        return names;
    }

    loopback::GameServer server;
    std::optional<LoopbackClient> client;
    loopback::PlayerRecords::Record player;
    double clock = 0;
    BattleHud* base = nullptr;
};
