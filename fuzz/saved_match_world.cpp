// Saved match records restored by a real battle world (stage 2, 24 fog
// cells): the slot's data string, then after the first newline its extra
// string, put in the settings store and restored, then a frame run. A refused
// record leaves the world as it was; after a restored one the next input gets
// a fresh world.
#include "WorldSupport.h"
#include "battle/SavedMatchRecord.h"

namespace {

HelloWorld* buildWorld() {
    fuzz::freshGame();
    return fuzz::enterStage(2, false);
}
fuzz::KeptWorld kept(buildWorld);

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    fuzz::quiet();
    kept.get();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    fuzz::quiet();
    HelloWorld* world = kept.get();
    const std::string text = fuzz::text(data, size);
    const size_t newline = text.find('\n');
    const std::string record = text.substr(0, newline);
    const std::string extra = newline == std::string::npos ? "" : text.substr(newline + 1);
    SavedMatch match;
    std::string why;
    const bool restored = parseSavedMatch(record, extra, world->fogArray.size(), match, why);
    storeKey::set(storeKey::kSavedMatch, record, 1);
    storeKey::set(storeKey::kSavedMatchExtra, extra, 1);
    GameManager::getInstance()->loadingSlot = 1;
    world->loadGame();
    fuzz::frames(1);
    if (restored) kept.drop();
    return 0;
}
