#include "common/GameManager.h"

#include "base/Log.h"
#include "core/Director.h"
#include "common/StoreKeys.h"
#include "units/AStar.h"

using namespace engine;

GameManager* GameManager::m_mySingleton = nullptr;

GameManager* GameManager::getInstance() {
    if (!m_mySingleton) m_mySingleton = new GameManager();
    return m_mySingleton;
}

void GameManager::destroyInstance() {
    if (!m_mySingleton) return;
    m_mySingleton->release();
    m_mySingleton = nullptr;
}

GameManager::GameManager() {
    Node::init();
    // The one path finder of the game, kept alive as a child and never replaced.
    astar = AStar::create();
    if (astar) addChild(astar);
    size = Director::getInstance()->getVisibleSize();
    log("GameManager almost created");
    initGameManager();
    log("GameManager created");
}

void GameManager::initGameManager() {
    preLoadAllSoundEffect();
    // A first launch stores its own music volume, so the getter's default is never read after it.
    setMusicVolumn(storeKey::has(storeKey::kMusicVolume) ? getMusicVolumn() : storeKey::kFirstLaunchMusicVolume);
    setSoundVolumn(getSoundVolumn());
}

void GameManager::exitGame() { Director::getInstance()->end(); }
