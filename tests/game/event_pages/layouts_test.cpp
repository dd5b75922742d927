// The asset pack's event layouts carry every widget the popups look up, and
// the language sheet every row they show.
#include <gtest/gtest.h>

#include "EventPagesFixture.h"
#include "common/LanguageManager.h"
#include "ui/LayoutLoader.h"

namespace {

// A name missing from a layout leaves a banner, a row or a button out of the player's page.
TEST_F(EventPagesTest, EventLayoutsCarryTheirWidgets) {
    // Loads the layout without a popup or title page, so a missing widget is reported here by name
    // rather than as a failure inside the popup.
    engine::Node* list = engine::ui::LayoutLoader::createNode("EventPopup.csb");
    ASSERT_NE(list, nullptr);
    // getChildByName looks at direct children only, so moving one of these into a nested panel
    // fails the test even though its name is still in the layout.
    for (const char* name : {"btnClose", "imgBack", "lblNoEvent", "sv", "btnEntTemp", "btnSantaTemp",
                             "btnSalamanderTemp", "btnRudolphTemp"})
        EXPECT_NE(list->getChildByName(name), nullptr) << name;
    // These labels may sit deeper inside the banner, so in() searches the whole subtree. It
    // answers null for a null root, so a missing template fails the check without a crash.
    for (const char* banner : {"btnEntTemp", "btnSantaTemp", "btnSalamanderTemp", "btnRudolphTemp"})
        for (const char* name : {"lblTitle", "lblTimeLeft"})
            EXPECT_NE(in(list->getChildByName(banner), name), nullptr) << banner << " " << name;
    // The Salamander template serves the months from January to October, and from February on each
    // puts its own image into this icon.
    EXPECT_NE(in(list->getChildByName("btnSalamanderTemp"), "imgIcon"), nullptr);

    for (const char* file : {"EntPopup.csb", "SantaPopup.csb", "SalamanderPopup.csb"}) {
        SCOPED_TRACE(file);
        engine::Node* page = engine::ui::LayoutLoader::createNode(file);
        ASSERT_NE(page, nullptr);
        for (const char* name : {"imgBack", "btnClose", "lblTitle", "lblDescription", "lblMission",
                                 "lblRewardDescription", "lblBuff", "lblTimeLeft", "imgIcon", "btnAccept", "sv",
                                 "ndDeco", "imgContentBack", "imgTitle", "imgDescription"})
            EXPECT_NE(page->getChildByName(name), nullptr) << name;
        for (const char* name : {"lbl", "lblMission"}) EXPECT_NE(in(page->getChildByName("btnAccept"), name), nullptr);
        auto* sv = dynamic_cast<engine::ui::ScrollView*>(page->getChildByName("sv"));
        ASSERT_NE(sv, nullptr);
        // The model row inside the scroll view; the rows looked up on the open page are named
        // imgItem0 to imgItem5.
        engine::Node* row = sv->getChildByName("imgTemp");
        ASSERT_NE(row, nullptr);
        for (const char* name : {"lblTitle", "imgIcon", "lblGemCount", "lblProgress", "imgProgress", "imgCheck",
                                 "btnReceive", "btnTest"})
            EXPECT_NE(in(row, name), nullptr) << name;
        // Splits the decoration by width: above 30 is large, 30 or less is small. The page needs
        // at least one of each.
        int large = 0, small = 0;
        for (engine::Node* piece : page->getChildByName("ndDeco")->getChildren())
            (piece->getContentSize().width > 30 ? large : small)++;
        EXPECT_GT(large, 0);
        EXPECT_GT(small, 0);
    }
}

TEST_F(EventPagesTest, LanguageSheetHoldsTheEventRows) {
    LanguageManager* language = LanguageManager::getInstance();
    // The sheet has to be loaded before the getText calls below.
    language->loadLanguageSheet();
    std::vector<std::string> keys = {"no event", "mission", "mission complete", "month buff",
                                     "two time for the account", "receive"};
    for (int m = 0; m < 12; ++m) keys.push_back("monthly event mission " + std::to_string(m));
    // The 24 types are the twelve monthly and twelve mid-month heroes of the banner tests' month
    // table. A new event hero belongs in both lists.
    for (int type : {65, 66, 67, 71, 72, 73, 74, 75, 76, 77, 78, 79, 80, 81, 82, 83, 84, 85, 86, 87, 88, 89, 90, 91})
        keys.push_back(gm->getUnitName(type) + " desc");
    // Text equal to its key counts as a missing row, so a row may not simply repeat its key.
    for (const std::string& key : keys) EXPECT_NE(language->getText(key), key) << key;
}

}  // namespace
