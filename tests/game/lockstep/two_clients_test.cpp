// Two players of stage 7777 as two programs: the real mossbrand-server on free
// ports with a store folder of its own, and two lockstep_client programs, each
// with its own settings folder, that register, meet in the multiplay lobby
// through the server's relay and play a scripted match, one on even frames of
// 1/60 s and one on a ragged pattern. Their hash logs must agree at every
// hashed frame of ten simulated minutes. When the two worlds part (one seed
// off, one unit's energy changed on one side) the match ends out of step on
// both, each with its report. Through the test's own fault proxy: the network
// silent before the first mark and a 12 s pause end both matches as
// disconnected (nobody wins); one side's link cut or silenced gives the other
// the win and ends its own match as disconnected.
//
// The relay's and the clients' liveness run on their real clocks here; every
// wait of the test itself is bounded by wall time far beyond what the match
// needs, and every fault is set off by the message it acts on.
#include <gtest/gtest.h>
#include <signal.h>
#include <stdlib.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <map>
#include <memory>
#include <ostream>
#include <sstream>
#include <string>
#include <vector>

#include "FaultProxy.h"
#include "support/ChildProcess.h"

namespace {

using harness::ChildProcess;

// Wall-time bounds: only reached when something is wrong (a loaded machine running the sanitizer
// build plays the ten minutes in well under one, and a fault's match ends within the ping limit
// twice over).
constexpr double kReadySeconds = 30;
constexpr double kClientSeconds = 240;
constexpr int kHashInterval = 60;
constexpr int kCommandLead = 42;
// Ten seconds into the match: the frame at or past which a fault starts.
constexpr int kFaultFrame = 600;

using lockstep::FaultProxy;

// What one client wrote.
struct ClientLog {
    std::string name;
    bool host = false;
    std::vector<std::pair<int, std::string>> hashes;
    std::map<std::string, int> sent;
    int stalled = 0, waited = 0, late = 0, refused = 0, frame = -1;
    std::vector<std::string> reports;  // its out-of-step report
    std::string why, popup, end;
    std::string errors;  // its stderr, for a failure's message
    int exitCode = -1;
    // The report's first line: "out of step at frame F, own hash X, peer's hash Y: ...".
    std::string reportHead() const { return reports.empty() ? "" : reports.front(); }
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
        else if (key == "waited") words >> log.waited;
        else if (key == "frame") words >> log.frame;
        else if (key == "late") words >> log.late;
        else if (key == "refused") words >> log.refused;
        else if (key == "report") log.reports.push_back(line.substr(7));
        else if (key == "why") log.why = line.substr(4);
        else if (key == "popup") log.popup = line.substr(6);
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

