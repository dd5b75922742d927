// The end of a battle outside raids and local battles: the win popup ("mission
// cleared" or "mission failed") with its five rows counting up one step per
// 0.1 s tick, the user map's like button, the campaign chest after some wins
// (HudLayerChest.cpp), and the OK that records the clear index, shows the
// rate prompt until the player declines it for good, and leaves for stage 12's
// intro after a won stage 11 or for the title. A multiplayer match that nobody
// won (a lost link, the game out of step) shows the same popup with its reason
// as the title. The hero arena has a result panel of its own
// (HudLayerPvpResult.cpp).
#include <algorithm>
#include <cstdio>
#include <string>
#include <vector>

#include "actions/Actions.h"
#include "base/Log.h"
#include "battle/HelloWorld.h"
#include "common/GameManager.h"
#include "common/LanguageManager.h"
#include "common/QuilLabel.h"
#include "common/StoreKeys.h"
#include "core/Director.h"
#include "core/Scene.h"
#include "core/Transition.h"
#include "hud/HudLayer.h"
#include "hud/ResultPopupLook.h"
#include "net/GameSharing.h"
#include "net/MultiplayManager.h"
#include "net/TolvaneServerManager.h"
#include "platform/LocalConfig.h"
#include "render/Sprite.h"
#include "title/Title.h"
#include "ui/Button.h"
#include "ui/ImageView.h"
#include "units/EnemyBase.h"
#include "units/UnitType.h"

using namespace engine;

namespace {

// The tint shows the like state that onLikeClick keeps in the button's tag: green for tag 1, white
// for tag 0.
const Color3B kLikeOn(0, 255, 0);
const Color3B kLikeOff(255, 255, 255);
constexpr int kButtonSound = 5;
constexpr int kStageClearField = 14;  // the saveuser field code of "LastClearStage"
constexpr int kLastCampaignStageBeforeStory = 11;
constexpr int kStoryStage = 12;
constexpr float kLeaveFadeSeconds = 2;

// The popup's own pieces beyond the shared look (hud/ResultPopupLook).
const Size kSmallButtonSize(300, 200);
const Vec2 kLikeOffset(-500, -450);
using resultPopupLook::kRowCount;
using resultPopupLook::kCaptionGrey;
using resultPopupLook::addBackdropAndPanel;
using resultPopupLook::addLabel;

// The rate prompt.
constexpr float kPromptTextWidth = 1100, kPromptTextSize = 70, kPromptRateSize = 50, kPromptRateDrop = 150;
constexpr float kPromptTrollRise = 280;
// One row per answer of the prompt. The tag travels on the button to onReivewPopupButtonClick,
// which decides by it alone; the offset counts from the centre of the HUD.
struct RatePromptButton {
    HudLayer::RateButton tag;
    const char* name;
    const char* caption;
    Size size;
    Vec2 offset;
};
const RatePromptButton kRatePromptButtons[] = {
    {HudLayer::kRateNow, "btnRateNow", "ok", Size(300, 200), Vec2(500, -450)},
    {HudLayer::kRateLater, "btnRateLater", "later", Size(300, 200), Vec2(200, -450)},
    {HudLayer::kRateNever, "btnRateNever", "never show", Size(640, 200), Vec2(-320, -450)},
};
// The store pages of the two markets: machine settings, with placeholders of ours (see TitleLinks.cpp).
const char* const kSecondMarketStoreSetting = "link_store_page_market2";
const char* const kSecondMarketStorePlaceholder = "https://store2.mossbrand.example/mossbrand";

// The clear index per difficulty; any other difficulty counts as normal.
const storeKey::IntKey* clearKeyFor(int difficulty) {
    // The result is never null, so recordClear can dereference it without a check.
    switch (difficulty) {
        case HelloWorld::kHellMode: return &storeKey::kHellClearStage;
        case HelloWorld::kEasyMode: return &storeKey::kEasyClearStage;
        case HelloWorld::kHardMode: return &storeKey::kHardClearStage;
        default: return &storeKey::kLastClearStage;
    }
}

std::string text(const std::string& key) { return LanguageManager::getInstance()->getText(key); }

// Takes null so that the result of a child lookup can be passed straight in.
void setShown(Node* node, bool shown) {
    if (node) node->setVisible(shown);
}

}  // namespace

// ---------------------------------------------------------------- the popup

