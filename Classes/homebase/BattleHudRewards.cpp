// The reward boxes ("GemRewardMessageBox.csb"). The gem reward box holds gems,
// gold and lumber until the player confirms; then they fly as icons to the top
// bar's counters, each credited as it lands (its tag is what it carries), and
// the totals are saved once the last icon is in. Closed any other way, or
// left with its icons still flying, the box credits what it still holds at
// once: no reward is lost. The lumber and gold boxes credit and save as they
// open.
#include <cstdio>
#include <cstdlib>
#include <string>

#include "actions/Actions.h"
#include "homebase/BattleHud.h"
#include "common/GameManager.h"
#include "common/LanguageManager.h"
#include "net/TolvaneServerManager.h"
#include "render/Sprite.h"
#include "ui/LayoutLoader.h"
#include "ui/Widget.h"

using namespace engine;

namespace {

constexpr const char* kGemBoxName = "gemRewardMessageBox";
constexpr const char* kOneAmountBoxName = "treeRewardMessageBox";
constexpr float kRowGap = 50;
constexpr int kIconsPerCurrency = 10;
constexpr float kIconStagger = 0.07f, kScatterSeconds = 0.3f, kIconRest = 0.5f, kFlySeconds = 0.6f;
constexpr float kIconEaseRate = 2.0f;
constexpr int kScatter = 160;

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
        int count;
        bool always;
        void (BattleHud::*done)(Ref*);
    };
    const Currency currencies[] = {
        {"imgGem", "imgGemIcon", "gem.png", gemRewardCount, true, &BattleHud::gemMoveToTopBarDone},
        {"imgGold", "imgGoldIcon", "goldIcon.png", goldRewardCount, false, &BattleHud::goldMoveToTopBarDone},
        {"imgTree", "imgTreeIcon", "lumberIcon.png", treeRewardCount, false, &BattleHud::treeMoveToTopBarDone},
    };
    for (const Currency& c : currencies) {
        if (!c.always && c.count < 1) continue;
        Node* image = find(box, c.image);
        Node* icon = find(ndTopBar, c.target);
        const Vec2 start = box->getPosition() + (image ? image->getPosition() : Vec2::ZERO);
        const Vec2 target = bar + (icon ? icon->getPosition() : Vec2::ZERO);
        const int n = c.count == 1 ? 1 : kIconsPerCurrency;
        int given = 0;
        Sprite* last = nullptr;
        for (int i = 0; i < n; ++i) {
            Sprite* flying = Sprite::createWithSpriteFrameName(c.sprite);
            if (!flying) flying = Sprite::create();
            addChild(flying, kRewardIconZOrder);
            flying->setPosition(start);
            flying->setName("rewardIcon");
            const float dx = float(rand() % kScatter - kScatter / 2);
            const float dy = float(rand() % kScatter - kScatter / 2);
            auto done = c.done;
            flying->runAction(Sequence::create(
                DelayTime::create(kIconStagger * float(i)),
                EaseInOut::create(MoveBy::create(kScatterSeconds, Vec2(dx, dy)), kIconEaseRate),
                DelayTime::create(kIconRest), EaseInOut::create(MoveTo::create(kFlySeconds, target), kIconEaseRate),
                CallFunc::create([this, flying, done] { (this->*done)(flying); })));
            flying->setTag(c.count / n);
            given += c.count / n;
            rewardIcons.pushBack(flying);
            last = flying;
        }
        last->setTag(last->getTag() + c.count - given);
    }
    closePopup();
}

namespace {

// The icon `ref` has landed: its tag is credited and taken from what the box still holds.
Node* landed(Ref* ref, int& stillHeld, void (GameManager::*credit)(int)) {
    auto* icon = dynamic_cast<Node*>(ref);
    if (!icon) return nullptr;
    (GameManager::getInstance()->*credit)(icon->getTag());
    stillHeld -= icon->getTag();
    return icon;
}

}  // namespace

void BattleHud::gemMoveToTopBarDone(Ref* ref) { iconLanded(landed(ref, gemRewardCount, &GameManager::addGem)); }
void BattleHud::goldMoveToTopBarDone(Ref* ref) { iconLanded(landed(ref, goldRewardCount, &GameManager::addCoin)); }
void BattleHud::treeMoveToTopBarDone(Ref* ref) { iconLanded(landed(ref, treeRewardCount, &GameManager::addTree)); }

void BattleHud::iconLanded(Node* icon) {
    if (!icon) return;
    icon->retain();
    rewardIcons.eraseObject(icon);
    icon->removeFromParent();
    icon->release();
    if (rewardIcons.empty()) saveRewardTotals();
}

void BattleHud::saveRewardTotals() {
    GameManager* gm = GameManager::getInstance();
    char body[96];
    std::snprintf(body, sizeof body, "gem=%d&gold=%d&tree=%d", gm->getGem(), gm->getCoin(), gm->getTree());
    TolvaneServerManager::getInstance()->saveUserData(std::string(body));
}

bool BattleHud::settleGemReward() {
    const bool open = getChildByName(kGemBoxName) != nullptr;
    if (!open && rewardIcons.empty()) return false;
    // The icons in flight carry exactly what the counts still hold.
    for (Node* icon : rewardIcons) icon->removeFromParent();
    rewardIcons.clear();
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
