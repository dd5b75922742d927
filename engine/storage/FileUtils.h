// FileUtils: finds asset files through an ordered list of search paths and
// reads whole files. A relative name is tried under each search path in the
// order they were added, then under each root; an absolute name is used as it
// stands. A missing file reads as empty (and is logged once).
// The writable folder is where the settings store and saved files live.
//
// Lookups are remembered until the search paths or roots change or a file is
// written or removed through FileUtils: a page that sets a font or picture on
// every tick asks for the same few names again and again (fonts by alias,
// which the search paths never hold). A remembered file is checked to be
// there still.
#pragma once
#include <mutex>
#include <string>
#include <unordered_map>
#include <vector>

namespace engine {

class FileUtils {
public:
    static FileUtils* getInstance();

    // Folders that relative search paths are resolved against (the asset pack's root).
    void setRootPaths(const std::vector<std::string>& roots);
    const std::vector<std::string>& getRootPaths() const { return _roots; }
    void addSearchPath(const std::string& path, bool front = false);
    void setSearchPaths(const std::vector<std::string>& paths);
    const std::vector<std::string>& getSearchPaths() const { return _searchPaths; }

    // The first existing file for `filename`, or "" when there is none.
    std::string fullPathForFilename(const std::string& filename) const;
    bool isFileExist(const std::string& filename) const;
    std::string getStringFromFile(const std::string& filename) const;
    std::vector<unsigned char> getDataFromFile(const std::string& filename) const;

    void setWritablePath(const std::string& path);
    // Always ends with '/'. Defaults to $XDG_DATA_HOME/mossbrand/ (or ~/.local/share/mossbrand/).
    std::string getWritablePath() const;
    bool writeStringToFile(const std::string& data, const std::string& fullPath) const;
    bool createDirectory(const std::string& path) const;
    bool removeFile(const std::string& path) const;

    // Forgets search paths, roots and the writable folder (for tests).
    void reset();

private:
    FileUtils() = default;
    std::string resolveDirectory(const std::string& path) const;
    std::string searchFor(const std::string& filename) const;
    void forgetFound() const;
    std::vector<std::string> _roots;
    std::vector<std::string> _searchPaths;
    std::string _writablePath;
    mutable std::mutex _foundMutex;
    mutable std::unordered_map<std::string, std::string> _found;  // name -> full path
};

}  // namespace engine
