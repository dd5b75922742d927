// The editor menu: four modes (save, load, play, upload), six slots in the
// settings store, a confirmation box, and the ways out of the editor (load a
// slot into a new editor, play it in the battle world, quit to the title).
// Every way out tears the editor down before the scene is replaced.
#include <algorithm>
#include <cstdio>

#include "actions/Actions.h"
#include "base/Log.h"
#include "battle/HelloWorld.h"
#include "battle/UserMapText.h"
#include "core/Director.h"
#include "common/GameManager.h"
#include "common/LanguageManager.h"
#include "core/Scene.h"
#include "common/StoreKeys.h"
#include "common/TextFit.h"
#include "core/Transition.h"
#include "editor/EditorHud.h"
#include "editor/EditorWorld.h"
#include "net/TolvaneServerManager.h"
#include "title/Title.h"
#include "ui/Button.h"
#include "ui/LayoutLoader.h"
#include "ui/Text.h"
#include "ui/TextField.h"
#include "ui/UIHelper.h"

using namespace engine;

namespace {

// showUpload opens the form under this name and onUploadMapClick finds it by the same name to read
// the text field.
const char* const kUploadForm = "UploadMap";

// The label of a slot never saved.
const char* const kEmptySlot = storeKey::kMapSlotName.fallback;

struct ModeButton {
    const char* widget;
    const char* word;  // language key of the mode, also the menu's title
};
// A row's index is stored as the button's tag and becomes selectedMenuMode, so the order must
// match kSaveMode, kLoadMode, kPlayMode and kUploadMode. Swapping two rows would make a button do
// the other's work.
const ModeButton kModes[] = {
    {"btnSave", "save"}, {"btnLoad", "load"}, {"btnPlay", "play"}, {"btnUpload", "upload"}};
constexpr int kModeCount = int(sizeof kModes / sizeof kModes[0]);

constexpr int kMenuSound = 3, kExitSound = 5;
// A label keeps a twentieth of its button's width clear of each side.
constexpr float kLabelMarginDivisor = 10;
constexpr float kTitleFadeSeconds = 2.0f;

// Accepts a null root and gives null when nothing is found, so lookups can be chained on a popup
// that may not be open.
ui::Widget* widget(Node* root, const std::string& name) { return root ? ui::Helper::seekWidgetByName(root, name) : nullptr; }

// Sets the "lbl" text child of a widget, drawn smaller when it is wider than the widget.
void setChildLabel(Node* button, const std::string& text) {
    auto* lbl = dynamic_cast<ui::Text*>(button ? ui::Helper::seekWidgetByName(button, "lbl") : nullptr);
    if (!lbl) return;
    lbl->setString(text);
    // Measured after the new text is set, because the fit depends on it. A button 200 wide limits
    // its text to 180, which leaves 10 clear on each side.
    const float width = button->getContentSize().width;
    textFit::toWidth(lbl, lbl->getContentSize().width, width - width / kLabelMarginDivisor);
}

// Puts a layout's root with its centre at `centre` (scaling pop-ins then grow from the middle).
void centreOn(Node* node, Vec2 centre) {
    node->setAnchorPoint(Vec2(0.5f, 0.5f));
    node->setPosition(centre);
}

}  // namespace

std::string EditorHud::getSlotLabel(int slot) { return storeKey::get(storeKey::kMapSlotName, slot); }

std::string EditorHud::getSlotText(int slot) { return storeKey::get(storeKey::kMapSlotText, slot); }

// Months and days are padded with a space, not a zero: month 3 and day 7 end the label in "/ 3/
// 7".
std::string EditorHud::formatSaveLabel(int year, int month, int day) {
    char label[32];
    std::snprintf(label, sizeof label, "%d/%2d/%2d", year, month, day);
    return label;
}

// ---------------------------------------------------------------- the menu

