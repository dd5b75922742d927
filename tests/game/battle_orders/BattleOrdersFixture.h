// BattleOrdersTest: a running campaign stage with its battle HUD (the
// battle HUD's fixture, stage 4 of the world fixtures: 20 x 20 tiles, kept
// going with an objective never met), and helpers that read the command ring
// from its buttons and tap them where they show on the screen.
#pragma once
#include <array>
#include <string>

#include "audio/AudioEngine.h"
#include "support/Sounds.h"
#include "game/battle_hud/BattleHudFixture.h"
#include "support/Input.h"
#include "ui/Button.h"

// Names the instances of a table of cases by each case's `name`, blanks as underscores.
struct NameOfCase {
    template <class Case>
    std::string operator()(const ::testing::TestParamInfo<Case>& info) const {
        std::string name = info.param.name;
        for (char& ch : name)
            if (ch == ' ') ch = '_';
        return name;
    }
};

class BattleOrdersTest : public BattleHudTest {
public:
    // What the ring's six slots offer, slot 0 first (-1: hidden).
    using Slots = std::array<int, HudLayer::kMenuSlots>;
    static constexpr Slots kEmptyRing{-1, -1, -1, -1, -1, -1};

protected:
    void SetUp() override {
        BattleHudTest::SetUp();
        engine::FileUtils::getInstance()->addSearchPath("sounds");
        start(stageToPlay());
        hud = gm->getHudLayer();
        ASSERT_NE(world, nullptr);
        ASSERT_NE(hud, nullptr);
        engine::AudioEngine::getInstance()->getNullBackend()->clearCalls();
    }

    virtual int stageToPlay() const { return 4; }

    // The world point under the middle of the screen, where the ring shows whole.
    engine::Vec2 screenMiddle() const {
        return (engine::Vec2(world->size.width / 2, world->size.height / 2) - world->getPosition()) / world->layerScale;
    }
    // An object of the player's side that is on the map at once (in its list, not waiting for the step).
    EnemyBase* own(int type, engine::Vec2 at) { return filed(place(type, Movable::kPlayerSide, at)); }
    EnemyBase* enemy(int type, engine::Vec2 at) { return filed(place(type, Movable::kEnemySide, at)); }
    EnemyBase* filed(EnemyBase* unit) {
        world->unitsToCreateArray.eraseObject(unit);
        (unit->alliSide == Movable::kEnemySide ? world->enemyArray : world->heroArray).pushBack(unit);
        return unit;
    }

    engine::ui::Button* slotButton(int slot) const {
        engine::Node* root = hud->commandButton(slot);
        return root ? dynamic_cast<engine::ui::Button*>(engine::ui::Helper::seekNodeByName(root, "btn")) : nullptr;
    }
    // What each slot offers: its button's command id, or -1 when the slot is hidden.
    Slots ring() const {
        Slots slots{};
        for (int i = 0; i < HudLayer::kMenuSlots; ++i) {
            engine::Node* root = hud->commandButton(i);
            engine::ui::Button* btn = slotButton(i);
            slots[i] = root && btn && root->isVisible() ? btn->getTag() : -1;
        }
        return slots;
    }
    // A tap on the middle of slot `slot`'s button where it shows, once the ring has spread out.
    void tapSlot(int slot) {
        h.frames(12);
        engine::ui::Button* btn = slotButton(slot);
        ASSERT_NE(btn, nullptr);
        const engine::Size box = btn->getContentSize();
        harness::tap(btn->convertToWorldSpace(engine::Vec2(box.width / 2, box.height / 2)));
        h.frames(1);
    }
    int soundsPlayed(const std::string& file) const { return harness::soundsPlayed(file); }
    // Sound effect 10, the refusal.
    static constexpr const char* kNotEnoughSound = "zanyNagative.wav";
};
