/*
 * Reads the server's address, ports, time-outs and reply limit from LocalConfig on each call,
 * giving a default and bounds for every number, and joins the address parts into URLs. A host or
 * scheme that fails its check is logged and replaced by the default.
 */
#include "network/ServerConfig.h"

#include "base/Log.h"
#include "network/Url.h"
#include "platform/LocalConfig.h"

namespace engine::network {

namespace {
const char* const kDefaultHost = "127.0.0.1";
}

std::string ServerConfig::host() {
    std::string value = LocalConfig::getInstance()->getString("server_host", kDefaultHost);
    Url url;
    // Wrapping the value in a URL lets the parser check it. A path such as "box/x" makes the
    // target "/x/" and a port such as "box:81" makes the port 81, so both fall back to the
    // default.
    if (!Url::parse("http://" + value + "/", url) || url.target != "/" || url.port != 80) {
        log("config server_host: \"%s\" is not a host name; using %s", value.c_str(), kDefaultHost);
        return kDefaultHost;
    }
    return value;
}

std::string ServerConfig::httpScheme() {
    std::string value = LocalConfig::getInstance()->getString("server_scheme", "http");
    if (value != "http" && value != "https") {
        log("config server_scheme: \"%s\" is neither http nor https; using http", value.c_str());
        return "http";
    }
    return value;
}

// Follows the HTTP scheme, so one setting decides on encryption for both kinds of connection.
std::string ServerConfig::webSocketScheme() { return httpScheme() == "https" ? "wss" : "ws"; }

int ServerConfig::port(const char* key, int def) { return LocalConfig::getInstance()->getInt(key, def, 1, 65535); }

// Only slot 1 has its own port; any other number, 0 or 7 alike, gets the main one.
int ServerConfig::gamePort(int slot) { return slot == 1 ? port("game_port_alt", 8109) : port("game_port", 8103); }
int ServerConfig::chatPort() { return port("chat_port", 8104); }
int ServerConfig::relayPort() { return port("relay_port", 8105); }

std::string ServerConfig::gameServerUrl(int slot) {
    return httpScheme() + "://" + host() + ":" + std::to_string(gamePort(slot));
}

std::string ServerConfig::webSocketUrl(int portNumber) {
    return webSocketScheme() + "://" + host() + ":" + std::to_string(portNumber);
}

int ServerConfig::httpConnectTimeout() {
    return LocalConfig::getInstance()->getInt("http_connect_timeout", 10, 1, 600);
}
int ServerConfig::httpTimeout() { return LocalConfig::getInstance()->getInt("http_timeout", 30, 1, 3600); }
size_t ServerConfig::httpMaxReplyBytes() {
    // The default 32 << 20 is 33554432 bytes; the upper bound 1 << 30 still fits a 32-bit int.
    return static_cast<size_t>(
        LocalConfig::getInstance()->getInt("http_max_reply_bytes", 32 << 20, 1024, 1 << 30));
}
int ServerConfig::webSocketConnectTimeout() {
    return LocalConfig::getInstance()->getInt("ws_connect_timeout", 10, 1, 600);
}
double ServerConfig::webSocketIdleTimeout() {
    return LocalConfig::getInstance()->getDouble("ws_idle_timeout", 30, 0.1, 3600);
}

}  // namespace engine::network
