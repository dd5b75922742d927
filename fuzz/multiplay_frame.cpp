// Frames of the multiplay channel as the relay delivers them: lobby frames
// (join, message, quit, start) and command batches, read by the manager's
// receive handler. Every command it stores is one the writer spells back the
// same, and no batch stores more pieces than the limit.
#include "FuzzSupport.h"
#include "net/MultiplayManager.h"
#include "support/FreshGame.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    fuzz::quiet();
    harness::freshGame();
    MultiplayManager* mm = MultiplayManager::getInstance();
    mm->onMessageReceived(fuzz::text(data, size));
    if (mm->rmsgList.size() > MultiplayManager::kMaxPiecesPerFrame) __builtin_trap();
    for (const Msg& msg : mm->rmsgList) {
        if (msg.msgType.size() != 1) __builtin_trap();
        Msg back;
        std::string why;
        // A bare code keeps its letter alone, so only its letter comes back.
        if (!MultiplayManager::readPiece(MultiplayManager::writePiece(msg), back, why)) __builtin_trap();
        if (back.msgType != msg.msgType || back.sourceIDs != msg.sourceIDs || back.targetID != msg.targetID ||
            back.value0 != msg.value0 || back.value1 != msg.value1 || back.value2 != msg.value2 ||
            back.value3 != msg.value3 || back.startTime != msg.startTime)
            __builtin_trap();
    }
    // A pinged manager answers in its queue; nothing else may be queued by reading.
    for (const Msg& msg : mm->msgList)
        if (msg.msgType != "p") __builtin_trap();
    harness::freshGame();
    fuzz::drain();
    return 0;
}
