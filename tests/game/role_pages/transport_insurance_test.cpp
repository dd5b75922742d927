// The transport popup's climb to "press a" and Peter's insurance plans on the
// editor HUD: the cursor, the second choice that confirms, the gem plan paid
// once after its blink and only with the gems still there.
#include "RolePagesFixture.h"
#include "render/Sprite.h"
#include "render/SpriteFrameCache.h"

using namespace engine;

namespace {

class TransportTest : public RolePagesTest {
protected:
    // The layer is looked up in the HUD on each call, so this reads whichever transport popup is
    // current and needs one to be open.
    std::string line(int i) const { return shown(on(hud->goToNPCLayer, "lbl" + std::to_string(i))); }
};

TEST_F(TransportTest, OnePercentATickThenPressA) {
    hud->showGoToNPC();
    // Frames are counted from here, so this must directly follow the call that schedules the
    // climb; a frame run in between would shift each later step.
    startSteps();
    ASSERT_NE(hud->goToNPCLayer, nullptr);
    // The climb keeps its percentage in the layer's tag: 0 on opening, 1 after one tick, 100 at
    // the end.
    EXPECT_EQ(hud->goToNPCLayer->getTag(), 0);
    EXPECT_EQ(line(0), text("transporting"));
    EXPECT_EQ(line(1), "0%");
    EXPECT_EQ(line(2), text("please wait"));
    EXPECT_NE(dynamic_cast<Label*>(on(hud->goToNPCLayer, "lbl1")), nullptr);  // the texts became labels
    steps(1, RolePages::kTransportTickSeconds);
    EXPECT_EQ(hud->goToNPCLayer->getTag(), 1);
    EXPECT_EQ(line(1), "1%");
    // 1 + 98 ticks give 99 %, the last state that still reads as transporting; one more tick
    // switches the three texts together.
    steps(98, RolePages::kTransportTickSeconds);
    EXPECT_EQ(line(1), "99%");
    EXPECT_EQ(line(0), text("transporting"));
    steps(1, RolePages::kTransportTickSeconds);
    EXPECT_EQ(hud->goToNPCLayer->getTag(), 100);
    EXPECT_EQ(line(0), text("transported"));
    EXPECT_EQ(line(1), text("press a"));
    EXPECT_EQ(line(2), "");
    // Further time must not push the count past 100.
    h.advance(1);
    EXPECT_EQ(hud->goToNPCLayer->getTag(), 100);
}

TEST_F(TransportTest, TheQuestAlertOpensItAndAClosedPopupStopsTheClimb) {
    // A bare node with tag 0 plays the open quest alert. Choosing its option 0 has to free the
    // first popup slot for the transport popup.
    hud->selectDialog = Node::create();
    hud->selectDialog->setTag(0);
    hud->addChild(hud->selectDialog);
    hud->setAsPopup(hud->selectDialog);
    hud->selectSelectDialog(0);
    ASSERT_NE(hud->goToNPCLayer, nullptr);
    EXPECT_EQ(hud->firstPopup, hud->goToNPCLayer);
    h.advance(10 * RolePages::kTransportTickSeconds);
    hud->closePopup();  // the page leaves; the member is the A button's to forget
    h.advance(10 * RolePages::kTransportTickSeconds);
    // The climb is scheduled on the HUD under this key, not on the popup, so removing the popup's
    // node alone would not end it.
    EXPECT_FALSE(hud->isScheduled("showGoToNPCProgress"));
}

class InsuranceTest : public RolePagesTest {
protected:
    void open() {
        hud->showPeterInsuranceShop();
        ASSERT_NE(hud->peterShopLayer, nullptr);
        // A failed ASSERT above returns from open() only; the calling test then goes on with page
        // still null.
        page = hud->peterShopLayer;
    }
    Node* plan(int i) const { return on(page, "lblOption" + std::to_string(i)); }
    Node* cursor() const { return on(page, "sptCursor"); }
    Node* page = nullptr;
};

TEST_F(InsuranceTest, TheShopOpensOnTheFreePlanWithPeterAndABobbingCursor) {
    setGems(12);
    open();
    EXPECT_TRUE(world->isPaused);
    EXPECT_EQ(shown(on(page, "lblTitle")), text("peter insurance"));
    EXPECT_EQ(shown(plan(1)), text("insurance plan1"));
    EXPECT_EQ(shown(on(page, "lblGemCount")), "12");
    // SHRINK makes a long translation smaller to fit its box instead of cutting it off.
    EXPECT_EQ(dynamic_cast<ui::Text*>(on(page, "lblDescription"))->getVirtualRenderer()->getOverflow(),
              Label::Overflow::SHRINK);
    auto* peter = dynamic_cast<Sprite*>(on(page, "sptCharacter"));
    ASSERT_NE(peter, nullptr);
    EXPECT_FLOAT_EQ(peter->getScale(), 4);
    EXPECT_TRUE(running(peter));
    EXPECT_EQ(hud->selectedPeterItem, plan(0));
    EXPECT_FLOAT_EQ(cursor()->getPositionY(), plan(0)->getPositionY());
    EXPECT_FLOAT_EQ(cursor()->getPositionX(), plan(0)->getPositionX() - 50);
    // In 0.2 s the cursor swings from 50 to 55 left of the plan; the tolerance of 0.5 absorbs
    // frame timing.
    h.advance(0.2);
    EXPECT_NEAR(cursor()->getPositionX(), plan(0)->getPositionX() - 55, 0.5);
    // A ui::Text takes no touches by default, and the d-pad's neighbour search passes over texts
    // without touch, so both ways of choosing a plan depend on this.
    EXPECT_TRUE(dynamic_cast<ui::Widget*>(plan(1))->isTouchEnabled());
}

TEST_F(InsuranceTest, ChoosingTheOtherPlanOnlyMovesTheCursorAndTheSecondChoicePays) {
    setGems(5);
    open();
    hud->onChoosedInsurancePlan(plan(1));
    EXPECT_EQ(hud->selectedPeterItem, plan(1));
    EXPECT_FLOAT_EQ(cursor()->getPositionY(), plan(1)->getPositionY());
    EXPECT_EQ(gm->getGem(), 5);
    hud->onChoosedInsurancePlan(plan(1));
    EXPECT_TRUE(running(plan(1)));  // it blinks, then is paid
    // The price of 5 gems is taken when the blink ends, not at the confirm.
    EXPECT_EQ(gm->getGem(), 5);
    h.advance(RolePages::kPlanBlinkSeconds + 0.1);
    EXPECT_EQ(gm->getGem(), 0);
    EXPECT_EQ(shown(on(page, "lblGemCount")), "0");
    EXPECT_FALSE(hud->isPlanPaymentPending);
    hud->onChoosedInsurancePlan(nullptr);
    EXPECT_EQ(hud->selectedPeterItem, plan(1));
}

TEST_F(InsuranceTest, PressesDuringTheBlinkPayOnce) {
    setGems(15);
    open();
    // The first call moves the selection from plan 0 and the second confirms. The next two, by
    // node and by index, fall within the blink and are ignored, so 15 gems become 10.
    hud->selectPeterInsurancePlan(1);
    hud->selectPeterInsurancePlan(1);
    hud->onChoosedInsurancePlan(plan(1));
    hud->selectPeterInsurancePlan(1);
    h.advance(1);
    EXPECT_EQ(gm->getGem(), 10);
    // Plan 1 is still selected, so a single choice is already a confirm.
    hud->selectPeterInsurancePlan(1);  // after the payment, a new confirm pays again
    h.advance(1);
    EXPECT_EQ(gm->getGem(), 5);
}

TEST_F(InsuranceTest, TheGemPlanWithTooFewGemsTakesNothing) {
    // One gem below the price: the confirm is refused at once, with no blink and nothing pending.
    setGems(4);
    open();
    hud->selectPeterInsurancePlan(1);
    hud->selectPeterInsurancePlan(1);
    EXPECT_FALSE(running(plan(1)));
    EXPECT_FALSE(hud->isPlanPaymentPending);
    h.advance(1);
    EXPECT_EQ(gm->getGem(), 4);
    // The free plan confirms without gems.
    hud->selectPeterInsurancePlan(0);
    // The call before only moved the selection back from plan 1; this one confirms.
    hud->selectPeterInsurancePlan(0);
    h.advance(1);
    EXPECT_EQ(gm->getGem(), 4);
}

TEST_F(InsuranceTest, GemsSpentDuringTheBlinkLeaveThePlanUnpaid) {
    setGems(6);
    open();
    hud->selectPeterInsurancePlan(1);
    hud->selectPeterInsurancePlan(1);
    // 6 gems pass the check at the confirm, but the 4 left fail the one at payment. Without that
    // second check the balance would drop to -1.
    gm->addGem(-2);  // spent elsewhere while the plan blinks
    h.advance(1);
    EXPECT_EQ(gm->getGem(), 4);
    EXPECT_FALSE(hud->isPlanPaymentPending);
}

TEST_F(InsuranceTest, AnOpenPopupIsClosedFirst) {
    hud->showDoctorShop();
    ASSERT_NE(hud->doctorShopLayer, nullptr);
    open();
    // The shop replaces the open page and takes the first popup slot rather than stacking over it
    // in the second.
    EXPECT_EQ(hud->doctorShopLayer, nullptr);
    EXPECT_EQ(hud->firstPopup, page);
    EXPECT_EQ(hud->secondPopup, nullptr);
}

}  // namespace
