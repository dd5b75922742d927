// The main-menu buttons: each runs its checks (beginner lock, online,
// account) in its own order and acts only when all pass; the battle button
// leaves for the own base, uploading the whole record once after a server move.
#include "TitleFixture.h"
#include "battle/HelloWorld.h"
#include "core/Transition.h"
#include "editor/EditorHud.h"
#include "editor/EditorWorld.h"

namespace {

enum class State { Ready, Offline, NoAccount, LockOn, OfflineWithoutAccount, LockedOffline };
enum class Button { Hero, Event, Chat, Arena, Battle, Uploaded };

// What the press led to: a toast (lock, offline), the name popup, or the button's own action.
enum class Outcome { LockToast, OfflineToast, NamePopup, Acts };

struct MenuCase {
    Button button;
    State state;
    Outcome outcome;
};

const char* buttonName(Button b) {
    static const char* const kNames[] = {"Hero", "Event", "Chat", "Arena", "Battle", "Uploaded"};
    return kNames[static_cast<int>(b)];
}
const char* stateName(State s) {
    static const char* const kNames[] = {"Ready", "Offline", "NoAccount", "LockOn", "OfflineWithoutAccount",
                                         "LockedOffline"};
    return kNames[static_cast<int>(s)];
}

class MenuCheckTest : public TitleTest, public ::testing::WithParamInterface<MenuCase> {
protected:
    void press(Button button) {
        switch (button) {
            case Button::Hero: title->onHeroClick(); break;
            case Button::Event: title->onEventClick(); break;
            case Button::Chat: title->onChatClick(); break;
            case Button::Arena: title->onArenaClick(); break;
            case Button::Battle: title->onBattleClick(find(title->titleLayer, "btnBattle")); break;
            case Button::Uploaded: title->onUploadedClick(); break;
        }
    }
    // The popup (or, for the battle, the scene change) the button opens when it acts.
    bool acted(Button button) {
        static const char* const kPopups[] = {"heroPage", "eventPopup", "chatPopup", "colosseum", nullptr, "uploaded"};
        if (button == Button::Battle)
            return dynamic_cast<engine::TransitionFade*>(engine::Director::getInstance()->getRunningScene()) != nullptr;
        return title->getChildByName(kPopups[static_cast<int>(button)]) != nullptr;
    }
};

TEST_P(MenuCheckTest, ChecksRunInOrderBeforeTheButtonActs) {
    const MenuCase& c = GetParam();
    const bool account = c.state != State::NoAccount && c.state != State::OfflineWithoutAccount;
    if (account) signUpReturningPlayer();
    openTitle();
    title->pause();
    ASSERT_TRUE(settle());
    if (!account) title->closePopup();  // the start-up's name popup: the button must open it again
    const bool offline = c.state == State::Offline || c.state == State::OfflineWithoutAccount ||
                         c.state == State::LockedOffline;
    if (!offline) goOnline();
    else tsm()->isOffline = true;
    if (c.state == State::LockOn || c.state == State::LockedOffline) {
        title->isBeginnerLockOn = true;
        storeKey::set(storeKey::kLastClearStage, 2);
    }
    ASSERT_TRUE(toasts().empty());

    press(c.button);
    h.frames(1);

    std::vector<std::string> expectedToasts;
    if (c.outcome == Outcome::LockToast)
        expectedToasts = {text("unlock condition") + "\n1-4 " + text("stage title 0_3")};
    if (c.outcome == Outcome::OfflineToast) expectedToasts = {text("network fail play offline")};
    EXPECT_EQ(toasts(), expectedToasts);
    EXPECT_EQ(namePopup() != nullptr, c.outcome == Outcome::NamePopup);
    if (c.outcome == Outcome::NamePopup) {
        EXPECT_EQ(title->nameHandleState, Title::kNameIdle);
    }
    EXPECT_EQ(acted(c.button), c.outcome == Outcome::Acts);
}

std::vector<MenuCase> menuCases() {
    using B = Button;
    using S = State;
    using O = Outcome;
    return {
        // Ready: every button acts.
        {B::Hero, S::Ready, O::Acts}, {B::Event, S::Ready, O::Acts}, {B::Chat, S::Ready, O::Acts},
        {B::Arena, S::Ready, O::Acts}, {B::Battle, S::Ready, O::Acts}, {B::Uploaded, S::Ready, O::Acts},
        // Offline: the hero page needs no server; the others toast.
        {B::Hero, S::Offline, O::Acts}, {B::Event, S::Offline, O::OfflineToast}, {B::Chat, S::Offline, O::OfflineToast},
        {B::Arena, S::Offline, O::OfflineToast}, {B::Battle, S::Offline, O::OfflineToast},
        {B::Uploaded, S::Offline, O::OfflineToast},
        // No account: hero, arena and battle open the registration instead.
        {B::Hero, S::NoAccount, O::NamePopup}, {B::Event, S::NoAccount, O::Acts}, {B::Chat, S::NoAccount, O::Acts},
        {B::Arena, S::NoAccount, O::NamePopup}, {B::Battle, S::NoAccount, O::NamePopup},
        {B::Uploaded, S::NoAccount, O::Acts},
        // Beginner lock on below stage 4: everything but the uploaded maps waits.
        {B::Hero, S::LockOn, O::LockToast}, {B::Event, S::LockOn, O::LockToast}, {B::Chat, S::LockOn, O::LockToast},
        {B::Arena, S::LockOn, O::LockToast}, {B::Battle, S::LockOn, O::LockToast}, {B::Uploaded, S::LockOn, O::Acts},
        // Orders: the online check comes before the account, the lock before both.
        {B::Arena, S::OfflineWithoutAccount, O::OfflineToast}, {B::Battle, S::OfflineWithoutAccount, O::OfflineToast},
        {B::Hero, S::OfflineWithoutAccount, O::NamePopup}, {B::Battle, S::LockedOffline, O::LockToast},
    };
}

INSTANTIATE_TEST_SUITE_P(Buttons, MenuCheckTest, ::testing::ValuesIn(menuCases()), [](const auto& info) {
    return std::string(buttonName(info.param.button)) + "_" + stateName(info.param.state);
});

TEST_F(TitleTest, TheLockReleasesFromStageFour) {
    signUpReturningPlayer();
    openTitle();
    goOnline();
    title->isBeginnerLockOn = true;
    storeKey::set(storeKey::kLastClearStage, 3);
    title->onChatClick();
    EXPECT_TRUE(toasts().empty());
    EXPECT_NE(title->getChildByName("chatPopup"), nullptr);
}

TEST_F(TitleTest, TheBattleButtonOpensTheOwnBaseThroughAOneSecondFade) {
    signUpReturningPlayer();
    openTitle();
    goOnline();
    ASSERT_TRUE(settle());
    engine::Node* battle = find(title->titleLayer, "btnBattle");
    tapWidget(battle);
    EXPECT_FALSE(dynamic_cast<engine::ui::Widget*>(battle)->isEnabled());
    EXPECT_EQ(gm()->titleLayer, nullptr);
    EXPECT_EQ(gm()->nextScene, -1);
    EXPECT_FALSE(gm()->isColosseum);
    engine::TransitionFade* fade = fadeAfterAFrame();
    ASSERT_NE(fade, nullptr);
    EXPECT_FLOAT_EQ(fade->getDuration(), 1.0f);
    h.advance(1.1);
    EXPECT_NE(gm()->getWorld(), nullptr);
}

// After a server move the new server gets the whole record, with the first
// press of the battle button only.
TEST_F(TitleTest, AfterAServerMoveTheWholeRecordIsUploadedOnce) {
    const std::string id = signUpReturningPlayer();
    storeKey::set(storeKey::kPreviousId, "777");
    storeKey::set(storeKey::kCoin, 1200);
    storeKey::set(storeKey::kHeroDeckText, "47/102/3/4_");
    openTitle();
    goOnline();
    ASSERT_TRUE(settle());
    title->onBattleClick(find(title->titleLayer, "btnBattle"));
    EXPECT_EQ(storeKey::get(storeKey::kPreviousId), "-1");
    ASSERT_TRUE(settle());
    // The whole record is the save that carries the hero deck (the new base stores its starting base too).
    auto wholeRecords = [&] {
        std::vector<loopback::HttpExchange> found;
        for (const auto& save : requestsFor("/mb/saveuser/"))
            if (save.form.count("hdck")) found.push_back(save);
        return found;
    };
    auto saves = wholeRecords();
    ASSERT_EQ(saves.size(), 1u);
    // The field codes in their order; codes without a field add nothing.
    std::vector<std::string> fields;
    for (size_t at = 0; at < saves[0].body.size();) {
        size_t end = saves[0].body.find('&', at);
        if (end == std::string::npos) end = saves[0].body.size();
        const std::string piece = saves[0].body.substr(at, end - at);
        fields.push_back(piece.substr(0, piece.find('=')));
        at = end + 1;
    }
    // The record's key first: the save goes to the account's record only with it.
    EXPECT_EQ(fields, (std::vector<std::string>{"_id", "id", "gem", "deck", "gold", "tree", "buildings", "inventory",
                                                "hdck", "stage_clr_idx", "hivt", "search_state"}));
    EXPECT_EQ(saves[0].form["gold"], "1200");
    EXPECT_EQ(saves[0].form["hdck"], "47/102/3/4_");
    EXPECT_EQ(saves[0].form["id"], id);

    // The next visit's battle button sends nothing more.
    h.advance(1.1);
    openTitle();
    goOnline();
    title->onBattleClick(find(title->titleLayer, "btnBattle"));
    ASSERT_TRUE(settle());
    EXPECT_EQ(wholeRecords().size(), 1u);
}

TEST_F(TitleTest, TheMapEditorAndMultiplayWarnOfTheBetaFirst) {
    signUpReturningPlayer();
    openTitle();
    goOnline();
    title->onMultiplayClick();
    EXPECT_EQ(toasts(), std::vector<std::string>{text("beta alert")});
    EXPECT_NE(title->getChildByName("multiplayLobby"), nullptr);
    gm()->isColosseum = true;
    gm()->nextScene = GameManager::kOwnBaseScene;  // back from the base
    title->onMapClick();
    EXPECT_EQ(toasts(), std::vector<std::string>{text("beta alert")}) << "the second toast takes the first's place";
    // The scene launch: stack emptied, pointer and back key gone, a 2 s fade to the editor.
    EXPECT_TRUE(title->popupArray.empty());
    EXPECT_EQ(gm()->titleLayer, nullptr);
    EXPECT_EQ(title->listener, nullptr);
    EXPECT_EQ(gm()->nextScene, GameManager::kCampaignScene);
    EXPECT_FALSE(gm()->isColosseum);
    engine::TransitionFade* fade = fadeAfterAFrame();
    ASSERT_NE(fade, nullptr);
    EXPECT_FLOAT_EQ(fade->getDuration(), 2.0f);
    h.advance(2.1);
    ASSERT_NE(gm()->getEditorHud(), nullptr);
    // Built in the editor's mode: its world takes touches.
    ASSERT_NE(gm()->getEditorHud()->world, nullptr);
    EXPECT_NE(gm()->getEditorHud()->world->listener, nullptr);
}

TEST_F(TitleTest, TheHeroButtonFetchesStaleHeroesFirst) {
    signUpReturningPlayer();
    storeKey::set(storeKey::kHeroInvalidate, true);
    openTitle();
    ASSERT_TRUE(waitFor([&] { return tsm()->isInitUserDataReceived; }));
    title->onHeroClick();
    EXPECT_FALSE(storeKey::get(storeKey::kHeroInvalidate));
    EXPECT_TRUE(title->isHeroInfoRequested);
    EXPECT_EQ(title->getChildByName("heroPage"), nullptr);
    EXPECT_NE(title->getChildByName("btnIndicator"), nullptr);
    ASSERT_TRUE(waitFor([&] { return title->getChildByName("heroPage") != nullptr; }));
    const std::string body = requestsFor("/mb/getuserdata/").back().body;
    EXPECT_NE(body.find("hdck=1&hivt=1&tree=1&gold=1&gem=1"), std::string::npos) << body;
    EXPECT_EQ(title->getChildByName("btnIndicator"), nullptr);
    EXPECT_EQ(title->getPopup(), title->getChildByName("heroPage"));
}

TEST_F(TitleTest, TheEventButtonCountsTheDaysAttendanceOnce) {
    signUpReturningPlayer();
    openTitle();
    goOnline();
    storeKey::set(storeKey::kMonthlyEventMonth, tsm()->getMonth());
    title->onEventClick();
    EXPECT_EQ(storeKey::get(storeKey::kMonthlyEventAttendDay), 10);
    EXPECT_EQ(storeKey::get(storeKey::kMonthlyEventProgress, 0), 1);
    title->closePopup();
    title->onEventClick();
    EXPECT_EQ(storeKey::get(storeKey::kMonthlyEventProgress, 0), 1);
    EXPECT_NE(title->getChildByName("eventPopup"), nullptr);
}

}  // namespace