void HudLayer::showWinPopup(bool won) {
    // Kept for onOkFromWinPopup, which reports a user map's win or loss long after this call has
    // returned.
    isWon = won;
    GameManager* gm = GameManager::getInstance();
    HelloWorld* world = gm->getWorld();
    // An arena match ends here: no stage event is logged, no count-up popup is built and no chest
    // is offered.
    if (world && HelloWorld::isArena(world->gameMode)) {
        showPvpResult(won);
        return;
    }

    char event[64];
    std::snprintf(event, sizeof event, "STAGE %d %s", gm->currentStageIndex, won ? "WIN" : "LOSE");
    GameSharing::logFB(event);
    buildResultPopup(won, text(won ? "mission cleared" : "mission failed"));
    // The chest comes after the popup is built, and a lost battle skips it.
    if (won) offerCampaignChest();
}

// Ends a match without a winner. The popup gets the losing tag, so leaveWinPopup records no clear
// even while the world's isGameOver is still false. The title key must not be null, since it is
// turned into a std::string.
void HudLayer::showMatchBreak(const char* titleKey) {
    isWon = false;
    buildResultPopup(false, text(titleKey));
}

void HudLayer::buildResultPopup(bool won, const std::string& title) {
    GameManager* gm = GameManager::getInstance();
    const Vec2 centre(size.width / 2, size.height / 2);
    Node* popup = Node::create();
    popup->setName("winPopup");
    // The verdict rides on the popup node: leaveWinPopup reads this tag back and takes 1 as a win.
    popup->setTag(won ? 1 : 0);
    addChild(popup, kResultZOrder);
    resultPopup = popup;

    const std::string rowTitles[kRowCount] = {
        text("time"),
        text("gold text") + " (" + text("used") + "/" + text("earned") + ")",
        text("lumber text") + " (" + text("used") + "/" + text("earned") + ")",
        text("produced unit"),
        text("killed unit"),
    };
    // The button may be missing; then the popup still counts its rows, but no listener is
    // attached.
    if (ui::Button* ok = resultPopupLook::build(popup, size, title, rowTitles, won)) {
        addLabelToButton("ok", ok, false, kCaptionGrey, false);
        ok->addClickEventListener([this](Ref* sender) { onOkFromWinPopup(sender); });
    }
    // A non-empty playedMapID marks a match on a user map. The id stays set until OK uploads the
    // result.
    if (!gm->playedMapID.empty()) {
        if (ui::Button* like = addSmallButton(popup, kSmallButtonSize, centre + kLikeOffset, "btnLike")) {
            // Starts as not liked. The tag is the one place the choice is kept until OK reads it.
            like->setTag(0);
            if (Sprite* heart = Sprite::createWithSpriteFrameName("eventItem4.png")) {
                heart->setPosition(Vec2(kSmallButtonSize.width / 2, kSmallButtonSize.height / 2));
                like->addChild(heart);
            }
            like->addClickEventListener([this](Ref*) { onLikeClick(); });
        }
    }

    schedule(&HudLayer::updateResultPopup, resultPopupLook::kTickSeconds);
}

// ---------------------------------------------------------------- the count-up

bool HudLayer::countResultRow(int row) {
    HelloWorld* world = GameManager::getInstance()->getWorld();
    // Without a world there is nothing to count, so the row reports itself done. A false here
    // would hold updateResultPopup at this row and the OK button would never be shown.
    if (!world || !resultPopup) return true;
    auto show = [this, row](const std::string& shown) { resultPopupLook::showRowValue(resultPopup, row, shown); };
    // A count finishes only by passing its total, then stands at the total.
    auto countUp = [](int& shown, int step, int total) {
        // With a step of 1 and a total of 3, calls show 1, 2 and 3 as unfinished; the fourth
        // reaches 4, is set back to 3 and reports done. A total of 0 is done on the first call.
        // Calling a finished row again gives the same total and true once more.
        shown += step;
        if (shown <= total) return false;
        shown = total;
        return true;
    };
    bool finished = false;
    switch (row) {
        case 0:
            resultTime += resultPopupLook::kTimeStep;
            if (resultTime > world->gameTimer) {
                // Pulls the overshoot back, so the row ends on the exact battle time and not on a
                // multiple of the step.
                resultTime = world->gameTimer;
                finished = true;
            }
            // The cast drops the fraction: 83.7 seconds are passed on as 83.
            show(GameManager::getInstance()->getTimeLeftInString(int(resultTime)));
            break;
        case 1:
        case 2: {
            const bool gold = row == 1;
            // A reference to the member, not a copy, so the count carries over to the next tick.
            int& used = gold ? resultUsedGold : resultUsedLumber;
            // Spent only rises to its total; earned decides when the row is done.
            used = std::min(used + resultPopupLook::kResourceStep, gold ? world->totalUsedGold : world->totalUsedLumber);
            finished = countUp(gold ? resultEarndGold : resultEarndLumber, resultPopupLook::kResourceStep,
                               gold ? world->totalEarnedGold : world->totalEarnedLumber);
            show(std::to_string(used) + "/" + std::to_string(gold ? resultEarndGold : resultEarndLumber));
            break;
        }
        case 3:
            finished = countUp(resultProduce, resultPopupLook::kUnitStep, world->totalProducedUnit);
            show(std::to_string(resultProduce));
            break;
        // Takes row 4, the killed units, the last of the five.
        default:
            finished = countUp(resultKill, resultPopupLook::kUnitStep, world->totalKillUnit);
            show(std::to_string(resultKill));
            break;
    }
    return finished;
}

