/*
 * Turns "key = value" text into a Settings value. Loading reads the whole file into a string and
 * hands it to the parser, which fills a copy of the caller's settings and assigns it back once
 * every line has passed. A failed call therefore changes nothing but the error text.
 */
#include "server/Settings.h"

#include <cstdlib>
#include <fstream>
#include <sstream>

namespace server {

namespace {

// Strips "\r" as well, which std::getline leaves at the end of lines written with CRLF. Blank text
// gives "".
std::string trimmed(const std::string& text) {
    const size_t first = text.find_first_not_of(" \t\r");
    if (first == std::string::npos) return "";
    return text.substr(first, text.find_last_not_of(" \t\r") - first + 1);
}

// A whole number in [low, high]; false when the text is none.
bool readNumber(const std::string& text, long long low, long long high, long long& out) {
    // Digits only, so a sign, a decimal point or an inner space is refused. The cap of 12
    // characters keeps strtoll far from overflow; leading zeros count towards it.
    if (text.empty() || text.find_first_not_of("0123456789") != std::string::npos || text.size() > 12) return false;
    out = std::strtoll(text.c_str(), nullptr, 10);
    return out >= low && out <= high;
}

}  // namespace

bool Settings::parse(const std::string& text, Settings& out, std::string& error) {
    // Starts from the caller's values, so a key the text leaves out keeps its value; of a repeated
    // key the last line wins.
    Settings settings = out;
    std::istringstream lines(text);
    std::string line;
    for (int number = 1; std::getline(lines, line); ++number) {
        line = trimmed(line);
        if (line.empty() || line[0] == '#') continue;
        const size_t eq = line.find('=');
        const std::string where = "settings line " + std::to_string(number);
        if (eq == std::string::npos) {
            error = where + ": no \"key = value\"";
            return false;
        }
        // Only the first "=" splits: "admin_token = ab=c" gives the value "ab=c".
        const std::string key = trimmed(line.substr(0, eq)), value = trimmed(line.substr(eq + 1));
        long long n = 0;
        bool good = true;
        if (key == "admin_token") {
            settings.adminToken = value;
        } else if (key == "registrations_per_minute") {
            good = readNumber(value, 0, 1000000, n);
            settings.registrationsPerMinute = static_cast<int>(n);
        } else if (key == "logins_per_minute") {
            good = readNumber(value, 0, 1000000, n);
            settings.loginsPerMinute = static_cast<int>(n);
        } else if (key == "hash_threads") {
            good = readNumber(value, 1, 64, n);
            settings.hashThreads = static_cast<unsigned>(n);
        } else if (key == "hash_queue") {
            good = readNumber(value, 1, 100000, n);
            settings.hashQueue = static_cast<size_t>(n);
        } else if (key == "send_queue_bytes") {
            good = readNumber(value, 4096, 1ll << 30, n);
            settings.sendQueueBytes = static_cast<size_t>(n);
        } else {
            error = where + ": no setting \"" + key + "\"";
            return false;
        }
        // An out-of-range number has already been stored by now, but only in the local copy, which
        // this return drops.
        if (!good) {
            error = where + ": \"" + value + "\" is no value for " + key;
            return false;
        }
    }
    out = settings;
    return true;
}

bool Settings::load(const std::string& path, Settings& out, std::string& error) {
    std::ifstream in(path);
    if (!in) {
        error = "cannot read the settings file " + path;
        return false;
    }
    std::ostringstream text;
    text << in.rdbuf();
    if (!parse(text.str(), out, error)) {
        error = path + ": " + error;
        return false;
    }
    return true;
}

}  // namespace server
