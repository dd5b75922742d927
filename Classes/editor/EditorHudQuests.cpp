// The action game's quest tracker on the editor HUD (three slots whose counts
// live in their widgets' tags), the quest-done alert, the two-option dialog,
// the reset that starts the action game over in a fresh editor scene, and the
// select key's guard before the inventory page.
// Nothing in the game opens the menu page whose entries reach them.
#include <climits>
#include <cstdio>

#include "base/Log.h"
#include "core/Director.h"
#include "common/GameManager.h"
#include "common/LanguageManager.h"
#include "common/StoreKeys.h"
#include "editor/EditorHud.h"
#include "editor/EditorWorld.h"
#include "legacy/Inventory.h"
#include "render/Label.h"
#include "ui/ImageView.h"
#include "ui/LayoutLoader.h"
#include "ui/Text.h"

using namespace engine;

namespace {

// Each operation finds its widgets by name under the HUD or a loaded layout and goes on without
// those it can't find. A quest slot keeps its state in its own nodes: initQuest writes the counts
// into tags and the item into the picture's name, and checkQuestForCollectingItem later reads them
// back. The alert and the dialog share one order: load the layout, claim a popup slot, then attach
// and fill it, so a refusal changes nothing on screen. The reset asks through the dialog first,
// and processReset then rewrites the stored progress before it replaces the scene.
const char* const kAbDialogLayout = "Dialog.csb";
const char* const kSelectDialogLayout = "SelectDialog.csb";
// The quest icon's picture is its child of this tag.
constexpr int kQuestImageTag = 0;
// The reset's hero: level and experience 0, the starting weapon and nothing else worn, full health.
const char* const kStartWeapon = "sword";
const char* const kStartSavePoint = "0_4_2";
constexpr int kStartHealth = 60;
// The broken-pot keys the reset clears: stages 0-9, rooms 0-4, pots 0-4.
constexpr int kPotStages = 10, kPotRooms = 5, kPotsARoom = 5;

// Two ints take at most 11 characters each, so with the slash and the terminator the longest text
// needs 24 of the 32 bytes.
std::string countText(int count, int required) {
    char text[32];
    std::snprintf(text, sizeof text, "%d/%d", count, required);
    return text;
}

// The format is merely put in front, not interpreted, so a percent sign in a translated option
// stays as it is.
std::string optionText(const char* format, const std::string& option) {
    return format + option;
}

// Null both when the name is absent and when the node found is not a Text, so callers test one
// condition.
ui::Text* textIn(Node* root, const char* name) { return dynamic_cast<ui::Text*>(ItemPages::findNamed(root, name)); }

}  // namespace

// ---------------------------------------------------------------- quest slots

void EditorHud::initQuest(int index, const std::string& itemName, int count, int required) {
    // A required count of zero or less hides the slot. Its texts and tags are still written, but
    // the picture and the remembered item name keep their last values.
    const bool shown = required > 0;
    auto* label = dynamic_cast<ui::Text*>(getChildByName(numbered("lblQuest%d", index)));
    Node* icon = getChildByName(numbered("questIcon%d", index));
    if (label) {
        label->setString(countText(count, required));
        // The tag is the collected count the text shows, so the next collected item counts on from it.
        label->setTag(count);
        label->setVisible(shown);
    }
    if (icon) {
        // The icon's tag holds the required count, the second number of the text when
        // checkQuestForCollectingItem rebuilds it.
        icon->setTag(required);
        icon->setVisible(shown);
        if (label) label->setPositionX(icon->getPositionX());
    }
    if (!label || !icon) log("EditorHud::initQuest: quest slot %d lacks its label or icon; skipped", index);
    if (!shown) return;
    if (auto* image = icon ? dynamic_cast<ui::ImageView*>(icon->getChildByTag(kQuestImageTag)) : nullptr) {
        // Without a world, or for an item with no sprite name, the frame is empty and the picture
        // already there stays.
        const std::string frame = world ? world->getItemSpriteName(ItemSheets::kUsableItem, itemName) : std::string();
        if (!frame.empty()) image->loadTexture(frame, ui::TextureResType::PLIST);
        // The picture's name is the key that collected items are matched against, so it must be
        // set even when no texture was loaded.
        image->setName(itemName);
    }
    // Pointers to the three members let the index choose one. The range test keeps an index
    // outside the slots from reaching past the array.
    std::string* names[kQuestSlots] = {&questItemName0, &questItemName1, &questItemName2};
    if (index >= 0 && index < kQuestSlots) *names[index] = itemName;
}

// Goes through the slots without stopping at a match, so two slots asking for the same item both
// advance. With 2 in the label's tag and 5 in the icon's, one more item gives tag 3 and the text
// "3/5".
void EditorHud::checkQuestForCollectingItem(const std::string& itemName) {
    for (int i = 0; i < kQuestSlots; ++i) {
        Node* icon = getChildByName(numbered("questIcon%d", i));
        Node* image = icon ? icon->getChildByTag(kQuestImageTag) : nullptr;
        if (!image || image->getName() != itemName) continue;
        auto* label = dynamic_cast<ui::Text*>(getChildByName(numbered("lblQuest%d", i)));
        if (!label) continue;
        // Holds at INT_MAX, since adding one there would be signed overflow.
        const int collected = label->getTag() < INT_MAX ? label->getTag() + 1 : INT_MAX;
        label->setTag(collected);
        label->setString(countText(collected, icon->getTag()));
    }
}

