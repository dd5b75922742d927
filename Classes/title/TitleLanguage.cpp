// Title: the language popup. Each of its nine buttons is labelled with the
// language's name in that language (read from the language's own column of
// the sheet); a press moves the check mark and keeps the choice in the
// popup's tag (-1: none yet); OK stores the choice and restarts the game from
// the intro, so every screen is built again in the new language.
#include <iterator>

#include "base/Log.h"
#include "common/LanguageManager.h"
#include "common/StoreKeys.h"
#include "title/Title.h"
#include "ui/Text.h"
#include "ui/Widget.h"

using namespace engine;

namespace {
constexpr int kNoChoice = -1;
constexpr int kEnglishTag = 1;
constexpr int kEnglishNumber = 0;
const char* const kSystemFont = "arial";
}  // namespace

const Title::LanguageChoice Title::kLanguageChoices[9] = {
    {"btnKorean", 8, "korean", false},   {"btnEnglish", 0, "english", false}, {"btnRussian", 7, "russian", true},
    {"btnFrench", 2, "french", true},    {"btnSpanish", 5, "spanish", true},  {"btnGerman", 4, "german", true},
    {"btnTurkish", 15, "turkish", true}, {"btnJapanese", 9, "japanese", false}, {"btnPt", 11, "portuguese", true},
};

void Title::onLanguageClick() {
    Node* popup = openPopup("LanguagePopup.csb", "languagePopup", kSmallPopupZOrder, false);
    if (!popup) return;
    layout.onClick(popup, "btnBlock", [this](Ref*) { closePopup(); });
    popup->setTag(kNoChoice);
    if (ui::Widget* ok = layout.onClick(popup, "btnOk", [this](Ref*) { onLanguageOkClick(); }))
        layout.setText(ok, "lbl", "ok");
    layout.setText(popup, "lblTitle", "language");

    LanguageManager* language = LanguageManager::getInstance();
    const int current = language->getLanguageType();
    Node* check = layout.node(popup, "imgCheck");
    for (const LanguageChoice& choice : kLanguageChoices) {
        ui::Widget* button = layout.onClick(popup, choice.button, [this](Ref* sender) { onLanguageButtonClick(sender); });
        if (!button) continue;
        // A stored number that is none of these leaves the mark where the layout has it.
        if (choice.number == current) moveOnto(check, button);
        auto* label = dynamic_cast<ui::Text*>(layout.node(button, "lbl"));
        if (!label) continue;
        label->setString(language->getTextIn(choice.label, choice.number));
        if (choice.arial) label->setFontName(kSystemFont);
    }
    // From the first opening on the language is stored, even when the device's was in use.
    storeKey::set(storeKey::kSelectedLanguage, current);
}

void Title::onLanguageButtonClick(Ref* sender) {
    Node* popup = getChildByName("languagePopup");
    auto* button = dynamic_cast<Node*>(sender);
    if (!popup || !button) return;
    const int tag = button->getTag();
    popup->setTag(tag);
    const bool known = tag >= 0 && tag < static_cast<int>(std::size(kLanguageChoices));
    moveOnto(layout.node(popup, "imgCheck"), layout.node(popup, kLanguageChoices[known ? tag : kEnglishTag].button));
}

void Title::onLanguageOkClick() {
    Node* popup = getChildByName("languagePopup");
    const int tag = popup ? popup->getTag() : kNoChoice;
    if (tag < 0) {
        closePopup();
        return;
    }
    const bool known = tag < static_cast<int>(std::size(kLanguageChoices));
    if (!known) log("Title: language button tag %d is none of the nine; English", tag);
    storeKey::set(storeKey::kSelectedLanguage, known ? kLanguageChoices[tag].number : kEnglishNumber);
    // Also when it is the language in use: the screens are built again either way.
    restartTheGame();
}
