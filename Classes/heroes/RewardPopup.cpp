/*
 * Builds both reward popups on one shared opener: open() loads the layout, pushes it on the page's
 * popup stack and fills in the common texts, then showUnits() or showResource() adds the prize.
 * Neither credits anything nor binds OK. A null button tells the caller that there is nothing the
 * player can confirm, either because the layout is missing or because it has no "btnOk". No state
 * is kept between calls, so the page and its lookup are passed in.
 */
#include "heroes/RewardPopup.h"

#include <string>
#include <vector>

#include "base/Log.h"
#include "common/GameManager.h"
#include "common/LanguageManager.h"
#include "common/LayoutLookup.h"
#include "common/PageBase.h"
#include "heroes/HeroPage.h"
#include "skeleton/SkeletonAnimation.h"
#include "ui/Button.h"
#include "ui/LayoutLoader.h"
#include "ui/ScrollView.h"
#include "ui/Text.h"

using namespace engine;

namespace rewardPopup {

namespace {
// Indexed directly by the resource number, so the rows must stay in the order gold 0, lumber 1,
// gems 2; look() and the loop in showResource() both rely on it.
const ResourceLook kLooks[] = {
    {"imgGold", "lblGold", "goldIcon.png", "imgGoldIcon"},
    {"imgTree", "lblTree", "lumberIcon.png", "imgTreeIcon"},
    {"imgGem", "lblGemCount", "gem.png", "imgGemIcon"},
};
}  // namespace

const ResourceLook* look(int type) {
    if (type < kGold || type > kGems) return nullptr;
    return &kLooks[type];
}

Vec2 positionOn(Node* page, Node* node, const Vec2& fallback) {
    if (!page || !node || !node->getParent()) return fallback;
    // A node's position is given in its parent's space, so it goes through the parent to world
    // space and from there into the page's.
    return page->convertToNodeSpace(node->getParent()->convertToWorldSpace(node->getPosition()));
}

Node* open(PageBase* page, LayoutLookup& layout, const char* file, const char* name, const char* text, bool glow) {
    if (!page) return nullptr;
    Node* popup = ui::LayoutLoader::createNode(file);
    if (!popup) {
        log("rewardPopup: no layout \"%s\"; \"%s\" not shown", file, name);
        return nullptr;
    }
    page->addChild(popup, kPopupZOrder);
    popup->setName(name);
    page->setAsPopup(popup);
    const Size box = popup->getContentSize();
    popup->setPosition(Vec2(page->size.width / 2 - box.width / 2, page->size.height / 2 - box.height / 2));
    GameManager* gm = GameManager::getInstance();
    Node* back = layout.node(popup, "imgBackground");
    if (glow) gm->addGlowBack(back);
    gm->rollOpenScroll(back);
    LanguageManager* lm = LanguageManager::getInstance();
    if (auto* caption = dynamic_cast<ui::Text*>(layout.node(popup, "btnOk", "lbl"))) lm->setLocalizedString(caption, "ok");
    if (auto* description = dynamic_cast<ui::Text*>(layout.node(popup, "lblDescription")))
        lm->setLocalizedStringNotKey(description, text ? text : "");
    return popup;
}

ui::Button* showUnits(PageBase* page, LayoutLookup& layout, const std::string& units, const char* text, bool glow) {
    Node* popup = open(page, layout, kUnitLayout, kUnitPopupName, text, glow);
    if (!popup) return nullptr;
    auto* row = dynamic_cast<ui::ScrollView*>(layout.node(popup, "sv"));
    auto* slot = dynamic_cast<ui::Widget*>(row ? layout.node(row, "imgTemp") : nullptr);
    GameManager* gm = GameManager::getInstance();
    const std::vector<UnitInfo> heroes = HeroPage::readHeroList(units, "the reward popup");
    if (row && slot) {
        const Size rowSize = row->getContentSize();
        for (size_t k = 0; k < heroes.size(); ++k) {
            const UnitInfo& hero = heroes[k];
            ui::Widget* copy = slot->clone();
            // A failed clone leaves its place empty, because positions go by the index k.
            if (!copy) continue;
            const Vec2 at(kFirstSlotX + kSlotStep * float(k), rowSize.height / 2 - kSlotDrop);
            row->addChild(copy);
            copy->setPosition(at);
            // Levels count from 0 in the list, so level 0 reads "LV.1".
            LayoutLookup::setNodeText(layout.node(copy, "lblLevel"), "LV." + std::to_string(hero.level + 1));
            if (SkeletonAnimation* figure = gm->getHeroSpine(hero.unitType)) {
                row->addChild(figure);
                figure->setPosition(at + Vec2(0, -kFigureDrop));
                figure->setAnimation(0, "idle", true);
            }
            copy->setColor(gm->getRankColor(hero.rank));
        }
        // Hidden only once the copies are made, so they are taken from a visible slot.
        slot->setVisible(false);
        // Three heroes put the last slot at 192 + 281 * 2 = 754. The count becomes a float before
        // 1 is taken off, so an empty list gives -89 and not a wrapped unsigned number.
        const float last = kFirstSlotX + kSlotStep * (float(heroes.size()) - 1);
        if (last < rowSize.width) {
            // A row that ends inside the view moves as a whole, figures included: with the last
            // slot at 754 in a row 1200 wide, the shift is (1200 - 754) / 2 - 110 = 113.
            const float shift = float(int((rowSize.width - last) / 2 - kRowCentring));
            for (Node* child : row->getInnerContainer()->getChildren()) child->setPositionX(child->getPositionX() + shift);
        } else {
            row->setInnerContainerSize(Size(last + kRowEndMargin, kRowHeight));
        }
    }
    return dynamic_cast<ui::Button*>(layout.node(popup, "btnOk"));
}

ui::Button* showResource(PageBase* page, LayoutLookup& layout, const char* name, int type, int amount,
                         const char* text) {
    Node* popup = open(page, layout, kResourceLayout, name, text, false);
    if (!popup) return nullptr;
    Node* goldIcon = layout.node(popup, "imgGold");
    Node* goldAmount = layout.node(popup, "lblGold");
    const Vec2 iconAt = goldIcon ? goldIcon->getPosition() : Vec2();
    const Vec2 amountAt = goldAmount ? goldAmount->getPosition() : Vec2();
    for (int row = kGold; row <= kGems; ++row) {
        Node* icon = layout.node(popup, kLooks[row].icon);
        Node* label = layout.node(popup, kLooks[row].amount);
        // A type outside 0 to 2 matches no row, so all three stay hidden and no amount is written.
        if (icon) icon->setVisible(row == type);
        if (label) label->setVisible(row == type);
        if (row != type) continue;
        // Lumber keeps its own x and takes only gold's height; the gem row gets both coordinates
        // after the loop.
        if (icon) icon->setPositionY(iconAt.y);
        if (label) {
            label->setPositionY(amountAt.y);
            LayoutLookup::setNodeText(label, std::to_string(amount));
        }
    }
    if (Node* gem = layout.node(popup, "imgGem")) gem->setPosition(iconAt);
    if (Node* gems = layout.node(popup, "lblGemCount")) gems->setPosition(amountAt);
    return dynamic_cast<ui::Button*>(layout.node(popup, "btnOk"));
}

}  // namespace rewardPopup
