// SelectionPanelTest: a running campaign stage with its battle HUD (the battle
// orders' fixture), with helpers that tap the HUD's own buttons where they
// show and read the control-group slots.
#pragma once
#include <string>

#include "common/QuilLabel.h"
#include "game/battle_orders/BattleOrdersFixture.h"
#include "support/Input.h"
#include "ui/Text.h"
#include "ui/UIHelper.h"

// A tap on the middle of a widget where it shows on the screen.
inline void tapWidget(engine::Node* widget) {
    ASSERT_NE(widget, nullptr);
    const engine::Size box = widget->getContentSize();
    harness::tap(widget->convertToWorldSpace(engine::Vec2(box.width / 2, box.height / 2)));
}

// The text of the HUD's toast, or "" when none shows.
inline std::string toastText(HudLayer* hud) {
    auto* toast = dynamic_cast<QuilLabel*>(hud->getChildByTag(HudLayer::kToastTag));
    return toast ? toast->getString() : "";
}

class SelectionPanelTest : public BattleOrdersTest {
protected:
    engine::Node* panelNode(const char* name) const {
        return engine::ui::Helper::seekNodeByName(hud->rightBottomPanelForCampaign, name);
    }
    engine::Node* slot(int index) const { return hud->shortcutSlot(index); }
    engine::Node* inSlot(int index, const char* name) const {
        return engine::ui::Helper::seekNodeByName(slot(index), name);
    }
    std::string slotCount(int index) const {
        auto* count = dynamic_cast<engine::ui::Text*>(inSlot(index, "lblCount"));
        return count ? count->getString() : "(missing)";
    }
    void tapSlot(int index) { tapWidget(inSlot(index, "btn")); }
    void tapDelete() { tapWidget(hud->getChildByName("deleteShortcut")); }
    bool showsEmpty(int index) const {
        return inSlot(index, "lblPlus")->isVisible() && !inSlot(index, "img")->isVisible() && slotCount(index) == "0";
    }
};
