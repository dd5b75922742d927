/*
 * Answers typed configuration reads by searching the overrides, then the environment, then a
 * parsed copy of the file. The typed getters all go through lookup, which takes the mutex and
 * loads the file on the first search that gets that far. They convert the text after the lock is
 * released and fall back to the caller's default when it does not fit.
 */
#include "platform/LocalConfig.h"

#include <cctype>
#include <cmath>
#include <cstdlib>
#include <sstream>

#include "base/Log.h"
#include "base/NumberText.h"
#include "storage/FileUtils.h"

namespace engine {

namespace {
// A text of nothing but spaces gives the empty text, as the second loop stops at begin. The casts
// matter because isspace is undefined for negative char values.
std::string trim(const std::string& text) {
    size_t begin = 0, end = text.size();
    while (begin < end && std::isspace(static_cast<unsigned char>(text[begin]))) ++begin;
    while (end > begin && std::isspace(static_cast<unsigned char>(text[end - 1]))) --end;
    return text.substr(begin, end - begin);
}
}  // namespace

LocalConfig* LocalConfig::getInstance() {
    static LocalConfig* instance = new LocalConfig();
    return instance;
}

// Only letters change; digits, underscores and dots pass through as they are.
std::string LocalConfig::environmentName(const std::string& key) {
    std::string name = "MOSSBRAND_";
    for (char c : key) name += static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    return name;
}

// Only marks the file as unread; the next lookup that finds neither an override nor an environment
// value reads it again. Overrides are kept.
void LocalConfig::reload() {
    std::lock_guard<std::mutex> lock(_mutex);
    _loaded = false;
    _file.clear();
}

// The caller must hold _mutex. It is not recursive, so locking it here would deadlock.
void LocalConfig::loadIfNeeded() const {
    if (_loaded) return;
    // Set before the file is looked for, so a missing file is remembered too and not searched for
    // on each lookup. A file created later is seen only after reload.
    _loaded = true;
    const std::string path = FileUtils::getInstance()->getWritablePath() + kFileName;
    if (!FileUtils::getInstance()->isFileExist(path)) return;
    std::istringstream in(FileUtils::getInstance()->getStringFromFile(path));
    std::string line;
    int number = 0;
    while (std::getline(in, line)) {
        ++number;
        std::string text = trim(line);
        // A '#' starts a comment only at the beginning of a line: "a = b # c" gives the value "b #
        // c".
        if (text.empty() || text[0] == '#') continue;
        size_t eq = text.find('=');
        if (eq == std::string::npos || trim(text.substr(0, eq)).empty()) {
            log("%s:%d: not a \"key = value\" line, ignored", kFileName, number);
            continue;
        }
        // The split is at the first '=', so "k = a=b" gives "a=b". An empty value is stored as
        // such, and a key given twice keeps its last value.
        _file[trim(text.substr(0, eq))] = trim(text.substr(eq + 1));
    }
}

// Leaves value untouched when it returns false.
bool LocalConfig::lookup(const std::string& key, std::string& value) const {
    std::lock_guard<std::mutex> lock(_mutex);
    auto o = _overrides.find(key);
    if (o != _overrides.end()) {
        value = o->second;
        return true;
    }
    // The environment is asked on each lookup and not cached. A variable that is set but empty
    // counts as found and hides the file's value.
    if (const char* env = std::getenv(environmentName(key).c_str())) {
        value = env;
        return true;
    }
    loadIfNeeded();
    auto f = _file.find(key);
    if (f == _file.end()) return false;
    value = f->second;
    return true;
}

bool LocalConfig::has(const std::string& key) const {
    std::string value;
    return lookup(key, value);
}

std::string LocalConfig::getString(const std::string& key, const std::string& def) const {
    std::string value;
    return lookup(key, value) ? value : def;
}

int LocalConfig::getInt(const std::string& key, int def, int minValue, int maxValue) const {
    std::string text;
    if (!lookup(key, text)) return def;
    int value = 0;
    // Out-of-range numbers are not clamped: with the range [1, 10], a value of 50 gives def, not
    // 10.
    if (!parseInt(text, &value, minValue, maxValue)) {
        log("config %s: \"%s\" is not a whole number in [%d, %d]; using %d", key.c_str(), text.c_str(), minValue,
            maxValue, def);
        return def;
    }
    return value;
}

double LocalConfig::getDouble(const std::string& key, double def, double minValue, double maxValue) const {
    std::string text;
    if (!lookup(key, text)) return def;
    char* end = nullptr;
    double value = std::strtod(text.c_str(), &end);
    // Each test catches something strtod lets through. Empty text leaves end on the terminator and
    // would pass as 0, "1.5s" stops at the 's', and "inf" and "nan" parse as numbers.
    if (text.empty() || *end != '\0' || !std::isfinite(value) || value < minValue || value > maxValue) {
        log("config %s: \"%s\" is not a number in [%g, %g]; using %g", key.c_str(), text.c_str(), minValue, maxValue,
            def);
        return def;
    }
    return value;
}

bool LocalConfig::getBool(const std::string& key, bool def) const {
    std::string text;
    if (!lookup(key, text)) return def;
    // The comparison is case-sensitive, so "True" is logged and gives the default.
    if (text == "1" || text == "true" || text == "yes" || text == "on") return true;
    if (text == "0" || text == "false" || text == "no" || text == "off") return false;
    log("config %s: \"%s\" is not a yes/no value; using %s", key.c_str(), text.c_str(), def ? "yes" : "no");
    return def;
}

void LocalConfig::setOverride(const std::string& key, const std::string& value) {
    std::lock_guard<std::mutex> lock(_mutex);
    _overrides[key] = value;
}

void LocalConfig::clearOverrides() {
    std::lock_guard<std::mutex> lock(_mutex);
    _overrides.clear();
}

}  // namespace engine
