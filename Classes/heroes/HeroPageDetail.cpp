// The hero detail popup ("heroDetail" from "UnitTrainInfo.csb"): one hero's
// figures and the buttons that act on it: one level up for gold and lumber
// (with the lightning show), to the deck (at most 12) and back, and release
// after a question. Every change is stored in both forms, sent at once and
// the page rebuilt from the store.
#include <algorithm>
#include <cmath>
#include <cstdlib>

#include "actions/Actions.h"
#include "base/Log.h"
#include "common/GameManager.h"
#include "common/LanguageManager.h"
#include "heroes/HeroPage.h"
#include "render/Sprite.h"
#include "skeleton/SkeletonAnimation.h"
#include "ui/Button.h"
#include "ui/ImageView.h"
#include "ui/ScrollView.h"
#include "ui/Text.h"
#include "units/UnitType.h"

using namespace engine;

namespace {

// The popup carries this name as a child of the page, and close, upgrade, move and release
// handlers look it up again by name instead of keeping a pointer to a node that may be gone.
constexpr const char* kDetail = "heroDetail";
// Multiplies a healer's attack in figuresOf(), and only when the caller asks for it: the detail
// popup does, the fusion card does not.
constexpr int kHealerAttackFactor = 10;
constexpr float kPortraitScale = 1.35f;
constexpr float kPortraitBelowBack = 100;
const Vec2 kRankLabelAt(955.5f, 761.5f);
constexpr int kDetailZOrder = 4;

// The record `wanted` of `list`, or the end.
HeroPage::HeroList::iterator findRecord(HeroPage::HeroList& list, const UnitInfo* wanted) {
    return std::find_if(list.begin(), list.end(), [wanted](const auto& r) { return r.get() == wanted; });
}

// The card or slot of tag `tag` counts the shown records (negative types have none).
UnitInfo* shownRecord(HeroPage::HeroList& list, int tag) {
    int shown = 0;
    for (auto& record : list) {
        if (record->unitType < 0) continue;
        if (shown++ == tag) return record.get();
    }
    return nullptr;
}

// Highest stored level for a rank. Stored levels start at 0 and are shown one higher, so rank 0
// stops at stored level 9, shown as 10, which agrees with maxShownLevel in figuresOf().
int levelCeiling(int rank) { return rank * 2 + 9; }

}  // namespace

Color3B HeroPage::getRankColor(int rank) const { return GameManager::getInstance()->getRankColor(rank); }

// True when the type matches either of the two hero types GameManager currently names; the popup
// then shows an extra half of attack and skill in brackets.
bool HeroPage::isFeatured(int unitType) {
    GameManager* gm = GameManager::getInstance();
    return unitType == gm->getMidMonthHeroType() || unitType == gm->getMonthlyHeroType();
}

// Works out the shown figures from the base values for type and level, raised by a fifth per rank.
// A base HP of 103 at rank 1 gives 123.6, cut to 123. Skill and top level depend on rank alone:
// rank 2 gives 16 and 14.
HeroPage::HeroFigures HeroPage::figuresOf(const UnitInfo& hero, bool healerAndFeatured) {
    GameManager* gm = GameManager::getInstance();
    const float factor = float(hero.rank) * 0.2f + 1.0f;
    HeroFigures f{};
    f.hp = int(float(gm->getUnitHP(hero.unitType, hero.level)) * factor);
    float attack = float(gm->getUnitATT(hero.unitType, hero.level)) * factor;
    // Applied before the cut to int, so the fraction is multiplied too: 12.6 becomes 126, not 120.
    if (healerAndFeatured && hero.unitType == UnitType::kHeroHealer) attack *= float(kHealerAttackFactor);
    f.attack = int(attack);
    f.skill = hero.rank * 3 + 10;
    f.maxShownLevel = hero.rank * 2 + 10;
    return f;
}

