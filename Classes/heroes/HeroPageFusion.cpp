// Hero fusion ("fusionPage" from "FusionPage.csb"): the inventory heroes that
// come in threes of one type and rank (below the top rank) are listed in
// groups; the player picks three into the slots, and "btnFusion" replaces
// exactly those three records by one hero of the next rank, at the level of
// the first pick, with a before-and-after card. Deck heroes never take part.
#include <algorithm>

#include "actions/Actions.h"
#include "base/Log.h"
#include "core/Director.h"
#include "common/GameManager.h"
#include "common/LanguageManager.h"
#include "heroes/HeroPage.h"
#include "render/Sprite.h"
#include "skeleton/SkeletonAnimation.h"
#include "ui/Button.h"
#include "ui/LayoutLoader.h"
#include "ui/ScrollView.h"
#include "ui/Text.h"

using namespace engine;

namespace {

constexpr const char* kFusionPage = "fusionPage";
// Number of picks a fusion takes. The layout has to supply "btnEquip0" to "btnEquip2" to match.
constexpr int kSlots = 3;
constexpr float kFigureScale = 0.75f;
constexpr float kFigureBelow = 45, kCardY = 122, kCardStart = 0.45f, kRowSlack = 0.3f;
// The result panel, the new hero's card, its glows and the move of the OK button all wait this
// long, so they start together once the slots have met in the middle.
constexpr float kShowDelay = 3.0f;
// Ranks 0 to 3 can be fused, so the highest rank a fusion can give is 4.
constexpr int kFusibleRankBelow = 4;

std::string shownSkill(int skill) { return std::to_string(skill) + "%"; }

}  // namespace

// Returns pointers into `inventory`, which keeps ownership, with equal heroes side by side. Once a
// third match turns up, all of that kind are taken, not just three: A B A A A B gives four A,
// while the two B are left out.
std::vector<UnitInfo*> HeroPage::fusionCandidates(const HeroList& inventory) {
    std::vector<UnitInfo*> left;
    for (const auto& hero : inventory)
        if (hero->unitType >= 0) left.push_back(hero.get());
    std::vector<UnitInfo*> candidates;
    size_t i = 0;
    while (i < left.size()) {
        const UnitInfo* first = left[i];
        int count = 1;
        bool grouped = false;
        // The rank test sits in the loop condition, so a hero of too high a rank is never compared
        // and is simply passed over.
        for (size_t j = i + 1; j < left.size() && first->rank < kFusibleRankBelow; ++j) {
            if (left[j]->unitType != first->unitType || left[j]->rank != first->rank) continue;
            if (++count < 3) continue;
            // Type and rank are copied first, then the remaining heroes are split in one pass that
            // keeps their order within each part.
            const int type = first->unitType, rank = first->rank;
            std::vector<UnitInfo*> rest;
            for (UnitInfo* hero : left)
                (hero->unitType == type && hero->rank == rank ? candidates : rest).push_back(hero);
            left = std::move(rest);
            grouped = true;
            break;
        }
        // After a group is taken `left` is a new, shorter list, so the old index means nothing and
        // the scan starts over. Each restart removes at least three heroes, so the loop ends.
        i = grouped ? 0 : i + 1;
    }
    return candidates;
}

// Opens the page with fresh lists: all candidates on offer and no picks. Both lists hold plain
// pointers to inventory records, so the inventory must not drop a record while they are in use.
void HeroPage::onFusionClick() {
    Node* popup = ui::LayoutLoader::createNodeWithVisibleSize("FusionPage.csb");
    if (!popup) {
        log("HeroPage: no layout \"FusionPage.csb\"");
        return;
    }
    addChild(popup);
    popup->setName(kFusionPage);
    setAsPopup(popup);
    const Size box = popup->getContentSize();
    popup->setPosition(Vec2(size.width / 2 - box.width / 2, size.height / 2 - box.height / 2));
    if (Node* back = find(popup, "imgBack")) back->setContentSize(size);
    // The result panel is part of the same layout and stays transparent until
    // onFusionButtonClick() fades it in.
    if (Node* result = find(popup, "imgResult")) result->setOpacity(0);
    for (const char* name : {"btnClose", "btnBack"})
        layout.onClick(popup, name, [this](Ref*) {
            if (Node* open = getChildByName(kFusionPage)) closePopup(open);
        });
    if (Node* fuse = layout.onClick(popup, "btnFusion", [this](Ref* b) { onFusionButtonClick(b); }))
        layout.setText(fuse, "lbl", "fusion");
    layout.setText(popup, "lblTitle", "fusion");
    layout.setText(popup, "lblInventory", "inventory");
    if (auto* view = find<ui::ScrollView>(popup, "svInventory")) view->setClippingEnabled(true);
    unitInfoListHeroInventoryArrangedForFusion = fusionCandidates(unitInfoListHeroInventory);
    unitInfoListHeroSelectedForFusion.clear();
    updateUnitListForFusion();
    for (int k = 0; k < kSlots; ++k)
        if (Node* slot = layout.onClick(popup, "btnEquip" + std::to_string(k),
                                        [this](Ref* b) { onSelectedHeroClickForFusion(b); }))
            slot->setTag(k);
}

