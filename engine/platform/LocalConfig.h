// LocalConfig: the machine-local configuration of the host program (server
// address, ports, time-outs, the desktop host's stand-ins for platform
// services). Values come from, in order of precedence: an override set in code
// (tests), the environment ("MOSSBRAND_" + the key in upper case), the file
// "local.cfg" in the writable folder ("key = value" lines, '#' comments), and
// the caller's default. Malformed or out-of-range values are logged and the
// default is used, so a bad file never stops the game.
#pragma once
#include <map>
#include <mutex>
#include <string>

namespace engine {

class LocalConfig {
public:
    static constexpr const char* kFileName = "local.cfg";

    static LocalConfig* getInstance();

    std::string getString(const std::string& key, const std::string& def) const;
    // An integer in [minValue, maxValue]; anything else gives `def`.
    int getInt(const std::string& key, int def, int minValue, int maxValue) const;
    double getDouble(const std::string& key, double def, double minValue, double maxValue) const;
    bool getBool(const std::string& key, bool def) const;
    bool has(const std::string& key) const;

    // Overrides win over the environment and the file until cleared.
    void setOverride(const std::string& key, const std::string& value);
    void clearOverrides();
    // Re-reads the file from the writable folder (done lazily on first use).
    void reload();

    // "server_host" -> "MOSSBRAND_SERVER_HOST".
    static std::string environmentName(const std::string& key);

private:
    LocalConfig() = default;
    bool lookup(const std::string& key, std::string& value) const;
    void loadIfNeeded() const;

    mutable std::mutex _mutex;
    mutable bool _loaded = false;
    mutable std::map<std::string, std::string> _file;
    std::map<std::string, std::string> _overrides;
};

}  // namespace engine
