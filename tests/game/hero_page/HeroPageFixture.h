// HeroPageTest: the hero page opened by a title page (Title::showHeroPage) on
// a running scene, over HomeBaseTest's loopback game server, settings store
// and server clock that moves only when a test moves it; heroes stored as
// unit list strings before the page opens, a fixed dice for the draws, and
// the page's nodes, popups and toasts by name.
#pragma once
#include <string>
#include <vector>

#include "../home_base/HomeBaseFixture.h"
#include "core/Scene.h"
#include "heroes/HeroPage.h"
#include "support/BareTitle.h"
#include "support/FixedDice.h"
#include "ui/ScrollView.h"

class HeroPageTest : public HomeBaseTest {
protected:
    void SetUp() override {
        HomeBaseTest::SetUp();
        // The server's "/time" and its week follow the test's clock.
        server.setClock([this] { return std::time_t(clock); });
        // Most tests look past the alert and the first-visit tutorial.
        storeKey::set(storeKey::kHeroAlertNeverShow, true);
        storeKey::set(storeKey::kHeroPageTutorialDone, true);
    }

    // Both hero lists in the record keys (as unit list strings of "type/level+rank*100[/x/y]").
    void storeHeroes(const std::string& deck, const std::string& inventory) {
        std::vector<UnitInfo> d = gm->getUnitListFromString(deck);
        std::vector<UnitInfo> i = gm->getUnitListFromString(inventory);
        gm->saveHeroDeck(d);
        gm->saveHeroInventory(i);
    }
    // `count` heroes of `type` at rank `rank` ("50/200_50/200_").
    static std::string heroes(int type, int rank, int count, int level = 0) {
        std::string text;
        for (int k = 0; k < count; ++k) text += std::to_string(type) + "/" + std::to_string(level + rank * 100) + "_";
        return text;
    }

    // The title on screen and the hero page opened by it, one frame run.
    HeroPage* open() {
        if (!title) {
            engine::Scene* scene = engine::Scene::create();
            title = BareTitle::create();
            scene->addChild(title);
            h.run(scene);
            gm->titleLayer = title;
        }
        title->showHeroPage(false);
        page = dynamic_cast<HeroPage*>(title->getChildByName("heroPage"));
        if (page) page->randomSource = [this](int n) { return nextDice(n); };
        h.frames(1);
        return page;
    }
    void dice(std::vector<int> values) { fixedDice.set(std::move(values)); }
    int nextDice(int n) { return fixedDice.next(n); }

    engine::Node* layout() const { return page ? page->getChildByName(HeroPage::kLayoutName) : nullptr; }
    engine::Node* in(engine::Node* root, const std::string& name) const {
        return root ? engine::ui::Helper::seekNodeByName(root, name) : nullptr;
    }
    engine::Node* pageNode(const std::string& name) const { return in(layout(), name); }
    engine::ui::ScrollView* inventoryRow() const {
        return dynamic_cast<engine::ui::ScrollView*>(pageNode("svInventory"));
    }
    // The inventory cards (tag, x) in child order.
    std::vector<std::pair<int, float>> cards() const {
        std::vector<std::pair<int, float>> out;
        if (auto* row = inventoryRow())
            for (engine::Node* child : row->getInnerContainer()->getChildren())
                if (child->getName() == "card") out.emplace_back(child->getTag(), child->getPositionX());
        return out;
    }
    // The popup stack of the page, bottom first, by name.
    std::vector<std::string> stack() const {
        std::vector<std::string> names;
        if (page)
            for (engine::Node* popup : page->popupArray) names.push_back(popup->getName());
        return names;
    }
    std::string pageToast() const {
        engine::Node* label = page ? page->getChildByTag(PageBase::kToastTag) : nullptr;
        return label ? LayoutLookup::nodeText(label) : "";
    }
    std::string textIn(engine::Node* root, const std::string& name) const {
        return LayoutLookup::nodeText(in(root, name));
    }
    // The stored lists as their texts.
    std::string storedInventory() const { return storeKey::get(storeKey::kHeroInventoryText); }
    std::string storedDeck() const { return storeKey::get(storeKey::kHeroDeckText); }
    // The field names of each save the server got since `from`, in arrival order ("hdck", "gem,hivt").
    std::vector<std::string> saveNames(size_t from = 0) {
        settle();
        std::vector<std::string> out;
        const std::vector<std::string> all = saves();
        for (size_t i = from; i < all.size(); ++i) out.push_back(fieldNamesOf(fieldsOf(all[i])));
        return out;
    }
    size_t saveCount() {
        settle();
        return saves().size();
    }

    BareTitle* title = nullptr;
    HeroPage* page = nullptr;
    FixedDice fixedDice;
};
