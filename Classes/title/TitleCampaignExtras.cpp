// Title: what the stage list opens besides a stage. The saved games (the four
// slots of the battle menu, launched into the world's restore), the chest shop
// and its chest (bought for gems, or moved home), the stage hint videos; and
// the unit collection, a grid of every soldier and hero.
#include <cstdio>
#include <vector>

#include "actions/Actions.h"
#include "base/Log.h"
#include "battle/HelloWorld.h"
#include "battle/SavedMatchRecord.h"
#include "common/CampaignChest.h"
#include "common/GameManager.h"
#include "common/LanguageManager.h"
#include "common/PopupFrame.h"
#include "common/QuilLabel.h"
#include "common/StoreKeys.h"
#include "common/TopBar.h"
#include "core/Layer.h"
#include "hud/HudLayer.h"
#include "net/GameSharing.h"
#include "net/TolvaneServerManager.h"
#include "platform/LocalConfig.h"
#include "render/Label.h"
#include "skeleton/SkeletonAnimation.h"
#include "title/Title.h"
#include "ui/Button.h"
#include "ui/ScrollView.h"
#include "ui/Widget.h"
#include "units/EnemyBase.h"
#include "common/TextColours.h"
#include "units/UnitType.h"

using namespace engine;

namespace {
constexpr int kButtonSound = 5;
constexpr int kSaveSlots = 4;
constexpr int kGemField = 0;
const Color3B kEmptySlotTint(200, 200, 200);
const Color3B kDifficultSlotTint(215, 0, 0);
const Size kSlotSize(500, 200);
// The slots form a two-by-two grid around the popup's centre. With 500 by 200 buttons, centres 600
// apart leave a gap of 100 between columns, and rows 260 apart leave 60. A change to kSlotSize
// needs these offsets checked as well.
const Vec2 kSlotOffsets[kSaveSlots] = {Vec2(-300, 0), Vec2(300, 0), Vec2(-300, -260), Vec2(300, -260)};
constexpr float kSlotLineShift = 35;
constexpr int kHeadingSize = 100, kSlotTitleSize = 60, kSlotTimeSize = 40, kQuestionSize = 50, kAnswerSize = 60;
constexpr float kHeadingRise = 360, kQuestionRise = 300, kQuestionWidth = 1000;
const Vec2 kOkOffset(-300, -200), kCancelOffset(300, -200);
constexpr float kChestOkJump = 100;
constexpr float kTopBarInset = 100;
constexpr float kVideoGuardSeconds = 1.0f;

// The collection's figures: the soldiers (stone cells), then the heroes (gold cells).
struct TypeRange {
    // Both ends are included, so a single type is written with the same number twice, as in {40,
    // 40}.
    int first, last;
};
// Cells are laid out in the order of this table, so it decides where a figure stands in the grid.
// The ranges cover 5 + 5 + 2 + 1 + 1 + 21 + 18 = 53 types. Numbers between the ranges get no cell.
const TypeRange kCollectionTypes[] = {{0, 4}, {23, 27}, {30, 31}, {40, 40}, {45, 45}, {47, 67}, {71, 88}};
constexpr int kCellsPerRow = 5;
constexpr float kFigureDrop = -80, kFigureScale = 1.5f;
// The row step is kept as a ratio of the column step, so the grid keeps its proportions when the
// layout spaces its templates differently: columns 250 apart give rows 280 apart.
constexpr float kRowStepPerColumn = 280.0f / 250.0f;
constexpr float kFirstRowLift = -60, kContainerMargin = 140;

std::string text(const std::string& key) { return LanguageManager::getInstance()->getText(key); }

// A line of the popup: on its parchment or on one of its light slot buttons.
QuilLabel* addLine(Node* parent, const std::string& shown, int size, const Vec2& at, const char* name) {
    // Callers that go on to change the label must test the result, because a label that could not
    // be created comes back as null with nothing added to the parent.
    QuilLabel* label = QuilLabel::create(shown, size, textColour::kOnLight, true, false, QuilLabel::kAlignCenter, false);
    if (!label) return nullptr;
    label->setPosition(at);
    if (name) label->setName(name);
    parent->addChild(label);
    return label;
}

ui::Button* addSlotButton(Node* parent, const Vec2& at, const std::string& name) {
    ui::Button* button = ui::Button::create("uiBoxSmall.png", "", "", ui::TextureResType::PLIST);
    if (!button) return nullptr;
    button->setScale9Enabled(true);
    button->setContentSize(kSlotSize);
    button->setPosition(at);
    button->setName(name);
    parent->addChild(button);
    return button;
}

// The head of a slot as the title may launch it: a record the world's restore would refuse counts as empty.
SavedSlotHead loadableHead(int slot) {
    // Judges a slot in three steps: an unused head goes back as it is, a negative stage is
    // refused, and then the whole record is parsed as a trial. The list, the click on a slot and
    // the launch all ask here, so they agree on what counts as empty.
    SavedSlotHead head = savedSlotHead(slot);
    if (!head.used) return head;
    if (head.stage < 0) {
        // Shown as "Empty": launched, it would open the home base or a raid with a campaign record.
        log("Title: save slot %d names stage %d; it cannot be loaded", slot, head.stage);
        return SavedSlotHead{};
    }
    SavedMatch match;
    std::string why;
    // The parsed match is thrown away; what counts is whether the parse succeeds. The head alone
    // can look fine while the rest of the record is damaged, and on failure the reason goes to the
    // log.
    if (parseSavedMatch(storeKey::get(storeKey::kSavedMatch, slot), storeKey::get(storeKey::kSavedMatchExtra, slot), 0,
                        match, why))
        return head;
    log("Title: save slot %d is damaged (%s); shown as empty", slot, why.c_str());
    return SavedSlotHead{};
}
}  // namespace

