// The game server's requests per second over loopback, with keep-alive
// connections and the player store in a file, as `mossbrand-server` runs:
// saves ("saveuser") and whole-record reads ("getuserdata"), from one client
// and from several at once (each thread its own player and connection).
// Every run first checks that its requests are answered as the game expects.
#include <benchmark/benchmark.h>

#include <unistd.h>

#include <atomic>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>

#include "Summary.h"
#include "server/GameServer.h"
#include "servers/BlockingClient.h"

namespace {

using loopback::replyMember;

// The 22 selectors of the game's whole-record download.
const std::string kWholeRecord =
    "&name=1&trophy=1&arena_clr_cnt=1&stage_clr_idx=1&buildings=1&inventory=1&deck=1&hdck=1&hivt=1&gem=1&gold=1"
    "&tree=1&spc_units=1&defence_record=1&search_state=1&search_items=1&attend=1&gift_day=1&post=1&ban=1"
    "&shield_end=1&first_launch_date=1";
// A save the size of the base HUD's: resources, the base string and the army lists.
const std::string kSaveFields =
    "&tree=800&buildings=7/3/14/15_1/2/20/21_3/1/5/9_4/2/30/12_6/1/8/8&inventory=12/101/0/0_15/203/0/0_17/301/0/0"
    "&deck=12/101/0/0_15/203/0/0&hdck=47/102/3/4_48/101/5/6&search_state=010";

// One game server for the whole program, its store in a temporary file.
class BenchServer {
public:
    BenchServer() {
        std::string pattern = (std::filesystem::temp_directory_path() / "mossbrand-bench-XXXXXX").string();
        _folder = mkdtemp(pattern.data()) ? pattern : "";
        std::string error;
        std::shared_ptr<server::PlayerStore> store = server::PlayerStore::open(_folder + "/players.db", error);
        if (!store || _folder.empty()) {
            std::fprintf(stderr, "bench_server: no store: %s\n", error.c_str());
            std::abort();
        }
        _game = std::make_unique<server::GameServer>(store);
        if (!_game->start()) std::abort();
    }
    ~BenchServer() {
        _game.reset();
        std::error_code ignored;
        std::filesystem::remove_all(_folder, ignored);
    }
    uint16_t port() const { return _game->port(); }

private:
    std::string _folder;
    std::unique_ptr<server::GameServer> _game;
};

uint16_t serverPort() {
    static BenchServer bench;
    return bench.port();
}

struct Player {
    std::string id, rid;
};

// Registers a player through `client`; false (and the benchmark skipped) when the server answers otherwise.
bool registerPlayer(benchmark::State& state, loopback::BlockingClient& client, Player& player) {
    static std::atomic<int> serial{0};
    const std::string name = "bench" + std::to_string(getpid()) + "_" + std::to_string(serial++);
    auto reg = client.post("saveuser", "id=-1&name=" + name);
    player.id = replyMember(reg.body, "result");
    player.rid = replyMember(reg.body, "_id");
    if (player.rid.size() != 24) {
        state.SkipWithError(("registration not answered with ids: " + reg.body).c_str());
        return false;
    }
    return true;
}

void BM_SaveUser(benchmark::State& state) {
    loopback::BlockingClient client(serverPort());
    Player me;
    if (!registerPlayer(state, client, me)) return;
    const std::string prefix = "_id=" + me.rid + "&id=" + me.id + "&gold=";
    // The workload: a save is acknowledged and read back as sent.
    if (replyMember(client.post("saveuser", prefix + "4321" + kSaveFields).body, "result") != me.id ||
        replyMember(client.post("getuserdata", "_id=" + me.rid + "&gold=1").body, "gold") != "4321") {
        state.SkipWithError("a save is not kept");
        return;
    }
    int gold = 0;
    for (auto _ : state) {
        auto answer = client.post("saveuser", prefix + std::to_string(++gold) + kSaveFields);
        if (answer.body.find("\"result\"") == std::string::npos) {
            state.SkipWithError(("save refused: " + answer.body).c_str());
            break;
        }
    }
    state.SetItemsProcessed(state.iterations());
}

void BM_GetUserData(benchmark::State& state) {
    loopback::BlockingClient client(serverPort());
    Player me;
    if (!registerPlayer(state, client, me)) return;
    client.post("saveuser", "_id=" + me.rid + "&gold=777" + kSaveFields);
    const std::string body = "_id=" + me.rid + kWholeRecord;
    const std::string first = client.post("getuserdata", body).body;
    if (replyMember(first, "gold") != "777" || replyMember(first, "hdck") != "47/102/3/4_48/101/5/6") {
        state.SkipWithError(("the record does not read back: " + first).c_str());
        return;
    }
    for (auto _ : state) {
        auto answer = client.post("getuserdata", body);
        if (answer.body.size() < first.size() / 2) {
            state.SkipWithError(("short record: " + answer.body).c_str());
            break;
        }
    }
    state.SetItemsProcessed(state.iterations());
}

}  // namespace

BENCHMARK(BM_SaveUser)->UseRealTime()->Threads(1)->Threads(4)->Threads(8);
BENCHMARK(BM_GetUserData)->UseRealTime()->Threads(1)->Threads(4)->Threads(8);

int main(int argc, char** argv) { return bench::runWithSummary(argc, argv, "bench_server"); }
