/*
 * Starts the intro in a scene of its own and follows it to the title along the paths that the
 * store decides. With nothing stored it asks whether the player is new, and an existing player
 * then picks a server; with a server stored, or just an old account name, the logo plays instead.
 * The tests find widgets by name and tap them at their centre on screen, so the names in the
 * layouts are part of what is checked. A missing layout must still lead to the title.
 */
#include <gtest/gtest.h>

#include <string>

#include "PagesFixture.h"
#include "common/Intro.h"
#include "core/Transition.h"
#include "network/ServerConfig.h"
#include "support/Input.h"
#include "title/Title.h"
#include "ui/ImageView.h"
#include "ui/LayoutLoader.h"
#include "ui/Text.h"
#include "ui/UIHelper.h"

using engine::Director;
using engine::Node;
using engine::Vec2;
using engine::ui::Helper;

namespace {

class IntroTest : public PagesTest {
protected:
    // What the launch does: a new scene holding the intro, then frames.
    Intro* start() {
        engine::Scene* scene = engine::Scene::create();
        Intro* intro = Intro::create();
        scene->addChild(intro);
        h.run(scene);
        return intro;
    }
    bool titleIsRunning() {
        engine::Scene* running = Director::getInstance()->getRunningScene();
        // False during the fade, so this turns true only when the title scene has taken over; the
        // frame count of the logo test relies on that.
        if (!running || Director::getInstance()->isInTransition()) return false;
        for (Node* child : running->getChildren())
            if (dynamic_cast<Title*>(child)) return true;
        return false;
    }
    // A failed assertion in here leaves this helper but not the calling test, which goes on
    // without the tap. The centre is converted from the widget's own space, so its place in the
    // tree doesn't matter.
    void tapWidget(Node* root, const std::string& name) {
        Node* widget = Helper::seekNodeByName(root, name);
        ASSERT_NE(widget, nullptr) << name;
        const engine::Size s = widget->getContentSize();
        harness::tap(widget->convertToWorldSpace(Vec2(s.width / 2, s.height / 2)));
    }
    // The logo is recognised by its build, a direct child with exactly two children and a scale of
    // 0.8. A change to either in the intro has to be repeated here, or the checks that expect no
    // logo would pass for nothing.
    bool hasLogo(Intro* intro) {
        for (Node* child : intro->getChildren())
            if (child->getChildrenCount() == 2 && child->getScale() == 0.8f) return true;
        return false;
    }
    // Gives "(none)" for a widget that is missing or is no text, so the comparison fails with a
    // readable value instead of a crash. Both buttons hold a child called "lbl", which is why
    // callers pass the button as root.
    std::string text(Node* root, const std::string& name) {
        auto* t = dynamic_cast<engine::ui::Text*>(Helper::seekNodeByName(root, name));
        return t ? t->getString() : "(none)";
    }
};

// The names are looked up parent by parent, so the nesting is held as well as the names.
TEST_F(IntroTest, LayoutsCarryEveryWidgetName) {
    Node* user = engine::ui::LayoutLoader::createNode("UserSelect.csb");
    ASSERT_NE(user, nullptr);
    Node* background = user->getChildByName("imgBackground");
    ASSERT_NE(background, nullptr);
    for (const char* name : {"lblTitle", "lblDesc", "btnNew", "btnExist"})
        EXPECT_NE(background->getChildByName(name), nullptr) << name;
    for (const char* button : {"btnNew", "btnExist"})
        EXPECT_NE(background->getChildByName(button)->getChildByName("lbl"), nullptr) << button;
    ASSERT_NE(user->getChildByName("titleBack"), nullptr);
    EXPECT_NE(user->getChildByName("titleBack")->getChildByName("lblTitle"), nullptr);

    Node* server = engine::ui::LayoutLoader::createNode("ServerSelect.csb");
    ASSERT_NE(server, nullptr);
    for (const char* name : {"lblTitle", "lblDescription", "btn0", "btn1", "imgCheck", "btnMoveServer", "btnOk"})
        EXPECT_NE(server->getChildByName(name), nullptr) << name;
    for (const char* button : {"btn0", "btn1"})
        EXPECT_NE(server->getChildByName(button)->getChildByName("lbl"), nullptr) << button;
}

// A fresh install asks first; "new user" goes to the title on server 1 without the logo.
TEST_F(IntroTest, FreshInstallNewUserGoesToTheTitleOnServerOne) {
    Intro* intro = start();
    Node* panel = intro->getChildByName("userSelect");
    ASSERT_NE(panel, nullptr);
    EXPECT_EQ(panel->getLocalZOrder(), 200);
    EXPECT_NEAR(panel->getPositionX(), (intro->size.width - panel->getContentSize().width) / 2, 1e-3);
    EXPECT_FALSE(hasLogo(intro));
    EXPECT_EQ(text(panel, "lblDesc"), "Are you a new user?");
    EXPECT_EQ(text(Helper::seekNodeByName(panel, "btnNew"), "lbl"), "New User");
    EXPECT_EQ(text(Helper::seekNodeByName(panel, "btnExist"), "lbl"), "Existing User");
    // Showing the question writes nothing; the key appears with the tap on an answer.
    EXPECT_FALSE(store()->hasKey("KEY_SERVER"));

    tapWidget(panel, "btnNew");
    EXPECT_EQ(store()->getIntegerForKey("KEY_SERVER", -1), 1);
    EXPECT_EQ(server()->serverUrl, engine::network::ServerConfig::gameServerUrl(1));
    EXPECT_FALSE(Helper::seekWidgetByName(panel, "btnNew")->isEnabled());
    h.frames(1);
    EXPECT_TRUE(Director::getInstance()->isInTransition());
    EXPECT_FALSE(hasLogo(intro));
    h.advance(1.0);
    EXPECT_TRUE(titleIsRunning());
}

TEST_F(IntroTest, TitlePlateFitsItsText) {
    Intro* intro = start();
    Node* plate = Helper::seekNodeByName(intro->getChildByName("userSelect"), "titleBack");
    auto* label = dynamic_cast<engine::ui::Text*>(Helper::seekNodeByName(plate, "lblTitle"));
    ASSERT_NE(label, nullptr);
    EXPECT_EQ(label->getString(), "New User");
    // The plate is as wide as the scaled text plus 100, with the label in its middle: a text 300
    // wide at scale 0.5 gives a plate of 250 and a label at 125. The height is fixed, and scale-9
    // keeps the plate's corners from being stretched.
    const float width = label->getContentSize().width * label->getScaleX() + 100;
    EXPECT_NEAR(plate->getContentSize().width, width, 1e-3);
    EXPECT_NEAR(plate->getContentSize().height, 104.39f, 1e-3);
    EXPECT_NEAR(label->getPositionX(), width / 2, 1e-3);
    EXPECT_TRUE(static_cast<engine::ui::ImageView*>(plate)->isScale9Enabled());
}

class ServerChoiceTest : public IntroTest, public ::testing::WithParamInterface<int> {};

// "existing user" opens the server choice over the first panel; a server button decides.
TEST_P(ServerChoiceTest, ExistingUserChoosesAServer) {
    const int slot = GetParam();
    Intro* intro = start();
    Node* user = intro->getChildByName("userSelect");
    tapWidget(user, "btnExist");
    tapWidget(user, "btnExist");  // a double tap within 1 s does nothing more
    // Counted by hand because a lookup by name would return one panel and hide a second one. Each
    // comparison adds 0 or 1.
    int panels = 0;
    for (Node* child : intro->getChildren()) panels += child->getName() == "serverSelect";
    EXPECT_EQ(panels, 1);
    Node* choice = intro->getChildByName("serverSelect");
    ASSERT_NE(choice, nullptr);
    EXPECT_EQ(user->getParent(), intro);
    EXPECT_EQ(text(choice, "lblTitle"), "Select Server");
    EXPECT_EQ(text(Helper::seekNodeByName(choice, "btn0"), "lbl"), "Alfred");
    EXPECT_EQ(text(Helper::seekNodeByName(choice, "btn1"), "lbl"), "Bungee");
    for (const char* hidden : {"imgCheck", "btnMoveServer", "btnOk"})
        EXPECT_FALSE(Helper::seekNodeByName(choice, hidden)->isVisible()) << hidden;
    EXPECT_TRUE(Helper::seekWidgetByName(choice, "btn0")->isEnabled());
    // Once the second is over the button works again, so the lock is a pause against double taps
    // and not a final state.
    h.advance(1.0);
    EXPECT_TRUE(Helper::seekWidgetByName(user, "btnExist")->isEnabled());

    tapWidget(choice, "btn" + std::to_string(slot));
    EXPECT_EQ(store()->getIntegerForKey("KEY_SERVER", -1), slot);
    EXPECT_EQ(server()->serverUrl, engine::network::ServerConfig::gameServerUrl(slot));
    // The other button cannot change the choice while the page leaves.
    h.frames(2);
    // 1 - slot is the other button: slot 0 taps btn1, slot 1 taps btn0. The stored slot must
    // survive this late tap.
    tapWidget(choice, "btn" + std::to_string(1 - slot));
    EXPECT_EQ(store()->getIntegerForKey("KEY_SERVER", -1), slot);
    h.advance(1.0);
    EXPECT_TRUE(titleIsRunning());
}

INSTANTIATE_TEST_SUITE_P(Slots, ServerChoiceTest, ::testing::Values(0, 1));

// A name is taken only with a known slot behind "btn"; "btn2" is well formed but out of range and
// gives -1 like the rest.
TEST_F(IntroTest, ServerSlotFromTheButtonName) {
    EXPECT_EQ(Intro::serverSlotOfButton("btn0"), 0);
    EXPECT_EQ(Intro::serverSlotOfButton("btn1"), 1);
    for (const char* bad : {"btn", "btn2", "btnX", "btn-1", "btnOk", ""}) EXPECT_EQ(Intro::serverSlotOfButton(bad), -1);
}

// Every start after the first: the logo for 2.5 s, then the 1 s fade to the
// title. Frame 1 enters the scene and starts the logo.
TEST_F(IntroTest, ReturningPlayerSeesTheLogoThenTheTitle) {
    store()->setIntegerForKey("KEY_SERVER", 0);
    Intro* intro = start();
    EXPECT_EQ(intro->getChildByName("userSelect"), nullptr);
    EXPECT_TRUE(hasLogo(intro));
    int fadeFrame = -1, titleFrame = -1;
    // At 60 frames a second the logo lasts 150 frames, so the fade is due at frame 151 and the
    // title 60 frames later, at 211. The limit of 240 leaves some room and ends the loop if the
    // title never comes, with titleFrame still at -1.
    for (int frame = 2; frame <= 240 && titleFrame < 0; ++frame) {
        h.frames(1);
        if (fadeFrame < 0 && Director::getInstance()->isInTransition()) fadeFrame = frame;
        if (titleIsRunning()) titleFrame = frame;
    }
    EXPECT_EQ(fadeFrame, 1 + harness::framesFor(Intro::kLogoSeconds));
    EXPECT_EQ(titleFrame, fadeFrame + harness::framesFor(Intro::kFadeSeconds));
}

TEST_F(IntroTest, AccountFromBeforeTheServerChoiceLivesOnServerZero) {
    // A name without a server marks an account older than the choice; the intro stores server 0
    // for it and skips the question.
    store()->setStringForKey("KEY_Name", "oldplayer");
    Intro* intro = start();
    EXPECT_EQ(store()->getIntegerForKey("KEY_SERVER", -1), 0);
    EXPECT_EQ(intro->getChildByName("userSelect"), nullptr);
    h.frames(1);
    EXPECT_TRUE(hasLogo(intro));
}

TEST_F(IntroTest, MissingPanelGoesOnWithoutStoringAChoice) {
    // Replaces the whole list of search paths, so "UI" is gone and the panel's layout can't be
    // found. This has to happen before the intro is created. As no server is stored, the question
    // is still open at the next start.
    engine::FileUtils::getInstance()->setSearchPaths({"res", "Language"});
    start();
    h.advance(Intro::kFadeSeconds + harness::Harness::kFrame);
    EXPECT_TRUE(titleIsRunning());
    EXPECT_FALSE(store()->hasKey("KEY_SERVER"));
}

}  // namespace
