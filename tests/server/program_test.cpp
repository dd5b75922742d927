// The mossbrand-server program itself: what it saved is there after a
// restart, whether it was stopped with SIGTERM or killed in the middle of a
// burst of saves; a damaged store is kept aside and said so; bad command
// lines are refused.
#include <gtest/gtest.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <fcntl.h>
#include <map>
#include <mutex>
#include <sstream>
#include <thread>

#include "ServerTestSupport.h"
#include "servers/BlockingClient.h"

extern char** environ;

namespace {

using loopback::BlockingClient;
using servertest::member;

// One run of the program, its output in files of the test's folder.
class ServerRun {
public:
    // A test that starts two runs in one folder gives each its own name, or the second would cut
    // off the output files of the first.
    ServerRun(const servertest::TempFolder& folder, std::vector<std::string> args, const std::string& name = "run")
        : _out(folder.file(name + ".out")), _err(folder.file(name + ".err")) {
        std::vector<std::string> all = {MOSSBRAND_SERVER_PROGRAM, "--free-ports"};
        all.insert(all.end(), args.begin(), args.end());
        std::vector<char*> argv;
        // argv holds pointers into these strings, so the vector must not change between here and
        // posix_spawn. The null after them ends the list.
        for (std::string& a : all) argv.push_back(a.data());
        argv.push_back(nullptr);
        posix_spawn_file_actions_t files;
        posix_spawn_file_actions_init(&files);
        posix_spawn_file_actions_addopen(&files, 1, _out.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
        posix_spawn_file_actions_addopen(&files, 2, _err.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
        // -1 means there is no process to wait for. It is set again whenever the child has been
        // reaped, and stop() and wait() then give the stored exit code.
        if (posix_spawn(&_pid, argv[0], &files, nullptr, argv.data(), environ) != 0) _pid = -1;
        posix_spawn_file_actions_destroy(&files);
    }
    // Also runs when an ASSERT leaves the test early, so no server stays behind.
    ~ServerRun() {
        if (_pid > 0) stop(SIGKILL);
    }

    // Waits until the program reports its ports; false when it ends or takes over 20 s.
    bool ready() {
        for (int i = 0; i < 1000 && _pid > 0; ++i) {
            // The whole output is read anew each round. A port caught half written is put right by
            // the next round, as only the word ready ends the search. Each word before it must be
            // followed by a number, or the round stops reading there.
            std::istringstream lines(servertest::readFile(_out));
            std::string name;
            unsigned port;
            while (lines >> name) {
                if (name == "ready") return _ports.count("game") > 0;
                if (lines >> port) _ports[name] = static_cast<uint16_t>(port);
            }
            int status;
            // WNOHANG returns at once with 0 while the program runs. When it returns the pid, the
            // child is reaped and its number may be used again, so _pid is cleared and the exit
            // code kept for wait().
            if (waitpid(_pid, &status, WNOHANG) == _pid) {
                _pid = -1;
                _exit = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
                return false;
            }
            std::this_thread::sleep_for(std::chrono::milliseconds(20));
        }
        return false;
    }
    // Valid after ready(). A name the program did not report gives 0.
    uint16_t port(const std::string& name) { return _ports[name]; }
    // Sends `signal` and waits for the end: the exit code, or -signal when the signal ended it.
    int stop(int signal) {
        // Guards the kill as well: a pid of -1 would send the signal to every process the test may
        // signal.
        if (_pid <= 0) return _exit;
        kill(_pid, signal);
        int status = 0;
        waitpid(_pid, &status, 0);
        _pid = -1;
        // An exit with 0 gives 0, an end by SIGKILL, number 9, gives -9. -1000 lies outside both
        // ranges.
        _exit = WIFEXITED(status) ? WEXITSTATUS(status) : WIFSIGNALED(status) ? -WTERMSIG(status) : -1000;
        return _exit;
    }
    // Waits for a program that ends by itself.
    int wait() {
        if (_pid <= 0) return _exit;
        int status = 0;
        waitpid(_pid, &status, 0);
        _pid = -1;
        _exit = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
        return _exit;
    }
    std::string errors() const { return servertest::readFile(_err); }

private:
    std::string _out, _err;
    pid_t _pid = -1;
    int _exit = -1;
    std::map<std::string, uint16_t> _ports;
};

class ServerProgramTest : public ::testing::Test {
protected:
    servertest::TempFolder folder;
    // Built from folder, so it must stay declared after it. It is just a path; nothing is created
    // here.
    const std::string store = folder.file("players.db");
};

TEST_F(ServerProgramTest, RecordsOutliveASigtermAndARestart) {
    std::string id, rid;
    {
        ServerRun run(folder, {"--data", store}, "first");
        ASSERT_TRUE(run.ready()) << run.errors();
        BlockingClient client(run.port("game"));
        // id=-1 asks for a new record. The reply gives its number as result and its key as _id,
        // and the saves below send both.
        auto reg = client.post("saveuser", "id=-1&name=Ann%20%26%20Co");
        id = member(reg.body, "result");
        rid = member(reg.body, "_id");
        ASSERT_EQ(member(client.post("saveuser", "_id=" + rid + "&id=" + id + "&password=pw%261&gem=35").body, "result"),
                  id);
        ASSERT_EQ(member(client.post("saveuser", "_id=" + rid + "&id=" + id +
                                                     "&gold=1200&hdck=47/102/3/4_&post=1-2-3%7C4-5-6")
                             .body,
                         "result"),
                  id);
        // 0 and not -SIGTERM: the program has to catch the signal and end by itself.
        EXPECT_EQ(run.stop(SIGTERM), 0) << run.errors();
    }
    ServerRun again(folder, {"--data", store}, "second");
    ASSERT_TRUE(again.ready()) << again.errors();
    BlockingClient client(again.port("game"));
    EXPECT_EQ(member(client.post("userlogin", "name=Ann%20%26%20Co&password=pw%261").body, "result"), id);
    // The 1 after each name asks for that field and is not a value: gem=1 is answered with 35.
    const std::string data = client.post("getuserdata", "_id=" + rid + "&name=1&gem=1&gold=1&hdck=1&post=1").body;
    EXPECT_EQ(member(data, "name"), "Ann & Co");
    EXPECT_EQ(member(data, "gem"), "35");
    EXPECT_EQ(member(data, "gold"), "1200");
    EXPECT_EQ(member(data, "hdck"), "47/102/3/4_");
    EXPECT_EQ(member(data, "post"), "1-2-3|4-5-6");
    // The second slot answers from the same store.
    EXPECT_EQ(member(BlockingClient(again.port("game-alt")).post("getuserdata", "id=" + id + "&gold=1").body, "gold"),
              "1200");
}

TEST_F(ServerProgramTest, KillDuringABurstOfSavesKeepsEveryAcknowledgedSave) {
    constexpr int kThreads = 4;
    struct Player {
        std::string id, rid;
        // Written by its own thread alone and read after the join, so it needs no lock. The
        // numbers go in rising, so back() is the highest.
        std::vector<int> acknowledged;
    };
    // Sized before the threads start, since each holds a reference to its element.
    std::vector<Player> players(kThreads);
    {
        ServerRun run(folder, {"--data", store}, "burst");
        ASSERT_TRUE(run.ready()) << run.errors();
        for (int t = 0; t < kThreads; ++t) {
            auto reg = BlockingClient(run.port("game")).post("saveuser", "id=-1&name=P" + std::to_string(t));
            players[t].id = member(reg.body, "result");
            players[t].rid = member(reg.body, "_id");
            ASSERT_EQ(players[t].rid.size(), 24u) << reg.body;
        }
        std::atomic<int> answered{0};
        std::vector<std::thread> threads;
        for (int t = 0; t < kThreads; ++t) {
            threads.emplace_back([&, t] {
                Player& me = players[t];
                BlockingClient client(run.port("game"));
                for (int i = 0; i < 100000; ++i) {
                    // The same number goes into two fields, so a save written by half would show
                    // as a difference between them.
                    auto save = client.post("saveuser", "_id=" + me.rid + "&post=" + std::to_string(i) +
                                                            "&gold=" + std::to_string(i));
                    if (!save.ok) return;  // the server is gone
                    if (member(save.body, "result") == me.id) me.acknowledged.push_back(i);
                    ++answered;
                }
            });
        }
        while (answered < 400) std::this_thread::yield();
        // Sent while the threads are still posting. Their next post fails, which ends them, and
        // the join can return.
        EXPECT_EQ(run.stop(SIGKILL), -SIGKILL);
        for (auto& thread : threads) thread.join();
    }
    ServerRun again(folder, {"--data", store}, "after");
    ASSERT_TRUE(again.ready()) << again.errors();
    EXPECT_EQ(again.errors().find("damaged"), std::string::npos) << again.errors();
    BlockingClient client(again.port("game"));
    for (int t = 0; t < kThreads; ++t) {
        const Player& me = players[t];
        ASSERT_FALSE(me.acknowledged.empty());
        const std::string data = client.post("getuserdata", "_id=" + me.rid + "&gold=1&post=1").body;
        // A save may have been made and not answered before the kill: gold is at least the last acknowledged,
        // and each save is whole, its post beside its gold.
        EXPECT_GE(std::stoi(member(data, "gold")), me.acknowledged.back()) << data;
        // If 99 was the last acknowledged and the kill came after 100 was stored, gold 100 with
        // post 100 passes and gold 100 with post 99 does not.
        EXPECT_EQ(member(data, "post"), member(data, "gold")) << data;
    }
}

TEST_F(ServerProgramTest, DamagedStoreIsKeptAsideAndTheProgramSaysSo) {
    servertest::writeFile(store, std::string(10000, '#'));
    ServerRun run(folder, {"--data", store});
    ASSERT_TRUE(run.ready()) << run.errors();
    EXPECT_NE(run.errors().find("damaged"), std::string::npos) << run.errors();
    EXPECT_NE(run.errors().find(store + ".corrupt-1"), std::string::npos) << run.errors();
    // The damaged file is moved, not changed: the same 10000 characters are there under the new
    // name.
    EXPECT_EQ(servertest::readFile(store + ".corrupt-1"), std::string(10000, '#'));
    // 1001 is the first number a new store gives out, so the program serves from an empty one.
    EXPECT_EQ(member(BlockingClient(run.port("game")).post("saveuser", "id=-1&name=Ann").body, "result"), "1001");
}

// The operator's settings file: the admin token guards the season's end, the limits come from it too.
TEST_F(ServerProgramTest, TheSettingsFileSetsTheAdminTokenAndTheLimits) {
    const std::string settings = folder.file("settings.conf");
    servertest::writeFile(settings, "# operator\nadmin_token = op-token\nregistrations_per_minute = 1\n");
    ServerRun run(folder, {"--ephemeral", "--settings", settings});
    ASSERT_TRUE(run.ready()) << run.errors();
    BlockingClient client(run.port("game"));
    namespace http = boost::beast::http;
    EXPECT_EQ(member(client.get("/forceResultLeague").body, "error"), "not allowed");
    EXPECT_EQ(member(client.request(http::verb::get, "/forceResultLeague", "", {{"Authorization", "Bearer op-token"}})
                         .body,
                     "result"),
              "2");
    EXPECT_EQ(member(client.post("saveuser", "id=-1&name=Ann").body, "result"), "1001");
    EXPECT_EQ(member(client.post("saveuser", "id=-1&name=Bea").body, "error"), "too many requests");
    EXPECT_EQ(run.stop(SIGTERM), 0);
    // Read after the program has ended, so whatever it wrote there is searched for the token.
    EXPECT_EQ(run.errors().find("op-token"), std::string::npos) << run.errors();
}

TEST_F(ServerProgramTest, EphemeralStoreLeavesNoFileBehind) {
    ServerRun run(folder, {"--ephemeral"});
    ASSERT_TRUE(run.ready()) << run.errors();
    EXPECT_EQ(member(BlockingClient(run.port("game")).post("saveuser", "id=-1&name=Ann").body, "result"), "1001");
    EXPECT_EQ(run.stop(SIGTERM), 0);
    EXPECT_FALSE(std::filesystem::exists(store));
}

struct BadCommandLine {
    const char* name;
    std::vector<std::string> args;
    int exitCode;
};
void PrintTo(const BadCommandLine& c, std::ostream* os) { *os << c.name; }

// A wrong option or value ends with 2; options that read well but cannot be carried out end with
// 1. Nothing can create a folder under /proc, so those two paths fail for any user. The names
// become test names, so they hold just letters and digits.
const BadCommandLine kBadCommandLines[] = {
    {"DataAndEphemeral", {"--data", "x.db", "--ephemeral"}, 2},
    {"UnknownOption", {"--turbo"}, 2},
    {"PortOutOfRange", {"--game-port", "70000"}, 2},
    {"ListenOnNoAddress", {"--ephemeral", "--listen", "not-an-address"}, 1},
    {"StoreInAFolderThatCannotBe", {"--data", "/proc/mossbrand/players.db"}, 1},
    {"SettingsFileThatIsNone", {"--ephemeral", "--settings", "/proc/mossbrand/settings.conf"}, 1},
};

class BadCommandLineTest : public ServerProgramTest, public ::testing::WithParamInterface<BadCommandLine> {};

TEST_P(BadCommandLineTest, IsRefusedWithoutServing) {
    ServerRun run(folder, GetParam().args);
    // false should come from the program ending, not from the 20 s running out: ready() has then
    // kept the exit code, which wait() returns. With the program still running, wait() would block
    // until it ended.
    EXPECT_FALSE(run.ready());
    EXPECT_EQ(run.wait(), GetParam().exitCode) << run.errors();
    EXPECT_FALSE(run.errors().empty());
}

INSTANTIATE_TEST_SUITE_P(Options, BadCommandLineTest, ::testing::ValuesIn(kBadCommandLines),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