    // Both clients at once, each in a settings folder of its own that points it at the server (its
    // relay through the proxy's link of the same index, when there is a proxy); what each wrote once
    // both have ended.
    std::vector<ClientLog> play(const std::vector<ClientPlan>& plans, const FaultProxy* proxy = nullptr) {
        std::vector<std::unique_ptr<ChildProcess>> clients;
        std::vector<std::string> outs, errs;
        for (const ClientPlan& plan : plans) {
            const std::string home = folder + "/" + plan.name;
            std::filesystem::create_directories(home);
            std::ofstream(home + "/local.cfg") << "server_host = 127.0.0.1\n"
                                               << "game_port = " << ports["game"] << "\n"
                                               << "game_port_alt = " << ports["game-alt"] << "\n"
                                               << "chat_port = " << ports["chat"] << "\n"
                                               << "relay_port = "
                                               << (proxy ? proxy->port(int(clients.size())) : ports["relay"]) << "\n";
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
        EXPECT_TRUE(log->reports.empty()) << describe(*log);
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

// ---------------------------------------------------------------- out of step

struct PartCase {
    const char* name;
    std::vector<std::string> elmArgs;  // what sets Elm's world apart
    int frame;                         // the hashed frame where the worlds part
    friend void PrintTo(const PartCase& c, std::ostream* os) { *os << c.name; }
};

class OutOfStepTest : public TwoClientsTest, public ::testing::WithParamInterface<PartCase> {};

// The first hashed frame after the worlds part ends the match for both, with the message on the
// popup and, in each side's log, that frame, both hashes (each side's own first) and the last
// commands run.
TEST_P(OutOfStepTest, TheMatchEndsForBothWithTheReport) {
    const PartCase& c = GetParam();
    FaultProxy proxy(ports["relay"], 2);  // unarmed: it only carries the frames
    ASSERT_TRUE(proxy.started());
    std::vector<std::string> elm = {"--minutes", "2"};
    elm.insert(elm.end(), c.elmArgs.begin(), c.elmArgs.end());
    const std::vector<ClientLog> logs = play({{"Ann", {"--minutes", "2"}}, {"Elm", elm}}, &proxy);
    for (const ClientLog& log : logs) {
        ASSERT_EQ(log.end, "out of step") << describe(log);
        EXPECT_EQ(log.exitCode, 0) << describe(log);
        EXPECT_FALSE(log.popup.empty()) << describe(log);
        EXPECT_NE(log.popup, "Mission cleared") << describe(log);
        ASSERT_FALSE(log.reports.empty()) << describe(log);
        EXPECT_NE(log.reportHead().find("out of step at frame " + std::to_string(c.frame) + ", own hash "),
                  std::string::npos)
            << describe(log);
        // The commands that ran last, one a line under their count.
        const auto count = std::find_if(log.reports.begin(), log.reports.end(),
                                        [](const std::string& r) { return r.find("the last ") != std::string::npos; });
        ASSERT_NE(count, log.reports.end()) << describe(log);
        EXPECT_GT(log.reports.end() - count, 1) << describe(log);
        EXPECT_LT(log.frame, c.frame + 2 * kCommandLead) << describe(log);
    }
    EXPECT_EQ(logs[0].popup, logs[1].popup);
    // Each side's own hash is the other's peer hash.
    auto hashes = [](const ClientLog& log) {
        const std::string& head = log.reportHead();
        const size_t own = head.find("own hash "), peer = head.find("peer's hash ");
        if (own == std::string::npos || peer == std::string::npos) return std::make_pair(std::string(), std::string());
        return std::make_pair(head.substr(own + 9, 8), head.substr(peer + 12, 8));
    };
    const auto ann = hashes(logs[0]), elmHashes = hashes(logs[1]);
    EXPECT_FALSE(ann.first.empty());
    EXPECT_NE(ann.first, ann.second);
    EXPECT_EQ(ann.first, elmHashes.second);
    EXPECT_EQ(ann.second, elmHashes.first);
}

INSTANTIATE_TEST_SUITE_P(
    Parts, OutOfStepTest,
    ::testing::Values(PartCase{"one_seed_off", {"--seed-offset", "1"}, kHashInterval},
                      PartCase{"one_units_energy_changed", {"--tamper-frame", "650"}, 11 * kHashInterval}),
    [](const ::testing::TestParamInfo<PartCase>& info) { return std::string(info.param.name); });

// ---------------------------------------------------------------- faults of the network

struct FaultCase {
    const char* name;
    FaultProxy::Rule rule;
    const char* annEnd;
    const char* elmEnd;
    bool beforeTheFirstMark;  // the fault came before any mark of a stepping world passed
    friend void PrintTo(const FaultCase& c, std::ostream* os) { *os << c.name; }
};

constexpr int kAnn = 0, kElm = 1;
const FaultCase kFaultCases[] = {
    // Both directions of both links go quiet as the worlds begin to step: each holds at the lead, shows
    // the wait, and its unanswered ping ends its match; the relay, hearing neither, tells neither.
    {"silence_before_the_first_mark", {-1, 0, FaultProxy::Fault::kSilence, {kAnn, kElm}, 0}, "disconnected",
     "disconnected", true},
    // The whole network pauses for 12 s, nothing lost: longer than the ping limit, so both matches end,
    // and neither side wins.
    {"a_pause_of_twelve_seconds", {-1, kFaultFrame, FaultProxy::Fault::kHold, {kAnn, kElm}, 12}, "disconnected",
     "disconnected", false},
    // Elm's link is cut: the relay tells Ann at once, Elm's channel closes.
    {"one_sides_link_cut", {kElm, kFaultFrame, FaultProxy::Fault::kReset, {kElm}, 0}, "won", "disconnected", false},
    // Elm's link goes quiet: the relay tells Ann once Elm has been silent for the limit, and Elm's own
    // ping goes unanswered.
    {"one_sides_link_silenced", {kElm, kFaultFrame, FaultProxy::Fault::kSilence, {kElm}, 0}, "won", "disconnected",
     false},
};

class NetworkFaultTest : public TwoClientsTest, public ::testing::WithParamInterface<FaultCase> {};

TEST_P(NetworkFaultTest, EachSideEndsAsItsLinkFared) {
    const FaultCase& c = GetParam();
    FaultProxy proxy(ports["relay"], 2);
    ASSERT_TRUE(proxy.started());
    proxy.arm(c.rule);
    const std::vector<ClientLog> logs = play({{"Ann", {"--minutes", "2"}}, {"Elm", {"--minutes", "2"}}}, &proxy);
    EXPECT_TRUE(proxy.fired());
    const ClientLog& ann = logs[0];
    const ClientLog& elm = logs[1];
    EXPECT_EQ(ann.end, c.annEnd) << describe(ann);
    EXPECT_EQ(elm.end, c.elmEnd) << describe(elm);
    for (const ClientLog* log : {&ann, &elm}) {
        EXPECT_EQ(log->exitCode, 0) << describe(*log);
        EXPECT_TRUE(log->reports.empty()) << describe(*log);
        EXPECT_FALSE(log->popup.empty()) << describe(*log);
        if (log->end == std::string("disconnected")) {
            EXPECT_NE(log->why.find("ends as disconnected"), std::string::npos) << describe(*log);
        }
        if (c.beforeTheFirstMark) {
            // Never a step the peer's commands could reach: held at the lead, the HUD saying so.
            EXPECT_LE(log->frame, kCommandLead) << describe(*log);
            EXPECT_GT(log->waited, 0) << describe(*log);
            EXPECT_TRUE(log->hashes.empty()) << describe(*log);
        } else {
            // The fault fires on the first mark at or past its frame; the other side may trail that
            // mark's sender by up to the command lead.
            EXPECT_GE(log->frame, kFaultFrame - kCommandLead) << describe(*log);
        }
    }
    // Up to the fault the two worlds were one.
    const size_t shared = std::min(ann.hashes.size(), elm.hashes.size());
    for (size_t i = 0; i < shared; ++i) ASSERT_EQ(ann.hashes[i], elm.hashes[i]);
}

INSTANTIATE_TEST_SUITE_P(Faults, NetworkFaultTest, ::testing::ValuesIn(kFaultCases),
                         [](const ::testing::TestParamInfo<FaultCase>& info) { return std::string(info.param.name); });

}  // namespace