// Walks the rows from the top on each tick and returns at the first one that is still being
// revealed or counted. Rows below it stay untouched, which makes them appear one after another.
void HudLayer::updateResultPopup(float) {
    if (!resultPopup) {
        unschedule(&HudLayer::updateResultPopup);
        return;
    }
    for (int i = 0; i < kRowCount; ++i) {
        if (resultPopupLook::revealRow(resultPopup, i)) return;
        // Finished rows count again on every call: a spent amount below its total keeps rising.
        if (!countResultRow(i)) return;
    }
    // Reached in the tick in which all rows report done, so the player can't leave through OK
    // before the count has ended.
    setShown(resultPopup->getChildByName("btnOk"), true);
    unschedule(&HudLayer::updateResultPopup);
}

// Flips the tag between 0 and 1 and tints the button to match. Nothing is sent here; the player
// may change the choice until OK.
void HudLayer::onLikeClick() {
    auto* like = resultPopup ? dynamic_cast<ui::Button*>(resultPopup->getChildByName("btnLike")) : nullptr;
    if (!like) return;
    like->setTag(like->getTag() == 1 ? 0 : 1);
    like->setColor(like->getTag() == 1 ? kLikeOn : kLikeOff);
}

// ---------------------------------------------------------------- OK, the rate prompt and the way out

bool HudLayer::recordClear(int stage, int difficulty, bool multiplay) {
    const storeKey::IntKey& key = *clearKeyFor(difficulty);
    // Compares addresses, not difficulty values, so an unknown difficulty that fell back to the
    // normal key is treated as normal too.
    const bool normal = &key == &storeKey::kLastClearStage;
    // A multiplayer stage is no campaign progress at normal difficulty.
    if (normal && multiplay) return false;
    // The index can only rise. With 5 stored, clearing stage 3 or stage 5 again changes nothing
    // and returns false; clearing stage 6 stores 6.
    if (storeKey::get(key) >= stage) return false;
    storeKey::set(key, stage);
    // True asks the caller to upload the new index. A new easy, hard or hell clear is stored above
    // but returns false, so leaveWinPopup sends nothing for it.
    return normal;
}

void HudLayer::onOkFromWinPopup(Ref* sender) {
    // Locks the button at once, so a second tap can't upload the result or leave the scene twice.
    if (auto* button = dynamic_cast<ui::Widget*>(sender)) button->setEnabled(false);
    GameManager* gm = GameManager::getInstance();
    if (!gm->playedMapID.empty()) {
        auto* like = resultPopup ? resultPopup->getChildByName("btnLike") : nullptr;
        // A missing popup or button counts as not liked.
        const int liked = like && like->getTag() == 1 ? 1 : 0;
        // The last two arguments are a pair: 1 and 0 for a win, 0 and 1 for anything else, a
        // broken match included.
        TolvaneServerManager::getInstance()->uploadCustomMapResult(gm->playedMapID, liked, 0, isWon ? 1 : 0,
                                                                   isWon ? 0 : 1);
        // Emptied once reported, so the same id isn't uploaded again or taken for a user map in a
        // later battle.
        gm->playedMapID.clear();
    }
    if (!storeKey::get(storeKey::kRatePopupNeverShow) && (gm->market == 1 || gm->market == 2)) {
        buildRatePrompt();
        // Leaving now waits for the prompt: each of its buttons ends in leaveWinPopup.
        return;
    }
    leaveWinPopup();
}

