// The game server's requests per second over loopback, with keep-alive
// connections and the player store in a file, as `mossbrand-server` runs:
// saves ("saveuser") and whole-record reads ("getuserdata"), from one client
// and from several at once (each thread its own player and connection).
// Every run first checks that its requests are answered as the game expects.
//
// And what the limits hold: "GET /time" while 32 clients set passwords (the
// hashing has threads of its own; p99_ms is the 99th percentile of its
// answer), the top players of a store of 10,000 (read off the trophy index),
// and the server's memory while a chat flood meets 20 readers that never
// read (rss_*_mb: at the start, at the peak, and once the readers have gone).
#include <benchmark/benchmark.h>

#include <unistd.h>

#include <boost/beast/core.hpp>
#include <boost/asio/write.hpp>
#include <boost/beast/websocket.hpp>
#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <thread>
#include <vector>

#include "Summary.h"
#include "server/ChatServer.h"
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
        // Registrations from one address by the hundred: no rate limit here.
        server::Settings settings;
        settings.registrationsPerMinute = 0;
        settings.loginsPerMinute = 0;
        _game = std::make_unique<server::GameServer>(store, server::GameServer::kThreads, "mb", settings);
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

using Clock = std::chrono::steady_clock;

double percentile(std::vector<double> values, double share) {
    if (values.empty()) return 0;
    std::sort(values.begin(), values.end());
    return values[std::min(values.size() - 1, static_cast<size_t>(share * values.size()))];
}

// "GET /time" while 32 clients set their passwords as fast as the server answers them.
void BM_TimeWhileSettingPasswords(benchmark::State& state) {
    constexpr int kSetters = 32;
    std::atomic<bool> stop{false};
    std::atomic<int> set{0}, refused{0};
    std::vector<std::thread> setters;
    for (int t = 0; t < kSetters; ++t) {
        setters.emplace_back([&, t] {
            loopback::BlockingClient client(serverPort());
            auto reg = client.post("saveuser", "id=-1&name=pw" + std::to_string(getpid()) + "_" +
                                                   std::to_string(Clock::now().time_since_epoch().count()) + "_" +
                                                   std::to_string(t));
            const std::string rid = replyMember(reg.body, "_id");
            for (int i = 0; !stop; ++i) {
                auto answer = client.post("saveuser", "_id=" + rid + "&password=secret" + std::to_string(i));
                (replyMember(answer.body, "_id") == rid ? set : refused)++;
            }
        });
    }
    // The workload: passwords are being set before the clock is read.
    while (set < kSetters && refused == 0) std::this_thread::sleep_for(std::chrono::milliseconds(5));
    loopback::BlockingClient client(serverPort());
    std::vector<double> ms;
    const int setBefore = set;
    for (auto _ : state) {
        const auto start = Clock::now();
        auto answer = client.get("/time");
        ms.push_back(std::chrono::duration<double, std::milli>(Clock::now() - start).count());
        if (answer.status != 200) {
            state.SkipWithError("GET /time not answered");
            break;
        }
    }
    const int setDuring = set - setBefore;
    stop = true;
    for (auto& t : setters) t.join();
    if (setDuring == 0) state.SkipWithError("no password was set while the time was read");
    state.counters["p99_ms"] = percentile(ms, 0.99);
    state.counters["p50_ms"] = percentile(ms, 0.50);
    state.counters["passwords_set"] = setDuring;
    state.counters["busy_answers"] = refused.load();
}

// The top 50 of 10,000 players, straight from the store (the time it holds the store's lock).
void BM_TopPlayers(benchmark::State& state) {
    constexpr int kPlayers = 10000;
    static std::shared_ptr<server::PlayerStore> store = [] {
        std::string error;
        std::shared_ptr<server::PlayerStore> s = server::PlayerStore::open(server::Database::kInMemory, error);
        for (int i = 0; i < kPlayers; ++i)
            s->add("top" + std::to_string(i), {{"trophy", std::to_string((i * 7919) % 5000)}, {"ban", i % 97 ? "0" : "1"}});
        return s;
    }();
    static server::RaidStore raids(*store);
    const server::Form form{{"count", "50"}};
    const std::string first = raids.topPlayers(form).body;
    if (store->size() != size_t(kPlayers) || std::count(first.begin(), first.end(), '{') != 51) {
        state.SkipWithError(("not the top 50 of 10,000: " + first.substr(0, 200)).c_str());
        return;
    }
    std::vector<double> ms;
    for (auto _ : state) {
        const auto start = Clock::now();
        benchmark::DoNotOptimize(raids.topPlayers(form));
        ms.push_back(std::chrono::duration<double, std::milli>(Clock::now() - start).count());
    }
    state.counters["p99_ms"] = percentile(ms, 0.99);
}

