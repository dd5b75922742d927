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
namespace ui {
class Text;
}
}  // namespace engine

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
    // A sheet text used as a format of one number: only its first "%d" takes it. The sheet is
    // outside input, so a stray conversion in a translation prints as it stands.
    static std::string withNumber(const std::string& pattern, int number);
    // The text of `textId` in the column of `languageType`, whatever language is in use.
    std::string getTextIn(const std::string& textId, int languageType) const;
    int getLanguageType() const;
    // The sheet column of a language type ("english" for unsupported ones).
    static const char* getColumnName(int languageType);
    const char* getLocalizedFont() const;

    // A new label showing `text` as given (no lookup).
    engine::Label* getLocalizedLabel(const char* text, const engine::Color4B& color, int size) const;
    engine::Label* getLocalizedLabel() const;
    // Shows the text of key `str`; leaves the label alone when it already shows it.
    void setLocalizedString(engine::Label* lbl, const std::string& str) const;
    // Shows the text of key `str` in the widget, with the localized font.
    void setLocalizedString(engine::ui::Text* lbl, const std::string& str) const;
    // Shows `text` as given, with the localized font. System fonts draw no
    // outline of their own, so for those languages an outlined (or already
    // imitated) widget gets four black copies behind it, offset by half the
    // outline size to the left, right, top and bottom.
    void setLocalizedStringNotKey(engine::ui::Text* lbl, const std::string& text) const;
    // Tags of the four outline copies, in the order they are made.
    static constexpr int kOutlineCopyTags[4] = {3, 0, 1, 2};

    // key -> (column name -> text)
    engine::ValueMap languageTable;

private:
    LanguageManager() = default;
    static LanguageManager* m_mySingleton;
};
