// StoryFrameTest: the action game's story frame on the editor: the world's
// speech balloon, the HUD's talk text, NPC message, letterbox, intro, ending
// and credits, on the editor world fixture (800 x 480) with the asset pack's
// frames, animations and layouts. The fixture sheet of
// tests/fixtures/legacy_story holds a short ending and the credits.
#pragma once
#include <gtest/gtest.h>

#include <string>

#include "base/Geometry.h"
#include "core/Director.h"
#include "game/editor_world/EditorWorldFixture.h"
#include "render/AnimationCache.h"
#include "render/Sprite.h"
#include "storage/FileUtils.h"
#include "support/Mark.h"

class StoryFrameTest : public ::testing::Test, public EditorWorldFixture {
protected:
    void SetUp() override {
        setUp();
        ASSERT_NE(open(), nullptr);
        h.frames(1);
    }
    void TearDown() override { tearDown(); }

    // The fixture sheet in place of the pack's.
    static void useFixtureSheet() {
        const std::string sheet = engine::FileUtils::getInstance()->getStringFromFile("legacy_story/ending.csv");
        ASSERT_FALSE(sheet.empty());
        LanguageManager::getInstance()->loadLanguageSheetFromString(sheet);
    }

    // An NPC named `name` at the centre of tile (x, y).
    EnemyBase* npc(const std::string& name, int x, int y) {
        return world->addNPC(world->getPositionFromTileCoordinate(x, y), name);
    }

    // The sprite shows a frame of the cached animation `name`.
    static bool showsAnimation(engine::Sprite* sprite, const char* name) {
        engine::Animation* animation = engine::AnimationCache::getInstance()->getAnimation(name);
        if (!animation) return false;
        for (engine::AnimationFrame* frame : animation->getFrames())
            if (sprite->isFrameDisplayed(frame->getSpriteFrame())) return true;
        return false;
    }

    // The node's box in its parent's space, grown by its descendants' boxes.
    static engine::Rect boxWithChildren(const engine::Node* node) {
        engine::Rect own(0, 0, node->getContentSize().width, node->getContentSize().height);
        for (const engine::Node* child : node->getChildren()) own = own.unionWithRect(boxWithChildren(child));
        return node->getNodeToParentTransform().applyToRect(own);
    }

    // The HUD shown now, marked so that hudReplaced can tell a HUD built in its place (the allocator may
    // give that one the old one's address).
    EditorHud* markHud() const {
        harness::mark(hud);
        return hud;
    }
    // A fresh editor scene has replaced the marked one: the registered HUD is another, and it runs.
    bool hudReplaced() const {
        EditorHud* now = gm->getEditorHud();
        return now && !harness::isMarked(now) && engine::Director::getInstance()->getRunningScene() == now->getParent();
    }
};