double rssMegabytes() {
    std::ifstream statm("/proc/self/statm");
    long pages = 0, resident = 0;
    statm >> pages >> resident;
    return static_cast<double>(resident) * static_cast<double>(sysconf(_SC_PAGESIZE)) / (1024.0 * 1024.0);
}

using WebSocket = boost::beast::websocket::stream<boost::asio::ip::tcp::socket>;

std::unique_ptr<WebSocket> chatClient(boost::asio::io_context& io, uint16_t port, const std::string& name) {
    auto ws = std::make_unique<WebSocket>(io);
    ws->next_layer().connect({boost::asio::ip::make_address("127.0.0.1"), port});
    ws->handshake("127.0.0.1", "/");
    ws->text(true);
    ws->write(boost::asio::buffer("08mb_" + name));
    return ws;
}

// A flood of chat lines while 20 readers never read: each reader's queue stops at the cap and the reader is
// closed, so the server's memory stays bounded, and it goes back once they have gone.
void BM_ChatFloodWithReadersThatNeverRead(benchmark::State& state) {
    constexpr int kReaders = 20;
    constexpr size_t kFloodBytes = 400u << 20;
    const std::string line = "18mb_" + std::string(1000, 'f');
    for (auto _ : state) {
        server::ChatServer chat;
        if (!chat.start()) {
            state.SkipWithError("no chat server");
            return;
        }
        const double start = rssMegabytes();
        boost::asio::io_context io;
        std::vector<std::unique_ptr<WebSocket>> readers;
        for (int i = 0; i < kReaders; ++i) readers.push_back(chatClient(io, chat.port(), "reader" + std::to_string(i)));
        auto flooder = chatClient(io, chat.port(), "flooder");
        // The flooder reads its own lines back: it is the one reader that keeps up. Its frames go out as bytes
        // (masked with a zero key) and its echoes come in as bytes, so the two directions need no lock.
        auto& socket = flooder->next_layer();
        std::atomic<size_t> echoed{0};
        std::thread echo([&] {
            std::vector<char> scratch(1 << 16);
            boost::system::error_code ec;
            for (;;) {
                const size_t got = socket.read_some(boost::asio::buffer(scratch), ec);
                if (ec) break;
                echoed += got;
            }
        });
        std::string frame = {char(0x81), char(0x80 | 126), char(line.size() >> 8), char(line.size() & 0xFF), 0, 0, 0, 0};
        frame += line;
        std::atomic<bool> sampling{true};
        std::atomic<double> peak{start};
        std::thread sampler([&] {
            while (sampling) {
                peak = std::max(peak.load(), rssMegabytes());
                std::this_thread::sleep_for(std::chrono::milliseconds(5));
            }
        });
        for (size_t sent = 0; sent < kFloodBytes && chat.clientCount() > 1; sent += line.size())
            boost::asio::write(socket, boost::asio::buffer(frame));
        const size_t left = chat.clientCount();
        // The readers leave (those the server has not closed already); the flooder stays.
        for (auto& reader : readers) {
            boost::beast::error_code ignored;
            reader->next_layer().shutdown(boost::asio::ip::tcp::socket::shutdown_both, ignored);
            reader->next_layer().close(ignored);
        }
        readers.clear();
        for (int i = 0; i < 200 && chat.clientCount() > 1; ++i) std::this_thread::sleep_for(std::chrono::milliseconds(10));
        std::this_thread::sleep_for(std::chrono::milliseconds(200));
        sampling = false;
        sampler.join();
        const double after = rssMegabytes();
        boost::beast::error_code ignored;
        socket.shutdown(boost::asio::ip::tcp::socket::shutdown_both, ignored);
        echo.join();
        chat.stop();
        if (echoed < (1u << 20)) {
            state.SkipWithError("the flood did not reach the server");
            return;
        }
        state.counters["rss_start_mb"] = start;
        state.counters["rss_peak_mb"] = peak.load();
        state.counters["rss_after_mb"] = after;
        state.counters["readers_left_at_the_end"] = double(left) - 1;
    }
}

}  // namespace

BENCHMARK(BM_SaveUser)->UseRealTime()->Threads(1)->Threads(4)->Threads(8);
BENCHMARK(BM_GetUserData)->UseRealTime()->Threads(1)->Threads(4)->Threads(8);
BENCHMARK(BM_TimeWhileSettingPasswords)->UseRealTime()->Iterations(20000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_TopPlayers)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ChatFloodWithReadersThatNeverRead)->UseRealTime()->Iterations(1)->Unit(benchmark::kMillisecond);

int main(int argc, char** argv) { return bench::runWithSummary(argc, argv, "bench_server"); }
