// Gold, gems, lumber and the two chest keys live only in the settings store;
// every read goes to the store so all screens see a change at once.
#include "common/GameManager.h"
#include "common/StoreKeys.h"
#include "net/TolvaneServerManager.h"

using namespace engine;

namespace {
using storeKey::kCoin;
using storeKey::kGem;
using storeKey::kGoldKey;
using storeKey::kTree;
using storeKey::kWoodKey;

void addInt(const storeKey::IntKey& key, int amount) {
    // Wrap-free: a stored total near the int limits saturates instead of overflowing.
    long long sum = static_cast<long long>(storeKey::get(key)) + amount;
    if (sum > 2147483647LL) sum = 2147483647LL;
    if (sum < -2147483648LL) sum = -2147483648LL;
    storeKey::set(key, static_cast<int>(sum));
}
}  // namespace

int GameManager::getCoin() const { return storeKey::get(kCoin); }
int GameManager::getGem() const { return storeKey::get(kGem); }
int GameManager::getTree() const { return storeKey::get(kTree); }
int GameManager::getWoodKey() const { return storeKey::get(kWoodKey); }
int GameManager::getGoldKey() const { return storeKey::get(kGoldKey); }
void GameManager::setCoin(int value) { storeKey::set(kCoin, value); }
void GameManager::setGem(int value) { storeKey::set(kGem, value); }
void GameManager::setTree(int value) { storeKey::set(kTree, value); }
// Each change is marked for the server client's collected resource save.
void GameManager::addCoin(int amount) {
    addInt(kCoin, amount);
    TolvaneServerManager::getInstance()->shouldSaveGold = true;
}
void GameManager::addGem(int amount) {
    addInt(kGem, amount);
    TolvaneServerManager::getInstance()->shouldSaveGem = true;
}
void GameManager::addTree(int amount) {
    addInt(kTree, amount);
    TolvaneServerManager::getInstance()->shouldSaveLumber = true;
}
void GameManager::addWoodKey(int amount) { addInt(kWoodKey, amount); }
void GameManager::addGoldKey(int amount) { addInt(kGoldKey, amount); }
