/*
 * Turns a comma-separated sheet into a table of key, column and text, and serves texts and fonts
 * from it in the current language. The sheet has to be loaded before the lookups, because an
 * unknown key is returned as its own text. The language is worked out anew on each call from the
 * stored choice, then the device, then type 0. As the table holds all columns, a new choice needs
 * no reload, but labels already set keep their old text until they are set again.
 */
#include "common/LanguageManager.h"

#include "common/GameManager.h"
#include "common/StoreKeys.h"
#include "platform/Device.h"
#include "render/Label.h"
#include "storage/FileUtils.h"
#include "ui/Text.h"

using namespace engine;

namespace {
// The column must match a header cell of the sheet exactly, or each lookup in that language
// returns the key.
struct LanguageEntry {
    int type;
    const char* column;
    const char* font;
};

// Supported languages: sheet column and font of each language type.
const LanguageEntry kLanguages[] = {
    {0, "english", "BMDOHYEON.ttf"},  {2, "french", "Helveticas"},  {4, "german", "Helveticas"},
    {5, "spanish", "Helveticas"},     {7, "russian", "Helveticas"}, {8, "korean", "BMDOHYEON.ttf"},
    {9, "japanese", "Helveticas"},    {11, "pt", "Helveticas"},     {15, "turkish", "Helveticas"},
};
// Stands in for type numbers missing from the table, such as 1 or 3: the text is English, but the
// font differs from that of type 0.
const LanguageEntry kOtherLanguage = {-1, "english", "Helveticas"};

// Device languages the game follows when the player chose none.
const int kDeviceLanguages[] = {8, 5, 7, 15, 4, 2, 9};

const LanguageEntry& languageEntry(int type) {
    for (const LanguageEntry& entry : kLanguages)
        if (entry.type == type) return entry;
    return kOtherLanguage;
}

// The search resumes behind the inserted text, so a replacement that contains the searched text is
// not replaced again. The searched text must not be empty, or the loop would never end.
void replaceAll(std::string& text, const std::string& from, const std::string& to) {
    for (size_t at = text.find(from); at != std::string::npos; at = text.find(from, at + to.size()))
        text.replace(at, from.size(), to);
}

// Removes every double quote; commas inside a quoted span become backquotes
// so that the comma split keeps them in their cell.
std::string quotePass(const std::string& text) {
    std::string out;
    out.reserve(text.size());
    bool inside = false;
    // A position in the output, not in the input, because the dropped quotes make the two drift
    // apart.
    size_t openedAt = 0;
    for (char c : text) {
        if (c != '"') {
            out += c;
            continue;
        }
        if (inside) {
            // Commas change only once the closing quote is found: a,"x,y",b becomes a,x`y,b. After
            // an unclosed quote they stay separators. Doubled quotes just open and close an empty
            // span and vanish.
            for (size_t i = openedAt; i < out.size(); ++i)
                if (out[i] == ',') out[i] = '`';
        } else {
            openedAt = out.size();
        }
        inside = !inside;
    }
    return out;
}
}  // namespace

LanguageManager* LanguageManager::m_mySingleton = nullptr;

LanguageManager* LanguageManager::getInstance() {
    if (!m_mySingleton) m_mySingleton = new LanguageManager();
    return m_mySingleton;
}

// Drops the reference that came from new. Pointers obtained earlier must not be used afterwards;
// the next getInstance builds a fresh object.
void LanguageManager::destroyInstance() {
    if (!m_mySingleton) return;
    m_mySingleton->release();
    m_mySingleton = nullptr;
}

void LanguageManager::loadLanguageSheet() {
    loadLanguageSheetFromString(FileUtils::getInstance()->getStringFromFile(kSheetFile));
}

// The first row names the columns and the first cell of each later row is the key. Loading adds to
// the table: a repeated key replaces its whole earlier row, and keys absent from the new text
// stay.
void LanguageManager::loadLanguageSheetFromString(const std::string& text) {
    ValueVector rows = GameManager::split(quotePass(text), "\r\n");
    ValueVector header = GameManager::split(rows[0].asString(), ",");
    for (size_t i = 1; i < rows.size(); ++i) {
        ValueVector cells = GameManager::split(rows[i].asString(), ",");
        ValueMap row;
        // Cells beyond the header have no column name and are dropped.
        for (size_t j = 1; j < cells.size() && j < header.size(); ++j) {
            std::string cell = cells[j].asString();
            // Undoes the protection of quoted commas after the split. A backquote typed in the
            // sheet therefore also ends up as a comma.
            replaceAll(cell, "`", ",");
            row[header[j].asString()] = Value(std::move(cell));
        }
        languageTable[cells[0].asString()] = Value(std::move(row));
    }
}

std::string LanguageManager::getText(const std::string& textId) const { return getTextIn(textId, getLanguageType()); }

