// BattleMenuTest: the battle menu, the save slots, the back key and the
// support offer over the battle world set-up (the world2 fixture maps, the
// world maps for the own base), with helpers to reach the HUD's popups and
// tap their buttons through real touches.
#pragma once
#include <string>

#include "common/StoreKeys.h"
#include "game/BattleWorldFixture.h"
#include "hud/HudLayer.h"
#include "storage/UserDefault.h"
#include "support/Input.h"
#include "ui/UIHelper.h"
#include "ui/Widget.h"

class BattleMenuTest : public BattleWorldTest {
protected:
    static constexpr int kFixtureStage = 2;  // the fixture map every battle here is played on

    void SetUp() override {
        BattleWorldTest::SetUp();
        engine::FileUtils::getInstance()->addSearchPath("world");
        // English, from the asset pack's sheet.
        engine::FileUtils::getInstance()->addSearchPath(std::string(MOSSBRAND_ASSETS_DIR) + "/Language");
        storeKey::set(storeKey::kSelectedLanguage, 0);
        LanguageManager::getInstance()->loadLanguageSheet();
    }

    // A campaign battle on the fixture map, running as stage `stage` at `difficulty`.
    HudLayer* startStage(int stage, int difficulty = HelloWorld::kNormalMode) {
        gm->nextScene = GameManager::kCampaignScene;
        gm->currentStageIndex = stage;
        start(kFixtureStage, difficulty);
        if (!world) return nullptr;
        world->stageIndex = stage;
        gm->currentStageIndex = stage;
        hud = gm->getHudLayer();
        return hud;
    }

    engine::Node* top() const { return hud->getPopup(); }
    std::string topName() const { return top() ? top()->getName() : ""; }
    // A node of the top popup by name, or null.
    engine::Node* inTop(const std::string& name) const {
        return top() ? engine::ui::Helper::seekNodeByName(top(), name) : nullptr;
    }
    engine::ui::Widget* widget(const std::string& name) const { return dynamic_cast<engine::ui::Widget*>(inTop(name)); }
    // The node exists in the top popup and shows.
    bool shown(const std::string& name) const {
        engine::Node* node = inTop(name);
        if (!node) return false;
        for (; node && node != hud; node = node->getParent())
            if (!node->isVisible()) return false;
        return true;
    }
    // A finger on the middle of a node of the top popup.
    void tap(const std::string& name) {
        engine::Node* node = inTop(name);
        ASSERT_TRUE(node) << name;
        const engine::Size box = node->getContentSize();
        harness::tap(node->convertToWorldSpace(engine::Vec2(box.width / 2, box.height / 2)));
    }
    static void storeSlot(int slot, const std::string& data, const std::string& extra) {
        storeKey::set(storeKey::kSavedMatch, data, slot);
        storeKey::set(storeKey::kSavedMatchExtra, extra, slot);
    }
    static std::string slotData(int slot) { return storeKey::get(storeKey::kSavedMatch, slot); }

    HudLayer* hud = nullptr;
};