// Makes a popup without a layout file: an empty layer is attached to the title and registered as a
// popup before its frame is added. The frame's callback goes through closePopup, like the cancel
// button. Callers place their own lines and buttons on the returned node.
Node* Title::pushCodePopup(const char* name) {
    Layer* popup = Layer::create();
    popup->setName(name);
    addChild(popup);
    setAsPopup(popup);
    popupFrame::add(popup, size, [this] { closePopup(); });
    return popup;
}

// ---------------------------------------------------------------- saved games

void Title::onLoadClick() {
    GameManager* gm = GameManager::getInstance();
    gm->playSoundEffect(kButtonSound, 1.0f, 0.0f);
    Node* popup = pushCodePopup("loadList");
    const Vec2 centre(size.width / 2, size.height / 2);
    addLine(popup, text("load"), kHeadingSize, centre + Vec2(0, kHeadingRise), nullptr);
    for (int slot = 0; slot < kSaveSlots; ++slot) {
        const Vec2 at = centre + kSlotOffsets[slot];
        ui::Button* button = addSlotButton(popup, at, "btnSlot" + std::to_string(slot));
        if (!button) continue;
        // The tag carries the slot number to onLoadSlotClick, which has nothing but the sender to
        // go by.
        button->setTag(slot);
        button->addClickEventListener([this](Ref* sender) { onLoadSlotClick(sender); });
        const SavedSlotHead head = loadableHead(slot);
        if (head.used) log("std: %d", head.stage);
        // An empty slot stays visible in the list but cannot be pressed.
        if (!head.used) button->setEnabled(false);
        // The tint goes by the stage and not by the used flag, so an empty head has to hold a
        // negative stage to be shown grey. Stage 0 counts as a real stage.
        button->setColor(head.stage >= 0 ? Color3B::WHITE : kEmptySlotTint);
        QuilLabel* title = addLine(popup, HudLayer::slotText(head.stage), kSlotTitleSize, at + Vec2(0, kSlotLineShift),
                                   ("lblSlot" + std::to_string(slot)).c_str());
        QuilLabel* time = addLine(popup, gm->getTimeLeftInString(head.gameTime), kSlotTimeSize,
                                  at + Vec2(0, -kSlotLineShift), ("lblTime" + std::to_string(slot)).c_str());
        // A time of zero is hidden, so a slot without play time shows its title alone.
        if (time) time->setVisible(head.gameTime != 0);
        // This comes after the tint above and replaces it. Both lines turn white because their
        // usual colour is meant for a light button, not for the red one.
        if (head.difficulty != kNormal) {
            button->setColor(kDifficultSlotTint);
            for (QuilLabel* line : {title, time})
                if (line) line->setFontColor(Color3B::WHITE, true);
        }
    }
}

