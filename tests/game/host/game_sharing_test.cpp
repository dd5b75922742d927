// GameSharing, the game's door to the host activity: every function calls
// its host methods by name and signature (the sign-in service ones only when
// the host says "isGPGSupported", asked afresh each time), and the host's
// natives reach the game on the main thread.
#include <gtest/gtest.h>

#include <functional>
#include <ostream>
#include <string>
#include <thread>
#include <vector>

#include "common/GameManager.h"
#include "net/GameSharing.h"
#include "platform/Device.h"
#include "platform/HostActivity.h"
#include "platform/HostNatives.h"
#include "support/FreshGame.h"
#include "support/Harness.h"

namespace {

using engine::HostActivity;
using engine::HostArgs;
using engine::HostValue;

// The host and GameManager are reached through getInstance() and outlive a single test, so both
// ends of a test reset them. Without that, methods installed on the host or an id stored by one
// test would still be there for the next.
class GameSharingTest : public ::testing::Test {
protected:
    void SetUp() override {
        harness::freshGame();
        host()->reset();
        // The tests that call natives such as onVideoDone() rely on this connection and do not
        // make it themselves. It comes after the resets, so it is made on the state the test will
        // use.
        GameSharing::connectNatives();
    }
    void TearDown() override {
        host()->reset();
        harness::freshGame();
    }
    HostActivity* host() { return HostActivity::getInstance(); }
    // A host that has every method the bridge may call; "isGPGSupported" answers `gpg`.
    void installFullHost(bool gpg) {
        // Signatures are in JNI notation: the parameter types in brackets, then the return type.
        // "()V" takes and returns nothing, "(I)V" takes an int, and "Ljava/lang/String;" is a
        // string.
        const char* voids[] = {"signIn", "openLeaderboardUI", "showAchievements", "requestScoreFromLeaderboard",
                               "showRewardedVideoAds", "showInterstitial", "showBanner", "hideBanner", "loadBanner",
                               "exitGame"};
        // Installing a name and signature a second time replaces the earlier answer, which lets a
        // test change one method or call installFullHost() again.
        for (const char* name : voids) host()->setMethod(name, "()V", [](const HostArgs&) { return HostValue{}; });
        for (const char* name : {"openLeaderboard", "submitScoreToLeaderboard", "openAchievement", "updateAchievement"})
            host()->setMethod(name, "(I)V", [](const HostArgs&) { return HostValue{}; });
        host()->setMethod("logFB", "(Ljava/lang/String;)V", [](const HostArgs&) { return HostValue{}; });
        host()->setMethod("firebaseLog", "(Ljava/lang/String;Ljava/lang/String;Ljava/lang/String;)V",
                          [](const HostArgs&) { return HostValue{}; });
        // `gpg` is captured by value because the host keeps the lambda after this function has
        // returned, when a reference to the parameter would dangle.
        host()->setMethod("isGPGSupported", "()Z", [gpg](const HostArgs&) { return HostValue{gpg}; });
        host()->setMethod("isVideoAvailable", "()Z", [](const HostArgs&) { return HostValue{true}; });
        // The std::string is spelled out so that HostValue, which can also hold a bool or an int,
        // takes its string alternative without depending on how a bare character pointer converts.
        host()->setMethod("getPlayerID", "()Ljava/lang/String;", [](const HostArgs&) { return HostValue{std::string("g:9")}; });
        host()->setMethod("getPlayerName", "()Ljava/lang/String;",
                          [](const HostArgs&) { return HostValue{std::string("Nine")}; });
        // This is the score that arrives when the game collects it, so the tests below look for
        // 4321 in localPlayerScore.
        host()->setMethod("collectScore", "()I", [](const HostArgs&) { return HostValue{4321}; });
    }
    // The calls the host saw, as "name signature args".
    std::vector<std::string> calls() {
        // Turns each recorded call into one line, in call order, so comparing two lists checks
        // names, signatures, arguments and order at once. SubmitScore(500, 2), for example, ends
        // with "submitScoreToLeaderboard (I)V 500".
        std::vector<std::string> lines;
        for (const HostActivity::Call& call : host()->getCalls()) {
            std::string line = call.name + " " + call.signature;
            for (const HostValue& arg : call.args) {
                // get_if gives null for an alternative the value does not hold, so at most one of
                // these two lines adds text. A bool argument would add none.
                if (auto* i = std::get_if<int>(&arg)) line += " " + std::to_string(*i);
                // The quotes keep an empty string visible and show where one argument ends and the
                // next begins.
                if (auto* s = std::get_if<std::string>(&arg)) line += " \"" + *s + "\"";
            }
            lines.push_back(line);
        }
        return lines;
    }
    // Advances the game by hand: what a native hands to the main thread runs during h.frames(), so
    // a test can look at the state before and after that moment.
    harness::Harness h;
};

// One row of the bridge table. `call` runs once for each answer of the host, and the two lists
// hold the complete expected record, so an extra host call fails the row just as a missing one
// does.
struct BridgeCase {
    const char* label;
    std::function<void()> call;
    std::vector<std::string> withGpg;     // the host's calls when it supports sign-in
    std::vector<std::string> withoutGpg;  // when it does not
};
// GoogleTest finds this by argument-dependent lookup when it reports a parameter; without it a
// failure would print the raw bytes of the struct.
void PrintTo(const BridgeCase& c, std::ostream* os) { *os << c.label; }

// Must match the format of calls(), here a call without arguments.
const char* const kAsk = "isGPGSupported ()Z";

// Rows whose lists start with kAsk depend on sign-in support and stop after the question when the
// answer is no. Rows with two equal lists and no kAsk call the host without asking, among them
// signIn() and the score request. The order inside a list counts: SubmitScore(500, 2) first opens
// board 2, then sends 500.
std::vector<BridgeCase> bridgeCases() {
    return {
        {"IsGPGAvailable", [] { GameSharing::IsGPGAvailable(); }, {kAsk}, {kAsk}},
        {"SignIn", [] { GameSharing::signIn(); }, {"signIn ()V"}, {"signIn ()V"}},
        {"PlayerID", [] { GameSharing::getPlayerID(); }, {kAsk, "getPlayerID ()Ljava/lang/String;"}, {kAsk}},
        {"PlayerName", [] { GameSharing::getPlayerName(); }, {kAsk, "getPlayerName ()Ljava/lang/String;"}, {kAsk}},
        {"SubmitScore", [] { GameSharing::SubmitScore(500, 2); },
         {kAsk, "openLeaderboard (I)V 2", "submitScoreToLeaderboard (I)V 500"}, {kAsk}},
        {"ShowLeaderboards", [] { GameSharing::ShowLeaderboards(3); },
         {kAsk, "openLeaderboard (I)V 3", "openLeaderboardUI ()V"}, {kAsk}},
        {"UnlockAchievement", [] { GameSharing::UnlockAchivement(7); },
         {kAsk, "openAchievement (I)V 7", "updateAchievement (I)V 100"}, {kAsk}},
        {"ShowAchievements", [] { GameSharing::ShowAchievementsUI(); }, {kAsk, "showAchievements ()V"}, {kAsk}},
        {"RequestScore", [] { GameSharing::RequestCurrentScoreFromLeaderboard(5, nullptr); },
         {"requestScoreFromLeaderboard ()V"}, {"requestScoreFromLeaderboard ()V"}},
        {"Video", [] { GameSharing::showRewardedVideoAds(); }, {"showRewardedVideoAds ()V"}, {"showRewardedVideoAds ()V"}},
        {"VideoAvailable", [] { GameSharing::isVideoAvailable(); }, {"isVideoAvailable ()Z"}, {"isVideoAvailable ()Z"}},
        {"Interstitial", [] { GameSharing::showInterstitial(); }, {"showInterstitial ()V"}, {"showInterstitial ()V"}},
        {"Banners",
         [] {
             // The three calls share a row, which also checks that they reach the host in the
             // order they were made.
             GameSharing::showBanner();
             GameSharing::hideBanner();
             GameSharing::loadBanner();
         },
         {"showBanner ()V", "hideBanner ()V", "loadBanner ()V"},
         {"showBanner ()V", "hideBanner ()V", "loadBanner ()V"}},
        {"LogFB", [] { GameSharing::logFB("STAGE 3 QUIT"); }, {"logFB (Ljava/lang/String;)V \"STAGE 3 QUIT\""},
         {"logFB (Ljava/lang/String;)V \"STAGE 3 QUIT\""}},
        {"FirebaseLog", [] { GameSharing::firebaseLog("video", "store", "gem"); },
         {"firebaseLog (Ljava/lang/String;Ljava/lang/String;Ljava/lang/String;)V \"video\" \"store\" \"gem\""},
         {"firebaseLog (Ljava/lang/String;Ljava/lang/String;Ljava/lang/String;)V \"video\" \"store\" \"gem\""}},
        {"ExitGame", [] { GameSharing::ExitGame(); }, {"exitGame ()V"}, {"exitGame ()V"}},
        {"InitAndErrorHandler",
         [] {
             // Neither call may touch the host, so both expected lists are empty.
             GameSharing::initGameSharing(nullptr);
             GameSharing::ActivateStdErrorHandler();
         },
         {},
         {}},
    };
}

class BridgeCallTest : public GameSharingTest, public ::testing::WithParamInterface<BridgeCase> {};

// All host methods stay installed in both halves. A call absent from the second list is therefore
// due to the "no" from isGPGSupported and not to a method the host lacks.
TEST_P(BridgeCallTest, EachFunctionCallsItsHostMethods) {
    const BridgeCase& c = GetParam();
    installFullHost(true);
    c.call();
    EXPECT_EQ(calls(), c.withGpg);
    // Without this the second comparison would still see the calls of the first half.
    host()->clearCalls();
    installFullHost(false);
    c.call();
    EXPECT_EQ(calls(), c.withoutGpg);
}

// The label becomes part of the test's name, so it must be unique in the table and hold only
// letters, digits or underscores.
INSTANTIATE_TEST_SUITE_P(Functions, BridgeCallTest, ::testing::ValuesIn(bridgeCases()),
                         [](const auto& info) { return std::string(info.param.label); });

// Nothing is cached: the host is asked each time, and may change its answer.
TEST_F(GameSharingTest, SignInSupportIsAskedOnEveryCall) {
    installFullHost(true);
    EXPECT_EQ(GameSharing::getPlayerID(), "g:9");
    host()->setMethod("isGPGSupported", "()Z", [](const HostArgs&) { return HostValue{false}; });
    EXPECT_EQ(GameSharing::getPlayerID(), "");
    // One question for each of the two getPlayerID() calls; a remembered answer would leave the
    // count at 1.
    EXPECT_EQ(host()->getCalls("isGPGSupported").size(), 2u);
}

TEST_F(GameSharingTest, AHostWithoutMethodsGivesTheDefaults) {
    installFullHost(true);
    // Only the question is gone while getPlayerID and the others remain, so the empty results
    // below show that no answer counts as "not supported".
    host()->removeMethod("isGPGSupported", "()Z");
    EXPECT_FALSE(GameSharing::IsGPGAvailable());
    EXPECT_EQ(GameSharing::getPlayerID(), "");
    EXPECT_EQ(GameSharing::getPlayerName(), "");
    GameSharing::SubmitScore(500, 2);
    EXPECT_TRUE(host()->getCalls("openLeaderboard").empty());
    // From here the host has no methods at all, which also covers the functions that do not ask
    // about sign-in.
    host()->clearMethods();
    EXPECT_FALSE(GameSharing::isVideoAvailable());
    GameSharing::showRewardedVideoAds();  // skipped, not failed
    GameSharing::callCppCallback();
    // With collectScore gone the score ends at 0; the full host would have given 4321.
    EXPECT_EQ(GameSharing::localPlayerScore, 0);
}

TEST_F(GameSharingTest, TheStandardErrorHandlerShowsAMessageBox) {
    // The record of message boxes is static in Device, so it is emptied first to make the count of
    // one below this test's own.
    engine::Device::clearMessageBoxes();
    GameSharing::ActivateStdErrorHandler();
    // ASSERT rather than EXPECT, so that an unset handler stops the test before the call below.
    ASSERT_TRUE(GameSharing::errorHandler);
    EXPECT_TRUE(engine::Device::getMessageBoxes().empty());  // installed, not run
    GameSharing::errorHandler();
    ASSERT_EQ(engine::Device::getMessageBoxes().size(), 1u);
    EXPECT_EQ(engine::Device::getMessageBoxes()[0].message, "A problem with Google Play Games was encountered.");
    EXPECT_EQ(engine::Device::getMessageBoxes()[0].title, "Error");
}

TEST_F(GameSharingTest, AScoreArrivesThroughTheNativeAndRunsTheCallbackOnce) {
    installFullHost(true);
    int runs = 0;
    GameSharing::RequestCurrentScoreFromLeaderboard(1, [&] { ++runs; });
    EXPECT_TRUE(GameSharing::requestIsBeingProcessed);
    // Unqualified, this is the native the host calls, not GameSharing::callCppCallback(). It runs
    // on another thread, as a host's callback may.
    std::thread hostThread([] { callCppCallback(); });
    // After the join the native has returned for certain, so the 0 below shows deferred work and
    // not a thread that had not started yet.
    hostThread.join();
    EXPECT_EQ(runs, 0);  // on the main thread, at the next frame
    h.frames(1);
    EXPECT_EQ(runs, 1);
    EXPECT_EQ(GameSharing::localPlayerScore, 4321);
    EXPECT_FALSE(GameSharing::requestIsBeingProcessed);
    // A score nobody asked for is kept but runs nothing.
    host()->setMethod("collectScore", "()I", [](const HostArgs&) { return HostValue{17}; });
    // The request was finished by the first score, so its callback must not run again: `runs`
    // stays at 1 while the score becomes 17.
    callCppCallback();
    h.frames(1);
    EXPECT_EQ(runs, 1);
    EXPECT_EQ(GameSharing::localPlayerScore, 17);
}

TEST_F(GameSharingTest, AScoreWithoutARequestRunsNothing) {
    installFullHost(true);
    // The member function does its work at once on the calling thread, so unlike the native it
    // needs no frame before the checks.
    GameSharing::callCppCallback();
    EXPECT_EQ(GameSharing::localPlayerScore, 4321);
    EXPECT_FALSE(GameSharing::requestIsBeingProcessed);
}

TEST_F(GameSharingTest, TheSignInNativeStoresThePlatformIdOnTheMainThread) {
    std::thread hostThread([] { onSignInPlayStore("g:77 é"); });
    hostThread.join();
    EXPECT_EQ(GameManager::getInstance()->playerGPSID, "");
    h.frames(1);
    EXPECT_EQ(GameManager::getInstance()->playerGPSID, "g:77 é");
    // A null id from the host is stored as an empty one. A real id is in place beforehand, so the
    // check shows that it is replaced and not merely left unset.
    onSignInPlayStore(nullptr);
    h.frames(1);
    EXPECT_EQ(GameManager::getInstance()->playerGPSID, "");
}

TEST_F(GameSharingTest, TheVideoNativeMarksTheVideoWatched) {
    GameManager::getInstance()->videoIndex = 12;
    onVideoDone();
    h.frames(2);  // the native's hop to the main thread, then GameManager's own
    EXPECT_TRUE(GameManager::getInstance()->isVideoDone);
}

}  // namespace