// The slot's tag is its position among the shown deck records, so the slots must be tagged in list
// order. A tap on a slot with no record behind it does nothing.
void HeroPage::onEquipedHeroClick(Ref* sender) {
    auto* node = dynamic_cast<Node*>(sender);
    if (!node) return;
    if (UnitInfo* hero = shownRecord(unitInfoListHeroDeck, node->getTag())) showHeroDetail(hero, false);
}

// Same lookup as for the deck, but against the inventory, and a miss is logged. The -1 in the log
// stands for a sender that is not a node.
void HeroPage::onHeroInInventoryClick(Ref* sender) {
    auto* node = dynamic_cast<Node*>(sender);
    UnitInfo* hero = node ? shownRecord(unitInfoListHeroInventory, node->getTag()) : nullptr;
    if (!hero) {
        log("onHeroInInventoryClick: card %d names no inventory record", node ? node->getTag() : -1);
        return;
    }
    showHeroDetail(hero, false);
}

// Builds the popup afresh for one record each time. Which buttons appear depends on the list that
// holds the record; showLightning adds the upgrade effect and is set only by onUpgradeUnitClick().
// A null record is ignored.
void HeroPage::showHeroDetail(UnitInfo* info, bool showLightning) {
    if (!info) return;
    // Handlers find the popup by name, so an earlier one is closed before a second of the same
    // name is added.
    if (Node* open = getChildByName(kDetail)) closePopup(open);
    const bool inInventory = findRecord(unitInfoListHeroInventory, info) != unitInfoListHeroInventory.end();
    const bool inDeck = findRecord(unitInfoListHeroDeck, info) != unitInfoListHeroDeck.end();
    // The button handlers below take no record; they act on this pointer. It has to name the hero
    // on show for as long as the popup can be tapped.
    selectedUnitInfo = info;
    Node* popup = openPopup("UnitTrainInfo.csb", kDetail, kDetailZOrder, true);
    if (!popup) return;
    GameManager* gm = GameManager::getInstance();
    LanguageManager* lang = LanguageManager::getInstance();
    for (const char* name : {"btnClose", "btnBlock"})
        layout.onClick(popup, name, [this](Ref*) {
            if (Node* open = getChildByName(kDetail)) closePopup(open);
        });

    if (auto* upgrade = layout.onClick(popup, "btnUpgrade", [this](Ref*) { onUpgradeUnitClick(); })) {
        upgrade->setEnabled(true);
        // Both prices come from the same calls with the same stored level that
        // onUpgradeUnitClick() charges by, so the label and the charge agree. Change them
        // together.
        layout.setPlainText(upgrade, "lblGold", std::to_string(gm->getMaxGold(info->level)));
        layout.setPlainText(upgrade, "lblTree", std::to_string(gm->getMaxTree(info->level)));
        layout.setText(upgrade, "lblTitle", "upgrade");
    }
    Node* hire = find(popup, "btnHire");
    // The hire button is never shown here; it only lends its position to the move and remove
    // buttons further down.
    if (hire) hire->setVisible(false);
    Node* move = layout.onClick(popup, "btnMoveToDeck", [this](Ref*) { onMoveToDeckUnitClick(); });
    Node* remove = layout.onClick(popup, "btnRemoveFromDeck", [this](Ref*) { onRemoveFromDeckUnitClick(); });
    Node* fire = layout.onClick(popup, "btnFire", [this](Ref*) { onFireHeroClick(); });
    if (move) {
        move->setVisible(inInventory);
        layout.setText(move, "lblTitle", "move to deck");
    }
    if (remove) {
        remove->setVisible(inDeck);
        layout.setText(remove, "lblTitle", "remove from deck");
    }
    if (fire) {
        fire->setVisible(inInventory);
        layout.setText(fire, "lblTitle", "fire");
        // The release button takes the move button's place, so this must run before the move
        // button itself goes to the hire button's place. In the other order both would end up on
        // the same spot.
        if (move) fire->setPosition(move->getPosition());
    }
    if (hire) {
        // Move and remove may share one position because a record sits in one list at a time, so
        // only one of the two is visible.
        if (move) move->setPosition(hire->getPosition());
        if (remove) remove->setPosition(hire->getPosition());
    }
    for (const char* name : {"ndUpgradeTime", "ndUpgradeTimer"})
        if (Node* node = find(popup, name)) node->setVisible(false);

    const HeroFigures figures = figuresOf(*info, true);
    const bool featured = isFeatured(info->unitType);
    layout.setPlainText(popup, "lblHP", std::to_string(figures.hp));
    // Stored level 0 reads as "Lv.1": a rank 0 hero at stored level 4 shows "Lv.5/10".
    layout.setPlainText(popup, "lblLevel",
                        "Lv." + std::to_string(info->level + 1) + "/" + std::to_string(figures.maxShownLevel));
    static const char* const kRankNames[] = {"common hero", "good hero", "great hero", "rare hero", "epic hero"};
    if (auto* level = find<ui::Text>(popup, "lblLevel")) {
        // The rank label is a copy of the level label, which gives it the same font without a node
        // of its own in the layout. It is then renamed, so that a search for "lblLevel" does not
        // meet two.
        auto* rankLabel = dynamic_cast<ui::Text*>(level->clone());
        if (rankLabel) {
            rankLabel->setName("lblRank");
            popup->addChild(rankLabel, 10);
            rankLabel->setAnchorPoint(Vec2(0.5f, 0.5f));
            rankLabel->setPosition(kRankLabelAt);
            rankLabel->setFontSize(44);
            rankLabel->enableOutline(Color4B::BLACK, 4);
            // The rank indexes a table of five names, so it is checked first; a rank outside the
            // range leaves the label empty instead of reading past the table.
            const bool known = info->rank >= 0 && info->rank <= kTopRank;
            rankLabel->setString(known ? lang->getText(kRankNames[info->rank]) : "");
        }
    }
    const std::string unitName = gm->getUnitName(info->unitType);
    layout.setPlainText(popup, "lblName", lang->getText(unitName));
    layout.setPlainText(popup, "lblDesc", lang->getText(unitName + " desc"));
    if (Node* attack = find(popup, "ndAttack")) {
        std::string shown = std::to_string(figures.attack);
        // The bonus is a whole-number half: an attack of 125 is shown as "125(+62)". The skill
        // below is treated alike, so 13 gives "13%(+6)".
        if (featured) shown += "(+" + std::to_string(figures.attack / 2) + ")";
        LayoutLookup::setNodeText(attack->getChildByName("lblAttack"), shown);
        if (Node* add = attack->getChildByName("lblAttackAdd")) {
            LayoutLookup::setNodeText(add, "+" + std::to_string(gm->getUnitATT(info->unitType, info->level + 1) -
                                                                gm->getUnitATT(info->unitType, info->level)));
            add->setVisible(false);
        }
    }
    if (Node* add = find(popup, "lblHPAdd")) {
        LayoutLookup::setNodeText(add, "+" + std::to_string(gm->getUnitHP(info->unitType, info->level + 1) -
                                                            gm->getUnitHP(info->unitType, info->level)));
        add->setVisible(false);
    }
    if (Node* skill = find(popup, "ndPopulation")) {
        if (auto* icon = dynamic_cast<ui::ImageView*>(skill->getChildByName("imgPopulation"))) {
            icon->loadTexture("iconSkill.png", ui::TextureResType::PLIST);
            // Turns off sizing by the picture, so that the fixed size set next holds whatever the
            // dimensions of the loaded frame.
            icon->ignoreContentAdaptWithSize(false);
            icon->setContentSize(Size(100, 100));
        }
        std::string shown = std::to_string(figures.skill) + "%";
        if (featured) shown += "(+" + std::to_string(figures.skill / 2) + ")";
        LayoutLookup::setNodeText(skill->getChildByName("lblPopulation"), shown);
    }
    Node* back = find(popup, "imgIconBack");
    for (Node* tinted : {back, find(popup, "btnComplete")})
        if (tinted) tinted->setColor(getRankColor(info->rank));
    // A hero's upgrade takes no time: nothing to finish for gems.
    if (Node* complete = find(popup, "btnComplete")) complete->setVisible(false);
    if (SkeletonAnimation* portrait = gm->getHeroSpine(info->unitType)) {
        // onUpgradeUnitClick() finds the portrait by this name to make it pulse; renaming it here
        // alone would silently drop that effect.
        portrait->setName("spChar");
        portrait->setAnimation(0, "idle", true);
        portrait->setScale(kPortraitScale);
        popup->addChild(portrait);
        if (back) portrait->setPosition(back->getPosition() - Vec2(0, kPortraitBelowBack));
        // Runs after the portrait is placed, because every part of the effect is positioned from
        // the portrait's own position.
        if (showLightning) {
            const Vec2 p = portrait->getPosition();
            if (Sprite* bolt = Sprite::createWithSpriteFrameName("lightning0.png")) {
                bolt->setName("lightning");
                bolt->setAnchorPoint(Vec2(0.5f, 0));
                bolt->setPosition(p + Vec2(0, -49));
                popup->addChild(bolt, 11);
                gm->runAnimation(bolt, "effectLightning", false, true);
            }
            // Makes a circle that starts fully transparent and adds it to the popup; null when the
            // frame is missing. The caller has to fade it in and end its sequence with RemoveSelf,
            // or it stays in the popup.
            auto circle = [&](const Vec2& at, int z) {
                Sprite* s = Sprite::createWithSpriteFrameName("whiteBigCircle.png");
                if (!s) return s;
                s->setPosition(at);
                s->setOpacity(0);
                popup->addChild(s, z);
                return s;
            };
            // A dark circle at z-order 0, below the bolt at 11. It appears after 0.3 s, holds for
            // 0.1 s, fades for 0.3 s and so is gone at 0.7 s.
            if (Sprite* shade = circle(p + Vec2(0, 100), 0)) {
                shade->setColor(Color3B::BLACK);
                shade->setScale(4);
                shade->runAction(Sequence::create(DelayTime::create(0.3f), FadeTo::create(0, 60), DelayTime::create(0.1f),
                                                  FadeOut::create(0.3f), RemoveSelf::create()));
            }
            if (Sprite* glow = circle(p, 12)) {
                glow->setBlendFunc(BlendFunc::ADDITIVE);
                glow->setColor(Color3B(80, 250, 255));
                glow->runAction(Sequence::create(DelayTime::create(0.24f), FadeTo::create(0, 120),
                                                 ScaleTo::create(0.1f, 2), FadeOut::create(0.2f), RemoveSelf::create()));
            }
            for (int i = 0; i < 5; ++i) {
                Sprite* spark = circle(p, 12);
                // A missing frame would be missing for the remaining sparks as well, so the loop
                // ends.
                if (!spark) break;
                spark->setScale(0.2f);
                spark->setBlendFunc(BlendFunc::ADDITIVE);
                spark->setColor(Color3B(0, 240, 250));
                // A random direction in whole degrees, turned into radians. The spark then travels
                // 180 units that way: at 90 degrees nearly straight up.
                const float a = float(randomBelow(360)) * 3.14f / 180.0f;
                // Two sequences run side by side on one spark. This one fades and removes it at
                // 0.54 s; the other lights it at 0.24 s and moves it until 0.44 s, so the move is
                // finished before the removal.
                spark->runAction(Sequence::create(DelayTime::create(0.34f), FadeOut::create(0.2f), RemoveSelf::create()));
                spark->runAction(Sequence::create(DelayTime::create(0.24f), FadeTo::create(0, 120),
                                                  MoveBy::create(0.2f, Vec2(180 * std::cos(a), 180 * std::sin(a)))));
            }
            if (Sprite* after = Sprite::createWithSpriteFrameName("lightning5.png")) {
                after->setOpacity(0);
                after->setAnchorPoint(Vec2(0.5f, 0));
                after->setPosition(p + Vec2(0, -49));
                popup->addChild(after, 1);
                after->runAction(Sequence::create(DelayTime::create(0.3f), FadeTo::create(0, 30), DelayTime::create(0.1f),
                                                  FadeOut::create(0.3f), RemoveSelf::create()));
            }
        }
    }
    // At tutorial step 3 the hint arrow goes from the first inventory card to the move button,
    // which is the next thing to tap. onMoveToDeckUnitClick() advances the step.
    if (heroPageTutorialIndex == 3) {
        if (Node* page = heroLayout())
            if (auto* view = find<ui::ScrollView>(page, "svInventory"))
                if (Node* card = view->getChildByTag(0)) card->removeChildByName("arrow");
        if (move) addGreenArrowToButton(move);
    }
}

