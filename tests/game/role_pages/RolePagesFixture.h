// Shared set-up of the role-playing page tests, over the item page fixture
// (the editor scene, its item pictures, a bag made by the test): weapons of
// known price and rank ("dagger" 10/0, "axe" and "mace" 95/1 (a price tie),
// "halberd" 300/2 and the top of the chain), and an evolution sheet with tier
// "0" (level 10, 100 gold, two herbs and a potion) and tier "1" (level 20,
// 500 gold, five herbs). Hero 0 starts at level 0 on tier "0".
#pragma once
#include "../item_pages/ItemPagesFixture.h"

#include <cmath>

#include "actions/Action.h"
#include "common/LanguageManager.h"
#include "legacy/RolePages.h"

class RolePagesTest : public ItemPagesTest {
protected:
    void SetUp() override {
        ItemPagesTest::SetUp();
        using engine::Value;
        world->weaponStatTable["dagger"] = row({{"price", Value(10)}, {"index", Value(0)}});
        world->weaponStatTable["axe"].asValueMap()["index"] = Value(1);
        world->weaponStatTable["mace"] =
            row({{"price", Value(95)}, {"index", Value("1")}, {"sprite", Value("itemSmall.png")}});
        world->weaponStatTable["halberd"] =
            row({{"price", Value(300)}, {"index", Value(2)}, {"sprite", Value("itemLarge.png")}});
        world->evolutionTable["0"] = row({{"max level", Value("10")},
                                          {"bug", Value("100")},
                                          {"ingredient 0", Value("herb")},
                                          {"ingredient 0 count", Value("2")},
                                          {"ingredient 1", Value("potion")},
                                          {"ingredient 1 count", Value("1")}});
        world->evolutionTable["1"] = row({{"max level", Value("20")},
                                          {"bug", Value("500")},
                                          {"ingredient 0", Value("herb")},
                                          {"ingredient 0 count", Value("5")}});
    }

    static std::string text(const std::string& key) { return LanguageManager::getInstance()->getText(key); }
    static std::string tier() { return storeKey::get(storeKey::kHeroTier, 0); }
    void setGold(int gold) { gm->addCoin(gold - gm->getCoin()); }
    void setGems(int gems) { gm->addGem(gems - gm->getGem()); }
    // What evolving tier 0 asks: the level, the gold and the ingredients.
    void meetTierZero(int gold = 100) {
        ItemSheets::setHeroLevel(0, 10);
        setGold(gold);
        bag.addItem("herb", Inventory::kStackable, 2);
        bag.addItem("potion", Inventory::kStackable, 1);
    }
    static bool running(engine::Node* node) { return node && node->getNumberOfRunningActions() > 0; }

    // A repeating step was scheduled just now: steps() then runs whole frames until `n` more of its
    // intervals have passed since, half a frame past each (frames never add up to the interval exactly).
    void startSteps() { stepsDone = framesRun = 0; }
    void steps(int n, float interval) {
        stepsDone += n;
        const int target = int(std::ceil(stepsDone * interval * 60 + 0.5));
        h.frames(target - framesRun);
        framesRun = target;
    }

private:
    int stepsDone = 0, framesRun = 0;
};