// Falls back to the key when the row or the column is missing, but a cell that is present and
// empty gives an empty text.
std::string LanguageManager::getTextIn(const std::string& textId, int languageType) const {
    auto found = languageTable.find(textId);
    if (found == languageTable.end()) return textId;
    const ValueMap& row = found->second.asValueMap();
    auto cell = row.find(getColumnName(languageType));
    // A short row has no text in this language: the key stays readable.
    if (cell == row.end()) return textId;
    std::string text = cell->second.asString();
    // The sheet writes a line break as a backslash followed by n, since real line ends separate
    // its rows.
    replaceAll(text, "\\n", "\n");
    replaceAll(text, "`", ",");
    return text;
}

// Replaces only the first %d and leaves other percent signs alone: "%d / %d" with 5 gives "5 /
// %d", so a second call can fill the next one.
std::string LanguageManager::withNumber(const std::string& pattern, int number) {
    const size_t at = pattern.find("%d");
    if (at == std::string::npos) return pattern;
    return pattern.substr(0, at) + std::to_string(number) + pattern.substr(at + 2);
}

// A stored choice is returned unchecked, even if no entry exists for it. A device language counts
// only if listed: type 11 has a column, but a device set to it gets 0 unless the player chooses
// it.
int LanguageManager::getLanguageType() const {
    int selected = storeKey::get(storeKey::kSelectedLanguage);
    if (selected >= 0) return selected;
    int device = Device::getLanguageNumber();
    for (int supported : kDeviceLanguages)
        if (supported == device) return device;
    return 0;
}

const char* LanguageManager::getColumnName(int languageType) { return languageEntry(languageType).column; }

const char* LanguageManager::getLocalizedFont() const { return languageEntry(getLanguageType()).font; }

// Shows the text as given, without looking it up as a key; null counts as empty. Only type 8 is
// drawn from the font file, the others through the system font call.
Label* LanguageManager::getLocalizedLabel(const char* text, const Color4B& color, int size) const {
    std::string shown = text ? text : "";
    Label* label = getLanguageType() == 8
                       ? Label::createWithTTF(shown, "BMDOHYEON.ttf", static_cast<float>(size))
                       : Label::createWithSystemFont(shown, getLocalizedFont(), static_cast<float>(size), Size::ZERO,
                                                     TextHAlignment::LEFT, TextVAlignment::TOP);
    if (label) label->setTextColor(color);
    return label;
}

Label* LanguageManager::getLocalizedLabel() const { return getLocalizedLabel("", Color4B(255, 255, 255, 255), 40); }

// Leaves the font alone, unlike the overload for ui::Text, and skips the update when the text is
// unchanged.
void LanguageManager::setLocalizedString(Label* lbl, const std::string& str) const {
    if (!lbl) return;
    std::string text = getText(str);
    if (text != lbl->getString()) lbl->setString(text);
}

void LanguageManager::setLocalizedString(ui::Text* lbl, const std::string& str) const {
    setLocalizedStringNotKey(lbl, getText(str));
}

void LanguageManager::setLocalizedStringNotKey(ui::Text* lbl, const std::string& text) const {
    if (!lbl) return;
    lbl->setString(text);
    lbl->setFontName(getLocalizedFont());
    lbl->setFontSize(lbl->getFontSize());

    int outline = lbl->getLabel() ? lbl->getLabel()->getOutlineSize() : 0;
    int language = getLanguageType();
    bool systemFont = language != 8 && language != 0;
    // Only languages other than 0 and 8 go on to the outline built from copies. Existing children
    // also count as a reason, so copies from an earlier call are rebuilt with the new text.
    if (!systemFont || (outline < 1 && lbl->getChildrenCount() == 0)) return;

    // Removes all children, not just earlier copies, so a label passed here must not hold children
    // of its own.
    lbl->removeAllChildren();
    // Integer division, so an outline of 3 gives an offset of 1 and an outline of 1 gives 0.
    const float e = static_cast<float>(outline / 2);
    // Offsets by tag 0 to 3: left, right, up, down.
    const Vec2 kOffsets[4] = {Vec2(-e, 0), Vec2(e, 0), Vec2(0, e), Vec2(0, -e)};
    ui::Widget* source = lbl;
    ui::Text* last = nullptr;
    for (int tag : kOutlineCopyTags) {
        auto* copy = dynamic_cast<ui::Text*>(source->clone());
        if (!copy) return;
        copy->setTag(tag);
        lbl->addChild(copy, -1);
        // The next clone is taken from this copy, which has no children, and not from the label,
        // which now has some.
        source = last = copy;
    }
    // The point at which a copy exactly covers the label. With a centred anchor and a size of 100
    // by 40 it is (50, 20), and an offset of 1 puts the left copy at (49, 20).
    const Vec2 cover = last->getAnchorPointInPoints();
    for (int tag = 0; tag < 4; ++tag) {
        auto* copy = dynamic_cast<ui::Text*>(lbl->getChildByTag(tag));
        if (!copy) continue;
        copy->setPosition(cover + kOffsets[tag]);
        copy->setTextColor(Color4B::BLACK);
    }
    lbl->setLocalZOrder(lbl->getLocalZOrder() + 1);
}
