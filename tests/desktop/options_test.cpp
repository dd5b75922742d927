// The program's command line as parsed, and --server reaching the game's server settings.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Host.h"
#include "HostOptions.h"
#include "network/ServerConfig.h"
#include "platform/LocalConfig.h"
#include "support/Harness.h"

namespace {

// For command lines that must parse. The check is not a fatal one, since gtest's ASSERT macros
// cannot be used in a function that returns a value; after a failure the caller goes on with the
// options as they are.
desktop::HostOptions parse(std::vector<const char*> args, std::string* error = nullptr) {
    // The parser takes its arguments as main() gets them, with the program's name first, so the
    // tests list just the options.
    args.insert(args.begin(), "mossbrand");
    desktop::HostOptions options;
    std::string why;
    EXPECT_TRUE(desktop::HostOptions::parse(int(args.size()), args.data(), &options, &why)) << why;
    return options;
}

TEST(HostOptions, ReadsEveryOption) {
    desktop::HostOptions o = parse({"--headless", "--frames", "30", "--screenshot", "a.png", "--script", "s.txt",
                                    "--size", "800x450", "--verbose", "--assets", "/x/assets"});
    EXPECT_TRUE(o.headless);
    EXPECT_TRUE(o.verbose);
    EXPECT_EQ(o.frames, 30);
    EXPECT_EQ(o.screenshot, "a.png");
    EXPECT_EQ(o.script, "s.txt");
    EXPECT_EQ(o.width, 800);
    EXPECT_EQ(o.height, 450);
    EXPECT_EQ(o.assets, "/x/assets");
    // An empty host stands for a command line without --server.
    EXPECT_TRUE(o.serverHost.empty());
}

TEST(HostOptions, BattleNamesAKindAndItsNumber) {
    // "raid" and "base" take no number and read as 0. The other kinds here carry theirs after the
    // colon.
    const struct {
        const char* arg;
        const char* kind;
        int number;
    } cases[] = {{"stage:0", "stage", 0}, {"stage:11", "stage", 11}, {"local:0", "local", 0},
                 {"raid", "raid", 0},     {"base", "base", 0},     {"arena:6", "arena", 6},   {"arena:12", "arena", 12},
                 {"story:0", "story", 0}, {"story:12", "story", 12}};
    for (const auto& c : cases) {
        desktop::HostOptions o = parse({"--battle", c.arg});
        EXPECT_EQ(o.battle.kind, c.kind) << c.arg;
        EXPECT_EQ(o.battle.number, c.number) << c.arg;
    }
    EXPECT_TRUE(parse({}).battle.kind.empty());
    // Covers a missing, non-numeric or negative number, one the kind does not have (arena takes 6
    // and 12 but not 7), one given to a kind without numbers, an unknown kind and an empty value.
    for (const char* bad : {"stage", "stage:x", "stage:-1", "arena:7", "raid:1", "base:1", "campaign:1", "story:5", "story", ""}) {
        // Built by hand because the parse() helper above expects success.
        std::vector<const char*> args = {"mossbrand", "--battle", bad};
        desktop::HostOptions o;
        std::string why;
        EXPECT_FALSE(desktop::HostOptions::parse(int(args.size()), args.data(), &o, &why)) << bad;
        EXPECT_NE(why.find("--battle"), std::string::npos);
    }
}

TEST(HostOptions, ServerTakesNamesAndBracketedAddresses) {
    // An IPv6 address has colons itself, so the brackets mark where it ends and the port begins.
    // They stay part of the host. 65535 is the highest port there is.
    const struct {
        const char* arg;
        const char* host;
        int port;
    } cases[] = {{"127.0.0.1:8103", "127.0.0.1", 8103}, {"game.example:1", "game.example", 1},
                 {"[::1]:65535", "[::1]", 65535}};
    for (const auto& c : cases) {
        desktop::HostOptions o = parse({"--server", c.arg});
        EXPECT_EQ(o.serverHost, c.host) << c.arg;
        EXPECT_EQ(o.serverPort, c.port) << c.arg;
    }
}

TEST(HostOptions, ServerOptionWinsOverTheConfiguration) {
    harness::Harness h;
    // Overrides sit in a singleton shared by the whole test process, so they are cleared before
    // the test and again at its end.
    engine::LocalConfig::getInstance()->clearOverrides();
    desktop::Host::applyServerOption(parse({"--server", "10.1.2.3:9100"}));
    EXPECT_EQ(engine::network::ServerConfig::host(), "10.1.2.3");
    EXPECT_EQ(engine::network::ServerConfig::gamePort(0), 9100);
    EXPECT_EQ(engine::network::ServerConfig::gameServerUrl(0), "http://10.1.2.3:9100");
    // Applied without clearing in between: the later option must replace the earlier host and
    // port.
    desktop::Host::applyServerOption(parse({"--server", "[::1]:9101"}));
    // The brackets kept by the parser are what a URL needs around an IPv6 address.
    EXPECT_EQ(engine::network::ServerConfig::gameServerUrl(0), "http://[::1]:9101");
    engine::LocalConfig::getInstance()->clearOverrides();
}

}  // namespace