// Checks gold, then lumber, then the level limit, and changes nothing until all three pass. Only
// the first failure is reported, so a hero at the limit with too little gold gets the gold
// message.
void HeroPage::onUpgradeUnitClick() {
    UnitInfo* hero = selectedUnitInfo;
    if (!hero) return;
    GameManager* gm = GameManager::getInstance();
    // Read before the level is raised; afterwards the same calls would ask for the price of the
    // following level.
    const int gold = gm->getMaxGold(hero->level), lumber = gm->getMaxTree(hero->level);
    if (gm->getCoin() < gold) {
        showInstanceMessage(text("not enough gold"), 0);
        return;
    }
    if (gm->getTree() < lumber) {
        showInstanceMessage(text("not enough lumber"), 0);
        return;
    }
    // Rank 1 has a ceiling of 11: stored level 10 may still rise to 11, and at 11 the upgrade is
    // refused.
    if (hero->level >= levelCeiling(hero->rank)) {
        showInstanceMessage(text("max level alert"), 0);
        return;
    }
    gm->addCoin(-gold);
    gm->addTree(-lumber);
    hero->level += 1;
    const auto inv = findRecord(unitInfoListHeroInventory, hero);
    const auto deck = findRecord(unitInfoListHeroDeck, hero);
    const bool inInventory = inv != unitInfoListHeroInventory.end(), inDeck = deck != unitInfoListHeroDeck.end();
    // The position is remembered, not the pointer, because updateHeroes() rebuilds the page from
    // the store and the old record may not outlive that. When neither list holds the hero this
    // equals the deck's size and is not used.
    const size_t index = inInventory ? size_t(inv - unitInfoListHeroInventory.begin())
                                     : size_t(deck - unitInfoListHeroDeck.begin());
    // Gold and lumber are sent in the same call as the list that holds the hero, so the payment
    // and the new level go out together.
    std::vector<int> codes = {kGoldField, kTreeField};
    if (inDeck) {
        updateHeroDeckSaveData();
        codes.push_back(kHeroDeckField);
    }
    if (inInventory) {
        updateHeroInventorySaveData();
        codes.push_back(kHeroInventoryField);
    }
    sendFields(codes);
    if (Node* open = getChildByName(kDetail)) closePopup(open);
    // From here on `hero`, `inv` and `deck` must not be used; the record is fetched again by list
    // and index, with the index checked against the rebuilt list.
    updateHeroes();
    HeroList& list = inInventory ? unitInfoListHeroInventory : unitInfoListHeroDeck;
    if (!inInventory && !inDeck) return;
    if (index >= list.size()) return;
    showHeroDetail(list[index].get(), true);
    if (Node* popup = getChildByName(kDetail))
        if (Node* portrait = popup->getChildByName("spChar")) {
            // The pulse starts and ends at the portrait's own scale: 1.35 grows to 1.62 and
            // returns to 1.35.
            const float scale = portrait->getScale();
            portrait->runAction(Sequence::create(ScaleTo::create(0.15f, scale * 1.2f),
                                                 EaseIn::create(ScaleTo::create(0.12f, scale), 2)));
        }
}

