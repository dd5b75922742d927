// The disassemble button and its confirm pair: the slide, the refund of a
// third of the price, a selection that is no live building of the player's,
// and the multiplay removal.
#include <ostream>

#include "BattleOrdersFixture.h"
#include "net/MultiplayManager.h"
#include "units/UnitType.h"

using namespace engine;

namespace {

// Calls the HUD's disassemble handlers directly, lets time pass with h.advance so that a slide can
// finish, and reads the outcome from button positions, the stock and the units. One button gives
// way to a confirm and cancel pair, and the confirm acts on whatever the world has selected at
// that moment. A test therefore selects through world before it confirms through hud.
class DisassembleTest : public BattleOrdersTest {
protected:
    Node* button(const char* name) const { return hud->getChildByName(name); }
    // The button has slid to where it shows (true) or back below the screen.
    bool up(const char* name) const {
        // A button not made yet counts as down, so a false result alone doesn't prove that the
        // button exists.
        Node* b = button(name);
        return b && b->getPositionY() > 0;
    }
};

TEST_F(DisassembleTest, TheButtonSlidesUpAndItsTapSwapsItForThePair) {
    hud->showDisassembleButton();
    Node* b = button("btnDisassemble");
    ASSERT_NE(b, nullptr);
    // No time has passed yet, so this is where the slide starts. A button 60 high starts at y =
    // -60 and rests at 60 / 2 + 20 = 50.
    EXPECT_EQ(b->getPosition(), Vec2(hud->size.width / 2, -b->getContentSize().height));
    h.advance(0.35);
    EXPECT_EQ(b->getPosition(), Vec2(hud->size.width / 2, b->getContentSize().height / 2 + 20));
    // Shown again while up: the slide starts over from below.
    hud->showDisassembleButton();
    EXPECT_LT(b->getPositionY(), 0);
    h.advance(0.35);

    hud->onDisassembleClick();
    h.advance(0.35);
    EXPECT_FALSE(up("btnDisassemble"));
    Node* confirm = button("btnDisassembleConfirm");
    Node* cancel = button("btnDisassembleCancel");
    ASSERT_NE(confirm, nullptr);
    ASSERT_NE(cancel, nullptr);
    // Each of the pair stands off the middle by half its own width plus 20: at 100 wide, confirm
    // is 70 to the left and cancel 70 to the right.
    EXPECT_FLOAT_EQ(confirm->getPositionX(), hud->size.width / 2 - confirm->getContentSize().width / 2 - 20);
    EXPECT_FLOAT_EQ(cancel->getPositionX(), hud->size.width / 2 + cancel->getContentSize().width / 2 + 20);
    EXPECT_TRUE(up("btnDisassembleConfirm"));
    hud->onDisassembleCancelClick();
    h.advance(0.35);
    EXPECT_FALSE(up("btnDisassembleConfirm"));
    EXPECT_FALSE(up("btnDisassembleCancel"));
    // Made once and kept.
    hud->showDisassembleButton();
    int made = 0;
    for (Node* child : hud->getChildren()) made += child->getName() == "btnDisassemble";
    EXPECT_EQ(made, 1);
}

struct RefundCase {
    const char* name;
    int type;
    int side;
    bool diesFirst;
    int gold, lumber;  // refunded
    bool removed;
    friend void PrintTo(const RefundCase& c, std::ostream* os) { *os << c.name; }
};

class RefundTest : public DisassembleTest, public ::testing::WithParamInterface<RefundCase> {};

// A third of each price, the remainder dropped, for a live building of the player's only; the
// pair goes down whatever the selection.
TEST_P(RefundTest, GivesBackAThirdOfThePriceOfALiveOwnBuilding) {
    const RefundCase& c = GetParam();
    world->gold = 1000;
    world->lumber = 1000;
    EnemyBase* building = filed(place(c.type, c.side, screenMiddle()));
    // The test holds its own reference because isDead is still read after the removal; the release
    // at the end balances it.
    building->retain();
    world->selectUnit(building);
    hud->showDisassembleButton();
    hud->onDisassembleClick();
    // The death falls between the tap and the confirm, so the pair was asked for while the
    // building still lived.
    if (c.diesFirst) world->removeDeadUnit(building);
    h.advance(0.35);
    hud->onDisassembleConfirmClick();
    h.advance(0.35);
    EXPECT_EQ(world->gold, 1000 + c.gold);
    EXPECT_EQ(world->lumber, 1000 + c.lumber);
    EXPECT_EQ(building->isDead, c.removed || c.diesFirst);
    if (c.removed) {
        EXPECT_FALSE(world->heroArray.contains(building));
    }
    EXPECT_FALSE(up("btnDisassembleConfirm"));
    EXPECT_FALSE(up("btnDisassembleCancel"));
    building->release();
}

// A farm costs 400 gold and 200 lumber, so 400 / 3 gives 133 and 200 / 3 gives 66. Type 11 is
// removed yet gives nothing back, gold included.
INSTANTIATE_TEST_SUITE_P(Refunds, RefundTest,
                         ::testing::Values(RefundCase{"farm", 9, 0, false, 133, 66, true},
                                           RefundCase{"castle", 7, 0, false, 400, 266, true},
                                           RefundCase{"a building without a lumber price", 11, 0, false, 0, 0, true},
                                           RefundCase{"a farm that died meanwhile", 9, 0, true, 0, 0, false},
                                           RefundCase{"an enemy barracks", 6, 1, false, 0, 0, false}),
                         NameOfCase());

TEST_F(DisassembleTest, ClearingTheSelectionParksWhateverShows) {
    world->selectUnit(own(UnitType::kFarm, screenMiddle()));
    hud->showDisassembleButton();
    h.advance(0.35);
    // No HUD handler is called here: deselectAll itself has to send the button down.
    world->deselectAll();
    h.advance(0.35);
    EXPECT_FALSE(up("btnDisassemble"));
}

TEST_F(DisassembleTest, InAMultiplayerStageTheRemovalReachesThePeerAsADeadUnitWithoutAttacker) {
    world->isMultiplay = 1;
    MultiplayManager* mm = MultiplayManager::getInstance();
    // The manager is a singleton, so messages left from earlier would upset the count and the
    // front element checked below.
    mm->msgList.clear();
    EnemyBase* farm = own(UnitType::kFarm, screenMiddle());
    farm->unitID = 31;
    world->selectUnit(farm);
    hud->onDisassembleConfirmClick();
    ASSERT_EQ(mm->msgList.size(), 1u);
    const Msg& sent = mm->msgList.front();
    EXPECT_EQ(sent.msgType, "v");
    EXPECT_EQ(sent.sourceIDs, "31");
    EXPECT_EQ(sent.value0, -1);
    world->isMultiplay = 0;
}

}  // namespace
