#include "screens/ScreenSession.h"

#include <cmath>
#include <cstdlib>

#include "app/AppDelegate.h"
#include "battle/HelloWorld.h"
#include "common/GameManager.h"
#include "common/PageBase.h"
#include "common/StoreKeys.h"
#include "core/Director.h"
#include "core/Scene.h"
#include "editor/EditorHud.h"
#include "editor/EditorWorld.h"
#include "homebase/BattleHud.h"
#include "net/TolvaneServerManager.h"
#include "network/HttpClient.h"
#include "platform/HostActivity.h"
#include "platform/LocalConfig.h"
#include "storage/FileUtils.h"
#include "support/FreshGame.h"
#include "support/Harness.h"
#include "support/Wait.h"
#include "title/Title.h"

namespace screens {

namespace {
// The server clock of every page: a Tuesday evening in the middle of a month (countdowns and
// calendars show the same on every run).
constexpr double kClock = 1700000000.0;
}  // namespace

bool ScreenSession::answered() const {
    size_t held = 0;
    for (const std::string& path : _heldPaths) held += _server->heldCount(path);
    return engine::network::HttpClient::getInstance()->pendingRequests() <= held;
}

void ScreenSession::holdReply(const std::string& path, const loopback::HttpReply& reply) {
    loopback::HttpReply held = reply;
    held.hold = true;
    _server->script(path, held);
    _heldPaths.push_back(path);
}

void ScreenSession::releaseHeld() {
    for (const std::string& path : _heldPaths) _server->release(path);
    _heldPaths.clear();
}

ScreenSession::ScreenSession(const Window& window)
    : _window(window),
      _server(std::make_unique<loopback::GameServer>()),
      _chat(std::make_unique<loopback::ChatServer>()) {
    // The device language comes from the settings alone, whatever the machine's locale.
    for (const char* variable : {"LC_ALL", "LC_MESSAGES", "LANG"}) unsetenv(variable);
    _server->start();
    _chat->start();
}

ScreenSession::~ScreenSession() {
    if (_harness) {
        releaseHeld();
        harness::pumpUntil([this] { return answered(); }, 5);
        engine::Director::getInstance()->reset();
        engine::network::HttpClient::destroyInstance();
        TolvaneServerManager::setDeviceClock(nullptr);
        harness::freshGame();
        engine::HostActivity::getInstance()->reset();
        engine::LocalConfig::getInstance()->clearOverrides();
        _harness.reset();
    }
}

void ScreenSession::begin() {
    if (_harness) {
        // The game goes on from page to page as it does for a player; only the screen is new.
        releaseHeld();
        harness::pumpUntil([this] { return answered(); }, 5);
        return;
    }
    harness::freshGame();
    _harness = std::make_unique<harness::Harness>(_window.width, _window.height);
    _harness->useAssetPack();
    engine::FileUtils::getInstance()->setSearchPaths({});

    engine::HostActivity* activity = engine::HostActivity::getInstance();
    activity->reset();
    activity->setMethod("isVideoAvailable", "()Z", [](const engine::HostArgs&) { return engine::HostValue{true}; });
    engine::LocalConfig* config = engine::LocalConfig::getInstance();
    config->clearOverrides();
    config->setOverride("language", std::to_string(_window.language));
    config->setOverride("server_host", "127.0.0.1");
    config->setOverride("game_port", std::to_string(_server->port()));
    config->setOverride("game_port_alt", std::to_string(_server->port()));
    config->setOverride("chat_port", std::to_string(_chat->port()));
    TolvaneServerManager::setDeviceClock([] { return kClock; });

    // A returning player of the first server, in the window's language.
    const loopback::PlayerRecords::Record player = _server->players().add("Ann", {});
    _playerId = player.id;
    storeKey::set(storeKey::kSelectedLanguage, _window.language);
    storeKey::set(storeKey::kServerSlot, 0);
    storeKey::set(storeKey::kPlayerName, std::string("Ann"));
    storeKey::set(storeKey::kSavedId, player.id);
    storeKey::set(storeKey::kRecordId, player.rid);

    AppDelegate app;
    app.initGLContextAttrs();
    app.applicationDidFinishLaunching();
    _harness->frames(1);  // the intro's scene is up: the pages replace it
    TolvaneServerManager* tsm = TolvaneServerManager::getInstance();
    tsm->onServerTime(std::time_t(kClock));
    tsm->isOffline = false;
    tsm->requestedID = player.id;
}

void ScreenSession::frames(int count) { _harness->frames(count); }

void ScreenSession::settle(double seconds) {
    // Pages come to rest in coarser frames than a player's: the same game time in a third of the frames.
    constexpr float kStep = 1.0f / 20;
    const int count = int(std::lround(seconds / kStep));
    for (int i = 0; i < count; ++i) {
        _harness->frames(1, kStep);
        // Replies arrive on the server's threads: let them land within the frames they belong to.
        if (!answered()) harness::pumpUntil([this] { return answered(); }, 5);
    }
}

void ScreenSession::show(engine::Scene* scene, double seconds) {
    _harness->run(scene);
    settle(seconds);
}

Title* ScreenSession::openTitle(double seconds) {
    show(Title::scene(), seconds);
    return GameManager::getInstance()->titleLayer;
}

BattleHud* ScreenSession::openBase(double seconds) {
    storeKey::set(storeKey::kBattleTutorialDone, true);
    GameManager::getInstance()->nextScene = GameManager::kOwnBaseScene;
    show(HelloWorld::scene(GameManager::kOwnBaseScene, 0, false), seconds);
    return GameManager::getInstance()->battleHud;
}

HelloWorld* ScreenSession::openStage(int stage, int mode) {
    GameManager* gm = GameManager::getInstance();
    gm->nextScene = mode;
    if (mode == GameManager::kLocalBattleScene) gm->singlePlayStageIndex = stage;
    show(HelloWorld::scene(mode == 0 ? stage : mode, 0, false));
    return gm->getWorld();
}

EditorHud* ScreenSession::openEditor() {
    show(EditorWorld::scene(-5, false));
    return GameManager::getInstance()->getEditorHud();
}

engine::Node* ScreenSession::page() { return engine::Director::getInstance()->getRunningScene(); }

engine::Node* ScreenSession::topPopup(PageBase* page) {
    // The editor's HUD keeps two popup slots of its own.
    if (auto* editor = dynamic_cast<EditorHud*>(page))
        return editor->secondPopup ? editor->secondPopup : editor->firstPopup;
    engine::Node* top = page ? page->getPopup() : nullptr;
    // A popup that is a page of its own may have opened popups in turn.
    while (auto* inner = dynamic_cast<PageBase*>(top)) {
        engine::Node* next = inner->getPopup();
        if (!next) break;
        top = next;
    }
    return top;
}

}  // namespace screens