namespace {
// Moves `hero` from `from` to the end of `to`; false when `from` does not hold it.
bool moveRecord(HeroPage::HeroList& from, HeroPage::HeroList& to, UnitInfo* hero) {
    auto at = findRecord(from, hero);
    if (!hero || at == from.end()) return false;
    to.push_back(std::move(*at));
    from.erase(at);
    return true;
}
}  // namespace

// Shared ending for both directions. Both lists have changed, so both are saved and sent in one
// call; sending one alone could leave the hero in two lists or in none.
void HeroPage::heroMovedBetweenLists() {
    shouldSaveHeroInventoryInfo = true;
    updateHeroInventorySaveData();
    shouldSaveHeroDeckInfo = true;
    updateHeroDeckSaveData();
    sendFields({kHeroDeckField, kHeroInventoryField});
    if (Node* open = getChildByName(kDetail)) closePopup(open);
    updateHeroes();
}

void HeroPage::onMoveToDeckUnitClick() {
    // Tested before anything moves, so a full deck leaves both lists as they were.
    if (int(unitInfoListHeroDeck.size()) >= kDeckCapacity) {
        showInstanceMessage(text("not enough slot"), 0);
        return;
    }
    if (!moveRecord(unitInfoListHeroInventory, unitInfoListHeroDeck, selectedUnitInfo)) {
        log("onMoveToDeckUnitClick: the shown hero is not in the inventory");
        return;
    }
    heroMovedBetweenLists();
    // The tutorial advances only after a move that succeeded; a full deck or an unknown hero
    // returns earlier and leaves the step at 3.
    if (heroPageTutorialIndex == 3) {
        heroPageTutorialIndex = 4;
        showHeroPageTutorial(text("hero tutorial 2"));
    }
}

