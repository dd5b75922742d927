// The battle menu ("Menu.csb"): it pauses the world and, from it, the player
// resumes, saves the match into one of four slots, loads a saved match,
// switches effects and music, or quits to the title. Every screen is a popup
// on the HUD's stack: the slot lists, their confirm questions and the option
// popup are pushed over the menu, so closing one uncovers the one below.
#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <string>

#include "base/Log.h"
#include "base/Utf8.h"
#include "battle/HelloWorld.h"
#include "battle/SavedMatchRecord.h"
#include "core/Director.h"
#include "common/GameManager.h"
#include "common/LanguageManager.h"
#include "core/Layer.h"
#include "common/PopupFrame.h"
#include "common/QuilLabel.h"
#include "core/Scene.h"
#include "core/Transition.h"
#include "hud/HudLayer.h"
#include "net/GameSharing.h"
#include "net/MultiplayManager.h"
#include "title/Title.h"
#include "ui/Button.h"
#include "ui/ImageView.h"
#include "ui/LayoutLoader.h"
#include "ui/Text.h"
#include "ui/UIHelper.h"
#include "common/TextColours.h"

using namespace engine;

namespace {

constexpr int kMenuSound = 3, kButtonSound = 5;
// The lists' texts stand on parchment and on the light slot buttons.
const Color3B kTextGrey = textColour::kOnLight;
const Color3B kEmptySlotTint(200, 200, 200);
const Color3B kDifficultSlotTint(215, 0, 0);

// The popup frame's buttons.
const Size kButtonSize(500, 200);
constexpr int kButtonTextSize = 60;

// The slot lists: four slots in two rows, each with its text above the middle and its time below.
constexpr float kListTitleRise = 360;
constexpr int kTitleTextSize = 100;
// Offsets from the HUD's centre, indexed by slot number. Columns 600 apart leave 100 between
// buttons 500 wide, and rows 260 apart leave 60 between buttons 200 high. A larger kSaveSlots
// needs further entries here, as the array would otherwise be filled up with default offsets.
const Vec2 kSlotOffsets[HudLayer::kSaveSlots] = {{-300, 0}, {300, 0}, {-300, -260}, {300, -260}};
// Added to half the button height for the text and taken from it for the time: on a button 200
// high they stand at 135 and 65.
constexpr float kSlotLabelShift = 35;
constexpr int kSlotTimeSize = 40;
constexpr size_t kSlotTitleBytes = 6;  // a slot text of 7 bytes or more shows 6 of its title and "..."

// The two confirm questions.
constexpr float kQuestionRise = 300, kQuestionWidth = 1000;
constexpr int kQuestionSize = 50;
const Vec2 kOkOffset(-300, -200), kCancelOffset(300, -200);

// The option popup.
constexpr float kOptionTitleRise = 300;
const Vec2 kEffectOffset(-300, -100), kMusicOffset(300, -100);
// One on/off switch of the option popup. The label name does double duty: onOptionClick gives it
// to the button's label, and toggleVolume later searches the popup for that same name to change
// the caption.
struct VolumeToggle {
    float onVolume;
    const char* label;  // the name of its label in the popup
    const char* onKey;
    const char* offKey;
};
constexpr VolumeToggle kEffectToggle{1.0f, "effect", "effect on", "effect off"};
// Switching music on sets 0.3 whatever it was before, since the former level is not kept: 0.5 goes
// to 0 and then to 0.3.
constexpr VolumeToggle kMusicToggle{0.3f, "music", "music on", "music off"};

// Loading and leaving.
constexpr float kLoadDelay = 0.07f, kLeaveFadeSeconds = 2;

std::string text(const std::string& key) { return LanguageManager::getInstance()->getText(key); }

QuilLabel* addLabel(Node* parent, const std::string& value, int fontSize, const Vec2& at, const char* name = nullptr) {
    // A label that cannot be made yields null and nothing is added to the parent, so callers test
    // the result before they use it.
    QuilLabel* label = QuilLabel::create(value, fontSize, kTextGrey, true, false, QuilLabel::kAlignCenter, false);
    if (!label) return nullptr;
    label->setPosition(at);
    if (name) label->setName(name);
    parent->addChild(label);
    return label;
}

// A 500 x 200 button with a centred label of size 60, named `name` (its label `labelName`).
ui::Button* addButton(Node* parent, const Vec2& at, const std::string& caption, const char* name,
                      const char* labelName = "lbl") {
    ui::Button* button = HudLayer::addSmallButton(parent, kButtonSize, at, name);
    if (button)
        addLabel(button, caption, kButtonTextSize, Vec2(kButtonSize.width / 2, kButtonSize.height / 2), labelName);
    // A button whose label failed is still returned and stays clickable; it is null just when the
    // button itself could not be made.
    return button;
}

// A volume of 0 becomes the toggle's own, any other 0; the label in `popup` says which.
void toggleVolume(Node* popup, float volume, void (GameManager::*store)(float), const VolumeToggle& toggle) {
    // The exact comparison with 0 works because switching off stores a literal 0. Even a very low
    // level such as 0.01 counts as on, so the click turns it off.
    const bool turnOn = volume == 0;
    (GameManager::getInstance()->*store)(turnOn ? toggle.onVolume : 0);
    // The label is a child of the button, not of the popup, so the search has to go down the tree.
    // The volume is already stored by now; a missing label costs no more than the caption change.
    if (auto* label = dynamic_cast<QuilLabel*>(ui::Helper::seekNodeByName(popup, toggle.label)))
        label->setString(text(turnOn ? toggle.onKey : toggle.offKey));
}

// The menu's widgets: name, caption key ("" none), hidden in a match that cannot be saved.
struct MenuWidget {
    const char* name;
    const char* caption;
    bool savesOnly;
    void (HudLayer::*click)();
};
const MenuWidget kMenuWidgets[] = {
    {"btnBlock", "", false, &HudLayer::onResumeClick},  {"btnContinue", "resume", false, &HudLayer::onResumeClick},
    {"btnSave", "save", true, &HudLayer::onSaveClick},  {"btnLoad", "load", true, &HudLayer::onLoadClick},
    {"btnSound", "sound", false, &HudLayer::onOptionClick},
};

}  // namespace

