// Saved match records from the settings store: the slot's data string, then
// (after the first newline) its extra string, for maps of a few fog sizes.
#include "FuzzSupport.h"
#include "battle/SavedMatchRecord.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    fuzz::quiet();
    const std::string text = fuzz::text(data, size);
    const size_t newline = text.find('\n');
    const std::string record = text.substr(0, newline);
    const std::string extra = newline == std::string::npos ? "" : text.substr(newline + 1);
    for (size_t fogCells : {size_t(0), size_t(24), size_t(400)}) {
        SavedMatch match;
        std::string why;
        if (!parseSavedMatch(record, extra, fogCells, match, why)) {
            if (why.empty()) __builtin_trap();  // a refusal always says why
            continue;
        }
        // The restore indexes the fog cells with these digits and makes objects of these types.
        if (!match.fogDigits.empty() && match.fogDigits.size() < fogCells) __builtin_trap();
        for (char c : match.fogDigits)
            if (c < '0' || c > '3') __builtin_trap();
        if (match.difficulty < 0 || match.difficulty > 3) __builtin_trap();
        for (const SavedMatch::Object& o : match.objects) {
            if (o.type < 0 || o.side < 0 || o.side > 3 || o.energy < 0 || o.maxEnergy < 0) __builtin_trap();
            for (int queued : o.queue)
                if (queued < -1) __builtin_trap();
        }
    }
    return 0;
}