void HeroPage::onRemoveFromDeckUnitClick() {
    if (!moveRecord(unitInfoListHeroDeck, unitInfoListHeroInventory, selectedUnitInfo)) {
        log("onRemoveFromDeckUnitClick: the shown hero is not on the deck");
        return;
    }
    heroMovedBetweenLists();
}

// Only asks; nothing changes until "btnYes" calls onFireOk(). The block area and "btnNo" just
// close the question and leave the detail popup open beneath.
void HeroPage::onFireHeroClick() {
    Node* box = openPopup("MessageBox.csb", "messageBox", kDetailZOrder);
    if (!box) return;
    for (const char* name : {"btnBlock", "btnNo"})
        layout.onClick(box, name, [this](Ref*) {
            if (Node* open = getChildByName("messageBox")) closePopup(open);
        });
    if (Node* no = find(box, "btnNo")) layout.setText(no, "lbl", "no");
    if (Node* yes = layout.onClick(box, "btnYes", [this](Ref*) { onFireOk(); })) layout.setText(yes, "lbl", "yes");
    layout.setText(box, "lblDescription", "fire ask");
}

// Closes both popups even when the hero is not found, then erases the record, which destroys it.
// Only the inventory is searched, so a deck hero cannot be released this way.
void HeroPage::onFireOk() {
    auto at = findRecord(unitInfoListHeroInventory, selectedUnitInfo);
    if (Node* open = getChildByName("messageBox")) closePopup(open);
    if (Node* open = getChildByName(kDetail)) closePopup(open);
    if (!selectedUnitInfo || at == unitInfoListHeroInventory.end()) {
        log("onFireOk: the shown hero is not in the inventory");
        return;
    }
    unitInfoListHeroInventory.erase(at);
    // The erase has just freed the record, so the pointer is cleared; the upgrade, move and
    // release handlers all stop on a null selection.
    selectedUnitInfo = nullptr;  // gone
    shouldSaveHeroInventoryInfo = true;
    updateHeroInventorySaveData();
    sendFields({kHeroInventoryField});
    updateHeroes();
}
