#include "servers/GameServer.h"

#include <boost/asio/post.hpp>
#include <boost/beast/core.hpp>
#include <boost/beast/http.hpp>
#include <cctype>

namespace loopback {

namespace asio = boost::asio;
namespace beast = boost::beast;
namespace http = beast::http;
using tcp = asio::ip::tcp;

struct GameServer::Session : std::enable_shared_from_this<GameServer::Session> {
    Session(GameServer* owner, tcp::socket socket) : server(owner), stream(std::move(socket)) {}

    GameServer* server;
    beast::tcp_stream stream;
    beast::flat_buffer buffer;
    std::unique_ptr<http::request_parser<http::string_body>> parser;
    bool keepAlive = false;
    unsigned version = 11;

    void read() {
        parser = std::make_unique<http::request_parser<http::string_body>>();
        parser->body_limit(64u << 20);
        auto me = shared_from_this();
        http::async_read(stream, buffer, *parser, [me](beast::error_code ec, size_t) {
            if (ec) return me->shut();
            me->onRequest();
        });
    }

    void onRequest() {
        const auto& req = parser->get();
        keepAlive = req.keep_alive();
        version = req.version();
        HttpExchange exchange;
        exchange.method = std::string(req.method_string());
        exchange.target = std::string(req.target());
        exchange.path = exchange.target.substr(0, exchange.target.find('?'));
        for (const auto& field : req) {
            std::string name(field.name_string());
            for (char& c : name) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
            exchange.headers[name] = std::string(field.value());
        }
        exchange.body = req.body();
        auto type = exchange.headers.find("content-type");
        if (type != exchange.headers.end() && type->second.find("application/x-www-form-urlencoded") == 0)
            exchange.form = parseForm(exchange.body);
        bool held = false;
        HttpReply reply = server->handle(std::move(exchange), shared_from_this(), held);
        if (!held) respond(reply);
    }

    void respond(const HttpReply& reply) {
        if (reply.drop) return shut();
        auto res = std::make_shared<http::response<http::string_body>>(static_cast<http::status>(reply.status),
                                                                         version);
        res->set(http::field::server, "mossbrand-loopback");
        res->set(http::field::content_type, reply.contentType);
        res->keep_alive(keepAlive);
        res->body() = reply.body;
        res->prepare_payload();
        auto me = shared_from_this();
        http::async_write(stream, *res, [me, res](beast::error_code ec, size_t) {
            if (ec || !me->keepAlive) return me->shut();
            me->read();
        });
    }

