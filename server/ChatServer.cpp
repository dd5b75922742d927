#include "server/ChatServer.h"

#include <cctype>
#include <cstdio>

#include "server/Log.h"

namespace server {

namespace {
// A server line: the code character, then the payload.
std::string serverLine(char code, const std::string& payload) {
    std::string line(1, code);
    line += payload;
    return line;
}
}  // namespace

bool ChatServer::parseLine(const std::string& data, Line& line) {
    if (data.size() < 2 || data[0] < '0' || data[0] > '2') return false;
    line.code = data[0] - '0';
    size_t i = 1;
    int language = 0, digits = 0;
    while (i < data.size() && std::isdigit(static_cast<unsigned char>(data[i])) && digits < 2) {
        language = language * 10 + (data[i] - '0');
        ++i;
        ++digits;
    }
    if (!digits) return false;
    size_t sep = data.find('_', i);
    if (sep == std::string::npos || sep == i) return false;
    line.language = language;
    line.tag = data.substr(i, sep - i);
    line.text = data.substr(sep + 1);
    return true;
}

void ChatServer::onFrame(int client, const std::string& data, bool binary) {
    Line line;
    if (binary || !parseLine(data, line)) {
        log::info("chat: ignored a malformed line from client %d", client);
        return;
    }
    std::lock_guard<std::mutex> lock(_chatMutex);
    switch (line.code) {
        case 0:
            log::verbose("chat: client %d joined as \"%s\"", client, line.text.c_str());
            _names[client] = line.text;
            broadcast(serverLine('0', line.text));
            break;
        case 1: {
            auto name = _names.find(client);
            broadcast(serverLine('1', (name != _names.end() ? name->second + " : " : std::string()) + line.text));
            break;
        }
        case 2:
            log::verbose("chat: client %d quit", client);
            broadcast(serverLine('2', line.text));
            _names.erase(client);
            break;
    }
}

void ChatServer::onClosed(int client) {
    std::lock_guard<std::mutex> lock(_chatMutex);
    auto name = _names.find(client);
    if (name == _names.end()) return;
    std::string text = name->second;
    _names.erase(name);
    broadcast(serverLine('2', text));
}

}  // namespace server