// ---------------------------------------------------------------- the menu

void HudLayer::onMenuClick() {
    GameManager* gm = GameManager::getInstance();
    gm->playSoundEffect(kMenuSound);
    HelloWorld* world = gm->getWorld();
    // The world stays paused while any popup is open. Screens pushed over the menu do not resume
    // it when they close; the back key's handler does so once it has emptied the stack.
    if (world) world->pauseLayer();

    Node* menu = ui::LayoutLoader::createNode(kMenuLayout);
    if (!menu) {
        log("HUD layout %s could not be loaded; no menu", kMenuLayout);
        return;
    }
    menu->setName("menu");
    addChild(menu);
    // Centres a menu that is placed by its left edge: on a HUD 1920 wide, a menu 1000 wide gets x
    // = 460.
    menu->setPositionX(size.width / 2 - menu->getContentSize().width / 2);
    // Registered after it has joined the HUD, so that the z-order derived from the stack's depth
    // replaces the one addChild gave it.
    setAsPopup(menu);

    // Multiplayer and colosseum matches hide both Save and Load. With no world the first half
    // holds, and the colosseum flag alone decides.
    const bool savable = !(world && world->isMultiplay) && !gm->isColosseum;
    LanguageManager* language = LanguageManager::getInstance();
    for (const MenuWidget& entry : kMenuWidgets) {
        auto* button = layoutWidget<ui::Widget>(menu, kMenuLayout, entry.name);
        // A widget missing from the layout is skipped, and the rest of the menu still gets its
        // handlers.
        if (!button) continue;
        auto click = entry.click;
        button->addClickEventListener([this, click](Ref*) { (this->*click)(); });
        if (entry.savesOnly && !savable) button->setVisible(false);
        if (entry.caption[0])
            if (auto* label = layoutWidget<ui::Text>(button, kMenuLayout, "lbl"))
                language->setLocalizedString(label, entry.caption);
    }
    // Quit stands outside the table because its handler takes the sender, which it disables, while
    // the table's handlers take no argument.
    if (auto* quit = layoutWidget<ui::Widget>(menu, kMenuLayout, "btnQuit")) {
        quit->addClickEventListener([this](Ref* sender) { onExitClick(sender); });
        if (auto* label = layoutWidget<ui::Text>(quit, kMenuLayout, "lbl")) language->setLocalizedString(label, "exit");
    }
}