// Redraws everything from the two lists: cards for the heroes on offer, slots for the picks. It
// has to run after every change to either list, because the tags it sets are the indexes that the
// tap handlers trust.
void HeroPage::updateUnitListForFusion() {
    Node* popup = getChildByName(kFusionPage);
    if (!popup) return;
    GameManager* gm = GameManager::getInstance();
    auto* view = find<ui::ScrollView>(popup, "svInventory");
    auto* cardTemplate = find<ui::Widget>(popup, "btnEquip0");
    if (view && cardTemplate) {
        view->removeAllChildren();
        const float width = cardTemplate->getContentSize().width;
        for (size_t i = 0; i < unitInfoListHeroInventoryArrangedForFusion.size(); ++i) {
            const UnitInfo* hero = unitInfoListHeroInventoryArrangedForFusion[i];
            ui::Widget* card = cardTemplate->clone();
            card->setTag(int(i));
            card->setName("card");
            // Card 0 is centred a little less than half a width in: at a width of 200 the cards
            // stand at x 90, 290, 490.
            card->setPosition(Vec2(width * (float(i) + kCardStart), kCardY));
            card->addClickEventListener([this](Ref* b) { onHeroInFusionClick(b); });
            card->setColor(getRankColor(hero->rank));
            if (Node* level = card->getChildByName("lblLevel")) {
                level->setLocalZOrder(10);
                LayoutLookup::setNodeText(level, "LV." + std::to_string(hero->level + 1));
            }
            view->addChild(card);
            if (SkeletonAnimation* figure = gm->getHeroSpine(hero->unitType)) {
                figure->setAnimation(0, "idle", true);
                figure->setScale(kFigureScale);
                figure->setPosition(card->getPosition() - Vec2(0, kFigureBelow));
                figure->setTag(int(i) + kFigureTagBase);
                // The figure is added to the scroll view beside its card, not inside it, so it
                // takes neither the card's tint nor its scale. The removeAllChildren() above
                // clears both kinds.
                view->addChild(figure);
            }
        }
        const float row = (float(unitInfoListHeroInventory.size()) + kRowSlack) * kCardStride;
        view->setInnerContainerSize(Size(std::max(size.width, row), view->getInnerContainerSize().height));
    }
    // Slot figures are children of the popup, so emptying the scroll view does not touch them.
    // They are all removed first; otherwise a slot that lost its hero would keep the old figure.
    for (int k = 0; k < kSlots; ++k) {
        popup->removeChildByName("selectedHeroSpine" + std::to_string(k));
        popup->removeChildByTag(kFigureTagBase + k);
    }
    for (int k = 0; k < kSlots; ++k) {
        Node* slot = find(popup, "btnEquip" + std::to_string(k));
        if (!slot) continue;
        // Slots past the last pick go back to white with no level text, which undoes the look of
        // an earlier pick.
        if (k >= int(unitInfoListHeroSelectedForFusion.size())) {
            slot->setColor(Color3B::WHITE);
            LayoutLookup::setNodeText(slot->getChildByName("lblLevel"), "");
            continue;
        }
        const UnitInfo* hero = unitInfoListHeroSelectedForFusion[k];
        slot->setColor(getRankColor(hero->rank));
        if (Node* level = slot->getChildByName("lblLevel")) {
            level->setLocalZOrder(10);
            LayoutLookup::setNodeText(level, "LV." + std::to_string(hero->level + 1));
        }
        if (SkeletonAnimation* figure = gm->getHeroSpine(hero->unitType)) {
            figure->setAnimation(0, "idle", true);
            figure->setScale(kFigureScale);
            figure->setPosition(slot->getPosition() - Vec2(0, kFigureBelow));
            // The figure needs both tag and name: onFusionButtonClick() finds it by tag to move
            // it, and onSelectedHeroClickForFusion() tests the name to see whether the slot is
            // filled.
            figure->setTag(kFigureTagBase + k);
            figure->setName("selectedHeroSpine" + std::to_string(k));
            popup->addChild(figure, 10);
        }
    }
}

