// ChatServer: the chat server. Clients send lines of a code, a language
// number, a game tag, "_" and a text ("08mb_Oak": code 0, language 8, tag
// "mb", text "Oak"); the server broadcasts to every client:
//   code 0 (join)     "0<name>"            and the name is the client's;
//   code 1 (message)  "1<name> : <text>"   (lines start with the sender's name);
//   code 2 (quit)     "2<name>"            and the name is free again.
// A name belongs to the connection that joined with it until that connection
// quits or leaves: a second join with a name in use is refused (that client
// alone hears "1same name exist", which the game shows in its language), a
// client without a name can neither speak nor quit, and a quit is announced
// only for the quitting client's own name, whatever its line says. A client
// that disconnects after joining without quitting is announced as quit.
// Malformed lines, names past kMaxName and texts past kMaxText are ignored
// with a log line; a frame past kMaxLine ends its connection.
#pragma once
#include <map>
#include <string>

#include "server/WebSocketServer.h"

namespace server {

class ChatServer : public WebSocketServer {
public:
    static constexpr size_t kMaxLine = 4096;
    static constexpr size_t kMaxName = 64;
    static constexpr size_t kMaxText = 1024;
    // The line a refused join hears: a key of the game's language sheet.
    static constexpr const char* kNameTaken = "1same name exist";

    ChatServer() { setMaxFrame(kMaxLine); }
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
    // Callers hold _chatMutex.
    void join(int client, const std::string& name);
    void leave(int client);

    std::mutex _chatMutex;
    std::map<int, std::string> _names;   // each named client's name
    std::map<std::string, int> _owners;  // each name's client
};

}  // namespace server
