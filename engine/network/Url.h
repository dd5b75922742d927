// Url: a strict parser for the absolute addresses the network clients accept,
// scheme://host[:port][/path][?query]. Only http, https, ws and wss are
// accepted; the host is a DNS name, an IPv4 address or a bracketed IPv6
// address; user info, fragments, control bytes, spaces and ports outside
// 1..65535 are refused. Anything that does not parse is refused with a
// reason, never half-used.
#pragma once
#include <cstdint>
#include <string>

namespace engine::network {

struct Url {
    std::string scheme;  // lower case
    std::string host;    // without brackets for IPv6
    uint16_t port = 0;   // the scheme's default when the address names none
    std::string target;  // path and query, at least "/"
    bool secure() const { return scheme == "https" || scheme == "wss"; }

    // True and fills `out` when `text` is a well-formed address; otherwise
    // false with `error` saying why.
    static bool parse(const std::string& text, Url& out, std::string* error = nullptr);
};

}  // namespace engine::network
