/*
 * Takes an address apart from left to right: scheme, authority, then path and query, each checked
 * before the next is examined. The first check that does not hold ends the parse through fail(),
 * which records the reason. The parts are gathered in locals and copied to the caller's Url only
 * at the end, so a refused address leaves that object as it was.
 */
#include "network/Url.h"

#include <cctype>

namespace engine::network {

namespace {
struct SchemePort {
    const char* scheme;
    uint16_t port;
};
const SchemePort kSchemes[] = {{"http", 80}, {"https", 443}, {"ws", 80}, {"wss", 443}};

// Always false, so a check can store its reason and leave parse() in one statement; a null `error`
// is allowed.
bool fail(std::string* error, const char* reason) {
    if (error) *error = reason;
    return false;
}

bool isHostChar(char c) {
    return std::isalnum(static_cast<unsigned char>(c)) || c == '-' || c == '.' || c == '_';
}

// Path and query characters: printable ASCII without space, '#', '"', '<', '>' and '\\'
// (percent escapes pass as themselves; UTF-8 must be percent-encoded by the caller).
bool isTargetChar(char c) {
    unsigned char u = static_cast<unsigned char>(c);
    if (u <= 0x20 || u >= 0x7f) return false;
    switch (c) {
        case '#': case '"': case '<': case '>': case '\\':
            return false;
        default:
            return true;
    }
}
}  // namespace

bool Url::parse(const std::string& text, Url& out, std::string* error) {
    if (text.size() > 8192) return fail(error, "address too long");
    size_t sep = text.find("://");
    if (sep == std::string::npos || sep == 0) return fail(error, "no scheme");
    std::string scheme;
    for (size_t i = 0; i < sep; ++i) scheme += static_cast<char>(std::tolower(static_cast<unsigned char>(text[i])));
    // Zero doubles as "not found", since no entry of the table has port 0.
    uint16_t defaultPort = 0;
    for (const SchemePort& s : kSchemes)
        if (scheme == s.scheme) defaultPort = s.port;
    if (!defaultPort) return fail(error, "unsupported scheme");

    size_t authorityBegin = sep + 3;
    size_t authorityEnd = text.find_first_of("/?", authorityBegin);
    if (authorityEnd == std::string::npos) authorityEnd = text.size();
    std::string authority = text.substr(authorityBegin, authorityEnd - authorityBegin);
    if (authority.empty()) return fail(error, "no host");
    if (authority.find('@') != std::string::npos) return fail(error, "user info is not accepted");

    std::string host, portText;
    if (authority[0] == '[') {
        size_t close = authority.find(']');
        if (close == std::string::npos || close == 1) return fail(error, "bad IPv6 host");
        host = authority.substr(1, close - 1);
        for (char c : host)
            if (!std::isxdigit(static_cast<unsigned char>(c)) && c != ':' && c != '.')
                return fail(error, "bad IPv6 host");
        if (close + 1 < authority.size()) {
            if (authority[close + 1] != ':') return fail(error, "bad IPv6 host");
            // In "[::1]:8080" the bracket closes at index 4, so the port text starts at index 6.
            portText = authority.substr(close + 2);
            if (portText.empty()) return fail(error, "empty port");
        }
    } else {
        size_t colon = authority.find(':');
        // Without a colon the count is npos and the whole authority is the host. An unbracketed
        // "::1" splits at its first colon, leaving an empty host that is refused below.
        host = authority.substr(0, colon);
        if (colon != std::string::npos) {
            portText = authority.substr(colon + 1);
            if (portText.empty()) return fail(error, "empty port");
        }
        if (host.empty() || host.size() > 253) return fail(error, "bad host");
        for (char c : host)
            if (!isHostChar(c)) return fail(error, "bad character in host");
        if (host.front() == '.' || host.front() == '-' || host.find("..") != std::string::npos)
            return fail(error, "bad host");
    }

    uint32_t port = defaultPort;
    if (!portText.empty()) {
        // Five digits keep the sum at 99999 or less, far from overflowing; "00080" is read as 80.
        if (portText.size() > 5) return fail(error, "bad port");
        port = 0;
        for (char c : portText) {
            if (!std::isdigit(static_cast<unsigned char>(c))) return fail(error, "bad port");
            port = port * 10 + static_cast<uint32_t>(c - '0');
        }
        if (port == 0 || port > 65535) return fail(error, "port out of range");
    }

    std::string target = text.substr(authorityEnd);
    for (char c : target)
        if (!isTargetChar(c)) return fail(error, "bad character in path");
    if (target.empty() || target[0] == '?') target = "/" + target;

    out.scheme = scheme;
    out.host = host;
    out.port = static_cast<uint16_t>(port);
    out.target = target;
    if (error) error->clear();
    return true;
}

}  // namespace engine::network
