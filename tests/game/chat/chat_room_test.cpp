// The chat room against the real chat server on loopback, with an engine
// WebSocket of the test's own as a second player: the join line, lines shown
// on the tick in a capped list, the own colour, what the player types, bad
// server lines, the join and quit texts, every way the room goes away, and
// another player whose connection ends without a goodbye.
#include <gtest/gtest.h>

#include <algorithm>
#include <boost/asio/connect.hpp>
#include <boost/asio/io_context.hpp>
#include <boost/asio/ip/tcp.hpp>
#include <boost/beast/websocket.hpp>
#include <ostream>
#include <string>
#include <utility>
#include <vector>

#include "common/CreateNode.h"
#include "core/Director.h"
#include "common/GameManager.h"
#include "common/LanguageManager.h"
#include "common/PageBase.h"
#include "core/Scene.h"
#include "common/StoreKeys.h"
#include "net/ChatRoom.h"
#include "net/NetworkWebSocket.h"
#include "platform/LocalConfig.h"
#include "servers/ChatServer.h"
#include "storage/FileUtils.h"
#include "support/FreshGame.h"
#include "support/Harness.h"
#include "support/Input.h"
#include "support/LogCapture.h"
#include "support/SocketRecorder.h"
#include "support/Wait.h"
#include "ui/ListView.h"
#include "ui/Text.h"
#include "ui/TextField.h"
#include "ui/UIHelper.h"

using namespace engine;

namespace {

constexpr double kIoBound = 30;

// The page the room opens over, as the title holds it: a popup named "chatPopup".
class HostPage : public PageBase {
public:
    static HostPage* create() { return createNode<HostPage>(); }
};

std::vector<std::string> shown(ChatRoom* room) {
    std::vector<std::string> lines;
    for (ui::Widget* item : room->lvLines->getItems()) lines.push_back(static_cast<ui::Text*>(item)->getString());
    return lines;
}

// Taps the middle of a widget of the room's layout.
void tapWidget(ChatRoom* room, const char* name) {
    Node* widget = ui::Helper::seekNodeByName(room, name);
    ASSERT_NE(widget, nullptr) << name;
    const Rect box = widget->getBoundingBox();
    harness::tap(widget->getParent()->convertToWorldSpace(Vec2(box.getMidX(), box.getMidY())));
}

class ChatRoomTest : public ::testing::Test {
protected:
    void SetUp() override {
        harness::freshGame();
        h.useAssetPack();
        FileUtils* files = FileUtils::getInstance();
        for (const char* folder : {"UI", "res", "Language", "fonts"}) files->addSearchPath(folder);
        storeKey::set(storeKey::kSelectedLanguage, 0);
        storeKey::set(storeKey::kPlayerName, "Oak");
        LanguageManager::getInstance()->loadLanguageSheet();
        ASSERT_TRUE(chat.start());
        LocalConfig::getInstance()->setOverride("chat_port", std::to_string(chat.port()));
        scene = Scene::create();
        host = HostPage::create();
        scene->addChild(host);
        h.run(scene);
    }
    void TearDown() override {
        Director::getInstance()->reset();
        harness::freshGame();
        LocalConfig::getInstance()->clearOverrides();
    }

    // Opens the room as the title's chat button does.
    ChatRoom* open() {
        ChatRoom* room = ChatRoom::create();
        if (!room) return nullptr;
        host->addChild(room, PageBase::kPopupBaseZOrder);
        room->setName("chatPopup");
        host->setAsPopup(room);
        return room;
    }
    // Opens the room and waits until the server has its join line.
    ChatRoom* joined() {
        ChatRoom* room = open();
        if (!room || !harness::pumpUntil([&] { return serverGot().size() == 1; }, kIoBound)) return nullptr;
        return room;
    }
    std::vector<std::string> serverGot() const {
        std::vector<std::string> lines;
        for (const loopback::Frame& f : chat.received()) lines.push_back(f.data);
        return lines;
    }
    // A second player in the room, joined under `name`.
    bool otherPlayer(const std::string& name) {
        if (!other.init(otherHeard, "ws://127.0.0.1:" + std::to_string(chat.port()), &NetworkWebSocket::kProtocols) ||
            !harness::pumpUntil([&] { return otherHeard.has("open"); }, kIoBound))
            return false;
        other.send("00mb_" + name);
        return harness::pumpUntil([&] { return otherHeard.has("msg:0" + name); }, kIoBound);
    }

