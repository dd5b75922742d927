// CSV sheets: the battle tables, the language sheet and the split they share.
#include "FuzzSupport.h"
#include "common/GameManager.h"
#include "common/LanguageManager.h"

// Sends one text through the splitter, the battle table parser and the language loader in turn,
// discarding what they return.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    fuzz::quiet();
    std::string text = fuzz::text(data, size);
    for (const char* separators : {",", "\r\n", "_", "/|"}) GameManager::split(text, separators);

    engine::ValueMap table;
    GameManager::parseBattleSheet(text, table);
    for (const auto& [key, row] : table) {
        for (const auto& [column, cell] : row.asValueMap()) {
            std::string found;
            if (GameManager::findCell(table, key, column, found)) GameManager::cellToInt(found);
            // A cell may hold a list: "3_5" is converted as 3, then 5.
            for (const engine::Value& part : GameManager::split(cell.asString(), "_"))
                GameManager::cellToInt(part.asString());
        }
    }

    LanguageManager::getInstance()->loadLanguageSheetFromString(text);
    // The loaded sheet sits in a singleton; destroying it keeps one input's entries from the next.
    LanguageManager::destroyInstance();
    fuzz::drain();
    return 0;
}
