// Gold, gems, lumber and the two chest keys live only in the settings store;
// every read goes to the store so all screens see a change at once.
#include "core/GameManager.h"
#include "net/TolvaneServerManager.h"
#include "storage/UserDefault.h"

using namespace engine;

namespace {
const char* const kCoin = "coinCount";
const char* const kGem = "KEY_GEM_COUNT";
const char* const kTree = "KEY_TREE_COUNT";
const char* const kWoodKey = "KEY_WOOD_KEY_COUNT";
const char* const kGoldKey = "KEY_GOLD_KEY_COUNT";

int readInt(const char* key) { return UserDefault::getInstance()->getIntegerForKey(key, 0); }
void writeInt(const char* key, int value) { UserDefault::getInstance()->setIntegerForKey(key, value); }
void addInt(const char* key, int amount) {
    // Wrap-free: a stored total near the int limits saturates instead of overflowing.
    long long sum = static_cast<long long>(readInt(key)) + amount;
    if (sum > 2147483647LL) sum = 2147483647LL;
    if (sum < -2147483648LL) sum = -2147483648LL;
    writeInt(key, static_cast<int>(sum));
}
}  // namespace

int GameManager::getCoin() const { return readInt(kCoin); }
int GameManager::getGem() const { return readInt(kGem); }
int GameManager::getTree() const { return readInt(kTree); }
int GameManager::getWoodKey() const { return readInt(kWoodKey); }
int GameManager::getGoldKey() const { return readInt(kGoldKey); }
void GameManager::setCoin(int value) { writeInt(kCoin, value); }
void GameManager::setGem(int value) { writeInt(kGem, value); }
void GameManager::setTree(int value) { writeInt(kTree, value); }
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