void HudLayer::scaleToCover(Node* node, float scale, const Size& area) { popupFrame::scaleToCover(node, scale, area); }

// A new popup on the stack: a dim button over the whole HUD that closes it, and the panel.
Node* HudLayer::pushPopupFrame(const char* name) {
    Layer* popup = Layer::create();
    popup->setName(name);
    addChild(popup);
    setAsPopup(popup);
    // The callback closes whatever popup is on top, not this one by name. The two are the same as
    // long as each newer popup lies above and covers the older ones.
    popupFrame::add(popup, size, [this] { closePopup(); });
    return popup;
}

// ---------------------------------------------------------------- the slot lists

std::string HudLayer::slotText(int stage) {
    // A negative stage marks a slot without a stage; onSaveSlotClick uses the same test to write
    // without asking.
    if (stage < 0) return "Empty";
    char key[32];
    // The key takes the stage counted from 0, while the shown number counts from 1. The buffer
    // holds the 12 fixed characters, up to 11 for any int and the terminator.
    std::snprintf(key, sizeof key, "stage title %d", stage);
    const std::string title = text(key);
    // The length test covers number and title together, but the cut below applies to the title
    // alone: stage 2 titled "Northern Pass" becomes "3. Northe...".
    const std::string whole = std::to_string(stage + 1) + ". " + title;
    if (whole.size() <= kSlotTitleBytes) return whole;
    // Never inside a character: the cut falls back to the last whole one.
    return std::to_string(stage + 1) + ". " + title.substr(0, utf8::prefixLength(title, kSlotTitleBytes)) + "...";
}

void HudLayer::showSlotList(bool saving) {
    GameManager* gm = GameManager::getInstance();
    gm->playSoundEffect(kButtonSound);
    Node* list = pushPopupFrame(saving ? "saveList" : "loadList");
    const Vec2 centre(size.width / 2, size.height / 2);
    addLabel(list, text(saving ? "save" : "load"), kTitleTextSize, centre + Vec2(0, kListTitleRise));

    for (int slot = 0; slot < kSaveSlots; ++slot) {
        const SavedSlotHead head = savedSlotHead(slot);
        ui::Button* button =
            addButton(list, centre + kSlotOffsets[slot], "", ("btnSlot" + std::to_string(slot)).c_str(), "lblSlot");
        if (!button) continue;
        // The tag carries the slot number to the click handlers, which read it back from the
        // sender, so one handler serves all the slots.
        button->setTag(slot);
        if (saving)
            button->addClickEventListener([this](Ref* sender) { onSaveSlotClick(sender); });
        else
            button->addClickEventListener([this](Ref* sender) { onLoadSlotClick(sender); });

        if (head.used) log("std: %d", head.stage);
        auto* label = dynamic_cast<QuilLabel*>(button->getChildByName("lblSlot"));
        if (label) {
            label->setPositionY(kButtonSize.height / 2 + kSlotLabelShift);
            label->setString(slotText(head.stage));
        }
        button->setColor(head.stage >= 0 ? Color3B::WHITE : kEmptySlotTint);
        QuilLabel* time = addLabel(button, gm->getTimeLeftInString(head.gameTime), kSlotTimeSize,
                                   Vec2(kButtonSize.width / 2, kButtonSize.height / 2 - kSlotLabelShift), "lblTime");
        if (time) time->setVisible(head.gameTime != 0);
        // Runs after the white or grey tint so that the red one wins. The texts turn white because
        // their usual colour is meant for light ground.
        if (head.difficulty != HelloWorld::kNormalMode) {
            button->setColor(kDifficultSlotTint);
            for (QuilLabel* shown : {label, time})
                if (shown) shown->setFontColor(Color3B::WHITE, true);
        }
        // In the save list unused slots stay enabled, since they can be filled; in the load list
        // there is nothing behind them.
        if (!saving && !head.used) button->setEnabled(false);
    }
}