void Title::onLoadSlotClick(Ref* sender) {
    auto* button = dynamic_cast<ui::Button*>(sender);
    if (!button) return;
    // Disabled before anything else, so a quick second tap cannot stack another confirmation on
    // the first.
    button->setEnabled(false);
    const int slot = button->getTag();
    // The record is read and checked again here instead of trusting the state the list was drawn
    // with. The range check comes first, so a stray tag is not used as a slot number.
    if (slot < 0 || slot >= kSaveSlots || !loadableHead(slot).used) return;
    // The choice outlives this call: onOkFromLoadData and goToLoadedStage both read it from here
    // once the player has agreed.
    selectedSaveSlot = slot;
    GameManager::getInstance()->playSoundEffect(kButtonSound, 1.0f, 0.0f);
    Node* confirm = pushCodePopup("loadConfirm");
    const Vec2 centre(size.width / 2, size.height / 2);
    if (QuilLabel* question = addLine(confirm, text("load data"), kQuestionSize, centre + Vec2(0, kQuestionRise),
                                      nullptr))
        question->setWidth(kQuestionWidth, true);
    if (ui::Button* ok = addSlotButton(confirm, centre + kOkOffset, "btnOk")) {
        ok->addClickEventListener([this](Ref*) { onOkFromLoadData(); });
        addLine(confirm, text("ok"), kAnswerSize, centre + kOkOffset, nullptr);
    }
    if (ui::Button* cancel = addSlotButton(confirm, centre + kCancelOffset, "btnCancel")) {
        cancel->addClickEventListener([this](Ref*) { closePopup(); });
        addLine(confirm, text("cancel"), kAnswerSize, centre + kCancelOffset, nullptr);
    }
}

void Title::onOkFromLoadData() {
    // A second press on OK during the delay finds the cover, or the title already leaving, and
    // does nothing, so one launch is queued and not two.
    if (_leaving || getChildByName("loadingCover")) return;
    GameManager* gm = GameManager::getInstance();
    // The flag and the slot are set before the delayed call builds the world scene, so they are
    // already in place when that scene is created.
    gm->isLoadingGame = true;
    gm->loadingSlot = selectedSaveSlot;
    popupFrame::addLoadingCover(this, size);
    // The scene is built inside the delayed call, which gives the loading cover time to be drawn
    // first.
    runAction(Sequence::create(DelayTime::create(kLoadDelay), CallFunc::create([this] { goToLoadedStage(); })));
}

void Title::goToLoadedStage() {
    // The head is read afresh after the delay, since the click handed on the slot number and not
    // the record. If the slot no longer loads, stage -1 is passed on.
    const SavedSlotHead head = loadableHead(selectedSaveSlot);
    GameManager* gm = GameManager::getInstance();
    gm->nextScene = GameManager::kCampaignScene;
    gm->isColosseum = false;
    launchScene(GameManager::kCampaignScene, HelloWorld::scene(head.used ? head.stage : -1, head.difficulty, false),
                kStageFadeSeconds);
}

// ---------------------------------------------------------------- chest shop

void Title::onCampaignChestShopClick() {
    Node* shop = openPopup("CampaignChestShop.csb", "campaignChestShop", kPopupZOrder, true);
    if (!shop) return;
    if (TopBar* bar = TopBar::create()) {
        shop->addChild(bar);
        const Size box = shop->getContentSize();
        bar->setPosition(Vec2(box.width - kTopBarInset, box.height - kTopBarInset));
    }
    const int chapter = openChapter();
    // Chapter 0 starts at stage 1 and the other chapters at stage 0. The label counts from one:
    // chapter 0 uses the key "stage title 0_1" and the prefix "2.", chapter 3 uses "stage title
    // 3_0" and "1.". onResetCampaignChestClick picks the stage by the same rule, so the two must
    // change together.
    const int first = chapter == 0 ? 1 : 0;
    char key[40];
    std::snprintf(key, sizeof key, "stage title %d_%d", chapter, first);
    layout.setPlainText(shop, "lblStage", std::to_string(first + 1) + "." + text(key));
    layout.onClick(shop, "btnAccept", [this](Ref*) { onForceOpenCampaignChestClick(); });
    layout.onClick(shop, "btnAccept_0", [this](Ref*) { onResetCampaignChestClick(); });
    layout.onClick(shop, "btnBlock", [this](Ref*) { closePopup(); });
    layout.onClick(shop, "btnClose", [this](Ref*) { closePopup(); });
}

