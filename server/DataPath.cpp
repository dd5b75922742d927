/*
 * Builds the default path of the player store from the environment and, as a separate step,
 * creates the folders above a given file.
 */
#include "server/DataPath.h"

#include <cstdlib>
#include <filesystem>
#include <pwd.h>
#include <unistd.h>

namespace server {

std::string defaultDataFile() {
    std::string base;
    const char* xdg = std::getenv("XDG_DATA_HOME");
    // The XDG rule: a relative XDG_DATA_HOME is invalid and ignored.
    if (xdg && xdg[0] == '/') {
        base = xdg;
    } else {
        const char* home = std::getenv("HOME");
        // An empty HOME counts as unset: the user's entry in the password database is next, then
        // "/tmp".
        if (!home || !*home) {
            const passwd* pw = getpwuid(getuid());
            home = pw ? pw->pw_dir : "/tmp";
        }
        base = std::string(home) + "/.local/share";
    }
    return base + "/mossbrand-server/players.db";
}

bool makeParentFolders(const std::string& file, std::string& error) {
    const std::filesystem::path parent = std::filesystem::path(file).parent_path();
    // A bare name such as "players.db" has no parent, so there is nothing to create.
    if (parent.empty()) return true;
    std::error_code ec;
    std::filesystem::create_directories(parent, ec);
    if (ec) {
        error = "cannot make the folder " + parent.string() + ": " + ec.message();
        return false;
    }
    return true;
}

}  // namespace server
