// Shared set-up of the widget tests: a running scene, the fixture sheet and
// layouts, and a log capture.
#pragma once
#include <gtest/gtest.h>

#include <string>

#include "core/Director.h"
#include "core/Scene.h"
#include "render/SpriteFrameCache.h"
#include "support/Harness.h"
#include "support/Input.h"
#include "support/LogCapture.h"
#include "ui/Button.h"
#include "ui/LayoutLoader.h"
#include "ui/UIHelper.h"
#include "ui/Widget.h"

namespace ui_test {

class UiTest : public ::testing::Test {
protected:
    void SetUp() override {
        engine::SpriteFrameCache::getInstance()->addSpriteFramesWithFile("ui/sheet.plist");
        scene = engine::Scene::create();
        h.run(scene);
    }

    // Loads a fixture layout and adds it to the scene at the origin.
    engine::Node* load(const std::string& name) {
        engine::Node* root = engine::ui::LayoutLoader::createNode(name);
        if (root) scene->addChild(root);
        return root;
    }

    template <class T = engine::ui::Widget>
    T* seek(engine::Node* root, const std::string& name) {
        return dynamic_cast<T*>(engine::ui::Helper::seekWidgetByName(root, name));
    }

    // A running button of `size` centred at `at` (placeholder picture), counting its clicks.
    engine::ui::Button* button(engine::Node* parent, const engine::Vec2& at, int* clicks) {
        auto* b = engine::ui::Button::create("ui/btn.png");
        b->setPosition(at);
        b->addClickEventListener([clicks](engine::Ref*) { ++*clicks; });
        parent->addChild(b);
        return b;
    }

    harness::Harness h;
    harness::LogCapture logs;
    engine::Scene* scene = nullptr;
};

}  // namespace ui_test