    harness::Harness h;
    loopback::ChatServer chat;
    Scene* scene = nullptr;
    HostPage* host = nullptr;
    harness::SocketRecorder otherHeard;
    network::WebSocket other;
};

TEST_F(ChatRoomTest, TheRoomAnnouncesThePlayerAndShowsTheServersLinesOnTheNextTick) {
    ChatRoom* room = open();
    ASSERT_NE(room, nullptr);
    EXPECT_EQ(shown(room), std::vector<std::string>{"Connecting..."});
    ASSERT_TRUE(harness::pumpUntil([&] { return serverGot().size() == 1; }, kIoBound));
    EXPECT_EQ(serverGot(), std::vector<std::string>{"00mb_Oak"});
    // Joined: the status line has gone, and the server's own join line shows.
    ASSERT_TRUE(harness::pumpUntil([&] { return shown(room) == std::vector<std::string>{"Oak joined the room."}; },
                                   kIoBound));
    // Lines wait for the tick; the tick shows them all, in order.
    room->onMessageReceived("1Elm : hi");
    room->onMessageReceived("1Elm : there");
    EXPECT_TRUE(room->isMsgArrived);
    const size_t before = shown(room).size();
    h.advance(0.1);
    const std::vector<std::string> lines = shown(room);
    ASSERT_EQ(lines.size(), before + 2);
    EXPECT_EQ(lines[lines.size() - 2], "Elm : hi");
    EXPECT_EQ(lines.back(), "Elm : there");
    EXPECT_TRUE(room->receivedMsgList.empty());
    EXPECT_FALSE(room->isMsgArrived);
}

TEST_F(ChatRoomTest, WhatThePlayerTypesGoesOutAsTypedAndBlankInputSendsNothing) {
    ChatRoom* room = joined();
    ASSERT_NE(room, nullptr);
    ASSERT_TRUE(otherPlayer("Elm"));
    room->tfLine->setString("   \t ");
    room->onSendClick();
    EXPECT_EQ(room->tfLine->getString(), "   \t ");  // left for the player
    room->tfLine->setString("  hi_there ");
    tapWidget(room, "btnSend");
    EXPECT_EQ(room->tfLine->getString(), "");
    ASSERT_TRUE(harness::pumpUntil([&] { return otherHeard.has("msg:1Oak :   hi_there "); }, kIoBound));
    EXPECT_EQ(serverGot(), (std::vector<std::string>{"00mb_Oak", "00mb_Elm", "10mb_  hi_there "}));
}

TEST_F(ChatRoomTest, TheListKeepsTheLastFiftyLines) {
    // The server's own join line must be in before the flood, or it lands among the sixty under load.
    ChatRoom* room = joined();
    ASSERT_NE(room, nullptr);
    ASSERT_TRUE(harness::pumpUntil([&] { return shown(room) == std::vector<std::string>{"Oak joined the room."}; },
                                   kIoBound));
    for (int i = 1; i <= 60; ++i) room->onMessageReceived("1line " + std::to_string(i));
    h.advance(0.1);
    const std::vector<std::string> lines = shown(room);
    ASSERT_EQ(lines.size(), size_t(ChatRoom::kMaxLines));
    EXPECT_EQ(lines.front(), "line 11");
    EXPECT_EQ(lines.back(), "line 60");
}

// Every line gets its text before the list places it, so even the newest one takes its own height.
TEST_F(ChatRoomTest, ShownLinesStackWithoutOverlapping) {
    ChatRoom* room = open();
    ASSERT_NE(room, nullptr);
    room->onMessageReceived("0Bob");
    h.advance(0.1);
    room->onMessageReceived("1Bob : hi");
    room->onMessageReceived("2Bob");
    h.advance(0.1);
    const Vector<ui::Widget*>& items = room->lvLines->getItems();
    ASSERT_GE(items.size(), 3u);
    for (size_t i = 1; i < items.size(); ++i) {
        const Rect above = items.at(i - 1)->getBoundingBox(), below = items.at(i)->getBoundingBox();
        EXPECT_GT(below.size.height, 0) << i;
        EXPECT_LE(below.getMaxY(), above.getMinY()) << i;
    }
}

struct ColourCase {
    const char* name;
    const char* player;
    const char* line;
    bool own;
    friend void PrintTo(const ColourCase& c, std::ostream* os) { *os << c.name; }
};

class ChatColourTest : public ChatRoomTest, public ::testing::WithParamInterface<ColourCase> {};

TEST_P(ChatColourTest, OnlyALineThatBeginsWithTheOwnNameIsDrawnInTheOwnColour) {
    storeKey::set(storeKey::kPlayerName, GetParam().player);
    ChatRoom* room = open();
    ASSERT_NE(room, nullptr);
    room->AddLine(GetParam().line);
    const Color4B drawn = static_cast<ui::Text*>(room->lvLines->getItems().back())->getTextColor();
    const Color4B expected = GetParam().own ? ChatRoom::kOwnLineColor : room->lblTemp->getTextColor();
    EXPECT_EQ(drawn.r, expected.r);
    EXPECT_EQ(drawn.g, expected.g);
    EXPECT_EQ(drawn.b, expected.b);
    EXPECT_NE(ChatRoom::kOwnLineColor.g, room->lblTemp->getTextColor().g);
}

INSTANTIATE_TEST_SUITE_P(Lines, ChatColourTest,
                         ::testing::Values(ColourCase{"own_message", "Oak", "Oak : hi", true},
                                           ColourCase{"own_name_later", "Oak", "Elm : hi Oak", false},
                                           ColourCase{"another_name", "Oak", "Oaken : hi", true},
                                           ColourCase{"empty_name_matches_all", "", "Elm : hi", true}),
                         [](const ::testing::TestParamInfo<ColourCase>& info) { return info.param.name; });

TEST_F(ChatRoomTest, ServerLinesOfAnotherKindOrPastTheLimitShowNothing) {
    ChatRoom* room = open();
    ASSERT_NE(room, nullptr);
    harness::LogCapture logs;
    room->onMessageReceived("");
    room->onMessageReceived("9Elm");
    room->onMessageReceived("xhello");
    room->onMessageReceived("1" + std::string(ChatRoom::kMaxLineBytes, 'a'));
    EXPECT_TRUE(room->receivedMsgList.empty());
    EXPECT_FALSE(room->isMsgArrived);
    EXPECT_TRUE(logs.contains("chat room: refused a line of"));
    room->onMessageReceived("1" + std::string(ChatRoom::kMaxLineBytes - 1, 'a'));  // at the limit
    EXPECT_EQ(room->receivedMsgList.size(), 1u);
}

struct FormatCase {
    const char* name;
    const char* joinText;  // the sheet's "chat join format" (null: the asset pack's)
    const char* quitText;  // and "chat quit format"
    const char* joinShown;  // for the name Elm
    const char* quitShown;
    friend void PrintTo(const FormatCase& c, std::ostream* os) { *os << c.name; }
};

class ChatFormatTest : public ChatRoomTest, public ::testing::WithParamInterface<FormatCase> {};

// Settled: a text without "FORMAT" shows the name alone. The two texts differ, so a quit shown with the
// join text (or the other way round) shows here.
TEST_P(ChatFormatTest, JoinAndQuitShowTheirTextWithTheName) {
    LanguageManager* language = LanguageManager::getInstance();
    const std::pair<const char*, const char*> texts[] = {{"chat join format", GetParam().joinText},
                                                         {"chat quit format", GetParam().quitText}};
    for (const auto& [key, text] : texts) {
        if (!text) continue;  // the asset pack's sheet
        ValueMap row;
        row["english"] = Value(text);
        language->languageTable[key] = Value(row);
    }
    ChatRoom* room = open();
    ASSERT_NE(room, nullptr);
    room->onMessageReceived("0Elm");
    room->onMessageReceived("2Elm");
    room->onMessageReceived("0Elm");
    EXPECT_EQ(std::vector<std::string>(room->receivedMsgList.begin(), room->receivedMsgList.end()),
              (std::vector<std::string>{GetParam().joinShown, GetParam().quitShown, GetParam().joinShown}));
}

INSTANTIATE_TEST_SUITE_P(
    Texts, ChatFormatTest,
    ::testing::Values(FormatCase{"with_format", "FORMAT is here", "FORMAT has gone", "Elm is here", "Elm has gone"},
                      FormatCase{"first_format_only", "FORMAT and FORMAT", "FORMAT or FORMAT", "Elm and FORMAT",
                                 "Elm or FORMAT"},
                      FormatCase{"without_format", "someone came", "someone went", "Elm", "Elm"},
                      FormatCase{"only_quit_has_format", "someone came", "bye FORMAT", "Elm", "bye Elm"},
                      FormatCase{"the_sheets_texts", nullptr, nullptr, "Elm joined the room.", "Elm left the room."}),
    [](const ::testing::TestParamInfo<FormatCase>& info) { return info.param.name; });

TEST_F(ChatRoomTest, AChannelErrorAddsTheTranslatedFailureLine) {
    loopback::ChatServer gone;  // a port nobody listens on any more
    ASSERT_TRUE(gone.start());
    LocalConfig::getInstance()->setOverride("chat_port", std::to_string(gone.port()));
    gone.stop();
    ChatRoom* room = open();
    ASSERT_NE(room, nullptr);
    const std::string failed = LanguageManager::getInstance()->getText("connection failed");
    ASSERT_NE(failed, "connection failed");
    ASSERT_TRUE(harness::pumpUntil([&] { return shown(room).back() == failed; }, kIoBound));
    EXPECT_EQ(shown(room), std::vector<std::string>{failed}) << "no longer connecting";
    EXPECT_EQ(room->getParent(), host);  // the room stays open
}

// ---------------------------------------------------------------- leaving

struct LeaveCase {
    const char* name;
    void (*leave)(HostPage* host, ChatRoom* room);
    friend void PrintTo(const LeaveCase& c, std::ostream* os) { *os << c.name; }
};

class ChatLeaveTest : public ChatRoomTest, public ::testing::WithParamInterface<LeaveCase> {};

const LeaveCase kLeaveCases[] = {
    {"close_button", [](HostPage*, ChatRoom* room) { tapWidget(room, "btnClose"); }},
    // Outside the popup's frame, on the blocker.
    {"block_button", [](HostPage*, ChatRoom*) { harness::tap(Vec2(20, 20)); }},
    {"back_key_of_the_page", [](HostPage* host, ChatRoom*) { host->closePopup(); }},
    {"scene_change", [](HostPage*, ChatRoom*) { Director::getInstance()->replaceScene(Scene::create()); }},
};

// However the room goes, an open channel hears the goodbye once and the room hears nothing more.
TEST_P(ChatLeaveTest, TheRoomSaysGoodbyeAndHearsNothingAfterwards) {
    ChatRoom* room = joined();
    ASSERT_NE(room, nullptr);
    ASSERT_TRUE(otherPlayer("Elm"));
    WeakPtr<ChatRoom> alive(room);
    WeakPtr<HostPage> page(host);  // a scene change takes the page too
    GetParam().leave(host, room);
    h.frames(2);
    if (page) {
        EXPECT_EQ(page->getPopup(), nullptr);
    }
    EXPECT_EQ(alive.get(), nullptr);
    other.send("10mb_still there?");
    ASSERT_TRUE(harness::pumpUntil([&] { return otherHeard.has("msg:2Oak"); }, kIoBound));
    ASSERT_TRUE(harness::pumpUntil([&] { return otherHeard.has("msg:1Elm : still there?"); }, kIoBound));
    ASSERT_TRUE(harness::waitHeld([&] { return chat.clientCount() == 1; }, kIoBound));
    EXPECT_EQ(serverGot(), (std::vector<std::string>{"00mb_Oak", "00mb_Elm", "20mb_Oak", "10mb_still there?"}));
}

INSTANTIATE_TEST_SUITE_P(Ways, ChatLeaveTest, ::testing::ValuesIn(kLeaveCases),
                         [](const ::testing::TestParamInfo<LeaveCase>& info) { return info.param.name; });

// ---------------------------------------------------------------- another player gone

// A second player on a bare connection of its own, which a test can end the way a crash or a lost network
// does: the TCP connection goes without a quit line and without a close frame.
class BarePlayer {
public:
    bool join(uint16_t port, const std::string& name) {
        boost::system::error_code ec;
        ws.next_layer().connect({boost::asio::ip::make_address("127.0.0.1"), port}, ec);
        if (!ec) ws.handshake("127.0.0.1", "/", ec);
        if (!ec) ws.write(boost::asio::buffer("00mb_" + name), ec);
        return !ec;
    }
    // The close handshake, with no quit line before it.
    void close() {
        boost::system::error_code ignored;
        ws.close(boost::beast::websocket::close_code::normal, ignored);
    }
    void cut() {
        boost::system::error_code ignored;
        ws.next_layer().close(ignored);
    }

private:
    boost::asio::io_context io;
    boost::beast::websocket::stream<boost::asio::ip::tcp::socket> ws{io};
};

struct GoneCase {
    const char* name;
    void (BarePlayer::*end)();
    friend void PrintTo(const GoneCase& c, std::ostream* os) { *os << c.name; }
};

class ChatGoneTest : public ChatRoomTest, public ::testing::WithParamInterface<GoneCase> {};

// A joined player whose connection ends without a quit line is announced as gone all the same, or the
// room goes on showing them.
TEST_P(ChatGoneTest, APlayerWhoseConnectionEndsWithoutAQuitLineIsShownLeaving) {
    ChatRoom* room = joined();
    ASSERT_NE(room, nullptr);
    BarePlayer elm;
    ASSERT_TRUE(elm.join(chat.port(), "Elm"));
    const auto showsLine = [&](const std::string& line) {
        const std::vector<std::string> lines = shown(room);
        return std::find(lines.begin(), lines.end(), line) != lines.end();
    };
    ASSERT_TRUE(harness::pumpUntil([&] { return showsLine("Elm joined the room."); }, kIoBound));
    (elm.*GetParam().end)();
    ASSERT_TRUE(harness::pumpUntil([&] { return chat.clientCount() == 1; }, kIoBound));
    EXPECT_TRUE(harness::pumpUntil([&] { return showsLine("Elm left the room."); }, kIoBound))
        << ::testing::PrintToString(shown(room));
    EXPECT_EQ(serverGot(), (std::vector<std::string>{"00mb_Oak", "00mb_Elm"}));
}

INSTANTIATE_TEST_SUITE_P(Ends, ChatGoneTest,
                         ::testing::Values(GoneCase{"closed", &BarePlayer::close}, GoneCase{"cut", &BarePlayer::cut}),
                         [](const ::testing::TestParamInfo<GoneCase>& info) { return info.param.name; });

// Closed before its channel opened: no join and no quit reach the server, and nothing reaches the room.
TEST_F(ChatRoomTest, ARoomClosedByTheBackKeyWhileConnectingLeavesNoTrace) {
    ChatRoom* room = open();
    ASSERT_NE(room, nullptr);
    room->tfLine->setString("early words");
    room->onSendClick();  // held by the channel while it connects
    host->closePopup();
    h.frames(60);
    ASSERT_TRUE(harness::waitHeld([&] { return chat.clientCount() == 0; }, kIoBound));
    EXPECT_TRUE(serverGot().empty());
    // A room opened afterwards joins as usual.
    ASSERT_NE(joined(), nullptr);
    EXPECT_EQ(serverGot(), std::vector<std::string>{"00mb_Oak"});
}

TEST(ChatLine, CarriesTheCodeTheLanguageNumberTheTagAndTheText) {
    harness::Harness h;
    harness::freshGame();
    storeKey::set(storeKey::kSelectedLanguage, 8);
    EXPECT_EQ(ChatRoom::chatLine(ChatRoom::kJoinLine, "Oak"), "08mb_Oak");
    storeKey::set(storeKey::kSelectedLanguage, 15);
    EXPECT_EQ(ChatRoom::chatLine(ChatRoom::kMessageLine, "a_b c"), "115mb_a_b c");
    EXPECT_EQ(GameManager::trim_copy(" \t\n x y \r"), "x y");
    std::string front = "  x ", back = "  x ";
    GameManager::ltrim(front);
    GameManager::rtrim(back);
    EXPECT_EQ(front, "x ");
    EXPECT_EQ(back, "  x");
    harness::freshGame();
}

}  // namespace
