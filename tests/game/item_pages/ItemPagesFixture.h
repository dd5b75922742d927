// Shared set-up of the item page tests: the editor scene on the editor world
// templates, the fixture frame sheet of item pictures of known sizes
// (tests/fixtures/item_pages), a bag made by the test (no screen makes one)
// and small item tables: a weapon, a helmet, a shield, potions with and
// without "ability", the stones "wood" to "diamond" with pictures, and one
// shop selling the first four.
#pragma once
#include <gtest/gtest.h>

#include <string>

#include "../editor_world/EditorWorldFixture.h"
#include "common/StoreKeys.h"
#include "legacy/Inventory.h"
#include "render/Label.h"
#include "ui/Text.h"

class ItemPagesTest : public ::testing::Test, public EditorWorldFixture {
protected:
    static engine::Value row(std::initializer_list<std::pair<const std::string, engine::Value>> fields) {
        return engine::Value(engine::ValueMap(fields));
    }

    void SetUp() override {
        setUp();
        engine::SpriteFrameCache::getInstance()->addSpriteFramesWithFile("item_pages/itemFrames.plist");
        ASSERT_NE(open(), nullptr);
        using engine::Value;
        world->weaponStatTable["axe"] = row({{"ap", Value("12")}, {"price", Value(95)}, {"sprite", Value("itemWide.png")}});
        world->helmetStatTable["cap"] = row({{"dp", Value("3")}, {"price", Value(40)}, {"sprite", Value("itemSmall.png")}});
        world->shieldStatTable["buckler"] = row({{"gp", Value("4")}, {"price", Value(60)}});
        world->itemStatTable["potion"] =
            row({{"ability", Value("3")}, {"ap", Value("9")}, {"price", Value(25)}, {"sprite", Value("itemLarge.png")}});
        world->itemStatTable["herb"] = row({{"price", Value(10)}});
        const char* stones[] = {"wood", "stone", "iron", "copper", "gold", "crystal", "diamond"};
        for (const char* stone : stones)
            world->itemStatTable[stone] = row({{"price", Value(5)}, {"sprite", Value(std::string(stone) + "Icon.png")}});
        world->shopTable["smith"] = row({{"item 0", Value("axe")}, {"item 1", Value("cap")},
                                         {"item 2", Value("buckler")}, {"item 3", Value("potion")}});
        LanguageManager::getInstance()->languageTable["potion desc"] =
            row({{"english", Value("Heals %d points.")}});
        hud->inventory = &bag;
    }
    void TearDown() override {
        hud->inventory = nullptr;
        tearDown();
    }

    static std::string storedBag() { return storeKey::get(storeKey::kInventoryData); }
    // The text a label or text widget shows; "" for anything else.
    static std::string shown(engine::Node* node) {
        if (auto* label = dynamic_cast<engine::Label*>(node)) return label->getString();
        if (auto* text = dynamic_cast<engine::ui::Text*>(node)) return text->getString();
        return "";
    }
    engine::Node* on(engine::Node* root, const std::string& name) const { return ItemPages::findNamed(root, name); }

    Inventory bag;
};