void Title::onForceOpenCampaignChestClick() {
    GameManager* gm = GameManager::getInstance();
    // A balance equal to the price is enough. The check must come before the charge, as addGem is
    // simply given a negative amount.
    if (gm->getGem() < kChestPrice) {
        showInstanceMessage(text("not enough gems"), 0);
        return;
    }
    gm->addGem(-kChestPrice);
    openCampaignChest();
}

void Title::onResetCampaignChestClick() {
    GameManager* gm = GameManager::getInstance();
    if (gm->getGem() < kChestMovePrice) {
        showInstanceMessage(text("not enough gems"), 0);
        return;
    }
    gm->addGem(-kChestMovePrice);
    const int chapter = openChapter();
    // The stage is the value stored and the chapter is the index it is stored under. It must be
    // written before showStageSelect runs, so that the rebuilt list can find the chest at its new
    // place.
    storeKey::set(storeKey::kCampaignChestStage, chapter == 0 ? 1 : 0, chapter);
    // Two popups are closed, the shop and the one beneath it, and then the stage list is opened
    // anew for the same chapter.
    closePopup();
    closePopup();
    showStageSelect(chapter);
}

void Title::openCampaignChest() {
    // The first callback starts the opening and the second closes the popup. Later steps do not
    // keep a pointer to this node but look it up among the title's children by
    // campaignChest::kName.
    Node* popup = campaignChest::create(
        size, [this](Ref* sender) { onOpenCampaignChestClick(sender); }, [this](Ref*) { closePopup(); });
    if (!popup) return;
    addChild(popup, kPopupZOrder);
    setAsPopup(popup);
}

void Title::onOpenCampaignChestClick(Ref* sender) {
    // The button is switched off at once so that one chest cannot be opened twice. The rewards
    // follow from the callback given to runOpening, not from this click.
    if (auto* button = dynamic_cast<ui::Widget*>(sender)) button->setEnabled(false);
    campaignChest::runOpening(getChildByName(campaignChest::kName), [this] { onOpenCampaignChest(); });
}

void Title::onOpenCampaignChest() {
    campaignChest::giveRewards(getChildByName(campaignChest::kName), kChestOkJump);
    // The price changed the gem count whatever was drawn: the count goes up once per chest.
    std::vector<int> fields{kGemField};
    TolvaneServerManager::getInstance()->saveUserData(fields);
}

// ---------------------------------------------------------------- hint videos

std::string Title::stageVideoAddress(int stage) {
    // An empty result means the stage has no video, and onYoutubeConfirm tests for exactly that
    // before opening anything.
    if (!hasHintVideo(stage)) return "";
    const std::string setting = "link_stage_video_" + std::to_string(stage);
    // The local configuration can replace the address for a single stage. Stage 7 looks up
    // "link_stage_video_7" and otherwise falls back to the default ending in "stage7".
    return LocalConfig::getInstance()->getString(setting,
                                                 "https://video.mossbrand.example/hints/stage" + std::to_string(stage));
}

void Title::onYoutubeClick(Ref* sender) {
    auto* button = dynamic_cast<ui::Widget*>(sender);
    if (!button || !button->isEnabled()) return;
    button->setEnabled(false);
    // The button comes back after one second, which stops repeated taps from opening several
    // boxes. The action runs on the button itself, so the pointer it captures is the node that
    // carries it.
    button->runAction(Sequence::create(DelayTime::create(kVideoGuardSeconds),
                                       CallFunc::create([button] { GameManager::getInstance()->enableButton(button); })));
    const int stage = button->getTag();
    Node* box = openConfirmBox("video warning", nullptr);
    if (!box) return;
    if (ui::Widget* yes = layout.widget(box, "btnYes")) {
        // The stage moves from the tag of the clicked button to the tag of the yes button, where
        // onYoutubeConfirm reads it. The box is opened without a handler because the yes button
        // gets its own here.
        yes->setTag(stage);
        yes->addClickEventListener([this](Ref* yesButton) { onYoutubeConfirm(yesButton); });
    }
}

