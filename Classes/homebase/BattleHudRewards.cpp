// The reward boxes ("GemRewardMessageBox.csb"). The gem reward box holds gems,
// gold and lumber until the player confirms; then they fly as icons to the top
// bar's counters (RewardFlight), each credited as it lands (its tag is what
// it carries), and the totals are saved once the last icon is in. Closed any other way, or
// left with its icons still flying, the box credits what it still holds at
// once: no reward is lost. The lumber and gold boxes credit and save as they
// open.
#include <cstdio>
#include <string>

#include "common/GameManager.h"
#include "common/LanguageManager.h"
#include "common/RewardFlight.h"
#include "homebase/BattleHud.h"
#include "net/TolvaneServerManager.h"
#include "render/Sprite.h"
#include "ui/LayoutLoader.h"
#include "ui/Widget.h"

using namespace engine;

namespace {

constexpr const char* kGemBoxName = "gemRewardMessageBox";
constexpr const char* kOneAmountBoxName = "treeRewardMessageBox";
constexpr float kRowGap = 50;

std::string localized(const std::string& key) { return LanguageManager::getInstance()->getText(key); }

}  // namespace

namespace {

// Loads the box, names it, stacks and centres it and unrolls its scroll; null without the layout.
Node* openBox(BattleHud* page, const char* name) {
    Node* box = ui::LayoutLoader::createNode(BattleHud::kRewardBoxLayout);
    if (!box) {
        log("BattleHud: no layout \"%s\"; the reward box cannot show", BattleHud::kRewardBoxLayout);
        return nullptr;
    }
    page->addChild(box);
    box->setName(name);
    page->setAsPopup(box);
    const Size boxSize = box->getContentSize();
    box->setPosition(Vec2(page->size.width / 2 - boxSize.width / 2, page->size.height / 2 - boxSize.height / 2));
    GameManager::getInstance()->rollOpenScroll(page->find(box, "imgBackground"));
    return box;
}

}  // namespace

void BattleHud::showGemRewardMessageBox(const std::string& text, int gemCount, int gold, int tree) {
    settleGemReward();  // what an earlier box still holds is never overwritten
    gemRewardCount = gemCount;
    goldRewardCount = gold;
    treeRewardCount = tree;
    Node* box = openBox(this, kGemBoxName);
    if (!box) {
        settleGemReward();  // without a box to confirm, the reward goes in at once
        return;
    }
    GameManager* gm = GameManager::getInstance();
    if (auto* ok = find<ui::Widget>(box, "btnOk")) {
        ok->addClickEventListener([this](Ref*) { onCloseGemRewardMessageBox(); });
        setLocalizedStringForChildLbl(ok, "ok");
    }
    const float centre = box->getContentSize().width / 2;
    struct Row {
        const char* image;
        const char* label;
        int amount;
        bool always;
    };
    const Row rows[] = {{"imgGem", "lblGemCount", gemCount, true},
                        {"imgGold", "lblGold", gold, false},
                        {"imgTree", "lblTree", tree, false}};
    for (const Row& row : rows) {
        Node* image = find(box, row.image);
        Node* label = find(box, row.label);
        LayoutLookup::setNodeText(label, std::to_string(row.amount));
        gm->alignToCenter(image, label, kRowGap, centre, 0);
        if (row.always) continue;
        if (image) image->setVisible(row.amount > 0);
        if (label) label->setVisible(row.amount != 0);
    }
    LayoutLookup::setNodeText(find(box, "lblDescription"), localized(text));
}

void BattleHud::onCloseGemRewardMessageBox() {
    Node* box = getChildByName(kGemBoxName);
    if (!box) return;
    Node* holder = ndTopBar ? ndTopBar->getParent() : nullptr;
    const Vec2 bar = (holder ? holder->getPosition() : Vec2::ZERO) + (ndTopBar ? ndTopBar->getPosition() : Vec2::ZERO);
    struct Currency {
        const char* image;
        const char* target;
        const char* sprite;
        int BattleHud::*held;
        bool always;
        void (BattleHud::*done)(Ref*);
        void (GameManager::*credit)(int);
    };
    const Currency currencies[] = {
        {"imgGem", "imgGemIcon", "gem.png", &BattleHud::gemRewardCount, true, &BattleHud::gemMoveToTopBarDone,
         &GameManager::addGem},
        {"imgGold", "imgGoldIcon", "goldIcon.png", &BattleHud::goldRewardCount, false, &BattleHud::goldMoveToTopBarDone,
         &GameManager::addCoin},
        {"imgTree", "imgTreeIcon", "lumberIcon.png", &BattleHud::treeRewardCount, false,
         &BattleHud::treeMoveToTopBarDone, &GameManager::addTree},
    };
    for (const Currency& c : currencies) {
        const int count = this->*c.held;
        if (!c.always && count < 1) continue;
        Node* image = find(box, c.image);
        Node* icon = find(ndTopBar, c.target);
        const Vec2 start = box->getPosition() + (image ? image->getPosition() : Vec2::ZERO);
        const Vec2 target = bar + (icon ? icon->getPosition() : Vec2::ZERO);
        const int icons = count == 1 ? 1 : RewardFlight::kMaxIcons;
        RewardFlight* flight = RewardFlight::launch(
            this, {c.sprite, icons, count, start, target},
            [this, done = c.done](Node* landed) { (this->*done)(landed); },
            [this, held = c.held, credit = c.credit](int left) {
                (GameManager::getInstance()->*credit)(left);
                this->*held -= left;
            },
            [this](bool cutShort) { flightLanded(cutShort); });
        if (flight) rewardFlights.push_back(WeakPtr<RewardFlight>(flight));
    }
    closePopup();
}