void EditorHud::onMenuClick() {
    GameManager::getInstance()->playSoundEffect(kMenuSound);
    // The name matters: onMenuModeClick and saveMap look the open menu up by it.
    Node* menu = openPopup("EditMenu.csb", kMenuZOrder, "editMenu");
    if (!menu) return;
    centreOn(menu, Vec2(size.width / 2, size.height / 2));
    ddiyong(menu);

    if (ui::Widget* close = widget(menu, "btnClose")) close->addClickEventListener([this](Ref*) { closePopup(); });
    for (int mode = 0; mode < kModeCount; ++mode) {
        ui::Widget* button = widget(menu, kModes[mode].widget);
        if (!button) continue;
        // onMenuModeClick reads the mode back from this tag. Slots below use tags from 0 as well,
        // which is no clash because they have a handler of their own.
        button->setTag(mode);
        button->addClickEventListener([this](Ref* sender) { onMenuModeClick(sender); });
        setChildLabel(button, textOf(kModes[mode].word));
    }
    if (ui::Widget* quit = widget(menu, "btnQuit")) {
        quit->addClickEventListener([this](Ref*) { onExitClick(); });
        setChildLabel(quit, textOf("exit"));
    }
    for (int slot = 0; slot < kSlotCount; ++slot) {
        ui::Widget* button = widget(menu, "btnSlot" + std::to_string(slot));
        if (!button) continue;
        button->setTag(slot);
        button->addClickEventListener([this](Ref* sender) { showMenuConfirm(sender); });
    }
    refreshSlotLabels(menu);
    // The mode is a member and is not reset here, so the menu reopens in the mode last chosen.
    showMenuMode(menu);
}

// Shows selectedMenuMode by colouring its button and setting the title. The mode must already be
// in range, as it indexes kModes unchecked.
void EditorHud::showMenuMode(Node* menu) {
    for (int mode = 0; mode < kModeCount; ++mode)
        if (ui::Widget* button = widget(menu, kModes[mode].widget))
            button->setColor(mode == selectedMenuMode ? Color3B::GREEN : Color3B::WHITE);
    if (auto* title = dynamic_cast<ui::Text*>(widget(menu, "lblTitle")))
        LanguageManager::getInstance()->setLocalizedString(title, kModes[selectedMenuMode].word);
}

// Reads the labels back from the store, so a new label has to be stored before this is called. A
// null menu does no harm, since both helpers accept null.
void EditorHud::refreshSlotLabels(Node* menu) {
    for (int slot = 0; slot < kSlotCount; ++slot)
        setChildLabel(widget(menu, "btnSlot" + std::to_string(slot)), getSlotLabel(slot));
}

void EditorHud::onMenuModeClick(Ref* sender) {
    auto* button = dynamic_cast<Node*>(sender);
    if (!button) return;
    const int mode = button->getTag();
    // The one place where a clicked mode is checked; the menu title and the confirmation text
    // index kModes with it afterwards.
    if (mode < 0 || mode >= kModeCount) {
        log("EditorHud::onMenuModeClick: no menu mode %d; refused", mode);
        return;
    }
    selectedMenuMode = mode;
    Node* menu = getChildByName("editMenu");
    showMenuMode(menu);
    // The turns of 10, -20 and 10 degrees add up to zero, so the panel ends at the angle it
    // started from, even when quick clicks overlap.
    if (Node* slots = menu ? ui::Helper::seekNodeByName(menu, "imgSlotBackground") : nullptr)
        slots->runAction(Sequence::create(EaseOut::create(RotateBy::create(0.1f, 10), 2), RotateBy::create(0.1f, -20),
                                          EaseOut::create(RotateBy::create(0.1f, 10), 2)));
}