void HudLayer::onSaveClick() { showSlotList(true); }
void HudLayer::onLoadClick() { showSlotList(false); }

// A question over a slot list with OK and cancel; cancel closes only the question.
void HudLayer::showSlotQuestion(const char* name, const char* question, void (HudLayer::*ok)()) {
    GameManager::getInstance()->playSoundEffect(kButtonSound);
    Node* confirm = pushPopupFrame(name);
    const Vec2 centre(size.width / 2, size.height / 2);
    if (QuilLabel* label = addLabel(confirm, text(question), kQuestionSize, centre + Vec2(0, kQuestionRise)))
        label->setWidth(kQuestionWidth, true);
    if (ui::Button* button = addButton(confirm, centre + kOkOffset, text("ok"), "btnOk"))
        button->addClickEventListener([this, ok](Ref*) { (this->*ok)(); });
    if (ui::Button* button = addButton(confirm, centre + kCancelOffset, text("cancel"), "btnCancel"))
        button->addClickEventListener([this](Ref*) { closePopup(); });
}

// ---------------------------------------------------------------- saving

void HudLayer::onSaveSlotClick(Ref* sender) {
    auto* button = dynamic_cast<ui::Button*>(sender);
    if (!button) return;
    // Blocks a second click on this button while the first is handled. A direct save replaces the
    // whole list, so its new button starts enabled.
    button->setEnabled(false);
    const int slot = button->getTag();
    if (slot < 0 || slot >= kSaveSlots) return;
    if (savedSlotHead(slot).stage < 0) {
        saveCurrentStageData(slot);
        closePopup();
        onSaveClick();  // the list again, showing the new entry
        return;
    }
    // The question's OK handler takes no argument, so the slot is kept in this member until then.
    // The load path shares it.
    selectedSaveSlot = slot;
    showSlotQuestion("overwriteConfirm", "overwrite save data", &HudLayer::onOkFromSaveOverwrite);
}

void HudLayer::onOkFromSaveOverwrite() {
    // Two closes are needed, as each removes one popup: menu, list and question shrink to menu and
    // list, then to the menu, and onSaveClick puts a freshly read list on top.
    closePopup();
    saveCurrentStageData(selectedSaveSlot);
    closePopup();
    onSaveClick();
}

// ---------------------------------------------------------------- loading

void HudLayer::onLoadSlotClick(Ref* sender) {
    auto* button = dynamic_cast<ui::Button*>(sender);
    if (!button) return;
    const int slot = button->getTag();
    // The range test comes first so that savedSlotHead is asked about valid slots only.
    if (slot < 0 || slot >= kSaveSlots || !savedSlotHead(slot).used) return;
    button->setEnabled(false);
    selectedSaveSlot = slot;
    showSlotQuestion("loadConfirm", "load data", &HudLayer::onOkFromLoadData);
}

void HudLayer::onOkFromLoadData() {
    GameManager* gm = GameManager::getInstance();
    gm->isLoadingGame = true;
    gm->loadingSlot = selectedSaveSlot;
    popupFrame::addLoadingCover(this, size);
    // Building the next scene holds up the main loop, so the short delay gives the loading cover
    // time to be drawn first. At 60 frames a second 0.07 s is about four frames.
    scheduleOnce([this](float) { goToLoadedStage(); }, kLoadDelay, "goToLoadedStage");
}

void HudLayer::goToLoadedStage() {
    GameManager* gm = GameManager::getInstance();
    const SavedSlotHead head = savedSlotHead(selectedSaveSlot);
    setGameSpeed(1.0f);
    // Clears the popup stack, unschedules the HUD's callbacks and has the world drop its used
    // assets. Like setGameSpeed, it reaches the world through GameManager, so both come before the
    // new scene is made.
    removeListener();
    gm->nextScene = GameManager::kCampaignScene;
    // Cleared before HelloWorld::scene runs, so that it cannot wipe out a HUD registered while the
    // new scene is being built.
    gm->setHudLayer(nullptr);
    gm->isThisCampaignFromDailyMission = 0;
    // The new world finds isLoadingGame set and rebuilds the match from loadingSlot.
    Scene* next = HelloWorld::scene(head.used ? head.stage : -1, head.difficulty, false);
    Director::getInstance()->replaceScene(TransitionFade::create(kLeaveFadeSeconds, next));
}

