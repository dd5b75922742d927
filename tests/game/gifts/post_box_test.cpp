// The title's post box: what the post box string lists, what taking a gift
// leaves on the server and in the store, the reward notice row.
#include "GiftsFixture.h"
#include "heroes/HeroPage.h"
#include "units/UnitType.h"

namespace {

// ---------------------------------------------------------------- the grammar

struct GrammarCase {
    const char* post;
    std::vector<std::string> items;  // "place kind value title", kind g(em), u(nit) or o(ther)
};
// GoogleTest finds this by the argument's namespace and prints the post string for a failing case,
// instead of the struct's raw bytes.
void PrintTo(const GrammarCase& c, std::ostream* os) { *os << '"' << c.post << '"'; }

class PostGrammarTest : public ::testing::TestWithParam<GrammarCase> {};

// Catches gaps taken for items, malformed or unknown items shown, and bad amounts or heroes granted.
TEST_P(PostGrammarTest, ListsTheItemsThatTakeAPlace) {
    std::vector<std::string> read;
    for (const Title::PostItem& item : Title::readPostBox(GetParam().post)) {
        const char kind = item.kind == Title::PostItem::kGemItem ? 'g' : item.kind == Title::PostItem::kUnitItem ? 'u' : 'o';
        // An item of another kind has an empty units text, so "box-3-mystery" at place 0 reads "0
        // o  mystery", with two spaces.
        const std::string value = item.kind == Title::PostItem::kGemItem ? std::to_string(item.gems) : item.units;
        read.push_back(std::to_string(item.place) + " " + kind + " " + value + " " + item.title);
    }
    EXPECT_EQ(read, GetParam().items);
}

// A place is the index of the piece between bars, counted from 0, and pieces that are dropped
// still use theirs up: in "gem-5|gem-5-a-b|gem-6-ok" the first two are refused and the third keeps
// place 2. An amount must be a whole number above zero that fits its type, so "2.5", " 4" and
// 99999999999 are refused. A unit item needs at least one good hero, but its text is then kept
// whole: "75/0_92/0_" stays although 92 is no hero type.
INSTANTIATE_TEST_SUITE_P(
    Items, PostGrammarTest,
    ::testing::Values(GrammarCase{"", {}}, GrammarCase{"|", {}},
                      GrammarCase{"gem-5-first||gem-7-second", {"0 g 5 first", "2 g 7 second"}},
                      GrammarCase{"gem-5|gem-5-a-b|gem-6-ok", {"2 g 6 ok"}},         // two or four fields
                      GrammarCase{"box-3-mystery|gem-1-one", {"0 o  mystery", "1 g 1 one"}},  // unknown: a gap
                      GrammarCase{"gem-0-zero|gem-abc-x|gem-2.5-x|gem- 4-x|gem--3-x", {}},
                      GrammarCase{"gem-99999999999-huge|gem-12-fine", {"1 g 12 fine"}},
                      GrammarCase{"unit-75/0_80/312_-heroes", {"0 u 75/0_80/312_ heroes"}},
                      GrammarCase{"unit-_3/0_-soldier|unit-75-short|unit-75/0_92/0_-kept",
                                  {"2 u 75/0_92/0_ kept"}}));

// Only the good heroes of a list count: types 47-91, levels 0-99, ranks 0-4.
TEST(PostHeroList, SkipsWhatIsNoHeroAndKeepsTheRest) {
    // The number after the slash is rank * 100 + level: 312 is rank 3, level 12, and 499 is rank
    // 4, level 99, while 500 would be rank 5 and is skipped. Types 46 and 92 lie just outside the
    // range, "x/1" has no numeric type and "60" has no second number. The extra fields of
    // "91/499/7/8" are ignored, which leaves 75, 80 and 91.
    const std::vector<UnitInfo> heroes =
        HeroPage::readHeroList("_75/0__46/0_92/0_80/312_80/500_x/1_91/499/7/8_60_", "a test");
    ASSERT_EQ(heroes.size(), 3u);
    EXPECT_EQ(heroes[0].unitType, UnitType::kHeroRudolph);
    EXPECT_EQ(heroes[1].unitType, UnitType::kHeroToyMouse);
    EXPECT_EQ(heroes[1].level, 12);
    EXPECT_EQ(heroes[1].rank, 3);
    EXPECT_EQ(heroes[2].unitType, UnitType::kHeroGolem);
    EXPECT_EQ(heroes[2].level, 99);
    EXPECT_EQ(heroes[2].rank, 4);
}

struct RemoveCase {
    const char* post;
    // Counted from 0 with empty pieces included, as readPostBox() numbers its items, so a place
    // read there can be passed on unchanged.
    int place;
    const char* item;
    const char* rest;
};
void PrintTo(const RemoveCase& c, std::ostream* os) { *os << '"' << c.post << "\" at " << c.place; }

class PostRemoveTest : public ::testing::TestWithParam<RemoveCase> {};

// Catches removal by the first occurrence of the text, which cuts into a longer item holding it.
TEST_P(PostRemoveTest, RemovesTheItemAtItsPlace) {
    const RemoveCase& c = GetParam();
    EXPECT_EQ(Title::withoutPostItem(c.post, c.place, c.item), c.rest);
}

// The place is tried first. When another piece stands there, the item is looked for elsewhere, so
// "gem-5-a" asked for at place 0 of "gem-7-b|gem-5-a" is still removed from place 1; when it is
// nowhere, the string comes back as it was. Empty pieces survive, hence the trailing bar in
// "gem-5-a|", and removing the last item gives "|", not an empty string.
INSTANTIATE_TEST_SUITE_P(
    Places, PostRemoveTest,
    ::testing::Values(RemoveCase{"gem-5-ab|gem-5-a", 1, "gem-5-a", "gem-5-ab"},  // the longer item stays whole
                      RemoveCase{"gem-5-a|gem-5-a", 1, "gem-5-a", "gem-5-a"},
                      RemoveCase{"gem-5-a||gem-7-b", 2, "gem-7-b", "gem-5-a|"},
                      RemoveCase{"gem-5-a", 0, "gem-5-a", "|"},                 // nothing left
                      RemoveCase{"gem-7-b|gem-5-a", 0, "gem-5-a", "gem-7-b"},  // the string changed meanwhile
                      RemoveCase{"gem-7-b", 0, "gem-5-a", "gem-7-b"}));

// ---------------------------------------------------------------- the list

class PostBoxTest : public GiftsTest {};

TEST_F(PostBoxTest, RowsStandFromTheTopWithAGapForAnUnknownKindAndOpeningSendsNothing) {
    openPausedTitle();
    // Four pieces, three of which count for the layout: the gift takes slot 0, the empty piece
    // takes none, the unknown kind takes slot 1 without a row, and the hero lands in slot 2.
    tsm()->postBoxConent = "gem-5-first||box-1-odd|unit-75/0_-hero";
    const size_t savesBefore = requestsFor("/mb/saveuser/").size();
    title->showPostPopup();
    engine::Node* box = popup(Title::kPostPopupName);
    ASSERT_NE(box, nullptr);
    const std::vector<engine::Node*> rows = postRows();
    ASSERT_EQ(rows.size(), 2u);
    auto* list = dynamic_cast<engine::ui::ScrollView*>(find(box, "sv"));
    // Positions are measured down from the content's height, since y grows upwards in the engine.
    const float top = list->getInnerContainerSize().height;
    EXPECT_FLOAT_EQ(rows[0]->getPositionX(), Title::kPostRowX);
    EXPECT_FLOAT_EQ(rows[0]->getPositionY(), top - 180);
    EXPECT_FLOAT_EQ(rows[1]->getPositionY(), top - 180 - 2 * Title::kPostRowStep);  // the unknown kind's gap
    EXPECT_EQ(rows[0]->getTag(), 5);
    EXPECT_EQ(LayoutLookup::nodeText(find(rows[1], "lblTitle")), "hero");
    EXPECT_FALSE(find(box, "lblNoNotice")->isVisible());
    // Opening the box copies the post string to the local store, and that is its only lasting
    // trace here.
    EXPECT_EQ(storeKey::get(storeKey::kPostMessage), tsm()->postBoxConent);
    // Settling first gives a save started by the opening the chance to arrive before the count is
    // compared.
    ASSERT_TRUE(settle());
    EXPECT_EQ(requestsFor("/mb/saveuser/").size(), savesBefore);  // the server keeps its gifts
}

struct NoticeCase {
    int rewardCode, rewardedCode;
    const char* post;
    int rows;
};
void PrintTo(const NoticeCase& c, std::ostream* os) {
    *os << c.rewardCode << "/" << c.rewardedCode << " \"" << c.post << '"';
}

// PostBoxTest already brings the GoogleTest base class, so only the parameter interface is added;
// TestWithParam would bring that base in a second time.
class NoticeRowTest : public PostBoxTest, public ::testing::WithParamInterface<NoticeCase> {};

TEST_P(NoticeRowTest, TheNoticeIsOfferedUntilTaken) {
    const NoticeCase& c = GetParam();
    openPausedTitle();
    gm()->rewardCode = c.rewardCode;
    gm()->rewardedCode = c.rewardedCode;
    // The part before the bar is the row's title, the part after it the description.
    gm()->rewardMsg = "Welcome gift|Thanks for playing";
    tsm()->postBoxConent = c.post;
    title->showPostPopup();
    EXPECT_EQ(postRows().size(), size_t(c.rows));
    EXPECT_EQ(find(popup(Title::kPostPopupName), "lblNoNotice")->isVisible(), c.rows == 0);
    // The row needs a code of at least 1 that differs from the one already taken. Codes 0 and 5
    // differ, yet 0 means there is no notice. The notice stands above the gifts, so it is row 0
    // even when a gem item is listed too.
    if (c.rewardCode >= 1 && c.rewardCode != c.rewardedCode) {
        ASSERT_FALSE(postRows().empty());
        EXPECT_EQ(LayoutLookup::nodeText(find(postRows()[0], "lblTitle")), "Welcome gift");
    }
}

INSTANTIATE_TEST_SUITE_P(Rules, NoticeRowTest,
                         ::testing::Values(NoticeCase{3, 3, "", 0}, NoticeCase{0, 5, "", 0}, NoticeCase{0, 0, "", 0},
                                           NoticeCase{3, 2, "", 1}, NoticeCase{3, 2, "gem-5-a", 2},
                                           NoticeCase{1, 0, "", 1},  // the first code is a notice too
                                           NoticeCase{0, 0, "|", 0}));

TEST_F(PostBoxTest, TheNoticePaysItsGemsOnceAndTellsTheServer) {
    openPausedTitle();
    gm()->rewardCode = 4;
    gm()->rewardedCode = 3;
    gm()->rewardGemCount = 30;
    gm()->rewardMsg = "Sorry";  // no description: the default one
    title->showPostPopup();
    tapWidget(postRows().at(0));
    engine::Node* gems = popup(Title::kGemPopupName);
    ASSERT_NE(gems, nullptr);
    EXPECT_EQ(LayoutLookup::nodeText(find(gems, "lblDescription")), Title::kDefaultNoticeText);
    EXPECT_EQ(LayoutLookup::nodeText(find(gems, "lblGemCount")), "30");
    tapOk(Title::kGemPopupName);
    EXPECT_EQ(popup(Title::kPostPopupName), nullptr);
    // The gem total and the server's field are read only after this much game time and a settled
    // connection, not straight after the tap.
    h.advance(2.5);
    ASSERT_TRUE(settle());
    EXPECT_EQ(gm()->getGem(), 30);
    // Taking the notice makes the two codes equal, which is what keeps its row away when the box
    // is opened again below.
    EXPECT_EQ(gm()->rewardedCode, 4);
    EXPECT_EQ(serverField("rewarded_index"), "4");
    title->showPostPopup();
    EXPECT_TRUE(postRows().empty());
}

// ---------------------------------------------------------------- taking gifts, against the server

TEST_F(PostBoxTest, TakingOneOfTwoEqualGiftsLeavesTheOtherOnTheServerAcrossARestart) {
    // Two identical texts: removing by value alone could take both, while one tap must cost
    // exactly one piece and pay 5 gems.
    openPausedTitle({{"post", "gem-5-a|gem-5-a"}});
    ASSERT_TRUE(waitFor([&] { return !tsm()->postBoxConent.empty(); }));
    title->showPostPopup();
    ASSERT_EQ(postRows().size(), 2u);
    tapWidget(postRows()[0]);
    tapOk(Title::kGemPopupName);
    h.advance(2.5);
    ASSERT_TRUE(settle());
    EXPECT_EQ(gm()->getGem(), 5);
    EXPECT_EQ(storeKey::get(storeKey::kPostMessage), "gem-5-a");
    EXPECT_EQ(serverField("post"), "gem-5-a");

    // A restart: a new client and title read the post box from the server again.
    TolvaneServerManager::destroyInstance();
    // openPausedTitle() would add a second player. The stored name, id and record id still point
    // to the first one, so a plain openTitle() reads that player's box, and the pause has to be
    // done by hand.
    openTitle();
    ASSERT_TRUE(waitFor([&] { return tsm()->postBoxConent == "gem-5-a"; }));
    title->pause();
    title->showPostPopup();
    ASSERT_EQ(postRows().size(), 1u);
    tapWidget(postRows()[0]);
    tapOk(Title::kGemPopupName);
    h.advance(2.5);
    ASSERT_TRUE(settle());
    EXPECT_EQ(gm()->getGem(), 10);
    // The last gift leaves "|" on the server and in the store, the same result withoutPostItem()
    // gives when nothing remains.
    EXPECT_EQ(serverField("post"), "|");
    EXPECT_EQ(storeKey::get(storeKey::kPostMessage), "|");
}

TEST_F(PostBoxTest, TheBackKeyOnTheRewardPopupKeepsTheGift) {
    openPausedTitle();
    tsm()->postBoxConent = "gem-25-gift";
    title->showPostPopup();
    tapWidget(postRows().at(0));
    ASSERT_NE(popup(Title::kGemPopupName), nullptr);
    title->onKeyReleased(engine::EventKeyboard::KeyCode::KEY_BACK, nullptr);  // the back key (its listener pauses with the poll)
    // Only the top popup closes. The post box below stays open with its string untouched, so the
    // gift can still be taken.
    EXPECT_EQ(popup(Title::kGemPopupName), nullptr);
    EXPECT_NE(popup(Title::kPostPopupName), nullptr);
    EXPECT_EQ(gm()->getGem(), 0);
    EXPECT_EQ(tsm()->postBoxConent, "gem-25-gift");
    EXPECT_TRUE(savesWith("post=").empty());
}

// Catches heroes that reach only the record keys: the inventory text and the server get them too.
TEST_F(PostBoxTest, AHeroGiftJoinsTheInventoryInBothFormsAndReachesTheServer) {
    openPausedTitle({{"post", "unit-75/0_80/312_-two heroes|gem-3-x"}});
    ASSERT_TRUE(waitFor([&] { return !tsm()->postBoxConent.empty(); }));
    // "_" is the inventory text with no heroes in it; new entries are appended to it, which gives
    // "_75/0_80/312_" below.
    storeKey::set(storeKey::kHeroInventoryText, "_");
    title->showPostPopup();
    tapWidget(postRows().at(0));
    engine::Node* heroes = popup(rewardPopup::kUnitPopupName);
    ASSERT_NE(heroes, nullptr);
    EXPECT_EQ(LayoutLookup::nodeText(find(heroes, "lblDescription")), "two heroes");
    tapOk(rewardPopup::kUnitPopupName);
    EXPECT_EQ(popup(rewardPopup::kUnitPopupName), nullptr);
    EXPECT_EQ(popup(Title::kPostPopupName), nullptr);
    ASSERT_TRUE(settle());
    // The heroes must agree in three places: these records, the stored text and the server's
    // "hivt" field. The second one, 80/312, shows that level 12 and rank 3 survive the way from
    // gift text to record and back to text.
    const std::vector<UnitInfo> inventory = gm()->getHeroInventory();
    ASSERT_EQ(inventory.size(), 2u);
    EXPECT_EQ(inventory[1].unitType, UnitType::kHeroToyMouse);
    EXPECT_EQ(inventory[1].level, 12);
    EXPECT_EQ(inventory[1].rank, 3);
    EXPECT_EQ(storeKey::get(storeKey::kHeroInventoryText), "_75/0_80/312_");
    EXPECT_EQ(serverField("hivt"), "_75/0_80/312_");
    // Only the hero item is gone; the gem gift behind it moves up to place 0.
    EXPECT_EQ(serverField("post"), "gem-3-x");
}

}  // namespace
