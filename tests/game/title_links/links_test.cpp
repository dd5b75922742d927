// The title's ways out: the exit popup (opened by the back key on the bare
// title, its two buttons rising in one after the other on the game clock,
// "yes" ending the app), the update and maintenance notices' buttons, and the
// outside links, each reaching the host's open-address call with the address
// of its machine setting (an empty one opens nothing); the community button
// by language, the chat-community and cross-promotion popups.
#include <functional>

#include "../title/TitleFixture.h"
#include "ui/LayoutLoader.h"
#include "render/Sprite.h"
#include "support/HostCalls.h"
#include "support/LogCapture.h"

namespace {

class TitleLinksTest : public TitleTest {
protected:
    void SetUp() override {
        TitleTest::SetUp();
        harness::installOpenUrl();
        signUpReturningPlayer();
        openTitle();
        EXPECT_TRUE(settle());
        engine::HostActivity::getInstance()->clearCalls();
    }
    static std::vector<std::string> opened() { return harness::openedUrls(); }
    void setLink(const char* key, const std::string& address) {
        engine::LocalConfig::getInstance()->setOverride(key, address);
    }
};

// ---------------------------------------------------------------- exit popup

TEST_F(TitleLinksTest, TheExitPopupsButtonsEnterOneAfterTheOther) {
    ASSERT_TRUE(title->popupArray.empty());
    harness::pressKey(engine::EventKeyboard::KeyCode::KEY_BACK);
    engine::Node* popup = title->getChildByName("exitPopup");
    ASSERT_NE(popup, nullptr);
    EXPECT_EQ(title->getPopup(), popup);
    EXPECT_EQ(LayoutLookup::nodeText(find(popup, "lblAsk")), text("exit game"));
    engine::Node* authored = engine::ui::LayoutLoader::createNode("ExitPopup.csb");
    engine::Node* no = find(popup, "btnNo");
    engine::Node* yes = find(popup, "btnYes");
    const float noY = find(authored, "btnNo")->getPositionY();
    const float yesY = find(authored, "btnYes")->getPositionY();
    EXPECT_EQ(LayoutLookup::nodeText(find(no, "lbl")), text("no"));
    EXPECT_EQ(LayoutLookup::nodeText(find(yes, "lbl")), text("yes"));

    // Both wait invisible 100 below their places.
    EXPECT_EQ(no->getOpacity(), 0);
    EXPECT_FLOAT_EQ(no->getPositionY(), noY - 100);
    h.advance(0.45);
    EXPECT_FLOAT_EQ(no->getPositionY(), noY - 100);
    EXPECT_EQ(no->getOpacity(), 0);
    // "no" rises from 0.5 s for 0.5 s and has faded in by 0.9 s.
    h.advance(0.5);
    EXPECT_GT(no->getPositionY(), noY - 100);
    EXPECT_EQ(no->getOpacity(), 255);
    h.advance(0.1);
    EXPECT_FLOAT_EQ(no->getPositionY(), noY);
    // "yes" is still waiting: it starts 0.7 s later.
    EXPECT_FLOAT_EQ(yes->getPositionY(), yesY - 100);
    EXPECT_EQ(yes->getOpacity(), 0);
    h.advance(0.2);
    EXPECT_GT(yes->getPositionY(), yesY - 100);
    h.advance(0.5);
    EXPECT_FLOAT_EQ(yes->getPositionY(), yesY);
    EXPECT_EQ(yes->getOpacity(), 255);

    // The troll stands in the middle, twice its size, playing its attack.
    engine::Sprite* troll = nullptr;
    for (engine::Node* child : popup->getChildren())
        if (auto* sprite = dynamic_cast<engine::Sprite*>(child)) troll = sprite;
    ASSERT_NE(troll, nullptr);
    EXPECT_EQ(troll->getAnchorPoint(), engine::Vec2(0.5f, 0));
    EXPECT_FLOAT_EQ(troll->getScale(), 2);
    EXPECT_EQ(troll->getPosition(), engine::Vec2(popup->getContentSize().width / 2, popup->getContentSize().height / 2));
    EXPECT_GT(troll->getNumberOfRunningActions(), 0);

    // The back key closes it again; so does "no".
    harness::pressKey(engine::EventKeyboard::KeyCode::KEY_BACK);
    EXPECT_EQ(title->getChildByName("exitPopup"), nullptr);
    title->showExitPopup();
    h.advance(1.0);
    tapWidget(find(title->getChildByName("exitPopup"), "btnNo"));
    EXPECT_EQ(title->getChildByName("exitPopup"), nullptr);
    EXPECT_FALSE(engine::Director::getInstance()->isEnded());
}

TEST_F(TitleLinksTest, YesEndsTheApp) {
    title->showExitPopup();
    h.advance(1.8);
    tapWidget(find(title->getChildByName("exitPopup"), "btnYes"));
    h.frames(1);
    EXPECT_TRUE(engine::Director::getInstance()->isEnded());
    title = nullptr;  // gone with the scene
}

// The update notice's button opens the store page; the maintenance notice's ends the app.
TEST_F(TitleLinksTest, TheNoticesLeadToTheStoreAndOut) {
    setLink("link_store_page", "https://store.test.invalid/ours");
    gm()->receivedVersionCode = 400;
    h.advance(0.1);
    engine::Node* update = title->getChildByName("forceUpdate");
    ASSERT_NE(update, nullptr);
    tapWidget(find(update, "btnOk"));
    EXPECT_EQ(opened(), std::vector<std::string>{"https://store.test.invalid/ours"});
    EXPECT_FALSE(engine::Director::getInstance()->isEnded());
    gm()->serverMaintenance = 30;
    h.advance(0.1);
    engine::Node* maintenance = title->getChildByName("underMaintenance");
    ASSERT_NE(maintenance, nullptr);
    tapWidget(find(maintenance, "btnOk"));
    h.frames(1);
    EXPECT_TRUE(engine::Director::getInstance()->isEnded());
    title = nullptr;
}

// ---------------------------------------------------------------- links

struct LinkCase {
    const char* label;
    const char* setting;
    std::function<void(Title*)> open;
};
void PrintTo(const LinkCase& c, std::ostream* os) { *os << c.label; }

class LinkTest : public TitleLinksTest, public ::testing::WithParamInterface<LinkCase> {};

// Each handler opens its own setting's address, and nothing else happens on the title.
TEST_P(LinkTest, EachLinkOpensItsSettingsAddress) {
    const LinkCase& c = GetParam();
    storeKey::set(storeKey::kSelectedLanguage, 8);  // the community button opens its page
    const std::string address = std::string("https://links.test.invalid/") + c.setting;
    setLink(c.setting, address);
    title->showChapterSelect();
    const size_t popups = title->popupArray.size();
    c.open(title);
    EXPECT_EQ(opened(), std::vector<std::string>{address});
    EXPECT_EQ(title->popupArray.size(), popups);
    EXPECT_EQ(gm()->titleLayer, title);
    // Empty: nothing opened, and the log says which setting.
    harness::LogCapture log;
    setLink(c.setting, "");
    c.open(title);
    EXPECT_EQ(opened().size(), 1u);
    EXPECT_TRUE(log.contains(c.setting));
}

INSTANTIATE_TEST_SUITE_P(
    Links, LinkTest,
    ::testing::Values(LinkCase{"Store", "link_store_page", [](Title* t) { t->onUpdateClick(); }},
                      LinkCase{"Community", "link_community_page", [](Title* t) { t->onCommunityClick(); }},
                      LinkCase{"ChatInvitation", "link_chat_invitation", [](Title* t) { t->onDiscordInvitationClick(); }},
                      LinkCase{"ChatChannel", "link_chat_channel", [](Title* t) { t->onDiscordOpenClick(); }},
                      LinkCase{"Social", "link_social_page", [](Title* t) { t->onFacebookClick(); }},
                      LinkCase{"VideoChannel", "link_video_channel", [](Title* t) { t->onYoutubeChannelClick(); }},
                      LinkCase{"OtherGame", "link_other_game", [](Title* t) { t->goToCross(); }}),
    [](const auto& info) { return std::string(info.param.label); });

// Without settings the links point at our placeholders, on a name reserved for examples, never a real page.
TEST_F(TitleLinksTest, ThePlaceholdersAreOurOwn) {
    for (Title::Link link : {Title::kStorePage, Title::kCommunityPage, Title::kChatInvitation, Title::kChatChannel,
                             Title::kSocialPage, Title::kVideoChannel, Title::kOtherGame}) {
        const std::string address = Title::linkAddress(link);
        EXPECT_EQ(address.rfind("https://", 0), 0u) << address;
        const std::string host = address.substr(8, address.find('/', 8) - 8);
        EXPECT_EQ(host.substr(host.size() - 8), ".example") << address;
    }
    tapWidget(find(title->titleLayer, "btnYoutube"));
    EXPECT_EQ(opened(), std::vector<std::string>{Title::linkAddress(Title::kVideoChannel)});
}

class CommunityTest : public TitleLinksTest, public ::testing::WithParamInterface<int> {};

// Korean players get the forum page; everyone else the chat-community popup, whose links leave it open.
TEST_P(CommunityTest, TheCommunityButtonByLanguage) {
    storeKey::set(storeKey::kSelectedLanguage, GetParam());
    tapWidget(find(title->titleLayer, "btnCommunity"));
    engine::Node* popup = title->getChildByName("discordPopup");
    if (GetParam() == 8) {
        EXPECT_EQ(popup, nullptr);
        EXPECT_EQ(opened(), std::vector<std::string>{Title::linkAddress(Title::kCommunityPage)});
        return;
    }
    ASSERT_NE(popup, nullptr);
    EXPECT_TRUE(opened().empty());
    EXPECT_EQ(LayoutLookup::nodeText(find(find(popup, "btnInvitation"), "lbl")), text("invitation"));
    EXPECT_EQ(LayoutLookup::nodeText(find(find(popup, "btnOpen"), "lbl")), text("open"));
    tapWidget(find(popup, "btnInvitation"));
    tapWidget(find(popup, "btnOpen"));
    EXPECT_EQ(opened(), (std::vector<std::string>{Title::linkAddress(Title::kChatInvitation),
                                                  Title::linkAddress(Title::kChatChannel)}));
    EXPECT_EQ(title->getPopup(), popup);
    tapWidget(find(popup, "btnClose"));
    EXPECT_EQ(title->getChildByName("discordPopup"), nullptr);
}

INSTANTIATE_TEST_SUITE_P(Languages, CommunityTest, ::testing::Values(8, 0, 2, 9));

// The cross promotion asks first (yes where the layout puts no); yes opens the other game's page.
TEST_F(TitleLinksTest, TheCrossPromotionAsksThenOpensTheOtherGame) {
    title->onCrossClick();
    engine::Node* box = title->getChildByName("messageBox");
    ASSERT_NE(box, nullptr);
    EXPECT_EQ(LayoutLookup::nodeText(find(box, "lblDescription")), text("game by quorvel"));
    engine::Node* authored = engine::ui::LayoutLoader::createNode("MessageBox.csb");
    EXPECT_EQ(find(box, "btnYes")->getPosition(), find(authored, "btnNo")->getPosition());
    tapWidget(find(box, "btnYes"));
    EXPECT_EQ(opened(), std::vector<std::string>{Title::linkAddress(Title::kOtherGame)});
    tapWidget(find(box, "btnNo"));
    EXPECT_EQ(title->getChildByName("messageBox"), nullptr);
}

}  // namespace
