/*
 * Turns the game's requests into named calls on the host and brings the host's answers back into
 * game state. Most calls are a single step, but a score makes a round trip: the request sets a
 * mark and stores a callback, and callCppCallback later collects the number and runs that
 * callback. This state is static, so the whole game shares one request slot. The host's three
 * events reach this class once connectNatives() has set their routes.
 */
#include "net/GameSharing.h"

#include <utility>

#include "common/GameManager.h"
#include "platform/Device.h"
#include "platform/HostActivity.h"

using engine::HostActivity;
using engine::HostArgs;

namespace {
// Signatures of the host's static methods.
constexpr const char* kVoid = "()V";
constexpr const char* kBool = "()Z";
constexpr const char* kInt = "()I";
// JNI descriptors put the parameter types in the brackets and the return type behind them: "(I)V"
// takes one int and returns nothing. Each must match the host's method exactly, or the lookup
// fails.
constexpr const char* kIntArg = "(I)V";
constexpr const char* kText = "()Ljava/lang/String;";
constexpr const char* kTextArg = "(Ljava/lang/String;)V";
constexpr const char* kThreeTexts = "(Ljava/lang/String;Ljava/lang/String;Ljava/lang/String;)V";
constexpr int kAchievementComplete = 100;

HostActivity* host() { return HostActivity::getInstance(); }
}  // namespace

int GameSharing::localPlayerScore = -1;
bool GameSharing::requestIsBeingProcessed = false;
std::function<void()> GameSharing::requestCallback;
std::function<void()> GameSharing::errorHandler;
bool GameSharing::bIsGPGAvailable = true;
bool GameSharing::wasGPGAvailableCalled = false;

bool GameSharing::IsGPGAvailable() { return host()->callBool("isGPGSupported", kBool); }

void GameSharing::signIn() { host()->callVoid("signIn", kVoid); }

std::string GameSharing::getPlayerID() {
    if (!IsGPGAvailable()) return "";
    return host()->callString("getPlayerID", kText);
}

std::string GameSharing::getPlayerName() {
    if (!IsGPGAvailable()) return "";
    return host()->callString("getPlayerName", kText);
}

void GameSharing::SubmitScore(int score, int leaderboard) {
    if (!IsGPGAvailable()) return;
    // The score call carries no board number, so the board has to be named by the call before it.
    host()->callVoid("openLeaderboard", kIntArg, {leaderboard});
    host()->callVoid("submitScoreToLeaderboard", kIntArg, {score});
}

void GameSharing::ShowLeaderboards(int leaderboard) {
    if (!IsGPGAvailable()) return;
    host()->callVoid("openLeaderboard", kIntArg, {leaderboard});
    host()->callVoid("openLeaderboardUI", kVoid);
}

void GameSharing::UnlockAchivement(int achievement) {
    if (!IsGPGAvailable()) return;
    // As with scores, the second call does not say which achievement it means; the two must stay
    // together and in this order.
    host()->callVoid("openAchievement", kIntArg, {achievement});
    host()->callVoid("updateAchievement", kIntArg, {kAchievementComplete});
}

void GameSharing::ShowAchievementsUI() {
    if (!IsGPGAvailable()) return;
    host()->callVoid("showAchievements", kVoid);
}

void GameSharing::RequestCurrentScoreFromLeaderboard(int, std::function<void()> callback) {
    // The request is marked before the host is asked: a host may answer at once.
    requestIsBeingProcessed = true;
    // An empty callback does not clear the slot: the one stored earlier stays and answers this
    // request too.
    if (callback) requestCallback = std::move(callback);
    host()->callVoid("requestScoreFromLeaderboard", kVoid);
}

void GameSharing::showRewardedVideoAds() { host()->callVoid("showRewardedVideoAds", kVoid); }
bool GameSharing::isVideoAvailable() { return host()->callBool("isVideoAvailable", kBool); }
void GameSharing::showInterstitial() { host()->callVoid("showInterstitial", kVoid); }
void GameSharing::showBanner() { host()->callVoid("showBanner", kVoid); }
void GameSharing::hideBanner() { host()->callVoid("hideBanner", kVoid); }
void GameSharing::loadBanner() { host()->callVoid("loadBanner", kVoid); }
void GameSharing::logFB(const std::string& text) { host()->callVoid("logFB", kTextArg, {text}); }

void GameSharing::firebaseLog(const std::string& text1, const std::string& text2, const std::string& text3) {
    host()->callVoid("firebaseLog", kThreeTexts, {text1, text2, text3});
}

void GameSharing::ExitGame() { host()->callVoid("exitGame", kVoid); }

void GameSharing::openURL(const std::string& url) { engine::Device::openURL(url); }

void GameSharing::initGameSharing(void*) {}

void GameSharing::ActivateStdErrorHandler() {
    SetErrorHandler([] { engine::Device::showMessageBox("A problem with Google Play Games was encountered.", "Error"); });
}

void GameSharing::SetErrorHandler(std::function<void()> callback) { errorHandler = std::move(callback); }

void GameSharing::onVideoDone() { GameManager::getInstance()->showVideoDone(); }

void GameSharing::onSignInPlayStore(const char* playerId) {
    // Building a std::string from a null pointer is undefined, so null is turned into the empty
    // text first.
    GameManager::getInstance()->playerGPSID = playerId ? playerId : "";
}

void GameSharing::callCppCallback() {
    localPlayerScore = host()->callInt("collectScore", kInt);
    // A score nobody asked for is kept, but wakes no earlier request's callback.
    const bool requested = requestIsBeingProcessed;
    // Cleared before the callback runs. A callback that asks for another score sets the mark
    // again; clearing it afterwards would wipe out that new request, and its answer would wake
    // nobody.
    requestIsBeingProcessed = false;
    // The callback may ask for the next score: run a copy.
    if (std::function<void()> callback = requestCallback; requested && callback) callback();
}

void GameSharing::connectNatives() {
    host()->setOnVideoDone([] { onVideoDone(); });
    host()->setOnSignIn([](const std::string& playerId) { onSignInPlayStore(playerId.c_str()); });
    host()->setOnScoreReady([] { callCppCallback(); });
}

// Restores the static fields only; the routes set by connectNatives() stay in place.
void GameSharing::reset() {
    localPlayerScore = -1;
    requestIsBeingProcessed = false;
    requestCallback = nullptr;
    errorHandler = nullptr;
    bIsGPGAvailable = true;
    wasGPGAvailableCalled = false;
}