void EditorHud::showMenuConfirm(Ref* sender) {
    auto* button = dynamic_cast<Node*>(sender);
    if (!button) return;
    const int slot = button->getTag();
    if (slot < 0 || slot >= kSlotCount) {
        log("EditorHud::showMenuConfirm: no slot %d; refused", slot);
        return;
    }
    // Stored for the action that follows the confirmation, which gets no slot passed to it.
    selectedMenuSlot = slot;
    // A slot that still has the fallback label was not saved, so there is no map to upload and the
    // box is not opened.
    if (selectedMenuMode == kUploadMode && getSlotLabel(slot) == kEmptySlot) {
        showInstanceMessage(textOf("save before upload"), 0);
        return;
    }
    Node* box = openPopup("MessageBox.csb", kMessageBoxZOrder, "messageBox");
    if (!box) return;
    box->setPositionX((size.width - box->getContentSize().width) / 2);
    for (const char* name : {"btnBlock", "btnNo"})
        if (ui::Widget* no = widget(box, name)) no->addClickEventListener([this](Ref*) { closePopup(); });
    ui::Widget* yes = widget(box, "btnYes");
    if (yes) yes->addClickEventListener([this](Ref*) { onMenuConfirmClick(); });
    // The box's own layout has "yes" and "no" the other way round.
    if (ui::Widget* no = widget(box, "btnNo"); no && yes) {
        const Vec2 at = yes->getPosition();
        yes->setPosition(no->getPosition());
        no->setPosition(at);
    }
    if (auto* description = dynamic_cast<ui::Text*>(widget(box, "lblDescription")))
        description->setString(textOf(kModes[selectedMenuMode].word) + "?");
}

void EditorHud::onMenuConfirmClick() {
    // The box must close before the action runs: upload opens a popup of its own, which a later
    // closePopup would hit instead, and load and play replace the scene.
    closePopup();
    switch (selectedMenuMode) {
        case kSaveMode: saveMap(); break;
        case kLoadMode: loadMap(); break;
        case kPlayMode: playMap(); break;
        case kUploadMode: showUpload(); break;
        default: break;
    }
}

// ---------------------------------------------------------------- save, load, play, upload, quit

void EditorHud::saveMap() {
    // Refusing here keeps a map that failed to load from overwriting the good text in the slot.
    if (!world || world->isMapDataError) {
        log("EditorHud::saveMap: no map to save");
        showInstanceMessage(textOf("map data error"), 0);
        return;
    }
    const std::string text = world->buildMapText();
    TolvaneServerManager* server = TolvaneServerManager::getInstance();
    // Before the server clock is known its fallback dates the save 1970/ 1/ 1.
    const std::string label = formatSaveLabel(server->getYear(), server->getMonth(), server->getDay());
    // A slot is two entries under one index, the label and the map text. The label is stored
    // before the refresh because the menu reads it from the store.
    storeKey::set(storeKey::kMapSlotName, label, selectedMenuSlot);
    refreshSlotLabels(getChildByName("editMenu"));
    storeKey::set(storeKey::kMapSlotText, text, selectedMenuSlot);
}

void EditorHud::handOverSlot() {
    // The next scene gets its map through the GameManager, which outlives this HUD. Both callers
    // do this before building that scene, so the text is in place by then.
    GameManager::getInstance()->loadMapData = getSlotText(selectedMenuSlot);
    removeListener();
}

void EditorHud::loadMap() {
    handOverSlot();
    Director::getInstance()->replaceScene(EditorWorld::scene(0, false));
}

// What is played is the text saved in the slot, so edits made in the open map since the last save
// are not in it.
void EditorHud::playMap() {
    handOverSlot();
    GameManager::getInstance()->nextScene = 0;
    Director::getInstance()->replaceScene(HelloWorld::scene(-5, 0, false));
}

void EditorHud::showUpload() {
    Node* form = openPopup("UploadMap.csb", kUploadZOrder, kUploadForm);
    if (!form) return;
    form->setPositionX((size.width - form->getContentSize().width) / 2);
    ddiyong(form);
    if (auto* name = dynamic_cast<ui::Text*>(widget(form, "lblName"))) name->setString(textOf("name"));
    if (auto* note = dynamic_cast<ui::Text*>(widget(form, "lblDescription"))) note->setString(textOf("map desc"));
    if (ui::Widget* upload = widget(form, "btnUpload")) {
        upload->addClickEventListener([this](Ref*) { onUploadMapClick(); });
        setChildLabel(upload, textOf("upload"));
    }
    for (const char* close : {"btnClose", "btnBlock"})
        if (ui::Widget* button = widget(form, close)) button->addClickEventListener([this](Ref*) { closePopup(); });
}

