// Two players of stage 7777 as two programs: the real mossbrand-server on free
// ports with a store folder of its own, and two lockstep_client programs, each
// with its own settings folder, that register, meet in the multiplay lobby
// through the server's relay and play a scripted match, one on even frames of
// 1/60 s and one on a ragged pattern. Their hash logs must agree at every
// hashed frame of ten simulated minutes; with one client's seed off by one
// they part, and each side reports the desync once while play goes on.
#include <gtest/gtest.h>
#include <signal.h>
#include <stdlib.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "support/ChildProcess.h"

namespace {

using harness::ChildProcess;

// Wall-time bounds: only reached when something is wrong (a loaded machine running the sanitizer
// build plays the ten minutes in well under one).
constexpr double kReadySeconds = 30;
constexpr double kClientSeconds = 240;
constexpr int kHashInterval = 60;

// What one client wrote.
struct ClientLog {
    std::string name;
    bool host = false;
    std::vector<std::pair<int, std::string>> hashes;
    std::map<std::string, int> sent;
    int stalled = 0, late = 0, refused = 0, desync = 0;
    std::string end;
    std::string errors;  // its stderr, for a failure's message
    int exitCode = -1;
};

std::string readFile(const std::string& path) {
    std::ifstream in(path);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

ClientLog readClientLog(const std::string& path) {
    ClientLog log;
    std::istringstream lines(readFile(path));
    std::string line;
    while (std::getline(lines, line)) {
        std::istringstream words(line);
        std::string key;
        words >> key;
        if (key == "host") words >> log.host;
        else if (key == "hash") {
            std::pair<int, std::string> entry;
            words >> entry.first >> entry.second;
            log.hashes.push_back(entry);
        } else if (key == "sent") {
            std::string code;
            int count = 0;
            words >> code >> count;
            log.sent[code] = count;
        } else if (key == "stalled") words >> log.stalled;
        else if (key == "late") words >> log.late;
        else if (key == "refused") words >> log.refused;
        else if (key == "desync") words >> log.desync;
        else if (key == "end") std::getline(words >> std::ws, log.end);
    }
    return log;
}

class TwoClientsTest : public ::testing::Test {
protected:
    void SetUp() override {
        char pattern[] = "/tmp/mossbrand-two-clients-XXXXXX";
        ASSERT_NE(mkdtemp(pattern), nullptr);
        folder = pattern;
        std::filesystem::create_directories(folder + "/server");
        ChildProcess::Spec spec;
        spec.argv = {MOSSBRAND_SERVER_PROGRAM, "--data", folder + "/server/players.db", "--free-ports"};
        spec.stderrFile = folder + "/server/stderr.txt";
        server = std::make_unique<ChildProcess>(spec);
        ASSERT_TRUE(server->running());
        std::string line;
        while (server->readLine(line, kReadySeconds) && line != "ready") {
            std::istringstream words(line);
            std::string name;
            int port = 0;
            if (words >> name >> port) ports[name] = port;
        }
        ASSERT_EQ(line, "ready") << readFile(folder + "/server/stderr.txt");
        ASSERT_GT(ports["game"], 0);
        ASSERT_GT(ports["relay"], 0);
    }
    void TearDown() override {
        // Stopped cleanly: the store closed, the program ended by itself on SIGTERM.
        if (server) {
            EXPECT_EQ(server->stop(SIGTERM, 30), 0) << readFile(folder + "/server/stderr.txt");
        }
        server.reset();
        std::error_code ec;
        std::filesystem::remove_all(folder, ec);
    }

    struct ClientPlan {
        std::string name;
        std::vector<std::string> args;
    };

    // Both clients at once, each in a settings folder of its own that points it at the server; what
    // each wrote once both have ended.
    std::vector<ClientLog> play(const std::vector<ClientPlan>& plans) {
        std::vector<std::unique_ptr<ChildProcess>> clients;
        std::vector<std::string> outs, errs;
        for (const ClientPlan& plan : plans) {
            const std::string home = folder + "/" + plan.name;
            std::filesystem::create_directories(home);
            std::ofstream(home + "/local.cfg") << "server_host = 127.0.0.1\n"
                                               << "game_port = " << ports["game"] << "\n"
                                               << "game_port_alt = " << ports["game-alt"] << "\n"
                                               << "chat_port = " << ports["chat"] << "\n"
                                               << "relay_port = " << ports["relay"] << "\n";
            ChildProcess::Spec spec;
            spec.argv = {MOSSBRAND_LOCKSTEP_CLIENT, "--folder", home, "--name", plan.name, "--out",
                         home + "/match.txt", "--wall-limit", std::to_string(int(kClientSeconds - 20))};
            spec.argv.insert(spec.argv.end(), plan.args.begin(), plan.args.end());
            // The folder's local.cfg alone says where the servers are.
            spec.dropEnvPrefixes = {"MOSSBRAND_"};
            spec.env = {{"XDG_DATA_HOME", home}};
            spec.stdoutFile = home + "/stdout.txt";
            spec.stderrFile = home + "/stderr.txt";
            outs.push_back(home + "/match.txt");
            errs.push_back(spec.stderrFile);
            clients.push_back(std::make_unique<ChildProcess>(spec));
        }
        std::vector<ClientLog> logs;
        for (size_t i = 0; i < clients.size(); ++i) {
            int status = -1;
            const bool ended = clients[i]->wait(kClientSeconds, status);
            ClientLog log = readClientLog(outs[i]);
            log.name = plans[i].name;
            log.exitCode = ended ? status : -1;
            log.errors = readFile(errs[i]);
            logs.push_back(log);
        }
        return logs;
    }

    std::string folder;
    std::unique_ptr<ChildProcess> server;
    std::map<std::string, int> ports;
};

std::string describe(const ClientLog& log) {
    std::string tail = log.errors.size() > 4000 ? log.errors.substr(log.errors.size() - 4000) : log.errors;
    return log.name + " (exit " + std::to_string(log.exitCode) + ", end \"" + log.end + "\"):\n" + tail;
}

TEST_F(TwoClientsTest, TenMinutesOfStage7777KeepBothHashLogsEqual) {
    const std::vector<ClientLog> logs =
        play({{"Ann", {"--race", "0", "--pace", "even"}}, {"Elm", {"--race", "1", "--pace", "ragged"}}});
    const ClientLog& a = logs[0];
    const ClientLog& b = logs[1];
    ASSERT_EQ(a.end, "complete") << describe(a);
    ASSERT_EQ(b.end, "complete") << describe(b);
    EXPECT_EQ(a.exitCode, 0);
    EXPECT_EQ(b.exitCode, 0);
    EXPECT_NE(a.host, b.host);

    // A hash every 60 frames of the ten minutes, the same on both.
    ASSERT_EQ(a.hashes.size(), size_t(10 * 60 * 60 / kHashInterval));
    ASSERT_EQ(b.hashes.size(), a.hashes.size());
    for (size_t i = 0; i < a.hashes.size(); ++i) {
        ASSERT_EQ(a.hashes[i].first, int(i + 1) * kHashInterval);
        ASSERT_EQ(b.hashes[i], a.hashes[i]) << "the logs part at frame " << a.hashes[i].first;
    }
    for (const ClientLog* log : {&a, &b}) {
        EXPECT_EQ(log->desync, 0) << describe(*log);
        EXPECT_EQ(log->late, 0) << describe(*log);
        EXPECT_EQ(log->refused, 0) << describe(*log);
        // Every order code of the plan, the produced units and the reports went out.
        for (const char* code : {"9", "4", "m", "j", "b", "d", "6", "c", "e", "t", "z"})
            EXPECT_GT(log->sent.count(code) ? log->sent.at(code) : 0, 0) << log->name << " sent no \"" << code << "\"";
        EXPECT_GT((log->sent.count("8") ? log->sent.at("8") : 0) + (log->sent.count("v") ? log->sent.at("v") : 0), 0)
            << log->name << ": nobody died";
    }
    // The ragged side runs ahead in its long frames and waits for the even one's marks.
    EXPECT_GT(b.stalled, 0);
}

// One seed off by one: the hashes part from the first hashed frame on, each side says so once, and
// both play on to the end.
TEST_F(TwoClientsTest, OneSeedOffIsReportedOnceByEachSide) {
    const std::vector<ClientLog> logs = play({{"Ann", {"--minutes", "2"}}, {"Elm", {"--minutes", "2", "--seed-offset", "1"}}});
    for (const ClientLog& log : logs) {
        ASSERT_EQ(log.end, "complete") << describe(log);
        EXPECT_EQ(log.desync, 1) << describe(log);
        ASSERT_EQ(log.hashes.size(), size_t(2 * 60 * 60 / kHashInterval));
    }
    EXPECT_NE(logs[0].hashes.front(), logs[1].hashes.front());
}

}  // namespace
