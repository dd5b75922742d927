// The action game's status widgets on the battle HUD, over a fixture layout in
// hudLayer ("pbExp", "lblLevel", "pbHP", "lblHP", "potCounter" with
// "lblCount"): the bars and their blink, hearts, bullets, the banner, the boss
// bar, the pot-soul flight; the auto-targeting switch; the touch button.
#include <gtest/gtest.h>

#include <algorithm>
#include <climits>
#include <ostream>

#include "common/StoreKeys.h"
#include "events/Touch.h"
#include "game/legacy_hud/LegacyHudFixtures.h"
#include "legacy/BrinholtButton.h"
#include "render/DrawNode.h"
#include "render/Label.h"
#include "render/Sprite.h"
#include "render/TextureCache.h"
#include "support/Input.h"
#include "support/LogCapture.h"
#include "ui/LoadingBar.h"
#include "ui/Text.h"

namespace {

using engine::Vec2;

// Fixture that puts a small layout of named widgets under the battle HUD and points hudLayer at
// it. The HUD and the helpers below both find widgets by these names, so a name changed here must
// change in the tests and in the HUD code that looks it up.
class LegacyBattleHudTest : public LegacyBattleHudBase {
protected:
    void SetUp() override {
        LegacyBattleHudBase::SetUp();
        // A failed ASSERT in the base SetUp returns from that function alone, so without this
        // check the code below would go on to use a null hud.
        if (HasFatalFailure()) return;
        layout = engine::Node::create();
        for (const char* bar : {"pbExp", "pbHP"}) {
            auto* widget = engine::ui::LoadingBar::create();
            widget->setName(bar);
            layout->addChild(widget);
        }
        for (const char* text : {"lblLevel", "lblHP"}) {
            auto* widget = engine::ui::Text::create("", "Arial", 20);
            widget->setName(text);
            layout->addChild(widget);
        }
        pots = engine::Node::create();
        pots->setName("potCounter");
        auto* count = engine::ui::Text::create("", "Arial", 20);
        count->setName("lblCount");
        pots->addChild(count);
        layout->addChild(pots);
        hud->addChild(layout);
        // The layout is a child of the HUD and also its hudLayer. A test can therefore null
        // hudLayer to play a missing layout and still read the widgets through the fixture's own
        // pointer.
        hud->hudLayer = layout;
    }

    // Yields null for a name that is absent or not a loading bar. Callers use the result
    // unchecked, so pass one of the two bar names made in SetUp.
    engine::ui::LoadingBar* bar(const char* name) const {
        return dynamic_cast<engine::ui::LoadingBar*>(layout->getChildByName(name));
    }
    // A missing widget reads as "?", which differs from the empty string a fresh label holds, so a
    // comparison fails with a message and does not crash.
    std::string text(const char* name) const {
        auto* widget = dynamic_cast<engine::ui::Text*>(layout->getChildByName(name));
        return widget ? widget->getString() : "?";
    }
    std::string potCount() const {
        return dynamic_cast<engine::ui::Text*>(pots->getChildByName("lblCount"))->getString();
    }
    // A blink is recognised by its action tag alone: it counts as running while the bar holds an
    // action with LegacyHud's blink tag.
    bool blinking(const char* name) const { return bar(name)->getActionByTag(LegacyHud::kBlinkActionTag) != nullptr; }
    engine::Sprite* heart(const Vec2& at) {
        auto* sprite = engine::Sprite::create("heart.png");
        sprite->setPosition(at);
        hud->addChild(sprite);
        return sprite;
    }
    // A child of the HUD at `at` that was not there before, or null.
    engine::Node* childAt(const Vec2& at) const {
        // The first child within half a unit wins, which absorbs float rounding in positions. Old
        // children match as well as new ones, so call it for a spot that nothing else occupies.
        for (engine::Node* child : hud->getChildren())
            if (child->getPosition().distance(at) < 0.5f) return child;
        return nullptr;
    }