// Checks the name, the open map and the stored slot in that order, and sends nothing until all
// have passed. Each refusal leaves the form open, so the name can be corrected.
void EditorHud::onUploadMapClick() {
    // A missing field gives an empty name and so ends in the same message as a blank one.
    auto* field = dynamic_cast<ui::TextField*>(widget(getChildByName(kUploadForm), "tfName"));
    const std::string name = field ? field->getString() : std::string();
    if (name.empty()) {
        showInstanceMessage(textOf("input name"), 0);
        return;
    }
    // This test also guarantees the world that the parsing below takes the map size from.
    if (!world || world->enemyArray.empty()) {
        showInstanceMessage(textOf("no enemy exist"), 0);
        return;
    }
    // The separators of the server's map list.
    if (name.find_first_of(",_/") != std::string::npos) {
        showInstanceMessage(textOf("do not use special character") + " ( _ , / )", 0);
        return;
    }
    // What is sent is the slot, not the open map: it must hold an enemy too, and be a map the battle reads.
    const std::string text = getSlotText(selectedMenuSlot);
    UserMap map;
    std::string why;
    if (!parseUserMap(text, world->mapSize, map, why)) {
        log("EditorHud::onUploadMapClick: slot %d refused: %s", selectedMenuSlot, why.c_str());
        showInstanceMessage(textOf("map data error"), 0);
        return;
    }
    // A slot saved before the first enemy was placed is refused here, although the open map passed
    // the same test above.
    const bool enemy = std::any_of(map.objects.begin(), map.objects.end(),
                                   [](const UserMap::Object& o) { return o.section == UserMap::kEnemies; });
    if (!enemy) {
        showInstanceMessage(textOf("no enemy exist"), 0);
        return;
    }
    showIndicator();
    // oneSecUpdate ignores replies until this state is set, so it comes before the request goes
    // out.
    uploadHandleState = kUploadSent;
    _uploadWait.start();
    TolvaneServerManager* server = TolvaneServerManager::getInstance();
    // Only this upload's error may end the wait.
    server->isFailedToGetNetworkData = false;
    server->uploadMap(name, text);
}

void EditorHud::oneSecUpdate(float) {
    if (uploadHandleState != kUploadSent) return;
    TolvaneServerManager* server = TolvaneServerManager::getInstance();
    // No return here: an answer that has arrived all the same is still handled just below.
    if (ReplyWait::takeClientFailure()) {
        hideIndicator();
        _uploadWait.stop();
    }
    // A negative state means no answer yet. This is tested before the wait is, so an answer that
    // comes after the time-out is still shown to the player.
    if (server->uploadState >= 0) {
        hideIndicator();
        _uploadWait.stop();
        // Success closes the form, while a name already taken leaves it open for another try.
        // Other answers just end the wait.
        if (server->uploadState == TolvaneServerManager::kMapDone) {
            closePopup();
            showInstanceMessage(textOf("success"), 0);
        } else if (server->uploadState == TolvaneServerManager::kMapNameTaken) {
            showInstanceMessage(textOf("same name exist"), 0);
        }
        // Puts the state back so the same answer is not reported again at the next call.
        server->uploadState = TolvaneServerManager::kMapAsked;
        return;
    }
    // Once the wait is over, errors and the time-out no longer matter.
    if (!_uploadWait.waiting()) return;
    // An error other than "map exist" sets no state: the client's flag ends the wait, as does the time-out.
    if (server->isFailedToGetNetworkData) {
        server->isFailedToGetNetworkData = false;
        hideIndicator();
        _uploadWait.stop();
    } else if (_uploadWait.secondPassed()) {
        log("EditorHud: no usable upload reply came; the wait ends");
        hideIndicator();
    }
}

void EditorHud::onExitClick() {
    GameManager::getInstance()->playSoundEffect(kExitSound);
    // Taken off before the scene is replaced, as handOverSlot does on the other ways out. Nothing
    // is saved or asked here, so changes since the last save are dropped.
    removeListener();
    Director::getInstance()->replaceScene(TransitionFade::create(kTitleFadeSeconds, Title::scene()));
}
