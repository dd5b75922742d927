// LanguageManager: the texts of the language sheet, keyed by lower-case
// phrases, in the language the player chose ("SelectedLanguage") or else the
// device's when the game supports it, else English. Also picks the font and
// the label kind that suit the language. A key the sheet lacks, or whose row
// has no text in the current language, comes back unchanged.
#pragma once
#include <string>

#include "base/Color.h"
#include "base/Ref.h"
#include "base/Value.h"

namespace engine {
class Label;
}

class LanguageManager : public engine::Ref {
public:
    static LanguageManager* getInstance();
    // Tests start each case from a fresh object; the game never destroys it.
    static void destroyInstance();

    static constexpr const char* kSheetFile = "Mossbrand Language Sheet - language.csv";

    void loadLanguageSheet();
    // Fills the table from a sheet's text (what loadLanguageSheet reads).
    void loadLanguageSheetFromString(const std::string& text);

    std::string getText(const std::string& textId) const;
    int getLanguageType() const;
    // The sheet column of a language type ("english" for unsupported ones).
    static const char* getColumnName(int languageType);
    const char* getLocalizedFont() const;

    // A new label showing `text` as given (no lookup).
    engine::Label* getLocalizedLabel(const char* text, const engine::Color4B& color, int size) const;
    engine::Label* getLocalizedLabel() const;
    // Shows the text of key `str`; leaves the label alone when it already shows it.
    void setLocalizedString(engine::Label* lbl, const std::string& str) const;

    // key -> (column name -> text)
    engine::ValueMap languageTable;

private:
    LanguageManager() = default;
    static LanguageManager* m_mySingleton;
};