// Moves a hero from the offer to the next free slot. A fourth pick is ignored, as is a tag that no
// longer fits the list. Type and rank are not compared here; onFusionButtonClick() does that.
void HeroPage::onHeroInFusionClick(Ref* sender) {
    auto* card = dynamic_cast<Node*>(sender);
    const int index = card ? card->getTag() : -1;
    if (unitInfoListHeroSelectedForFusion.size() >= size_t(kSlots)) return;
    if (index < 0 || index >= int(unitInfoListHeroInventoryArrangedForFusion.size())) return;
    unitInfoListHeroSelectedForFusion.push_back(unitInfoListHeroInventoryArrangedForFusion[index]);
    unitInfoListHeroInventoryArrangedForFusion.erase(unitInfoListHeroInventoryArrangedForFusion.begin() + index);
    updateUnitListForFusion();
}

// Puts a pick back at the end of the offer, not at its old place. Later picks move up: with a, b,
// c picked, a tap on slot 0 leaves b in slot 0, c in slot 1 and slot 2 empty. The first pick sets
// the new hero's level, so this can change the outcome.
void HeroPage::onSelectedHeroClickForFusion(Ref* sender) {
    auto* slot = dynamic_cast<Node*>(sender);
    Node* popup = getChildByName(kFusionPage);
    if (!slot || !popup) return;
    const int k = slot->getTag();
    if (!popup->getChildByName("selectedHeroSpine" + std::to_string(k))) return;
    if (k < 0 || k >= int(unitInfoListHeroSelectedForFusion.size())) return;
    unitInfoListHeroInventoryArrangedForFusion.push_back(unitInfoListHeroSelectedForFusion[k]);
    unitInfoListHeroSelectedForFusion.erase(unitInfoListHeroSelectedForFusion.begin() + k);
    updateUnitListForFusion();
}

