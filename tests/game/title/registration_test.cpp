// A new player's registration against the loopback game server: the states
// the poll walks through, the bodies the server receives, the names refused
// before sending, the server's refusals, the random name and a refused save.
#include <cctype>

#include "TitleFixture.h"
#include "support/LogCapture.h"

namespace {

using loopback::HttpReply;

class RegistrationTest : public TitleTest {
protected:
    void SetUp() override {
        TitleTest::SetUp();
        openTitle();
        ASSERT_NE(namePopup(), nullptr);
        okButton = find(namePopup(), "btnOk");
        randomButton = find(namePopup(), "btnRandom");
    }
    // Runs frames until the poll moves the registration state away from `from` (at most 10 s of them): the
    // poll's steps run on game time alone.
    int nextState(int from) {
        h.framesUntil([&] { return title->nameHandleState != from; }, 10);
        return title->nameHandleState;
    }
    // With the title paused (no poll) and the game's clock held, waits for the reply to land.
    int stateAfterReply() {
        title->pause();
        harness::waitHeld([&] { return title->nameHandleState == Title::kNameAnswered; });
        title->resume();
        return title->nameHandleState;
    }
    engine::Node* okButton = nullptr;
    engine::Node* randomButton = nullptr;
};

// The whole road: 5, 2 (name sent), 3 (id back), 2 (password and gems sent), 3, 4, 5.
TEST_F(RegistrationTest, ANameAndPasswordRegisterThroughEveryState) {
    harness::LogCapture log;
    storeKey::set(storeKey::kGem, 35);
    typeInto("tfName", "Ann & Co");
    typeInto("tfPassword", "my pass=1");
    ASSERT_EQ(title->nameHandleState, Title::kNameIdle);
    tapWidget(okButton);
    EXPECT_EQ(title->nameHandleState, Title::kNameInFlight);
    EXPECT_EQ(title->nameToRegister, "Ann & Co");
    EXPECT_NE(title->getChildByName("btnIndicator"), nullptr);
    EXPECT_EQ(stateAfterReply(), Title::kNameAnswered);
    const std::string id = storeKey::get(storeKey::kSavedId);
    ASSERT_NE(id, "-1");
    // Held (then answered as the server answers), so the password save is seen in flight: the poll sends it,
    // and a quick reply could land in that same frame.
    server.script("/mb/saveuser/", HttpReply::heldOwnAnswer());
    EXPECT_EQ(nextState(Title::kNameAnswered), Title::kNameInFlight);
    EXPECT_TRUE(title->isSendingPassword);
    // The back key closes the name popup while the password is on its way: the typed one is sent all the same.
    harness::pressKey(engine::EventKeyboard::KeyCode::KEY_BACK);
    EXPECT_EQ(namePopup(), nullptr);
    title->showChapterSelect();  // and looks at the chapters meanwhile
    ASSERT_TRUE(harness::waitHeld([&] { return server.heldCount("/mb/saveuser/") == 1; }));
    EXPECT_EQ(server.release("/mb/saveuser/"), 1u);
    EXPECT_EQ(stateAfterReply(), Title::kNameAnswered);
    EXPECT_EQ(nextState(Title::kNameAnswered), Title::kNamePasswordSaved);
    EXPECT_EQ(nextState(Title::kNamePasswordSaved), Title::kNameIdle);

    // Each value arrived as one field.
    auto saves = requestsFor("/mb/saveuser/");
    ASSERT_EQ(saves.size(), 2u);
    EXPECT_EQ(saves[0].form, (std::map<std::string, std::string>{{"id", "-1"}, {"name", "Ann & Co"}}));
    EXPECT_EQ(saves[1].form.size(), 4u);
    EXPECT_EQ(saves[1].form["id"], id);
    EXPECT_EQ(saves[1].form["password"], "my pass=1");
    EXPECT_EQ(saves[1].form["gem"], "35");
    loopback::PlayerRecords::Record record;
    ASSERT_TRUE(server.players().find(id, record));
    EXPECT_EQ(record.fields["name"], "Ann & Co");
    EXPECT_NE(record.fields["password"], "my pass=1");  // the server keeps no clear text

    EXPECT_EQ(storeKey::get(storeKey::kPlayerName), "Ann & Co");
    EXPECT_EQ(lblID(), "GAME ID: " + id);
    EXPECT_FALSE(title->isNameRequested);
    EXPECT_FALSE(storeKey::get(storeKey::kIdExistCheckDone));
    // Only the name popup (already gone) is closed, not the chapters opened since.
    ASSERT_EQ(title->popupArray.size(), 1u);
    EXPECT_EQ(title->getPopup()->getName(), "chapterSelect");
    h.advance(0.2);
    EXPECT_EQ(title->getChildByName("btnIndicator"), nullptr);
    // The password lives only in the request: never in the log or the store.
    EXPECT_FALSE(log.contains("my pass") || log.contains("my+pass"));
    engine::UserDefault::getInstance()->flush();
    EXPECT_EQ(engine::FileUtils::getInstance()->getStringFromFile(h.tempDir() + "/UserDefault.json").find("my pass"),
              std::string::npos);
}

struct TypedName {
    const char* label;
    const char* typed;
    const char* toastKey;  // null: sent
};
void PrintTo(const TypedName& c, std::ostream* os) { *os << c.label; }

class TypedNameTest : public RegistrationTest, public ::testing::WithParamInterface<TypedName> {};

TEST_P(TypedNameTest, RefusedNamesAreNeverSent) {
    const TypedName& c = GetParam();
    typeInto("tfName", c.typed);
    tapWidget(okButton);
    if (c.toastKey) {
        std::string expected = text(c.toastKey);
        if (std::string(c.toastKey) == "do not use special character") expected += " ( _ , / )";
        EXPECT_EQ(toasts(), std::vector<std::string>{expected});
        EXPECT_EQ(title->nameHandleState, Title::kNameIdle);
    } else {
        EXPECT_TRUE(toasts().empty());
        EXPECT_EQ(title->nameHandleState, Title::kNameInFlight);
    }
    ASSERT_TRUE(settle());
    auto saves = requestsFor("/mb/saveuser/");
    ASSERT_EQ(saves.size(), c.toastKey ? 0u : 1u);
    if (!c.toastKey) {
        EXPECT_EQ(saves[0].form["name"], c.typed);
    }
}

INSTANTIATE_TEST_SUITE_P(Names, TypedNameTest,
                         ::testing::Values(TypedName{"Empty", "", "input name"},
                                           TypedName{"Underscore", "Ann_B", "do not use special character"},
                                           TypedName{"Comma", "Ann,B", "do not use special character"},
                                           TypedName{"Slash", "/Ann", "do not use special character"},
                                           TypedName{"OnlySpaces", "   ", nullptr},
                                           TypedName{"Ampersand", "A&B=C", nullptr}),
                         [](const auto& info) { return std::string(info.param.label); });

TEST_F(RegistrationTest, ASecondOkInsideTheButtonsLockSendsNothing) {
    typeInto("tfName", "Ann");
    tapWidget(okButton);
    title->pause();  // no poll: the popup stays while the lock is looked at
    h.frames(1);
    tapWidget(okButton);
    auto* ok = dynamic_cast<engine::ui::Widget*>(okButton);
    h.frames(harness::framesFor(1.0) - 2);
    EXPECT_FALSE(ok->isEnabled());
    h.frames(1);
    EXPECT_TRUE(ok->isEnabled());  // on the 60th frame after the press
    ASSERT_TRUE(settle());
    EXPECT_EQ(requestsFor("/mb/saveuser/").size(), 1u);
}

struct Refusal {
    const char* label;
    const char* error;
    const char* toastKey;
};
void PrintTo(const Refusal& c, std::ostream* os) { *os << c.label; }

class ServerRefusalTest : public RegistrationTest, public ::testing::WithParamInterface<Refusal> {};

TEST_P(ServerRefusalTest, TheRefusalIsToastedAndThePopupStays) {
    const Refusal& c = GetParam();
    server.script("/mb/saveuser/", HttpReply::json(std::string("{\"error\":\"") + c.error + "\"}"));
    typeInto("tfName", "Ann");
    tapWidget(okButton);
    EXPECT_EQ(stateAfterReply(), Title::kNameAnswered);
    EXPECT_EQ(nextState(Title::kNameAnswered), Title::kNameCheckAccount);
    EXPECT_EQ(toasts(), std::vector<std::string>{text(c.toastKey)});
    EXPECT_EQ(nextState(Title::kNameCheckAccount), Title::kNameIdle);
    EXPECT_NE(namePopup(), nullptr);
    EXPECT_FALSE(title->isNameRequested);
    EXPECT_EQ(title->getChildByName("btnIndicator"), nullptr);
    // A later save of anything else is no answer to this registration.
    tsm()->saveUserData(std::string("gem=1"));
    ASSERT_TRUE(settle());
    h.advance(0.3);
    EXPECT_EQ(title->nameHandleState, Title::kNameIdle);
    EXPECT_EQ(toasts().size(), 1u);
}

INSTANTIATE_TEST_SUITE_P(Texts, ServerRefusalTest,
                         ::testing::Values(Refusal{"NameTaken", "same name exist", "same name exist"},
                                           Refusal{"SaveFailed", "save failed", "network retry"},
                                           Refusal{"DatabaseFailure", "database failure", "network retry"},
                                           // the server's limits answer texts of their own: none is an account id
                                           Refusal{"TooManyRequests", "too many requests", "network retry"},
                                           Refusal{"NameTooLong", "bad value for name", "network retry"}),
                         [](const auto& info) { return std::string(info.param.label); });

// A refused password save ends the wait and says so; pressing OK again finishes the registration.
TEST_F(RegistrationTest, ARefusedPasswordSaveCanBeRetried) {
    typeInto("tfName", "Ann");
    typeInto("tfPassword", "pw");
    tapWidget(okButton);
    EXPECT_EQ(stateAfterReply(), Title::kNameAnswered);
    const std::string id = storeKey::get(storeKey::kSavedId);
    // Held, so the save is seen in flight: a quick reply could land in the frame that sent it.
    HttpReply refusal = HttpReply::json("{\"error\":\"database failure\"}");
    refusal.hold = true;
    server.script("/mb/saveuser/", refusal);
    EXPECT_EQ(nextState(Title::kNameAnswered), Title::kNameInFlight);
    ASSERT_TRUE(harness::waitHeld([&] { return server.heldCount("/mb/saveuser/") == 1; }));
    EXPECT_EQ(server.release("/mb/saveuser/"), 1u);
    EXPECT_EQ(stateAfterReply(), Title::kNameAnswered);
    EXPECT_FALSE(title->isSendingPassword);
    EXPECT_EQ(tsm()->resultMessage, "save failed");
    EXPECT_EQ(nextState(Title::kNameAnswered), Title::kNameCheckAccount);
    EXPECT_EQ(toasts(), std::vector<std::string>{text("network retry")});
    EXPECT_EQ(nextState(Title::kNameCheckAccount), Title::kNameIdle);
    EXPECT_EQ(title->getChildByName("btnIndicator"), nullptr);
    ASSERT_NE(namePopup(), nullptr);

    h.advance(1);  // the OK button's lock
    tapWidget(okButton);
    ASSERT_TRUE(waitFor([&] { return title->nameHandleState == Title::kNameIdle && namePopup() == nullptr; }));
    EXPECT_EQ(storeKey::get(storeKey::kSavedId), id);  // the same account
    // The registration's end does not wait for every save to reach the server, and the new account's
    // platform-id link is sent whenever its check comes back: only the password saves keep their order.
    waitFor([&] { return requestsFor("/mb/saveuser/").size() >= 4; });
    auto saves = requestsFor("/mb/saveuser/");
    ASSERT_EQ(saves.size(), 4u);
    std::vector<std::string> passwords;
    for (auto& save : saves)
        if (save.form.count("password")) passwords.push_back(save.form["password"]);
    EXPECT_EQ(passwords, (std::vector<std::string>{"pw", "pw"})) << "the refused save, then the retry";
    EXPECT_EQ(storeKey::get(storeKey::kPlayerName), "Ann");
}

TEST_F(RegistrationTest, TheRandomNameRegistersAtOnce) {
    tapWidget(randomButton);
    EXPECT_EQ(title->nameHandleState, Title::kNameInFlight);
    const std::string name = title->nameToRegister;
    ASSERT_EQ(name.size(), 15u);
    for (char c : name) EXPECT_TRUE(std::isalnum(static_cast<unsigned char>(c))) << name;
    EXPECT_EQ(LayoutLookup::nodeText(find(namePopup(), "tfName")), "");  // the field is not filled
    ASSERT_TRUE(waitFor([&] { return title->nameHandleState == Title::kNameIdle && namePopup() == nullptr; }));
    EXPECT_EQ(requestsFor("/mb/saveuser/").front().form["name"], name);
    EXPECT_EQ(storeKey::get(storeKey::kPlayerName), name);
}

// A new player's first getuserdata is refused (no account yet); the registration that follows must leave
// the client online, or the multiplay button sends the player away while the server is up.
TEST_F(RegistrationTest, ANewlyRegisteredPlayerOpensMultiplayAtOnce) {
    typeInto("tfName", "Ann");
    tapWidget(okButton);
    ASSERT_TRUE(waitFor([&] { return title->nameHandleState == Title::kNameIdle && namePopup() == nullptr; }));
    ASSERT_TRUE(settle());
    h.advance(3);  // the registration's toasts, if any, have gone
    tapWidget(find(title->titleLayer, "btnMultiplay"));
    EXPECT_NE(title->getChildByName("multiplayLobby"), nullptr);
    EXPECT_EQ(toasts(), std::vector<std::string>{text("beta alert")});
    // A toast shown while another is up takes its place: never two drawn over each other.
    title->showInstanceMessage(text("network fail play offline"), 0);
    EXPECT_EQ(toasts(), std::vector<std::string>{text("network fail play offline")});
    int backdrops = 0;
    for (engine::Node* child : title->getChildren()) backdrops += child->getLocalZOrder() == PageBase::kToastBackdropZOrder;
    EXPECT_EQ(backdrops, 1);
}

TEST_F(TitleTest, RandomWordsAndNamesComeFromTheList) {
    for (int i = 0; i < 200; ++i) {
        const std::string name = Title::getRandomName();
        std::vector<std::string> words;
        size_t start = 0;
        for (size_t blank = name.find(' '); blank != std::string::npos; blank = name.find(' ', start)) {
            words.push_back(name.substr(start, blank - start));
            start = blank + 1;
        }
        words.push_back(name.substr(start));
        ASSERT_EQ(words.size(), 4u) << name;
        for (const std::string& word : words)
            EXPECT_NE(std::find(std::begin(Title::kRandomWords), std::end(Title::kRandomWords), word),
                      std::end(Title::kRandomWords))
                << word;
    }
    EXPECT_STREQ(Title::kRandomWords[11], "Worrior");
    EXPECT_STREQ(Title::kRandomWords[49], "Winter");
}

TEST_F(TitleTest, TheAppleButtonNeedsASignedInPlayer) {
    openTitle();
    title->onSignInWithAppleID(nullptr);
    EXPECT_EQ(toasts(), std::vector<std::string>{"Log-in Game Center, first."});
    EXPECT_EQ(title->nameHandleState, Title::kNameIdle);
    gm()->playerGPSID = "g:42";
    title->onSignInWithAppleID(nullptr);
    EXPECT_EQ(title->nameToRegister, "g:42");
    ASSERT_TRUE(settle());
    EXPECT_EQ(requestsFor("/mb/saveuser/").front().form["name"], "g:42");
}

// The user selection popups no screen opens yet: new goes to the name popup,
// existing to the login, whose reply restarts the game.
TEST_F(TitleTest, TheUserSelectionLeadsToTheNamePopupOrTheLogin) {
    const std::string id = server.players().add("Bea", {{"password", "pw 1"}}).id;
    const std::string ann = signUpReturningPlayer();
    openTitle();
    ASSERT_TRUE(waitFor([&] { return tsm()->isInitUserDataReceived; }));
    loopback::PlayerRecords::Record annRecord;
    ASSERT_TRUE(server.players().find(ann, annRecord));
    ASSERT_EQ(storeKey::get(storeKey::kRecordId), annRecord.rid);
    title->showUserSelect();
    engine::Node* select = title->getChildByName("userSelect");
    ASSERT_NE(select, nullptr);
    tapWidget(find(select, "btnNew"));
    EXPECT_EQ(title->getPopup(), namePopup());
    title->closePopup();
    tapWidget(find(select, "btnExist"));
    engine::Node* login = title->getChildByName("accountChange");
    ASSERT_NE(login, nullptr);
    EXPECT_FALSE(find(login, "btnClose")->isVisible());
    dynamic_cast<engine::ui::TextField*>(find(login, "tfName"))->setString("Bea");
    dynamic_cast<engine::ui::TextField*>(find(login, "tfPassword"))->setString("pw 1");
    tapWidget(find(login, "btnOk"));
    ASSERT_TRUE(waitFor([&] { return storeKey::get(storeKey::kSavedId) == id; }));
    EXPECT_NE(storeKey::get(storeKey::kRecordId), annRecord.rid);  // Ann's record is not Bea's
    ASSERT_TRUE(settle());
    EXPECT_NE(gm()->titleLayer, title);  // restarted through the intro
}

}  // namespace
