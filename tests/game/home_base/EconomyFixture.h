// EconomyBaseTest: the own base (HomeBaseTest) over economy sheets with exact
// cells for a few levels, so that prices, production and caps are known
// figures: mines make 100 an hour into 5000 at level 1 (50 into 1000 at 0),
// lumber mills 80 into 4000; the castle stores 10000 gold and 8000 lumber at
// level 0 and 20000 / 16000 at level 1.
#pragma once
#include <string>

#include "HomeBaseFixture.h"

class EconomyBaseTest : public HomeBaseTest {
protected:

    void SetUp() override {
        HomeBaseTest::SetUp();
        sheet(gm->buildingAbilityForCastleLevelTable,
              "level,mine,lumbermill\r\n0,50_1000,40_800\r\n1,100_5000,80_4000\r\n2,150_6000,120_4800\r\n"
              "5,300_9000,200_7000\r\n18,900_40000,700_30000\r\n19,950_42000,750_32000\r\n20,990_44000,790_34000\r\n");
        sheet(gm->castleStorageForCastleLevelTable,
              "level,resources\r\n0,10000_8000\r\n1,20000_16000\r\n2,30000_24000\r\n5,60000_48000\r\n");
        sheet(gm->buildingUpgradePriceForLevelTable,
              "level,castle,mine,lumbermill,watcher tower\r\n0,500_300,200_100,200_100,300_150\r\n"
              "1,1000_600,400_200,400_200,600_300\r\n5,5000_3000,2000_1000,2000_1000,3000_1500\r\n"
              "18,9000_5000,9000_5000,9000_5000,9000_5000\r\n19,9900_5500,9900_5500,9900_5500,9900_5500\r\n");
        sheet(gm->buildingCountForCastleLevelTable,
              "level,mine,tree,farm,barracks,watcher tower,lumbermill\r\n0,2,10,1,1,1,1\r\n1,3,12,2,2,2,2\r\n");
        sheet(gm->buildingPriceForCastleLevelTable,
              "count,mine,tree,farm,barracks,watcher tower,lumbermill\r\n0,100_0,10_0,150_50,300_100,400_200,200_0\r\n"
              "1,200_0,10_0,300_100,600_200,800_400,400_0\r\n2,400_0,10_0,600_200,1200_400,1600_800,800_0\r\n");
        sheet(gm->unitCompleteTimeTable,
              "unit,0,1,2,5,6,19,20\r\ncastle,60,600,1200,3000,3600,9000,9500\r\nmine,30,300,600,1500,1800,8000,8500\r\n"
              "lumbermill,30,300,600,1500,1800,8000,8500\r\nfarm,20,200,400,1000,1200,7000,7500\r\n");
    }

    static void sheet(engine::ValueMap& table, const std::string& text) {
        table.clear();
        GameManager::parseBattleSheet(text, table);
    }
    static void fund(int gold, int lumber, int gems = 0) {
        storeKey::set(storeKey::kCoin, gold);
        storeKey::set(storeKey::kTree, lumber);
        storeKey::set(storeKey::kGem, gems);
    }
    static std::string at(std::time_t t) { return std::to_string(static_cast<long long>(t)); }
    // A widget of the base page's layout by name.
    engine::Node* hud(const char* name) const { return engine::ui::Helper::seekNodeByName(base->hudLayer, name); }
    static std::string textIn(engine::Node* root, const char* name) {
        return LayoutLookup::nodeText(root ? engine::ui::Helper::seekNodeByName(root, name) : nullptr);
    }
    static engine::Color4B textColour(engine::Node* root, const char* name) {
        auto* text = dynamic_cast<engine::ui::Text*>(root ? engine::ui::Helper::seekNodeByName(root, name) : nullptr);
        return text ? text->getTextColor() : engine::Color4B(0, 0, 0, 0);
    }
};