// Checks the picks, swaps the records, fills in the comparison, saves and sends, and only then
// starts the animations. The show is decoration: the stored result does not depend on it being
// watched to the end.
void HeroPage::onFusionButtonClick(Ref* sender) {
    auto* fuse = dynamic_cast<ui::Widget*>(sender);
    Node* popup = getChildByName(kFusionPage);
    if (!popup) return;
    // Disabled at once and enabled again only on refusal, so after a successful fusion the button
    // stays off while the show runs.
    if (fuse) fuse->setEnabled(false);
    const auto& picked = unitInfoListHeroSelectedForFusion;
    // The size is tested first, so an empty or short selection is refused even though the loop
    // below finds nothing to object to.
    bool valid = picked.size() == size_t(kSlots);
    for (const UnitInfo* hero : picked)
        valid = valid && hero->unitType == picked[0]->unitType && hero->rank == picked[0]->rank &&
                hero->rank < kFusibleRankBelow;
    if (!valid) {
        if (fuse) fuse->setEnabled(true);
        showInstanceMessage(text("fusion alert"), 0);
        return;
    }
    // A copy, because the erase below destroys the picked records, and level, type and old figures
    // are still needed afterwards.
    const UnitInfo before = *picked[0];
    // The three picked records go, by identity: with four alike the unpicked one stays.
    for (const UnitInfo* hero : picked) {
        auto at = std::find_if(unitInfoListHeroInventory.begin(), unitInfoListHeroInventory.end(),
                               [hero](const auto& r) { return r.get() == hero; });
        if (at != unitInfoListHeroInventory.end()) unitInfoListHeroInventory.erase(at);
    }
    // `picked` refers to the member list, so this test must come before the clear, which empties
    // it as well. Only addresses are compared; the records themselves are already gone.
    if (selectedUnitInfo && std::find(picked.begin(), picked.end(), selectedUnitInfo) != picked.end())
        selectedUnitInfo = nullptr;
    // With both lists empty, taps on cards and slots still visible during the show fall out at the
    // range checks of their handlers.
    unitInfoListHeroSelectedForFusion.clear();
    unitInfoListHeroInventoryArrangedForFusion.clear();
    auto made = std::make_unique<UnitInfo>();
    made->unitType = before.unitType;
    // Picks at stored levels 4, 7 and 2, in that order, give a hero at level 4. A higher rank also
    // has a higher limit, so the level kept still fits.
    made->level = before.level;
    made->rank = before.rank + 1;
    const UnitInfo after = *made;
    unitInfoListHeroInventory.push_back(std::move(made));

    Node* result = find(popup, "imgResult");
    if (result) {
        result->setLocalZOrder(10);
        layout.setText(result, "lblTitle", "success");
        layout.setText(result, "lblAttack", "attack capital");
        layout.setText(result, "lblMaxLevel", "max level");
        layout.setText(result, "lblSkill", "skill");
        layout.setText(result, "lblHp", "HP");
        // Both sides are computed without the healer's tenfold attack, so the two columns compare
        // like with like, but a healer's attack here is lower than in the detail popup.
        const HeroFigures old = figuresOf(before, false), now = figuresOf(after, false);
        layout.setPlainText(result, "lblMaxLevelBefore", std::to_string(old.maxShownLevel));
        layout.setPlainText(result, "lblHpBefore", std::to_string(old.hp));
        layout.setPlainText(result, "lblAttackBefore", std::to_string(old.attack));
        layout.setPlainText(result, "lblSkillBefore", shownSkill(old.skill));
        layout.setPlainText(result, "lblMaxLevelAfter", std::to_string(now.maxShownLevel));
        layout.setPlainText(result, "lblHpAfter", std::to_string(now.hp));
        layout.setPlainText(result, "lblAttackAfter", std::to_string(now.attack));
        layout.setPlainText(result, "lblSkillAfter", shownSkill(now.skill));
    }
    updateHeroInventorySaveData();
    sendFields({kHeroInventoryField});

    GameManager* gm = GameManager::getInstance();
    if (Node* ok = layout.onClick(popup, "btnOk", [this](Ref*) { onOkFusionResult(); })) {
        layout.setText(ok, "lbl", "ok");
        if (Node* fuseNode = find(popup, "btnFusion")) {
            // The two buttons may have different parents, so the fusion button's anchor point goes
            // through world space into the space that positions the OK button, which then slides
            // onto that spot.
            const Vec2 target = ok->getParent()->convertToNodeSpace(fuseNode->convertToWorldSpaceAR(Vec2()));
            ok->runAction(Sequence::create(DelayTime::create(kShowDelay),
                                           EaseBackOut::create(MoveTo::create(0.4f, target))));
        }
    }
    if (result) {
        result->setScale(0.5f);
        // The fade and the growth from half size are separate actions with the same delay, so they
        // start together.
        result->runAction(Sequence::create(DelayTime::create(kShowDelay), FadeIn::create(0.1f)));
        result->runAction(Sequence::create(DelayTime::create(kShowDelay),
                                           EaseBackOut::create(ScaleTo::create(0.3f, 1.0f))));
    }
    if (Node* black = find(popup, "imgBlack")) black->runAction(FadeIn::create(0.5f));
    Node* middle = find(popup, "btnEquip1");
    // The middle slot is the meeting point: slots and figures reach it after one second, and the
    // new card is placed there. The figures stop a little lower, keeping their offset from the
    // slot.
    const Vec2 centre = middle ? middle->getPosition() : Vec2();
    for (int k = 0; k < kSlots; ++k) {
        if (Node* slot = find(popup, "btnEquip" + std::to_string(k))) slot->runAction(MoveTo::create(1.0f, centre));
        if (Node* figure = popup->getChildByTag(kFigureTagBase + k))
            figure->runAction(MoveTo::create(1.0f, centre - Vec2(0, kFigureBelow)));
    }
    gm->addLightStormEffect(popup);
    if (Node* first = find(popup, "btnEquip0")) gm->makeItSiluk(first);
    if (auto* cardTemplate = find<ui::Widget>(popup, "btnTemp")) {
        ui::Widget* card = cardTemplate->clone();
        card->setName("fusedCard");
        card->setVisible(true);
        card->setPosition(centre);
        card->setOpacity(0);
        card->setScale(0.5f);
        card->setColor(getRankColor(after.rank));
        LayoutLookup::setNodeText(card->getChildByName("lblLevel"), "LV." + std::to_string(after.level + 1));
        // One above the glows at 10, so the new hero's card is drawn over them.
        popup->addChild(card, 11);
        card->runAction(Sequence::create(DelayTime::create(kShowDelay), FadeIn::create(0.1f)));
        card->runAction(Sequence::create(DelayTime::create(kShowDelay), EaseBackOut::create(ScaleTo::create(0.3f, 1.0f))));
        for (int g = 0; g < 3; ++g) {
            Sprite* glow = Sprite::createWithSpriteFrameName("whiteBigCircle.png");
            if (!glow) break;
            glow->setPosition(centre);
            glow->setScale(7, 2.5f);
            glow->setOpacity(0);
            // Three stretched circles at 0, 120 and 240 degrees form a star of rays. They spin
            // from the start but stay transparent until the card appears.
            glow->setRotation(float(120 * g));
            glow->setColor(Color3B::YELLOW);
            glow->setBlendFunc(BlendFunc::ADDITIVE);
            popup->addChild(glow, 10);
            glow->runAction(RepeatForever::create(RotateBy::create(1.0f, 100)));
            glow->runAction(Sequence::create(DelayTime::create(kShowDelay), FadeIn::create(0.05f)));
        }
    }
}

// The new hero was stored and sent when the fusion was made, so this only closes the page and
// redraws the hero lists behind it.
void HeroPage::onOkFusionResult() {
    if (Node* open = getChildByName(kFusionPage)) closePopup(open);
    updateHeroes();
}