// Puts the prompt up as a second node beside the result popup. The popup must stay, because
// leaveWinPopup still needs its tag to record the clear.
void HudLayer::buildRatePrompt() {
    const Vec2 centre(size.width / 2, size.height / 2);
    Node* prompt = Node::create();
    prompt->setName("ratePopup");
    addChild(prompt, kResultZOrder);
    addBackdropAndPanel(prompt, size);
    if (QuilLabel* enjoy = addLabel(prompt, text("enjoy game"), kPromptTextSize, QuilLabel::kAlignCenter, centre))
        enjoy->setWidth(kPromptTextWidth, true);
    addLabel(prompt, text("rate game"), kPromptRateSize, QuilLabel::kAlignCenter, centre - Vec2(0, kPromptRateDrop));
    // Decoration for the prompt: the unit is parented to the prompt node and loops its standing
    // animation.
    if (EnemyBase* troll = EnemyBase::createEnemy(UnitType::kTroll, 0, 0, "trollStand0.png")) {
        troll->setPosition(centre + Vec2(0, kPromptTrollRise));
        prompt->addChild(troll);
        GameManager::getInstance()->runAnimation(troll, "trollStand", true, false);
    }
    for (const RatePromptButton& entry : kRatePromptButtons) {
        ui::Button* button = addSmallButton(prompt, entry.size, centre + entry.offset, entry.name);
        if (!button) continue;
        button->setTag(entry.tag);
        addLabelToButton(entry.caption, button, false, kCaptionGrey, false);
        button->addClickEventListener([this](Ref* sender) { onReivewPopupButtonClick(sender); });
    }
}

void HudLayer::onReivewPopupButtonClick(Ref* sender) {
    auto* button = dynamic_cast<ui::Widget*>(sender);
    if (!button) return;
    button->setEnabled(false);
    GameManager* gm = GameManager::getInstance();
    if (button->getTag() == kRateNow) {
        const std::string page = gm->market == 2 ? LocalConfig::getInstance()->getString(kSecondMarketStoreSetting,
                                                                                          kSecondMarketStorePlaceholder)
                                                 : Title::linkAddress(Title::kStorePage);
        // An empty address is logged and skipped; the player still leaves the battle below.
        if (page.empty())
            log("HudLayer: no store page set for market %d; nothing opened", gm->market);
        else
            GameSharing::openURL(page);
    } else if (button->getTag() == kRateNever) {
        // No other answer sets this flag, so after "ok" or "later" the prompt comes back with the
        // next result.
        storeKey::set(storeKey::kRatePopupNeverShow, true);
    }
    leaveWinPopup();
}

void HudLayer::leaveWinPopup() {
    GameManager* gm = GameManager::getInstance();
    gm->playSoundEffect(kButtonSound);
    // Unhooks the HUD before the scene goes, so a late caller such as videoFailed, which asks the
    // manager for it and tests for null, finds none.
    gm->setHudLayer(nullptr);
    HelloWorld* world = gm->getWorld();
    // These values are read up front, while the world is still intact; after removeListener the
    // code uses only the copies.
    const bool won = world && !world->isGameOver;
    const bool multiplay = world && world->isMultiplay;
    // Both signs must agree: the world isn't lost and the popup was built as a win. A broken match
    // fails the second test.
    const bool cleared = won && resultPopup && resultPopup->getTag() == 1;
    // The order matters: recordClear writes to the store, so it must run only for a clear, and a
    // true cleared also proves that world isn't null.
    if (cleared && recordClear(world->stageIndex, world->difficultyMode, multiplay)) {
        std::vector<int> fields{kStageClearField};
        TolvaneServerManager::getInstance()->saveUserData(fields);
    }
    if (multiplay) MultiplayManager::getInstance()->disconnect();
    // The time scale belongs to the Director's scheduler, not to this scene. Left at 3, the next
    // scene would run three times as fast.
    setGameSpeed(1.0f);
    removeListener();

    Scene* next = nullptr;
    if (gm->currentStageIndex == kLastCampaignStageBeforeStory && won) {
        // Winning stage 11, at any difficulty, goes straight into stage 12's story intro.
        gm->nextScene = GameManager::kStoryIntroScene;
        next = HelloWorld::scene(kStoryStage, HelloWorld::kNormalMode, false);
    } else {
        next = Title::scene();
    }
    gm->isThisCampaignFromDailyMission = 0;
    Director::getInstance()->replaceScene(TransitionFade::create(kLeaveFadeSeconds, next));
}
