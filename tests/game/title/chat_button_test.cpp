// The title's chat button and the chat room it opens, against a chat server on
// loopback: the room joins under the player's name, and the title's back key
// closes it, while its channel is still connecting too.
#include "TitleFixture.h"
#include "net/ChatRoom.h"

namespace {

std::vector<std::string> chatGot(const loopback::ChatServer& chat) {
    std::vector<std::string> lines;
    for (const loopback::Frame& f : chat.received()) lines.push_back(f.data);
    return lines;
}

class ChatButtonTest : public TitleTest {
protected:
    void SetUp() override {
        TitleTest::SetUp();
        signUpReturningPlayer("Ann");
        openTitle();
        goOnline();
        ASSERT_TRUE(settle());
    }
    ChatRoom* room() { return dynamic_cast<ChatRoom*>(title->getChildByName("chatPopup")); }
};

TEST_F(ChatButtonTest, TheButtonOpensTheRoomAsAPopupAndTheRoomJoins) {
    tapWidget(find(title->titleLayer, "btnChat"));
    ASSERT_NE(room(), nullptr);
    EXPECT_EQ(title->getPopup(), room());
    ASSERT_TRUE(waitFor([&] { return chatGot(chat).size() == 1; }));
    EXPECT_EQ(chatGot(chat), std::vector<std::string>{"00mb_Ann"});
    harness::pressKey(engine::EventKeyboard::KeyCode::KEY_BACK);
    EXPECT_EQ(room(), nullptr);
    ASSERT_TRUE(waitFor([&] { return chatGot(chat).size() == 2; }));
    EXPECT_EQ(chatGot(chat)[1], "20mb_Ann");
}

TEST_F(ChatButtonTest, TheBackKeyClosesARoomStillConnectingWithoutATrace) {
    title->onChatClick();
    ASSERT_NE(room(), nullptr);
    harness::pressKey(engine::EventKeyboard::KeyCode::KEY_BACK);  // in the same frame: not yet connected
    EXPECT_EQ(room(), nullptr);
    h.frames(60);
    ASSERT_TRUE(waitFor([&] { return chat.clientCount() == 0; }));
    EXPECT_TRUE(chatGot(chat).empty());
    EXPECT_EQ(title->getPopup(), nullptr);
}

}  // namespace
