/*
 * Checks the host side of the engine: methods called by name and JNI signature through
 * HostActivity, native entry points that report back, and Device and ServerConfig values taken
 * from settings. Notifications from the host are queued for the main thread, so a test installs
 * its handler, triggers the call and runs a frame before it looks at the result. HostActivity and
 * LocalConfig are singletons; the fixture resets them before and after each test so that recorded
 * calls, handlers and overrides do not carry over.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <thread>

#include "core/Director.h"
#include "network/ServerConfig.h"
#include "platform/Device.h"
#include "platform/HostActivity.h"
#include "platform/HostNatives.h"
#include "platform/LocalConfig.h"
#include "storage/FileUtils.h"
#include "support/Harness.h"

using engine::Device;
using engine::HostActivity;
using engine::HostArgs;
using engine::HostValue;
using engine::LocalConfig;
namespace network = engine::network;

namespace {

class HostTest : public ::testing::Test {
protected:
    void SetUp() override {
        HostActivity::getInstance()->reset();
        LocalConfig::getInstance()->reload();
    }
    void TearDown() override {
        HostActivity::getInstance()->reset();
        LocalConfig::getInstance()->clearOverrides();
        LocalConfig::getInstance()->reload();
        Device::clearMessageBoxes();
    }
    harness::Harness h;
};

TEST_F(HostTest, MissingMethodsGiveTheirDefaultsAndAreRecorded) {
    HostActivity* host = HostActivity::getInstance();
    EXPECT_FALSE(host->callBool("isVideoAvailable", "()Z"));
    EXPECT_EQ(host->callString("getPlayerID", "()Ljava/lang/String;"), "");
    EXPECT_EQ(host->callInt("collectScore", "()I"), 0);
    host->callVoid("logFB", "(Ljava/lang/String;)V", {std::string("STAGE 3 QUIT")});
    // Calls are recorded even when no method answers them, so the four calls above are all here
    // and index 3 is logFB.
    ASSERT_EQ(host->getCalls().size(), 4u);
    EXPECT_FALSE(host->getCalls()[3].found);
    EXPECT_EQ(std::get<std::string>(host->getCalls()[3].args[0]), "STAGE 3 QUIT");
    // A method with the same name but another signature is a different method.
    host->setMethod("isVideoAvailable", "()I", [](const HostArgs&) { return HostValue{1}; });
    EXPECT_FALSE(host->callBool("isVideoAvailable", "()Z"));
    // A result of the wrong type gives the default too.
    host->setMethod("getPlayerName", "()Ljava/lang/String;", [](const HostArgs&) { return HostValue{7}; });
    EXPECT_EQ(host->callString("getPlayerName", "()Ljava/lang/String;"), "");
}

TEST_F(HostTest, DesktopMethodsFollowTheSettings) {
    LocalConfig::getInstance()->setOverride("host_video_available", "no");
    LocalConfig::getInstance()->setOverride("host_player_id", "p-42");
    LocalConfig::getInstance()->setOverride("host_video_delay", "0.5");
    HostActivity* host = HostActivity::getInstance();
    host->installDesktopMethods();
    EXPECT_FALSE(host->callBool("isVideoAvailable", "()Z"));
    EXPECT_TRUE(host->callBool("isGPGSupported", "()Z"));
    EXPECT_EQ(host->callString("getPlayerID", "()Ljava/lang/String;"), "p-42");

    int watched = 0;
    std::string signedIn = "unset";
    // The handlers refer to locals, so no frame may run between the end of this test and the
    // reset() in TearDown that removes them.
    host->setOnVideoDone([&] { ++watched; });
    host->setOnSignIn([&](const std::string& id) { signedIn = id; });
    host->callVoid("showRewardedVideoAds", "()V");
    // With a delay of 0.5, advancing 0.4 is too early, and a further 0.2 brings the total to 0.6.
    h.advance(0.4);
    EXPECT_EQ(watched, 0);
    h.advance(0.2);
    EXPECT_EQ(watched, 1);
    host->callVoid("signIn", "()V");
    EXPECT_EQ(signedIn, "unset");  // posted, not run at once
    h.frames(1);
    EXPECT_EQ(signedIn, "p-42");

    // Exiting goes through the same table: the main loop stops at the next frame.
    host->callVoid("exitGame", "()V");
    EXPECT_FALSE(engine::Director::getInstance()->isEnded());
    h.frames(1);
    EXPECT_TRUE(engine::Director::getInstance()->isEnded());
}

TEST_F(HostTest, NativesPostToTheMainThread) {
    HostActivity* host = HostActivity::getInstance();
    std::thread::id mainThread = std::this_thread::get_id();
    std::string id = "unset";
    int scores = 0, videos = 0;
    bool onMain = true;
    host->setOnSignIn([&](const std::string& playerId) {
        id = playerId;
        onMain = onMain && std::this_thread::get_id() == mainThread;
    });
    host->setOnScoreReady([&] { ++scores; });
    host->setOnVideoDone([&] { ++videos; });
    std::thread other([] {
        onSignInPlayStore(nullptr);
        callCppCallback();
        onVideoDone();
    });
    other.join();
    // The thread has finished, so its calls were all made, yet no handler has run: the work waits
    // for the next frame.
    EXPECT_EQ(id, "unset");
    h.frames(1);
    // The null passed in arrives as an empty id; starting from "unset" tells this apart from a
    // handler that was not called.
    EXPECT_EQ(id, "");
    EXPECT_EQ(scores, 1);
    EXPECT_EQ(videos, 1);
    EXPECT_TRUE(onMain);
    // No handler: nothing happens.
    host->reset();
    onVideoDone();
    h.frames(1);
    EXPECT_EQ(videos, 1);
}

TEST_F(HostTest, OpenUrlAndMessageBoxesAreRecorded) {
    Device::openURL("https://example.invalid/store");
    auto calls = HostActivity::getInstance()->getCalls("openURL");
    ASSERT_EQ(calls.size(), 1u);
    EXPECT_EQ(std::get<std::string>(calls[0].args[0]), "https://example.invalid/store");
    Device::showMessageBox("A problem with Google Play Games was encountered.", "Error");
    ASSERT_EQ(Device::getMessageBoxes().size(), 1u);
    EXPECT_EQ(Device::getMessageBoxes()[0].title, "Error");
    EXPECT_EQ(Device::getFrameSize().width, 2368);
}

TEST_F(HostTest, LanguageNumberFromSettingOrLocale) {
    struct Case {
        const char* setting;
        int number;
    };
    // A locale is cut down to its language, so "de_DE.UTF-8" gives 4 and "pt-BR" gives 11, while a
    // plain number such as "15" is taken as it is.
    const Case cases[] = {{"fr", 2},          {"de_DE.UTF-8", 4}, {"es", 5}, {"ru", 7}, {"ko_KR", 8}, {"ja", 9},
                          {"pt-BR", 11},      {"tr", 15},         {"en_GB", 0}, {"8", 8}, {"15", 15}};
    for (const Case& c : cases) {
        LocalConfig::getInstance()->setOverride("language", c.setting);
        EXPECT_EQ(Device::getLanguageNumber(), c.number) << c.setting;
    }
    LocalConfig::getInstance()->clearOverrides();
    const char* saved = std::getenv("LC_ALL");
    // Copied because setenv() may invalidate the pointer from getenv(). Afterwards `saved` only
    // tells whether the variable was set at all, so that an unset one is unset again and not left
    // empty.
    std::string keep = saved ? saved : "";
    setenv("LC_ALL", "ko_KR.UTF-8", 1);
    EXPECT_EQ(Device::getLanguageNumber(), 8);
    setenv("LC_ALL", "nl_NL.UTF-8", 1);
    // An unsupported language falls back to 0, the number English has, although the plain code
    // lookup reports an unknown code as -1.
    EXPECT_EQ(Device::getLanguageNumber(), 0);
    if (saved) setenv("LC_ALL", keep.c_str(), 1); else unsetenv("LC_ALL");
    EXPECT_EQ(Device::languageNumberForCode("xx"), -1);
}

TEST_F(HostTest, ServerAddressComesFromTheConfigFileAndEnvironment) {
    EXPECT_EQ(network::ServerConfig::gameServerUrl(0), "http://127.0.0.1:8103");
    EXPECT_EQ(network::ServerConfig::gameServerUrl(1), "http://127.0.0.1:8109");
    EXPECT_EQ(network::ServerConfig::webSocketUrl(network::ServerConfig::chatPort()), "ws://127.0.0.1:8104");
    EXPECT_EQ(network::ServerConfig::relayPort(), 8105);

    // Mixes spacing around the equals sign, a comment, a port above 65535 and a line with no
    // equals sign; the bad lines must not stop the others from being read.
    engine::FileUtils::getInstance()->writeStringToFile(
        "# local servers\nserver_host = game.local\ngame_port=9000\nchat_port = 70000\nnot a line\n",
        h.tempDir() + "/" + LocalConfig::kFileName);
    LocalConfig::getInstance()->reload();
    EXPECT_EQ(network::ServerConfig::gameServerUrl(0), "http://game.local:9000");
    EXPECT_EQ(network::ServerConfig::chatPort(), 8104);  // out of range: default kept
    setenv("MOSSBRAND_GAME_PORT", "9100", 1);
    // The environment wins over the file, which still says 9000.
    EXPECT_EQ(network::ServerConfig::gamePort(0), 9100);
    unsetenv("MOSSBRAND_GAME_PORT");
    LocalConfig::getInstance()->setOverride("server_host", "evil.example/path");
    // A host containing a slash is refused, and the built-in default is used even though the file
    // still names game.local.
    EXPECT_EQ(network::ServerConfig::host(), "127.0.0.1");
    LocalConfig::getInstance()->setOverride("server_scheme", "https");
    // A server scheme of https maps to wss for sockets.
    EXPECT_EQ(network::ServerConfig::webSocketUrl(8104), "wss://127.0.0.1:8104");
}

}  // namespace
