// The action game's thumb stick: which touches it takes, the rim, the sectors
// of the four-direction pad with their virtual keys and pad images, the
// d-pad's snap and dead zone, the stick's return, the skinned layer; and, on
// the battle HUD, the pad driving the role-playing pages' d-pad.
#include <gtest/gtest.h>

#include "core/Director.h"
#include "common/GameManager.h"
#include "core/Scene.h"
#include "game/BattleWorldFixture.h"
#include "hud/HudLayer.h"
#include "legacy/ThumbJoystick.h"
#include "render/Sprite.h"
#include "storage/FileUtils.h"
#include "support/FreshGame.h"
#include "support/Harness.h"
#include "support/Input.h"
#include "ui/ImageView.h"
#include "ui/Text.h"

namespace {

using engine::Vec2;

// Fixture for a stick hung on a holder node in the middle of the window, so a touch at screen(x,
// y) reads as stick position (x, y). Tests either send touches through the harness or call
// updateVelocity directly, then read the result from the stick, the game manager's key flags and
// the pad image.
class JoystickTest : public ::testing::Test {
protected:
    static constexpr float kCentreX = 400, kCentreY = 240;

    void SetUp() override {
        harness::freshGame();
        h.useAssetPack();
        engine::FileUtils::getInstance()->addSearchPath("res");
        gm = GameManager::getInstance();
        gm->isInMiddleOfGame = true;  // the virtual keys move only during a stage
        scene = engine::Scene::create();
        h.run(scene);
        holder = engine::Node::create();
        holder->setPosition(Vec2(kCentreX, kCentreY));
        scene->addChild(holder);
        stick = ThumbJoystick::create();
        holder->addChild(stick);
        pad = engine::ui::ImageView::create(ThumbJoystick::kPadImage);
        scene->addChild(pad);
        // The pad is a child of the scene, not of the stick; the stick reaches it only through
        // this pointer, and the tests read the pressed direction off its texture.
        stick->sptBack = pad;
    }
    void TearDown() override {
        engine::Director::getInstance()->reset();
        harness::freshGame();
    }
    static Vec2 screen(float x, float y) { return Vec2(kCentreX + x, kCentreY + y); }
    // The keys held, as "LRUD" letters.
    std::string keys() const {
        // Letters are added in the fixed order L, R, U, D, so comparing with "R" also proves that
        // the other three keys are up.
        std::string held;
        if (gm->leftPressed) held += 'L';
        if (gm->rightPressed) held += 'R';
        if (gm->upPressed) held += 'U';
        if (gm->downPressed) held += 'D';
        return held;
    }