void Title::onYoutubeConfirm(Ref* sender) {
    auto* node = dynamic_cast<Node*>(sender);
    if (!node) return;
    const std::string address = stageVideoAddress(node->getTag());
    if (address.empty()) {
        log("Title: stage %d has no hint video", node->getTag());
        return;
    }
    GameSharing::openURL(address);
}

// ---------------------------------------------------------------- unit collection

void Title::onCollectionClick() {
    GameManager* gm = GameManager::getInstance();
    Node* popup = openPopup("Collection.csb", "collection", kPopupZOrder, true);
    if (!popup) return;
    layout.onClick(popup, "btnBlock", [this](Ref*) { closePopup(); });
    layout.onClick(popup, "btnClose", [this](Ref*) { closePopup(); });
    layout.setText(popup, "lblTitle", "collection");

    auto* scroll = dynamic_cast<ui::ScrollView*>(layout.node(popup, "scrollView"));
    auto* stone = scroll ? dynamic_cast<ui::Widget*>(layout.node(scroll, "stoneTemp")) : nullptr;
    auto* gold = scroll ? dynamic_cast<ui::Widget*>(layout.node(scroll, "goldTemp")) : nullptr;
    // Without a scroll view both templates are null too, so this one test covers all three
    // lookups. The popup then stays open with its title and close buttons but no grid.
    if (!stone || !gold) return;
    scroll->setClippingEnabled(true);
    const float x0 = stone->getPositionX();
    // The two templates mark the first and fifth columns, so a quarter of their distance is one
    // column step. If gold stands 1000 to the right of stone, dx is 250 and dy is 280.
    const float dx = (gold->getPositionX() - x0) / 4;
    const float dy = dx * kRowStepPerColumn;

    std::vector<Node*> cells;
    for (const TypeRange& range : kCollectionTypes) {
        for (int type = range.first; type <= range.last; ++type) {
            // The index counts the cells made so far and not the types, so a clone that fails
            // leaves no hole in the grid.
            const int n = int(cells.size());
            ui::Widget* cell = (type < UnitType::kFirstHero ? stone : gold)->clone();
            if (!cell) continue;
            cell->setName("cell" + std::to_string(n));
            scroll->addChild(cell);
            // The node "img" is a placeholder: it lends its position to the figure and is removed
            // below, even if no figure could be made.
            Node* marker = layout.node(cell, "img");
            const Vec2 at = (marker ? marker->getPosition() : Vec2()) + Vec2(0, kFigureDrop);
            const std::string name = gm->getUnitName(type);
            if (EnemyBase* figure = EnemyBase::createEnemy(type, 1, 1, "workerAxeStand0.png")) {
                const std::string standing = name + "Stand";
                figure->runAnimation(standing.c_str(), true);
                figure->setScale(kFigureScale);
                if (type >= UnitType::kFirstHero && figure->spine) {
                    figure->spine->setScale(1.0f);
                    // A hero's skeleton becomes a child of the cell and not of the figure, so the
                    // figure's scale of 1.5 does not reach it and its own scale of 1 applies.
                    cell->addChild(figure->spine);
                }
                cell->addChild(figure);
                figure->setPosition(at);
            }
            if (marker) marker->removeFromParent();
            // Rows run downwards from zero for now, because the number of rows is not known until
            // the loop ends. Cell 7 lands in column 2 of row 1, at x0 + 2 * dx and -dy.
            cell->setPosition(Vec2(x0 + dx * float(n % kCellsPerRow), -dy * float(n / kCellsPerRow)));
            log("count: %d", n + 1);
            layout.setText(cell, "lbl", name);
            cells.push_back(cell);
        }
    }
    // The templates can go only now, since each cell in the loop was cloned from one of them.
    stone->removeFromParent();
    gold->removeFromParent();
    const int rows = int(cells.size()) / kCellsPerRow;
    // This second pass lifts the grid into the container, whose height grows with the same row
    // count. With 53 cells there are 10 full rows, so a dy of 280 moves the top row from 0 to 2800
    // - 60 = 2740, in a container 2940 high.
    for (Node* cell : cells) cell->setPositionY(cell->getPositionY() + dy * float(rows) + kFirstRowLift);
    scroll->setInnerContainerSize(Size(scroll->getInnerContainerSize().width, dy * float(rows) + kContainerMargin));
}
