// Where the game server keeps its player store by default:
// "$XDG_DATA_HOME/mossbrand-server/players.db", or
// "~/.local/share/mossbrand-server/players.db" when XDG_DATA_HOME is unset.
#pragma once
#include <string>

namespace server {

std::string defaultDataFile();
// Creates the folders above `file` that are missing; false (with `error`) when it cannot.
bool makeParentFolders(const std::string& file, std::string& error);

}  // namespace server