// ---------------------------------------------------------------- the alert and the two-option dialog

void EditorHud::showQuestDoneAlert() {
    Node* alert = ui::LayoutLoader::createNode(kSelectDialogLayout);
    if (!alert) {
        log("EditorHud: no layout \"%s\"; no quest alert", kSelectDialogLayout);
        return;
    }
    // The slot is claimed before the world is paused, so a refused alert does not leave the world
    // standing still.
    if (!setAsPopup(alert)) {
        log("EditorHud: both popup slots are taken; no quest alert");
        return;
    }
    if (world) world->pauseLayer();
    addChild(alert, kSelectDialogZOrder);
    alert->setPositionX(size.width / 2 - alert->getContentSize().width / 2);
    alert->setTag(kGoToQuestAlert);
    ddiyong(alert);
    selectDialog = alert;

    LanguageManager* language = LanguageManager::getInstance();
    ropeAround(findNamed(alert, "imgBack"));
    if (Label* title = changeTextWithLabel(textIn(alert, "lblTitle"), 0)) {
        // The width is in the label's own units, before its scale. Dividing by the scale makes the
        // wrapped title span kDialogTitleWidth on screen: at scale 0.5 the label gets twice that
        // width.
        title->setWidth(kDialogTitleWidth / title->getScale());
        language->setLocalizedString(title, "go to quest npc");
    }
    if (ui::Text* a = textIn(alert, "lblOptionA")) a->setString(optionText("A. ", language->getText("yes")));
    if (ui::Text* b = textIn(alert, "lblOptionB")) b->setString(optionText("B. ", language->getText("no")));
}

// Unlike the quest alert, this leaves the world running. The dialog type travels in the dialog's
// tag, so one layout serves several questions.
void EditorHud::showABDialog(const std::string& title, const std::string& optionA, const std::string& optionB,
                             int dialogType) {
    Node* dialog = ui::LayoutLoader::createNode(kAbDialogLayout);
    if (!dialog) {
        log("EditorHud: no layout \"%s\"; no dialog", kAbDialogLayout);
        return;
    }
    if (!setAsPopup(dialog)) {
        log("EditorHud: both popup slots are taken; no dialog");
        return;
    }
    addChild(dialog, kAbDialogZOrder);
    dialog->setPositionX(size.width / 2 - dialog->getContentSize().width / 2);
    abDialog = dialog;
    dialog->setTag(dialogType);

    ropeAround(findNamed(dialog, "imgBack"));
    if (ui::Text* text = textIn(dialog, "lblTitle")) {
        // The string is set first because the next call works on the text widget as it then
        // stands.
        text->setString(title);
        changeTextWithLabel(text, kDialogTitleWidth);
    }
    if (ui::Text* a = textIn(dialog, "lblOptionA")) {
        a->setString(optionText("A.", optionA));
        a->setTouchEnabled(true);
        a->addClickEventListener([this](Ref*) { onAClick(); });
    }
    if (ui::Text* b = textIn(dialog, "lblOptionB")) {
        b->setString(optionText("B.", optionB));
        b->setTouchEnabled(true);
        b->addClickEventListener([this](Ref*) { onBClick(); });
    }
}

// ---------------------------------------------------------------- the reset

void EditorHud::onResetClick() {
    // Nothing is erased here; the question carries kResetDialog as its type.
    LanguageManager* language = LanguageManager::getInstance();
    showABDialog(language->getText("reset ask"), language->getText("yes"), language->getText("no"), kResetDialog);
}

// Overwrites the stored hero, save point, combination and pots, then leaves the scene. The new
// scene is asked for last, after the values of a fresh start have been written.
void EditorHud::processReset() {
    ItemSheets::setHeroLevel(0, 0);
    ItemSheets::setHeroExp(0, 0);
    if (inventory) inventory->reset();
    ItemSheets::setHeroWeapon(0, kStartWeapon);
    ItemSheets::setHeroHelmet(0, "");
    ItemSheets::setHeroShoes(0, "");
    ItemSheets::setHeroShield(0, "");
    storeKey::set(storeKey::kLastSavePoint, kStartSavePoint);
    storeKey::set(storeKey::kLastSaveHealth, kStartHealth);
    storeKey::set(storeKey::kAlchyCombiningItemName, "");
    storeKey::set(storeKey::kAlchyCombineStartTime, "");
    if (world) {
        // The old world is stopped before the rest of the reset, so its scheduled updates don't
        // carry on with the game being cleared.
        world->unscheduleAll();
        world->pauseLayer();
    }
    removeListener();
    // Writes false for each stage, room and pot, 10 x 5 x 5 = 250 keys, whether or not that pot
    // was ever broken.
    for (int a = 0; a < kPotStages; ++a)
        for (int b = 0; b < kPotRooms; ++b)
            for (int c = 0; c < kPotsARoom; ++c) storeKey::set(storeKey::kPotBroken, false, a, b, c);
    storeKey::set(storeKey::kPotSoulCount, 0);
    Director::getInstance()->replaceScene(EditorWorld::scene(0, false));
}

// ---------------------------------------------------------------- the select key

void EditorHud::onSelectClick() {
    // A HUD without a world counts as not being in an event, so this test alone doesn't block the
    // page.
    const bool inEvent = world && world->isInEvent;
    if (isInScene || GameManager::getInstance()->currentStageIndex != 0 || inEvent || inputShouldWait ||
        inventoryLayer || menuLayer || firstPopup)
        return;
    showInventory();
}
