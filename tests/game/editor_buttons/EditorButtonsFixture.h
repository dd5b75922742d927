// Shared set-up of the tests of the editor HUD's action-game input: the touch
// listener, the keys and the tutorial box on the editor world fixture
// template (tests/fixtures/editor_world, 20 x 20) in an 800 x 480 window; the
// A and B buttons over the item page fixture (its sheets and bag), with plain
// stand-in nodes for the pages a test only needs open. buttonState() reads
// every member the A and B chains may write, so a test can ask that a press
// changed none of them.
#pragma once
#include <gtest/gtest.h>

#include <cstdint>
#include <map>
#include <string>

#include "core/ActionManager.h"
#include "core/Director.h"
#include "core/Scheduler.h"
#include "events/EventListenerMouse.h"
#include "events/EventListenerTouchAllAtOnce.h"
#include "ui/ImageView.h"
#include "game/editor_world/EditorWorldFixture.h"
#include "game/item_pages/ItemPagesFixture.h"
#include "ui/Layout.h"

// Every member of the HUD, its world and the game manager that the buttons read or write, by name.
inline std::map<std::string, int64_t> buttonState(const EditorHud* hud, const EditorWorld* world, GameManager* gm) {
    auto ptr = [](const void* p) { return int64_t(reinterpret_cast<intptr_t>(p)); };
    std::map<std::string, int64_t> s;
    const std::pair<const char*, engine::Node*> nodes[] = {
        {"firstPopup", hud->firstPopup},
        {"secondPopup", hud->secondPopup},
        {"goToNPCLayer", hud->goToNPCLayer},
        {"buyLayer", hud->buyLayer},
        {"selectDialog", hud->selectDialog},
        {"abcLayer", hud->abcLayer},
        {"selectedAbcOption", hud->selectedAbcOption},
        {"doctorShopLayer", hud->doctorShopLayer},
        {"alchyShopLayer", hud->alchyShopLayer},
        {"peterShopLayer", hud->peterShopLayer},
        {"selectedPeterItem", hud->selectedPeterItem},
        {"samShopLayer", hud->samShopLayer},
        {"selectedSamShopItem", hud->selectedSamShopItem},
        {"shopLayer", hud->shopLayer},
        {"inventoryLayer", hud->inventoryLayer},
        {"selectedInventorySlot", hud->selectedInventorySlot},
        {"menuLayer", hud->menuLayer},
        {"selectedMenu", hud->selectedMenu},
        {"pauseLayer", hud->pauseLayer},
        {"tutorialNode", hud->tutorialNode},
        {"tutorialHowTo", hud->tutorialHowTo},
        {"imgTalkBox", world->imgTalkBox},
        {"abDialog", hud->abDialog},
        {"questLayer", hud->questLayer},
        {"mapLayer", hud->mapLayer},
        {"deadPopup", hud->deadPopup},
    };
    for (const auto& [name, node] : nodes) s[name] = ptr(node);
    s["inventory"] = ptr(hud->inventory);
    s["inputShouldWait"] = hud->inputShouldWait;
    s["isInScene"] = hud->isInScene;
    s["isReadyToShowNextTalk"] = hud->isReadyToShowNextTalk;
    s["eventIndex"] = hud->eventIndex;
    s["talkState"] = hud->talkState;
    s["answer"] = hud->answer;
    s["hud.talkIndex"] = hud->talkIndex;
    s["tutorialIndex"] = hud->tutorialIndex;
    s["tutorialHowToIndex"] = hud->tutorialHowToIndex;
    s["hud.children"] = int64_t(hud->getChildrenCount());
    s["world.isInEvent"] = world->isInEvent;
    s["world.isPaused"] = world->isPaused;
    s["world.talkIndex"] = world->talkIndex;
    s["world.isFired"] = world->isFired;
    s["world.currentSlot"] = world->currentSlot;
    s["world.children"] = int64_t(world->getChildrenCount());
    s["world.units"] = int64_t(world->spriteBatch->getChildrenCount());
    s["world.x"] = int64_t(world->getPosition().x);
    s["world.y"] = int64_t(world->getPosition().y);
    s["world.scroll"] =
        world->isMapMoveLeft + 2 * world->isMapMoveRight + 4 * world->isMapMoveUp + 8 * world->isMapMoveDown;
    const engine::Vector<EnemyBase*>* lists[] = {&world->unitsToCreateArray, &world->heroArray,      &world->enemyArray,
                                                 &world->mutualArray,        &world->readyHeroArray, &world->npcArray,
                                                 &world->selectedArray};
    int64_t units = 0;
    for (const auto* list : lists) units = units * 1000 + int64_t(list->size());
    s["world.lists"] = units;
    s["gm.coin"] = gm->getCoin();
    s["gm.isInMiddleOfGame"] = gm->isInMiddleOfGame;
    engine::Director* director = engine::Director::getInstance();
    s["actions"] = director->getActionManager()->getNumberOfRunningActions();
    s["hud.schedules"] = int64_t(director->getScheduler()->scheduledCount(hud));
    s["world.schedules"] = int64_t(director->getScheduler()->scheduledCount(world));
    return s;
}

class EditorButtonsTest : public EditorWorldTest {
protected:
    void SetUp() override {
        EditorWorldTest::SetUp();
        ASSERT_NE(open(), nullptr);
        h.frames(1);
    }
    std::map<std::string, int64_t> state() const { return buttonState(hud, world, gm); }
};

// The A and B buttons over the item pages.
class EditorPageButtonsTest : public ItemPagesTest {
protected:
    void SetUp() override {
        ItemPagesTest::SetUp();
        h.frames(1);
    }
    std::map<std::string, int64_t> state() const { return buttonState(hud, world, gm); }
    // A plain node under the HUD standing in for a page, with the named children its button reads.
    engine::Node* page(int tag = 0, std::initializer_list<const char*> children = {}) {
        engine::Node* node = engine::Node::create();
        node->setTag(tag);
        for (const char* name : children) {
            engine::Node* child = engine::Node::create();
            child->setName(name);
            node->addChild(child);
        }
        hud->addChild(node);
        return node;
    }
    // The same, registered as the newest popup.
    engine::Node* popup(int tag = 0, std::initializer_list<const char*> children = {}) {
        engine::Node* node = page(tag, children);
        EXPECT_TRUE(hud->setAsPopup(node));
        return node;
    }
    void setGold(int gold) { gm->addCoin(gold - gm->getCoin()); }
    // The newest toast's text.
    std::string toast() const {
        std::string text;
        for (engine::Node* child : hud->getChildren())
            if (auto* label = dynamic_cast<engine::Label*>(child); label && child->getName() == "lblInstanceMessage")
                text = label->getString();
        return text;
    }
};
