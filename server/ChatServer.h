// ChatServer: the chat server. Clients send lines of a code, a language
// number, a game tag, "_" and a text ("08mb_Oak": code 0, language 8, tag
// "mb", text "Oak"); the server broadcasts to every client:
//   code 0 (join)     "0<name>"            and remembers the client's name;
//   code 1 (message)  "1<name> : <text>"   (lines start with the sender's name);
//   code 2 (quit)     "2<name>".
// A client that disconnects after joining without quitting is announced as
// quit. Malformed lines are ignored.
#pragma once
#include <map>
#include <string>

#include "server/WebSocketServer.h"

namespace server {

class ChatServer : public WebSocketServer {
public:
    ~ChatServer() override { stop(); }

    struct Line {
        int code;
        int language;
        std::string tag;
        std::string text;
    };
    // False for anything that is not a chat line.
    static bool parseLine(const std::string& data, Line& line);

protected:
    void onFrame(int client, const std::string& data, bool binary) override;
    void onClosed(int client) override;

private:
    std::mutex _chatMutex;
    std::map<int, std::string> _names;
};

}  // namespace server