    void shut() {
        beast::error_code ignored;
        stream.socket().shutdown(tcp::socket::shutdown_both, ignored);
        stream.socket().close(ignored);
    }
};

GameServer::GameServer(const std::string& apiName) : _apiName(apiName) { installDefaults(); }

GameServer::~GameServer() { stop(); }

void GameServer::installDefaults() {
    route("GET", "/time", [this](const HttpExchange&) { return HttpReply::text(timeText(now())); });
    route("GET", "/checkVersion", [this](const HttpExchange&) {
        return HttpReply::json("{\"aosVersionCode\":\"313\",\"serverMaintenance\":\"0\",\"rewardCode\":\"0_0\","
                               "\"rewardMsg\":\"\",\"time\":\"" + timeText(now()) + "\"}");
    });
    _players.install(*this);
}

void GameServer::onSocket(tcp::socket socket) {
    auto session = std::make_shared<Session>(this, std::move(socket));
    {
        std::lock_guard<std::mutex> lock(_mutex);
        _sessions.push_back(session);
    }
    session->read();
}

void GameServer::onStop() {
    std::vector<std::weak_ptr<Session>> sessions;
    std::map<std::string, std::vector<std::pair<std::shared_ptr<Session>, HttpReply>>> held;
    {
        std::lock_guard<std::mutex> lock(_mutex);
        sessions.swap(_sessions);
        held.swap(_held);
    }
    for (auto& weak : sessions)
        if (auto s = weak.lock()) s->shut();
}

HttpReply GameServer::handle(HttpExchange exchange, const std::shared_ptr<Session>& session, bool& held) {
    std::unique_lock<std::mutex> lock(_mutex);
    _requests.push_back(exchange);
    auto scripted = _scripts.find(exchange.path);
    if (scripted != _scripts.end() && !scripted->second.empty()) {
        HttpReply reply = scripted->second.front();
        scripted->second.erase(scripted->second.begin());
        if (reply.hold) {
            held = true;
            _held[exchange.path].emplace_back(session, reply);
        }
        return reply;
    }
    auto route = _routes.find({exchange.method, exchange.path});
    if (route != _routes.end()) {
        Route handler = route->second;
        lock.unlock();
        return handler(exchange);
    }
    const std::string prefix = "/" + _apiName + "/";
    if (exchange.method == "POST" && exchange.path.compare(0, prefix.size(), prefix) == 0) {
        std::string name = exchange.path.substr(prefix.size());
        if (!name.empty() && name.back() == '/') name.pop_back();
        auto method = _apiMethods.find(name);
        if (method == _apiMethods.end()) return HttpReply::json("{\"error\":\"unknown method\"}");
        FormMethod handler = method->second;
        lock.unlock();
        return handler(exchange.form.empty() ? parseForm(exchange.body) : exchange.form, exchange);
    }
    return HttpReply::json("{\"error\":\"not found\"}", 404);
}

void GameServer::route(const std::string& method, const std::string& path, Route handler) {
    std::lock_guard<std::mutex> lock(_mutex);
    _routes[{method, path}] = std::move(handler);
}

void GameServer::apiMethod(const std::string& name, FormMethod handler) {
    std::lock_guard<std::mutex> lock(_mutex);
    _apiMethods[name] = std::move(handler);
}

void GameServer::script(const std::string& path, HttpReply reply) {
    std::lock_guard<std::mutex> lock(_mutex);
    _scripts[path].push_back(std::move(reply));
}

size_t GameServer::release(const std::string& path) {
    std::vector<std::pair<std::shared_ptr<Session>, HttpReply>> held;
    {
        std::lock_guard<std::mutex> lock(_mutex);
        auto it = _held.find(path);
        if (it == _held.end()) return 0;
        held.swap(it->second);
        _held.erase(it);
    }
    for (auto& entry : held) {
        HttpReply reply = entry.second;
        reply.hold = false;
        std::shared_ptr<Session> session = entry.first;
        asio::post(io(), [session, reply] { session->respond(reply); });
    }
    return held.size();
}

size_t GameServer::heldCount(const std::string& path) const {
    std::lock_guard<std::mutex> lock(_mutex);
    auto it = _held.find(path);
    return it == _held.end() ? 0 : it->second.size();
}

std::vector<HttpExchange> GameServer::requests() const {
    std::lock_guard<std::mutex> lock(_mutex);
    return _requests;
}

std::vector<HttpExchange> GameServer::requestsFor(const std::string& path) const {
    std::vector<HttpExchange> out;
    for (const HttpExchange& e : requests())
        if (e.path == path) out.push_back(e);
    return out;
}

void GameServer::setClock(std::function<std::time_t()> clock) {
    std::lock_guard<std::mutex> lock(_mutex);
    _clock = std::move(clock);
}

std::time_t GameServer::now() const {
    std::function<std::time_t()> clock;
    {
        std::lock_guard<std::mutex> lock(_mutex);
        clock = _clock;
    }
    return clock ? clock() : std::time(nullptr);
}

std::string GameServer::timeText(std::time_t t) {
    std::tm tm{};
    gmtime_r(&t, &tm);
    char text[32];
    std::strftime(text, sizeof text, "%Y-%m-%d %H:%M:%S", &tm);
    return text;
}

std::string GameServer::percentDecode(const std::string& text) {
    std::string out;
    for (size_t i = 0; i < text.size(); ++i) {
        char c = text[i];
        if (c == '+') {
            out += ' ';
        } else if (c == '%' && i + 2 < text.size() && std::isxdigit(static_cast<unsigned char>(text[i + 1])) &&
                   std::isxdigit(static_cast<unsigned char>(text[i + 2]))) {
            out += static_cast<char>(std::stoi(text.substr(i + 1, 2), nullptr, 16));
            i += 2;
        } else {
            out += c;
        }
    }
    return out;
}

std::map<std::string, std::string> GameServer::parseForm(const std::string& body) {
    std::map<std::string, std::string> form;
    size_t start = 0;
    while (start <= body.size()) {
        size_t end = body.find('&', start);
        if (end == std::string::npos) end = body.size();
        std::string field = body.substr(start, end - start);
        if (!field.empty()) {
            size_t eq = field.find('=');
            form[percentDecode(field.substr(0, eq))] = eq == std::string::npos ? "" : percentDecode(field.substr(eq + 1));
        }
        start = end + 1;
    }
    return form;
}

}  // namespace loopback