    harness::Harness h{800, 480};
    GameManager* gm = nullptr;
    engine::Scene* scene = nullptr;
    engine::Node* holder = nullptr;
    ThumbJoystick* stick = nullptr;
    engine::ui::ImageView* pad = nullptr;
};

TEST_F(JoystickTest, TouchesInsideTheCircleAreTakenCornersAndOutsideAreNot) {
    harness::touchDown(1, screen(30, 40));
    EXPECT_EQ(stick->getStickPosition(), Vec2(30, 40));
    // Velocity is the position over the radius of 100: 30 / 100 = 0.3.
    EXPECT_FLOAT_EQ(stick->getVelocity().x, 0.3f);
    harness::touchUp(1, screen(30, 40));
    EXPECT_EQ(stick->getStickPosition(), Vec2::ZERO);  // back to the centre
    // (80, 80) lies in the square but outside the circle: declined, and its moves reach nothing.
    harness::touchDown(2, screen(80, 80));
    // (80, 80) is about 113 from the centre, past the radius of 100. The move ends well inside, so
    // a touch that had been taken would show (10, 0) here.
    harness::touchMove(2, screen(10, 0));
    EXPECT_EQ(stick->getStickPosition(), Vec2::ZERO);
    EXPECT_FALSE(stick->isForceTouched);  // the desktop gives no touch force
    harness::touchUp(2, screen(10, 0));
    harness::touchDown(3, screen(101, 0));  // outside the square
    harness::touchMove(3, screen(10, 0));
    EXPECT_EQ(stick->getStickPosition(), Vec2::ZERO);
    harness::touchUp(3, screen(10, 0));
    // An invisible stick takes nothing.
    stick->setVisible(false);
    harness::touchDown(4, screen(30, 40));
    EXPECT_EQ(stick->getStickPosition(), Vec2::ZERO);
}

// The finger goes to 300, but the stick stops at its radius of 100, which makes the velocity 1.
// Angle 0 falls in the right sector, which runs from 315 through 0 up to 45.
TEST_F(JoystickTest, ADragPastTheRimStaysOnItAndPressesRight) {
    harness::touchDown(1, screen(20, 0));
    harness::touchMove(1, screen(300, 0));
    EXPECT_NEAR(stick->getStickPosition().x, 100, 1e-3);
    EXPECT_NEAR(stick->getStickPosition().y, 0, 1e-3);
    EXPECT_NEAR(stick->getVelocity().x, 1, 1e-6);
    EXPECT_FLOAT_EQ(stick->getDegrees(), 0);
    EXPECT_EQ(keys(), "R");
    EXPECT_EQ(pad->getTextureFile(), ThumbJoystick::kPadRightImage);
    harness::touchUp(1, screen(300, 0));
    EXPECT_EQ(keys(), "");
    EXPECT_EQ(pad->getTextureFile(), ThumbJoystick::kPadImage);
}

// One row: the point handed to updateVelocity, then the held keys as keys() spells them and the
// pad image expected.
struct SectorCase {
    float x, y;
    const char* keys;
    const char* image;
};

// Joins the stick fixture to the table, so each row gets its own SetUp and a new stick.
class PadSectorTest : public JoystickTest, public ::testing::WithParamInterface<SectorCase> {};

// Each border belongs to the sector it opens: 45 up, 135 left, 225 down, 315 right.
TEST_P(PadSectorTest, TheSectorPressesItsKeyAloneAndShowsItsImage) {
    // This point is at 180 degrees and presses left. In the row that expects "L" the key is
    // already down, so that row shows that it stays held; the others show the release.
    stick->updateVelocity(Vec2(-40, 0));  // another key held first, to be released
    stick->updateVelocity(Vec2(GetParam().x, GetParam().y));
    EXPECT_EQ(keys(), GetParam().keys);
    EXPECT_EQ(pad->getTextureFile(), GetParam().image);
}

// The first and fifth rows straddle a border: (10, 10) is exactly 45 degrees and goes up, while
// (10, 9.9) is about 44.7 and still goes right.
INSTANTIATE_TEST_SUITE_P(
    Borders, PadSectorTest,
    ::testing::Values(SectorCase{10, 10, "U", ThumbJoystick::kPadUpImage},
                      SectorCase{-10, 10, "L", ThumbJoystick::kPadLeftImage},
                      SectorCase{-10, -10, "D", ThumbJoystick::kPadDownImage},
                      SectorCase{10, -10, "R", ThumbJoystick::kPadRightImage},
                      SectorCase{10, 9.9f, "R", ThumbJoystick::kPadRightImage},
                      SectorCase{0, -30, "D", ThumbJoystick::kPadDownImage},
                      SectorCase{3, 4, "", ThumbJoystick::kPadImage}));  // in the 5-point box: nothing held

// The same kind of point would press right on the four-direction pad; with the free type neither
// the key flags nor the pad image may change.
TEST_F(JoystickTest, AFreeStickPressesNoKey) {
    stick->stickType = ThumbJoystick::kFreeStick;
    stick->updateVelocity(Vec2(50, 0));
    EXPECT_EQ(keys(), "");
    EXPECT_EQ(pad->getTextureFile(), ThumbJoystick::kPadImage);
}

TEST_F(JoystickTest, AnEightWayDPadSnapsToTheRimAndHasADeadZone) {
    stick->setIsDPad(true);
    stick->setNumberOfDirections(8);
    // The test sets neither the dead zone nor its radius; both are in place once the stick is an
    // eight-way d-pad.
    EXPECT_TRUE(stick->getHasDeadzone());
    EXPECT_FLOAT_EQ(stick->getDeadRadius(), 10);
    // Eight directions lie 45 degrees apart. (10, 9) is at about 42 degrees and snaps to 45, and
    // the stick goes to the rim: 100 * cos 45 = 70.71. The key follows the snapped angle, since 42
    // degrees itself would press right.
    stick->updateVelocity(Vec2(10, 9));
    EXPECT_FLOAT_EQ(stick->getDegrees(), 45);
    EXPECT_NEAR(stick->getStickPosition().x, 70.71f, 0.01f);
    EXPECT_NEAR(stick->getStickPosition().y, 70.71f, 0.01f);
    EXPECT_EQ(keys(), "U");
    // The length is exactly 10, and a point on the radius still counts as dead, so the up key held
    // before is released.
    stick->updateVelocity(Vec2(6, -8));  // exactly on the dead radius
    EXPECT_EQ(stick->getVelocity(), Vec2::ZERO);
    EXPECT_FLOAT_EQ(stick->getDegrees(), 0);
    EXPECT_EQ(keys(), "");
    // The raw angle is about 218, in the left sector; down is pressed because the sector is chosen
    // after the snap.
    stick->updateVelocity(Vec2(-9, -7));  // 11.4 out: snapped to 225
    EXPECT_FLOAT_EQ(stick->getDegrees(), 225);
    EXPECT_EQ(keys(), "D");
}

// The lift itself moves the stick: it ends at 40, where the finger left, not at 10, where it
// landed. Without the return the right key stays held with no finger down, and the second half
// starts from that state, so it also shows the key being released.
TEST_F(JoystickTest, WithoutAutoCenterTheStickStaysWhereTheFingerLeft) {
    stick->setAutoCenter(false);
    harness::touchDown(1, screen(10, 0));
    harness::touchUp(1, screen(40, 0));
    EXPECT_EQ(stick->getStickPosition(), Vec2(40, 0));
    EXPECT_FLOAT_EQ(stick->getVelocity().x, 0.4f);
    EXPECT_EQ(keys(), "R");
    stick->setAutoCenter(true);
    harness::touchDown(2, screen(10, 0));
    harness::touchUp(2, screen(40, 0));
    EXPECT_EQ(stick->getStickPosition(), Vec2::ZERO);
    EXPECT_EQ(keys(), "");
}

// The halves below zero are the telling case: floor(x + 0.5) would turn -2.5 into -2, not -3.
TEST(JoystickRound, HalvesGoAwayFromZero) {
    EXPECT_FLOAT_EQ(ThumbJoystick::round(2.5f), 3);
    EXPECT_FLOAT_EQ(ThumbJoystick::round(-2.5f), -3);
    EXPECT_FLOAT_EQ(ThumbJoystick::round(-2.4f), -2);
    EXPECT_FLOAT_EQ(ThumbJoystick::round(0.49f), 0);
}

// Both images are set before the joystick, which then takes its radii from them: 160 / 2 = 80 for
// the stick and 40 / 2 = 20 for the thumb.
TEST_F(JoystickTest, TheSkinnedLayerSizesTheStickFromItsImagesAndKeepsTheThumbOnIt) {
    ThumbJoystickSkinnedBase* skin = ThumbJoystickSkinnedBase::create();
    scene->addChild(skin);
    auto* back = engine::ui::ImageView::create(ThumbJoystick::kPadImage);
    // With false the size set next holds instead of the texture's own size, so the expected radius
    // does not depend on the image file.
    back->ignoreContentAdaptWithSize(false);
    back->setContentSize(engine::Size(160, 160));
    skin->setBackgroundSprite(back);
    EXPECT_EQ(skin->getContentSize(), engine::Size(160, 160));
    auto* thumb = engine::Sprite::create(ThumbJoystick::kPadUpImage);
    thumb->setContentSize(engine::Size(40, 40));
    skin->setThumbSprite(thumb);
    ThumbJoystick* own = ThumbJoystick::create();
    skin->setJoystick(own);
    EXPECT_FLOAT_EQ(own->getJoystickRadius(), 80);
    EXPECT_FLOAT_EQ(own->getThumbRadius(), 20);
    own->updateVelocity(Vec2(30, -20));
    // One frame runs so that the layer can carry the stick's position over to the thumb image.
    h.frames(1);
    EXPECT_EQ(thumb->getPosition(), Vec2(30, -20));
    skin->setEnabled(false);
    EXPECT_EQ(own->touchListener, nullptr);
    skin->setEnabled(true);
    EXPECT_NE(own->touchListener, nullptr);
    // A replaced background leaves the layer.
    back->retain();
    // The extra reference taken above keeps the image alive through its removal. A count of 1
    // afterwards is the test's own, so the layer has dropped its hold.
    skin->setBackgroundSprite(nullptr);
    EXPECT_EQ(back->getParent(), nullptr);
    EXPECT_EQ(back->getReferenceCount(), 1u);
    EXPECT_EQ(skin->getBackgroundSprite(), nullptr);
    back->release();
}

// ---------------------------------------------------------------- on the battle HUD

class BattlePadTest : public BattleWorldTest {};

// One push is one step: after a step the cursor waits until the stick passes the centre, so the
// selection goes from slot 0 to 1, stays there while held, and reaches 2 only after the release.
TEST_F(BattlePadTest, ThePadStepsTheBattleHudsOpenPageAndItsCentreRearmsIt) {
    ASSERT_TRUE(start(2));
    HudLayer* hud = gm->getHudLayer();
    ASSERT_NE(hud, nullptr);
    gm->isInMiddleOfGame = true;
    hud->showDoctorShop();
    ASSERT_NE(hud->doctorShopLayer, nullptr);
    EXPECT_TRUE(gm->getWorld()->isPaused);
    // Searches the page that is open at the time of the call, so the layer must exist first; the
    // assertion above sees to that.
    auto slot = [hud](int i) { return ItemPages::findNamed(hud->doctorShopLayer, "btnSlot" + std::to_string(i)); };
    ASSERT_EQ(hud->selectedDoctorShopItem, slot(0));
    ThumbJoystick* stick = ThumbJoystick::create();
    hud->addChild(stick);
    stick->updateVelocity(Vec2(50, 0));
    EXPECT_EQ(hud->selectedDoctorShopItem, slot(1));
    stick->updateVelocity(Vec2(60, 5));  // held in the sector: pressed again, no second step
    EXPECT_EQ(hud->selectedDoctorShopItem, slot(1));
    stick->updateVelocity(Vec2::ZERO);  // the centre releases every direction
    EXPECT_TRUE(hud->isCursorReadyToMove);
    stick->updateVelocity(Vec2(50, 0));
    EXPECT_EQ(hud->selectedDoctorShopItem, slot(2));
}

TEST_F(BattlePadTest, TheBattleHudCarriesTheTransportAndThePagesFixedTexts) {
    ASSERT_TRUE(start(2));
    HudLayer* hud = gm->getHudLayer();
    ASSERT_NE(hud, nullptr);
    hud->showGoToNPC();
    ASSERT_NE(hud->goToNPCLayer, nullptr);
    // The page's tag moves with the transport's ticks; after time for 101 of them it reads 100.
    h.advance(101 * RolePages::kTransportTickSeconds);
    EXPECT_EQ(hud->goToNPCLayer->getTag(), 100);
    hud->showAlchyShop();
    ASSERT_NE(hud->alchyShopLayer, nullptr);
    // A missing widget or one of another type gives "?", so it cannot pass for the empty text
    // expected of the ingredient name below.
    auto shown = [hud](const char* name) {
        auto* text = dynamic_cast<engine::ui::Text*>(ItemPages::findNamed(hud->alchyShopLayer, name));
        return text ? text->getString() : std::string("?");
    };
    EXPECT_EQ(shown("lblTitle"), LanguageManager::getInstance()->getText("alchy room"));
    EXPECT_EQ(shown("lblIngredientName"), "");  // the battle HUD fills no page
    // On this HUD the two calls have only to return, and no insurance page may appear.
    hud->evolving(0);
    hud->showPeterInsuranceShop();
    EXPECT_EQ(hud->peterShopLayer, nullptr);
}

}  // namespace
