// GameSharing: the game's one door to the host activity (the app's activity
// on a phone, the desktop program here). Every function calls one or two
// static methods of the host by name and type signature, looked up afresh on
// each call; a method the host lacks is skipped and the function gives its
// default (nothing, false, the empty text). The sign-in service functions
// first ask the host "isGPGSupported", every time, and do nothing without it.
//
// The other direction: the host calls the exported natives (engine/platform/
// HostNatives.h), which hand their work to the main thread; connectNatives()
// routes them to onVideoDone, onSignInPlayStore and callCppCallback here.
#pragma once
#include <functional>
#include <string>

class GameSharing {
public:
    GameSharing() = delete;

    // --- sign-in service (leaderboards, achievements, the platform player id)
    static bool IsGPGAvailable();
    static void signIn();
    static std::string getPlayerID();
    static std::string getPlayerName();
    static void SubmitScore(int score, int leaderboard);
    static void ShowLeaderboards(int leaderboard);
    static void UnlockAchivement(int achievement);
    static void ShowAchievementsUI();
    // Asks the host for a score; the host answers through callCppCallback, which runs `callback`.
    static void RequestCurrentScoreFromLeaderboard(int leaderboard, std::function<void()> callback);

    // --- ads and analytics
    static void showRewardedVideoAds();
    static bool isVideoAvailable();
    static void showInterstitial();
    static void showBanner();
    static void hideBanner();
    static void loadBanner();
    static void logFB(const std::string& text);
    static void firebaseLog(const std::string& text1, const std::string& text2, const std::string& text3);
    static void ExitGame();
    // Hands an outside address to the system (browser, store, the matching app); the game stays as it is.
    static void openURL(const std::string& url);

    // --- error handler (nothing in the game runs it)
    static void initGameSharing(void* pointer);
    static void ActivateStdErrorHandler();
    static void SetErrorHandler(std::function<void()> callback);

    // --- what the host's natives do, on the main thread
    // A rewarded video was watched: GameManager hands the reward to the page that asked.
    static void onVideoDone();
    // Sign-in delivered the platform player id (null counts as the empty text).
    static void onSignInPlayStore(const char* playerId);
    // The score asked for is ready: collects it, ends the request, runs the stored callback.
    static void callCppCallback();
    // Points the engine's host natives at the three functions above (the application does this once).
    static void connectNatives();

    static int localPlayerScore;
    static bool requestIsBeingProcessed;
    static std::function<void()> requestCallback;
    static std::function<void()> errorHandler;
    static bool bIsGPGAvailable;       // kept for the host's side; nothing here reads it
    static bool wasGPGAvailableCalled; // the same

    // Back to the values at load (tests).
    static void reset();
};
