// ArmyTest: the base page (HomeBaseTest: the own base on the home_base ground,
// a loopback game server, a server clock moved by the test) with the army
// stored before the base opens, the train popup's nodes by name, the popup
// stack by name, and a fixed dice for the weighted draws and the card tilts.
#pragma once
#include <algorithm>
#include <deque>
#include <string>
#include <vector>

#include "../home_base/HomeBaseFixture.h"
#include "ui/ScrollView.h"
#include "ui/Widget.h"

class ArmyTest : public HomeBaseTest {
protected:
    // Castle (food 8) at level 0, a barracks and a farm (food 6): food max 14, inventory room 50.
    static constexpr const char* kVillage = "7/0/14/15_6/0/6/8_9/0/20/8_";
    static constexpr const char* kNoBarracks = "7/0/14/15_9/0/20/8_";

    void SetUp() override {
        HomeBaseTest::SetUp();
        // Today's offer is renewed already unless a test says otherwise.
        storeKey::set(storeKey::kLastHireRefreshDay, int(kStart / 86400));
    }

    // The base with `inventory` (a unit list string) and `deck` (records of the deck keys), train popup closed.
    BattleHud* openArmy(const std::string& inventory, const std::string& deck = "_",
                        const std::string& village = kVillage) {
        storeKey::set(storeKey::kUnitInventoryText, inventory);
        std::vector<UnitInfo> records = gm->getUnitListFromString(deck);
        gm->saveBattleUnitDeck(records);
        storeKey::set(storeKey::kUnitDeckText, deck);
        if (!openBase(village)) return nullptr;
        base->randomSource = [this](int n) { return nextDice(n); };
        return base;
    }
    // The dice give `values` in turn (each taken modulo the range), then 0.
    void dice(std::vector<int> values) { rolls.assign(values.begin(), values.end()); }
    int nextDice(int n) {
        if (rolls.empty()) return 0;
        const int v = rolls.front();
        rolls.pop_front();
        return v % n;
    }

    engine::Node* train() const { return base->getChildByName(BattleHud::kTrainLayer); }
    engine::Node* in(const char* page, const std::string& name) const {
        engine::Node* root = train();
        engine::Node* node = root ? root->getChildByName(page) : nullptr;
        return node ? node->getChildByName(name) : nullptr;
    }
    engine::Node* rootChild(const std::string& name) const { return train() ? train()->getChildByName(name) : nullptr; }
    // The popup stack, bottom first, by name.
    std::vector<std::string> stack() const {
        std::vector<std::string> names;
        for (engine::Node* popup : base->popupArray) names.push_back(popup->getName());
        return names;
    }
    int countOf(const std::string& name) const {
        int n = 0;
        for (engine::Node* child : base->getChildren()) n += child->getName() == name;
        return n;
    }
    // The cards of a list: (tag, level text) in place order.
    std::vector<std::pair<int, std::string>> cards(const char* list) const {
        std::vector<std::pair<int, std::string>> out;
        auto* view = dynamic_cast<engine::ui::ScrollView*>(in("ndUnits", list));
        if (!view) return out;
        for (engine::Node* card : view->getInnerContainer()->getChildren())
            out.emplace_back(card->getTag(), textOf(card->getChildByName("lblLevel")));
        return out;
    }
    // Card `i` of a list of the units tab, in place order.
    engine::Node* card(const char* list, size_t i) const {
        auto* view = dynamic_cast<engine::ui::ScrollView*>(in("ndUnits", list));
        if (!view || i >= view->getInnerContainer()->getChildren().size()) return nullptr;
        return view->getInnerContainer()->getChildren().at(i);
    }
    // The inventory as a unit list string of type/level pairs ("1/0_2/1_").
    std::string inventory() const {
        std::string text;
        for (const auto& r : base->unitInfoListInventory)
            text += std::to_string(r->unitType) + "/" + std::to_string(r->level) + "_";
        return text;
    }
    // The fields of every save the server got so far, identity left out, in the order they arrived.
    std::vector<std::string> arrived() {
        settle();
        std::vector<std::string> out;
        for (const std::string& body : saves()) out.push_back(fieldsOf(body));
        return out;
    }
    // The names of the fields of each save since `from`, sorted: saves sent close together travel apart.
    std::vector<std::string> savedNames(size_t from = 0) {
        std::vector<std::string> out;
        const std::vector<std::string> all = arrived();
        for (size_t i = from; i < all.size(); ++i) {
            std::string names;
            size_t at = 0;
            const std::string& f = all[i];
            while (at < f.size()) {
                size_t eq = f.find('=', at), amp = f.find('&', at);
                if (amp == std::string::npos) amp = f.size();
                names += (names.empty() ? "" : ",") + f.substr(at, eq - at);
                at = amp + 1;
            }
            out.push_back(names);
        }
        std::sort(out.begin(), out.end());
        return out;
    }

    std::deque<int> rolls;
};