// ---------------------------------------------------------------- options

void HudLayer::onOptionClick() {
    GameManager* gm = GameManager::getInstance();
    gm->playSoundEffect(kButtonSound);
    Node* popup = pushPopupFrame("optionPopup");
    const Vec2 centre(size.width / 2, size.height / 2);
    addLabel(popup, text("option"), kTitleTextSize, centre + Vec2(0, kOptionTitleRise));
    // The volumes are read once when the popup opens and serve just for the first captions; each
    // click reads the current level again.
    struct Entry {
        const VolumeToggle& toggle;
        float volume;
        Vec2 offset;
        const char* name;
        void (HudLayer::*click)();
    };
    const Entry entries[] = {
        {kEffectToggle, gm->getSoundVolumn(), kEffectOffset, "btnEffect", &HudLayer::onEffectClick},
        {kMusicToggle, gm->getMusicVolumn(), kMusicOffset, "btnMusic", &HudLayer::onMusicClick},
    };
    for (const Entry& e : entries) {
        const char* caption = e.volume == 0 ? e.toggle.offKey : e.toggle.onKey;
        if (ui::Button* button = addButton(popup, centre + e.offset, text(caption), e.name, e.toggle.label)) {
            // The handler outlives the local array that e refers to, so it takes its own copy of
            // the member pointer.
            auto click = e.click;
            button->addClickEventListener([this, click](Ref*) { (this->*click)(); });
        }
    }
}

void HudLayer::onEffectClick() {
    GameManager* gm = GameManager::getInstance();
    // The option popup is on top when its button is clicked, so getPopup returns the one that
    // holds the label.
    toggleVolume(getPopup(), gm->getSoundVolumn(), &GameManager::setSoundVolumn, kEffectToggle);
}

void HudLayer::onMusicClick() {
    GameManager* gm = GameManager::getInstance();
    toggleVolume(getPopup(), gm->getMusicVolumn(), &GameManager::setMusicVolumn, kMusicToggle);
}

// ---------------------------------------------------------------- quitting

void HudLayer::onExitClick(Ref* sender) {
    // A second click during the fade would otherwise log and send the quit again.
    if (auto* button = dynamic_cast<ui::Widget*>(sender)) button->setEnabled(false);
    GameManager* gm = GameManager::getInstance();
    gm->playSoundEffect(kButtonSound);
    char event[48];
    std::snprintf(event, sizeof event, "STAGE %d QUIT", gm->currentStageIndex);
    GameSharing::logFB(event);
    HelloWorld* world = gm->getWorld();
    if (world && world->isMultiplay) {
        MultiplayManager* mm = MultiplayManager::getInstance();
        mm->sendQuit();
        mm->disconnect();  // the queued quit leaves first
        // The manager is a singleton and outlives this scene, so the opponent's data is reset here
        // lest the next match start with it.
        mm->isGameStarted = false;
        mm->enemyGameReady = false;
        mm->enemyRace = -1;
        mm->enemyName.clear();
        mm->enemyTrophy = -1;
    }
    goToTitleScene();
}

void HudLayer::goToTitleScene() {
    GameManager* gm = GameManager::getInstance();
    HelloWorld* world = gm->getWorld();
    // After onExitClick this is a second disconnect, because the world's isMultiplay is still set;
    // it serves callers that come here directly.
    if (world && world->isMultiplay) MultiplayManager::getInstance()->disconnect();
    setGameSpeed(1.0f);
    removeListener();
    gm->setHudLayer(nullptr);
    Scene* next = Title::scene();
    gm->isThisCampaignFromDailyMission = 0;
    Director::getInstance()->replaceScene(TransitionFade::create(kLeaveFadeSeconds, next));
}
