/*
 * Parses each text frame into a code, language, tag and text, then acts on it under _chatMutex: a
 * join registers a name, a message goes out under the sender's registered name, and a quit or a
 * closed connection frees the name. The two maps mirror each other, client to name and name to
 * client, so join and leave change both together.
 */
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
    // The size test comes first, so data[0] is not read from an empty frame. Only codes 0 to 2
    // pass, which is why the switch in onFrame has no default.
    if (data.size() < 2 || data[0] < '0' || data[0] > '2') return false;
    line.code = data[0] - '0';
    size_t i = 1;
    int language = 0, digits = 0;
    // At most two digits are taken, so a third one begins the tag: "1123x_hi" gives code 1,
    // language 12, tag "3x" and text "hi".
    while (i < data.size() && std::isdigit(static_cast<unsigned char>(data[i])) && digits < 2) {
        language = language * 10 + (data[i] - '0');
        ++i;
        ++digits;
    }
    if (!digits) return false;
    // The first "_" ends the tag, so the text may hold more of them. An empty text passes here; an
    // empty tag does not.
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
    if (line.text.find('\0') != std::string::npos) {
        log::info("chat: ignored a line with a NUL from client %d", client);
        return;
    }
    // Held through the broadcast, so names change and are announced in the same order.
    std::lock_guard<std::mutex> lock(_chatMutex);
    auto name = _names.find(client);
    switch (line.code) {
        case 0:
            join(client, line.text);
            break;
        case 1:
            if (name == _names.end()) {
                log::info("chat: client %d spoke before it joined; ignored", client);
            } else if (line.text.size() > kMaxText) {
                log::info("chat: ignored a text of %zu bytes from client %d (at most %zu)", line.text.size(), client,
                          kMaxText);
            } else {
                broadcast(serverLine('1', name->second + " : " + line.text));
            }
            break;
        case 2:
            if (name == _names.end()) {
                log::info("chat: client %d quit before it joined; ignored", client);
                break;
            }
            log::verbose("chat: client %d quit", client);
            leave(client);
            break;
    }
}

void ChatServer::join(int client, const std::string& name) {
    if (name.empty() || name.size() > kMaxName) {
        log::info("chat: client %d joined with a name of %zu bytes; ignored", client, name.size());
        return;
    }
    auto own = _names.find(client);
    // Tested before _owners: otherwise a client repeating its own join would be told that its name
    // is taken.
    if (own != _names.end()) {
        if (own->second != name) log::info("chat: client %d, joined already, joined again as another; ignored", client);
        return;
    }
    if (_owners.count(name)) {
        log::info("chat: client %d joined with a name in use; refused", client);
        send(client, kNameTaken);
        return;
    }
    log::verbose("chat: client %d joined as \"%s\"", client, name.c_str());
    _names[client] = name;
    _owners[name] = client;
    broadcast(serverLine('0', name));
}

void ChatServer::leave(int client) {
    auto name = _names.find(client);
    if (name == _names.end()) return;
    // A copy, because erasing the entry destroys the string that the broadcast still needs.
    const std::string text = name->second;
    _owners.erase(text);
    _names.erase(name);
    broadcast(serverLine('2', text));
}

void ChatServer::onClosed(int client) {
    std::lock_guard<std::mutex> lock(_chatMutex);
    // After a quit the client has no entry left, so its closing is not announced a second time.
    leave(client);
}

}  // namespace server