    engine::Node* layout = nullptr;
    engine::Node* pots = nullptr;
};

// One row of the hit point table: the hp and max passed in, then the bar percent, whether the bar
// blinks and whether "empty bar" is logged. googletest finds PrintTo through the argument's type
// and prints the label in place of raw bytes.
struct EnergyCase {
    const char* label;
    int hp, max;
    float percent;
    bool blinks;
    bool logged;
    friend void PrintTo(const EnergyCase& c, std::ostream* os) { *os << c.label; }
};

class LegacyEnergyTest : public LegacyBattleHudTest, public ::testing::WithParamInterface<EnergyCase> {};

// The percent is hp * 100 / max, and the blink begins strictly below 30: 30 of 100 stays steady,
// while 10 of 40 is 25 and blinks. A max of zero or less is not divided by; the bar goes to 0,
// blinks and logs, and the label still shows the raw numbers, such as "5/-3".
TEST_P(LegacyEnergyTest, TheHitPointBarBlinksBelowThirtyPercent) {
    const EnergyCase& c = GetParam();
    harness::LogCapture logs;
    hud->setEnergy(c.hp, c.max);
    EXPECT_FLOAT_EQ(bar("pbHP")->getPercent(), c.percent);
    EXPECT_EQ(blinking("pbHP"), c.blinks);
    EXPECT_EQ(text("lblHP"), std::to_string(c.hp) + "/" + std::to_string(c.max));
    EXPECT_EQ(logs.contains("empty bar"), c.logged);
}

// The labels become part of the test names, so each must be unique and made of letters, digits or
// underscores.
INSTANTIATE_TEST_SUITE_P(Bars, LegacyEnergyTest,
                         ::testing::Values(EnergyCase{"at29", 29, 100, 29, true, false},
                                           EnergyCase{"at30", 30, 100, 30, false, false},
                                           EnergyCase{"quarterOf40", 10, 40, 25, true, false},
                                           EnergyCase{"maxZero", 5, 0, 0, true, true},
                                           EnergyCase{"maxNegative", 5, -3, 0, true, true}),
                         [](const auto& info) { return std::string(info.param.label); });

TEST_F(LegacyBattleHudTest, ALaterEnergyStopsTheBlinkAndTheExperienceBarShowsItsLevel) {
    hud->setEnergy(29, 100);
    // Lets the blink run for a while, so the checks below show that stopping it also restores full
    // opacity and visibility, wherever in its cycle it was caught.
    h.advance(0.3);
    hud->setEnergy(30, 100);
    EXPECT_FALSE(blinking("pbHP"));
    EXPECT_EQ(bar("pbHP")->getOpacity(), 255);
    EXPECT_TRUE(bar("pbHP")->isVisible());
    hud->setExp(3, 0, 60);
    EXPECT_FLOAT_EQ(bar("pbExp")->getPercent(), 0);
    EXPECT_EQ(text("lblLevel"), "3");
    // 45 of 60 is 75 percent. With a limit of 0, further down, the bar falls to 0 and the log
    // names it, but the level label is still updated.
    hud->setExp(4, 45, 60);
    EXPECT_FLOAT_EQ(bar("pbExp")->getPercent(), 75);
    harness::LogCapture logs;
    hud->setExp(5, 45, 0);
    EXPECT_FLOAT_EQ(bar("pbExp")->getPercent(), 0);
    EXPECT_EQ(text("lblLevel"), "5");
    EXPECT_TRUE(logs.contains("pbExp"));
}

TEST_F(LegacyBattleHudTest, EmptyRowsAndAMissingLayoutChangeNothing) {
    const auto children = hud->getChildrenCount();
    hud->reduceBulletCount();
    hud->reduceLife();
    hud->addHeartAnimated(Vec2(10, 10));
    hud->addHeartDone();
    EXPECT_EQ(hud->getChildrenCount(), children);
    // From here the HUD has no layout to search. Both setters must return without touching the
    // widgets, so the bar keeps its percent and the level label stays as empty as SetUp made it.
    hud->hudLayer = nullptr;
    const float untouched = bar("pbHP")->getPercent();
    hud->setEnergy(10, 100);
    hud->setExp(1, 2, 3);
    EXPECT_FLOAT_EQ(bar("pbHP")->getPercent(), untouched);
    EXPECT_EQ(text("lblLevel"), "");
    // The last bullet goes first.
    auto* first = engine::Sprite::create("heart.png");
    auto* second = engine::Sprite::create("heart.png");
    hud->addChild(first);
    hud->addChild(second);
    hud->bulletArray.pushBack(first);
    hud->bulletArray.pushBack(second);
    // Spending a bullet takes the sprite off the HUD as well as out of bulletArray; the first
    // sprite must keep both places.
    hud->reduceBulletCount();
    EXPECT_EQ(second->getParent(), nullptr);
    EXPECT_EQ(first->getParent(), hud);
    ASSERT_EQ(hud->bulletArray.size(), 1u);
}

TEST_F(LegacyBattleHudTest, EnergyAimsAtTheNextHeartSlotAndAHeartFliesToTheRowsEnd) {
    // Slots 0 to 3 are filled, so the effect has to aim at slot 4, the first free one.
    for (int i = 0; i < 4; ++i) hud->lifeArray.pushBack(heart(hud->heartSlot(i)));
    const Vec2 slot(245, hud->size.height - 28);
    EXPECT_EQ(hud->heartSlot(4), slot);
    hud->addEnergyEffect();
    // The effect is sampled at 1.2 s, 1.3 s and 1.8 s: slot still empty, heart swelling there,
    // heart gone again. Changing the length of any stage of the effect moves these points.
    h.advance(1.2);
    EXPECT_EQ(childAt(slot), nullptr);  // every particle has gone, the swelling heart is not there yet
    h.advance(0.1);
    engine::Node* swelling = childAt(slot);
    ASSERT_TRUE(swelling);
    EXPECT_GT(swelling->getScale(), 1.0f);
    EXPECT_EQ(hud->lifeArray.size(), 4u);  // the caller adds the heart
    h.advance(0.5);
    EXPECT_EQ(childAt(slot), nullptr);

    // Taken before the flight starts, because the glow is expected on the heart that is last in
    // the row at this moment.
    engine::Sprite* last = hud->lifeArray.back();
    hud->addHeartAnimated(Vec2(400, 100));
    engine::Node* flying = childAt(Vec2(400, 100));
    ASSERT_TRUE(flying);
    // The HUD drops the flying heart when it lands. The extra reference keeps the node alive so
    // that its parent can still be read afterwards.
    flying->retain();
    h.advance(1.0);
    EXPECT_EQ(flying->getParent(), nullptr);
    flying->release();
    EXPECT_EQ(last->getChildrenCount(), 1);  // the glow spins on the rightmost heart
    h.advance(1.1);
    EXPECT_EQ(last->getChildrenCount(), 0);
    last->retain();
    hud->reduceLife();
    EXPECT_EQ(last->getParent(), nullptr);
    // Four hearts less one: the flight itself added nothing to lifeArray, or four would be left
    // here.
    EXPECT_EQ(hud->lifeArray.size(), 3u);
    last->release();
}

TEST_F(LegacyBattleHudTest, TheBannerSlidesInStaysASecondAndLeaves) {
    harness::LogCapture logs;
    hud->showAchievementComplete("Ten kills");
    EXPECT_TRUE(logs.contains("show achievement"));
    engine::Node* banner = nullptr;
    // The call hands back no pointer, so the banner is picked out by its z order, which no other
    // child of the HUD may share.
    for (engine::Node* child : hud->getChildren())
        if (child->getLocalZOrder() == 10000) banner = child;
    ASSERT_TRUE(banner);
    banner->retain();
    const float height = banner->getContentSize().height, top = hud->size.height;
    // The banner starts with its centre half its height above the top edge, just out of view, and
    // comes to rest half its height below that edge, flush with it.
    EXPECT_FLOAT_EQ(banner->getPositionY(), top + height / 2);
    auto* label = dynamic_cast<engine::Label*>(banner->getChildByTag(LegacyHud::kAchievementTextTag));
    ASSERT_TRUE(label);
    EXPECT_EQ(label->getString(), "Ten kills");
    h.advance(0.55);
    EXPECT_NEAR(banner->getPositionY(), top - height / 2, 0.01);
    const auto withCheck = banner->getChildrenCount();
    EXPECT_EQ(withCheck, 4);  // icon, text, burst, check
    // The clock now stands at 1.45 s, with the banner still at rest; the next step takes it to
    // 2.05 s, by which time it has slid out and left the HUD.
    h.advance(0.9);
    EXPECT_NEAR(banner->getPositionY(), top - height / 2, 0.01);
    EXPECT_EQ(banner->getParent(), hud);
    h.advance(0.6);
    EXPECT_EQ(banner->getParent(), nullptr);
    banner->release();
}

TEST_F(LegacyBattleHudTest, TheBossBarTurnsRedBelowTwentyAndHidesAtZero) {
    hud->displayBossEnergy("Ogre");
    ASSERT_TRUE(hud->bossEnergyBar && hud->bossEnergyBarBack && hud->bossName);
    EXPECT_EQ(hud->bossEnergyBarWidth, 600);
    EXPECT_EQ(hud->bossName->getString(), "Ogre");
    const float w = hud->size.width, full = w * 4 / 6;
    // Reads the primitive afresh on each call, since every setBossEnergy draws the bar again and a
    // copy kept from before would show the old fill.
    auto fill = [&] { return hud->bossEnergyBar->getPrimitives().at(0); };
    hud->setBossEnergy(20);
    EXPECT_NEAR(fill().fillColor.g, 208 / 255.f, 1e-3);
    float right = 0;
    for (const Vec2& p : fill().points) right = std::max(right, p.x);
    // The bar starts at a sixth of the width and is two thirds of it long when full, so 20 percent
    // ends at w/6 + 2w/15, which is 0.3 of the screen width.
    EXPECT_NEAR(right, w / 6 + full * 0.2f, 0.01);
    // 20 still has the normal colour and 19 is the first red value, so the limit itself is not
    // red.
    hud->setBossEnergy(19);
    EXPECT_NEAR(fill().fillColor.g, 50 / 255.f, 1e-3);
    // A single primitive shows that the old fill was cleared before the new one was drawn;
    // otherwise the longer bar would remain underneath.
    EXPECT_EQ(hud->bossEnergyBar->getPrimitives().size(), 1u);
    EXPECT_TRUE(hud->bossEnergyBar->isVisible());
    hud->setBossEnergy(0);
    EXPECT_FALSE(hud->bossEnergyBar->isVisible() || hud->bossEnergyBarBack->isVisible());
    EXPECT_TRUE(hud->bossName->isVisible());
    hud->setBossEnergy(50);  // hidden it stays
    EXPECT_FALSE(hud->bossEnergyBar->isVisible());
}

TEST_F(LegacyBattleHudTest, APotSoulShowsTheStoredCountAndRaisesItOnArrival) {
    storeKey::set(storeKey::kPotSoulCount, 4);
    hud->showPotSoul(Vec2(300, 300));
    EXPECT_EQ(potCount(), "4");
    // The stored count rises at once, while the label waits for the soul. Leaving in mid-flight
    // therefore loses no soul, and the two differ until the arrival.
    EXPECT_EQ(storeKey::get(storeKey::kPotSoulCount), 5);
    EXPECT_EQ(pots->getPosition(), Vec2(900, 1166));
    // By 1.45 s the counter has slid from 900 to 710, ahead of the soul; at 3.25 s, the last
    // sample, it is back at 900.
    h.advance(1.45);
    EXPECT_NEAR(pots->getPositionX(), 710, 0.01);
    EXPECT_EQ(potCount(), "4");
    h.advance(0.3);  // the soul arrives 1.7 s in
    EXPECT_EQ(potCount(), "5");
    h.advance(1.5);
    EXPECT_NEAR(pots->getPositionX(), 900, 0.01);
    // The count stops at the int limit.
    storeKey::set(storeKey::kPotSoulCount, INT_MAX);
    // One more than INT_MAX would overflow a signed int, so the stored value has to stay put.
    hud->showPotSoul(Vec2(300, 300));
    EXPECT_EQ(storeKey::get(storeKey::kPotSoulCount), INT_MAX);
}

TEST_F(LegacyBattleHudTest, ToggleAutoTwiceKeepsTheSwitchAndStoresIt) {
    const bool before = world->isAutoTargetingOn;
    // The argument decides whether a message is shown; the switch flips and is stored either way.
    hud->toggleAuto(false);
    EXPECT_EQ(world->isAutoTargetingOn, !before);
    hud->toggleAuto(false);
    EXPECT_EQ(world->isAutoTargetingOn, before);
    EXPECT_EQ(storeKey::get(storeKey::kAutoTargetSelected), before);
    EXPECT_EQ(hud->getChildByTag(GameManager::kDisposableMessageTag), nullptr);
    hud->toggleAuto(true);
    auto* message = dynamic_cast<engine::Label*>(hud->getChildByTag(GameManager::kDisposableMessageTag));
    ASSERT_TRUE(message);
    // This is the third flip, so the switch now holds the opposite of before: if it began on, the
    // message must speak of manual targeting.
    EXPECT_EQ(message->getString(), LanguageManager::getInstance()->getText(before ? "manual targeting" : "auto targeting"));
    hud->toggleAuto(true);  // the new message replaces the last
    int messages = 0;
    for (engine::Node* child : hud->getChildren()) messages += child->getTag() == GameManager::kDisposableMessageTag;
    EXPECT_EQ(messages, 1);
    h.advance(4.6);
    EXPECT_EQ(hud->getChildByTag(GameManager::kDisposableMessageTag), nullptr);
}

// Adds touch buttons to the battle HUD. Presses count only in the middle of a game with the stage
// set up, so SetUp raises both flags and single tests lower them again.
class LegacyButtonTest : public LegacyBattleHudTest {
protected:
    void SetUp() override {
        LegacyBattleHudTest::SetUp();
        gm->isInMiddleOfGame = true;
        world->isSetStageDone = true;
    }
    void TearDown() override {
        // The test owns one reference to each button it makes and gives it back here, before the
        // base fixture takes the world down.
        for (BrinholtButton* b : made) b->release();
        LegacyBattleHudTest::TearDown();
    }
    BrinholtButton* button(int type, const Vec2& at) {
        BrinholtButton* b = BrinholtButton::buttonWithTexture(
            engine::TextureCache::getInstance()->addImage("achievementIconEnabled.png"), type);
        made.push_back(b);
        b->setPosition(at);
        hud->addChild(b, 500);
        b->addListener();
        hud->buttonArray.push_back(b);
        return b;
    }
    std::vector<BrinholtButton*> made;
};

TEST_F(LegacyButtonTest, TheRockerFollowsTheFingerAcrossItsCentre) {
    BrinholtButton* rocker = button(BrinholtButton::kRocker, Vec2(300, 200));
    const float quarter = rocker->getContentSize().width / 4;
    // With a texture of no width both touches would land on the centre, and the test could not
    // tell left from right.
    ASSERT_GT(quarter, 1);
    // Set by hand so that the press can be seen to clear it.
    world->isTouchStarted = true;
    harness::touchDown(1, Vec2(300 - quarter, 200));
    EXPECT_TRUE(gm->leftPressed);
    EXPECT_FALSE(gm->rightPressed);
    EXPECT_FLOAT_EQ(rocker->getSkewY(), -3);
    EXPECT_FALSE(world->isTouchStarted);
    // The same finger crosses the centre at x = 300, so one direction must be let go as the other
    // is pressed; both held at once would be wrong.
    harness::touchMove(1, Vec2(300 + quarter, 260));  // above the button it still steers
    EXPECT_TRUE(gm->rightPressed);
    EXPECT_FALSE(gm->leftPressed);
    EXPECT_FLOAT_EQ(rocker->getSkewY(), 3);
    harness::touchUp(1, Vec2(300 + quarter, 260));
    EXPECT_FALSE(gm->leftPressed || gm->rightPressed);
    EXPECT_FLOAT_EQ(rocker->getSkewY(), 0);
    EXPECT_EQ(rocker->m_state, BrinholtButton::kButtonStateUngrabbed);
}

TEST_F(LegacyButtonTest, AHeldJumpButtonGrowsAndDisablingItReleasesJump) {
    BrinholtButton* jump = button(BrinholtButton::kJump, Vec2(500, 200));
    harness::touchDown(2, Vec2(500, 200));
    EXPECT_TRUE(gm->jumpPressed);
    EXPECT_FLOAT_EQ(jump->getScale(), 1.1f);
    EXPECT_EQ(jump->m_state, BrinholtButton::kButtonStateGrabbed);
    // The finger is still down here. Disabling must let go of jump itself, because the touch end
    // that follows is ignored.
    hud->enableJoystick(false);
    EXPECT_FALSE(gm->jumpPressed);
    EXPECT_FALSE(jump->enabled);
    // Raised by hand as a probe: if the disabled button still handled the touch end, it would
    // clear the flag.
    gm->jumpPressed = true;  // the later end does nothing while disabled
    harness::touchUp(2, Vec2(500, 200));
    EXPECT_TRUE(gm->jumpPressed);
    gm->jumpPressed = false;
    harness::touchDown(3, Vec2(500, 200));
    EXPECT_FALSE(gm->jumpPressed);
    harness::touchUp(3, Vec2(500, 200));
    hud->enableJoystick(true);
    // A new touch after enabling works again, and its end also brings the scale back from 1.1 to
    // 1.
    harness::touchDown(4, Vec2(500, 200));
    EXPECT_TRUE(gm->jumpPressed);
    harness::touchUp(4, Vec2(500, 200));
    EXPECT_FALSE(gm->jumpPressed);
    EXPECT_FLOAT_EQ(jump->getScale(), 1.0f);
}

// Each gate is closed in turn with the other open, and each touch is ended before the next begins,
// so no finger stays held from one case to another.
TEST_F(LegacyButtonTest, PressesWaitForTheStageAndRespectBlockedKeysAndPopups) {
    button(BrinholtButton::kFire, Vec2(500, 200));
    world->isSetStageDone = false;
    harness::touchDown(1, Vec2(500, 200));
    EXPECT_FALSE(gm->firePressed);
    harness::touchUp(1, Vec2(500, 200));
    world->isSetStageDone = true;
    world->blockKeys = true;
    harness::touchDown(2, Vec2(500, 200));
    EXPECT_FALSE(gm->firePressed);
    harness::touchUp(2, Vec2(500, 200));
    world->blockKeys = false;
    // A cool time still running does not hold back a fresh press: the press sets it to 0.
    world->playerFireCoolTime = 0.3f;
    harness::touchDown(3, Vec2(500, 200));
    EXPECT_TRUE(gm->firePressed);
    EXPECT_FLOAT_EQ(world->playerFireCoolTime, 0);
    harness::touchUp(3, Vec2(500, 200));
    EXPECT_FALSE(gm->firePressed);
    // Outside a stage nothing presses.
    gm->isInMiddleOfGame = false;
    // Goes straight to the game manager, past the button and its touch handling, to show that
    // buttonDown itself checks for a running game.
    gm->buttonDown(BrinholtButton::kLeft);
    EXPECT_FALSE(gm->leftPressed);
    // A texture that would not load still makes a button.
    BrinholtButton* blank = BrinholtButton::buttonWithTexture(nullptr, BrinholtButton::kUp);
    EXPECT_EQ(blank->m_state, BrinholtButton::kButtonStateUngrabbed);
    // Initialising a second time without a texture must also report success.
    EXPECT_TRUE(blank->initWithTexture(nullptr));
    blank->release();
}

}  // namespace