namespace {

// The icon `ref` has landed: its tag is credited and taken from what the box still holds.
void landed(Ref* ref, int& stillHeld, void (GameManager::*credit)(int)) {
    auto* icon = dynamic_cast<Node*>(ref);
    if (!icon) return;
    (GameManager::getInstance()->*credit)(icon->getTag());
    stillHeld -= icon->getTag();
}

}  // namespace

void BattleHud::gemMoveToTopBarDone(Ref* ref) { landed(ref, gemRewardCount, &GameManager::addGem); }
void BattleHud::goldMoveToTopBarDone(Ref* ref) { landed(ref, goldRewardCount, &GameManager::addCoin); }
void BattleHud::treeMoveToTopBarDone(Ref* ref) { landed(ref, treeRewardCount, &GameManager::addTree); }

int BattleHud::rewardIconsInFlight() const {
    int icons = 0;
    for (const WeakPtr<RewardFlight>& flight : rewardFlights)
        if (const RewardFlight* f = flight.get()) icons += f->iconsInFlight();
    return icons;
}

void BattleHud::flightLanded(bool cutShort) {
    // Saved once, when the last of the box's flights is in; a cut-short flight is saved by whoever settled it.
    if (cutShort) return;
    for (const WeakPtr<RewardFlight>& flight : rewardFlights)
        if (const RewardFlight* f = flight.get(); f && f->iconsInFlight() > 0) return;
    rewardFlights.clear();
    saveRewardTotals();
}

void BattleHud::saveRewardTotals() {
    GameManager* gm = GameManager::getInstance();
    char body[96];
    std::snprintf(body, sizeof body, "gem=%d&gold=%d&tree=%d", gm->getGem(), gm->getCoin(), gm->getTree());
    TolvaneServerManager::getInstance()->saveUserData(std::string(body));
}

bool BattleHud::settleGemReward() {
    const bool open = getChildByName(kGemBoxName) != nullptr;
    const bool flying = rewardIconsInFlight() > 0;
    if (!open && !flying) return false;
    // A flight credits what it still carries and takes it from the counts; the rest is the open box's.
    std::vector<WeakPtr<RewardFlight>> flights;
    flights.swap(rewardFlights);
    for (const WeakPtr<RewardFlight>& flight : flights)
        if (RewardFlight* f = flight.get()) f->settle();
    GameManager* gm = GameManager::getInstance();
    gm->addGem(gemRewardCount);
    gm->addCoin(goldRewardCount);
    gm->addTree(treeRewardCount);
    gemRewardCount = goldRewardCount = treeRewardCount = 0;
    saveRewardTotals();
    return true;
}

void BattleHud::showTreeReward(int amount) { showOneAmountReward(amount, false); }
void BattleHud::showGoldReward(int amount) { showOneAmountReward(amount, true); }

void BattleHud::showOneAmountReward(int amount, bool gold) {
    GameManager* gm = GameManager::getInstance();
    // Credited and saved first: the box only tells of it.
    char body[48];
    if (gold) {
        gm->addCoin(amount);
        std::snprintf(body, sizeof body, "gold=%d", gm->getCoin());
    } else {
        gm->addTree(amount);
        std::snprintf(body, sizeof body, "tree=%d", gm->getTree());
    }
    TolvaneServerManager::getInstance()->saveUserData(std::string(body));
    showSingleRewardBox(kOneAmountBoxName, amount,
                        Sprite::createWithSpriteFrameName(gold ? "goldIcon.png" : "lumberIcon.png"));
}

Node* BattleHud::showSingleRewardBox(const char* name, int count, Node* icon) {
    Node* box = openBox(this, name);
    if (!box) return nullptr;
    if (auto* ok = find<ui::Widget>(box, "btnOk")) {
        ok->addClickEventListener([this](Ref*) { closePopup(); });
        setLocalizedStringForChildLbl(ok, "ok");
    }
    LayoutLookup::setNodeText(find(box, "lblGemCount"), std::to_string(count));
    if (icon) GameManager::getInstance()->replaceImageWithSprite(find(box, "imgGem"), icon);
    for (const char* hidden : {"imgGold", "imgTree", "lblGold", "lblTree"})
        if (Node* node = find(box, hidden)) node->setVisible(false);
    LayoutLookup::setNodeText(find(box, "lblDescription"), localized("reward"));
    return box;
}
