// BlockingClient: one keep-alive HTTP/1.1 connection to a local server,
// one request at a time, for tests and benchmarks of the servers that need
// exact control of the wire (threads of their own, a connection kept open,
// a body of any size). Not thread-safe: one client per thread.
#pragma once
#include <boost/asio/connect.hpp>
#include <boost/asio/io_context.hpp>
#include <boost/asio/ip/tcp.hpp>
#include <boost/beast/core.hpp>
#include <boost/beast/http.hpp>
#include <rapidjson/document.h>
#include <cstdint>
#include <string>
#include <vector>

namespace loopback {

class BlockingClient {
public:
    explicit BlockingClient(uint16_t port, const std::string& host = "127.0.0.1") : _host(host), _port(port) {}

    struct Answer {
        bool ok = false;  // an answer came (false: the connection failed or closed first)
        int status = 0;
        std::string body;
    };

    // POSTs a form body to "/mb/<method>/".
    Answer post(const std::string& method, const std::string& form) {
        return request(boost::beast::http::verb::post, "/mb/" + method + "/", form);
    }
    Answer get(const std::string& path) { return request(boost::beast::http::verb::get, path, ""); }

    // `headers` are sent besides the host, content type and length.
    Answer request(boost::beast::http::verb verb, const std::string& target, const std::string& body,
                   const std::vector<std::pair<std::string, std::string>>& headers = {}) {
        namespace http = boost::beast::http;
        Answer answer;
        if (!_stream.socket().is_open() && !open()) return answer;
        http::request<http::string_body> req(verb, target, 11);
        req.set(http::field::host, _host);
        for (const auto& [name, value] : headers) req.set(name, value);
        if (verb == http::verb::post) req.set(http::field::content_type, "application/x-www-form-urlencoded");
        req.body() = body;
        req.prepare_payload();
        req.keep_alive(true);
        boost::beast::error_code ec;
        http::write(_stream, req, ec);
        http::response_parser<http::string_body> parser;
        parser.body_limit(64u << 20);
        if (!ec) http::read(_stream, _buffer, parser, ec);
        if (ec) {
            close();
            return answer;
        }
        answer.ok = true;
        answer.status = static_cast<int>(parser.get().result_int());
        answer.body = parser.get().body();
        if (!parser.get().keep_alive()) close();
        return answer;
    }

    void close() {
        boost::beast::error_code ignored;
        _stream.socket().shutdown(boost::asio::ip::tcp::socket::shutdown_both, ignored);
        _stream.close();
        _buffer.clear();
    }

private:
    bool open() {
        boost::beast::error_code ec;
        boost::asio::ip::tcp::resolver resolver(_io);
        auto endpoints = resolver.resolve(_host, std::to_string(_port), ec);
        if (!ec) _stream.connect(endpoints, ec);
        if (!ec) _stream.socket().set_option(boost::asio::ip::tcp::no_delay(true), ec);
        return !ec;
    }

    boost::asio::io_context _io;
    boost::beast::tcp_stream _stream{_io};
    boost::beast::flat_buffer _buffer;
    std::string _host;
    uint16_t _port;
};

// The member `name` of a JSON object reply as text (integers written out); "<none>" when absent.
inline std::string replyMember(const std::string& json, const char* name) {
    rapidjson::Document doc;
    doc.Parse(json.c_str());
    if (doc.HasParseError() || !doc.IsObject() || !doc.HasMember(name)) return "<none>";
    const rapidjson::Value& v = doc[name];
    if (v.IsString()) return v.GetString();
    if (v.IsInt()) return std::to_string(v.GetInt());
    return "<other>";
}

}  // namespace loopback
