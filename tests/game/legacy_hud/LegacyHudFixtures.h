// The two HUDs the action game's remnants are tested on: the battle HUD over
// the battle world of stage 2, and the editor HUD over the editor world's
// template, each built and through its first frame. The legacy topics (this
// folder, legacy_revive, legacy_story) derive their own fixture from these, so
// a test's name says where it belongs.
#pragma once
#include <gtest/gtest.h>

#include "game/BattleWorldFixture.h"
#include "game/editor_world/EditorWorldFixture.h"
#include "hud/HudLayer.h"

class LegacyBattleHudBase : public BattleWorldTest {
protected:
    void SetUp() override {
        BattleWorldTest::SetUp();
        ASSERT_TRUE(start(2));
        hud = gm->getHudLayer();
        ASSERT_TRUE(hud);
    }
    HudLayer* hud = nullptr;
};

class LegacyEditorHudBase : public ::testing::Test, public EditorWorldFixture {
protected:
    void SetUp() override {
        setUp();
        ASSERT_NE(open(), nullptr);
        h.frames(1);
    }
    void TearDown() override { tearDown(); }
};
