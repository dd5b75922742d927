#include "storage/FileUtils.h"

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "base/Log.h"

namespace fs = std::filesystem;

namespace engine {

namespace {
std::string withSlash(std::string p) {
    if (!p.empty() && p.back() != '/') p += '/';
    return p;
}
bool isRegularFile(const std::string& p) {
    std::error_code ec;
    return fs::is_regular_file(p, ec);
}
}  // namespace

FileUtils* FileUtils::getInstance() {
    static FileUtils* instance = new FileUtils();
    return instance;
}

void FileUtils::setRootPaths(const std::vector<std::string>& roots) {
    _roots.clear();
    for (const auto& r : roots) _roots.push_back(withSlash(r));
}

std::string FileUtils::resolveDirectory(const std::string& path) const { return withSlash(path); }

void FileUtils::addSearchPath(const std::string& path, bool front) {
    std::string dir = resolveDirectory(path);
    for (const auto& p : _searchPaths)
        if (p == dir) return;
    if (front)
        _searchPaths.insert(_searchPaths.begin(), dir);
    else
        _searchPaths.push_back(dir);
}

void FileUtils::setSearchPaths(const std::vector<std::string>& paths) {
    _searchPaths.clear();
    for (const auto& p : paths) addSearchPath(p);
}

std::string FileUtils::fullPathForFilename(const std::string& filename) const {
    if (filename.empty()) return "";
    if (filename[0] == '/') return isRegularFile(filename) ? filename : "";
    auto tryIn = [&](const std::string& dir) -> std::string {
        std::string candidate = dir + filename;
        return isRegularFile(candidate) ? candidate : "";
    };
    for (const auto& sp : _searchPaths) {
        if (sp[0] == '/') {
            if (auto found = tryIn(sp); !found.empty()) return found;
        } else {
            for (const auto& root : _roots)
                if (auto found = tryIn(root + sp); !found.empty()) return found;
            if (_roots.empty())
                if (auto found = tryIn(sp); !found.empty()) return found;
        }
    }
    for (const auto& root : _roots)
        if (auto found = tryIn(root); !found.empty()) return found;
    if (isRegularFile(filename)) return filename;
    return "";
}

bool FileUtils::isFileExist(const std::string& filename) const { return !fullPathForFilename(filename).empty(); }

std::vector<unsigned char> FileUtils::getDataFromFile(const std::string& filename) const {
    std::string path = fullPathForFilename(filename);
    if (path.empty()) {
        logOnce("missing-file:" + filename, "FileUtils: file not found: " + filename);
        return {};
    }
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        logOnce("unreadable-file:" + path, "FileUtils: cannot read " + path);
        return {};
    }
    return std::vector<unsigned char>((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

std::string FileUtils::getStringFromFile(const std::string& filename) const {
    auto data = getDataFromFile(filename);
    return std::string(data.begin(), data.end());
}

void FileUtils::setWritablePath(const std::string& path) { _writablePath = withSlash(path); }

std::string FileUtils::getWritablePath() const {
    if (!_writablePath.empty()) return _writablePath;
    std::string base;
    if (const char* xdg = std::getenv("XDG_DATA_HOME"); xdg && *xdg)
        base = xdg;
    else if (const char* home = std::getenv("HOME"); home && *home)
        base = std::string(home) + "/.local/share";
    else
        base = "/tmp";
    std::string dir = base + "/mossbrand/";
    createDirectory(dir);
    return dir;
}

bool FileUtils::writeStringToFile(const std::string& data, const std::string& fullPath) const {
    std::ofstream out(fullPath, std::ios::binary | std::ios::trunc);
    if (!out) {
        log("FileUtils: cannot write %s", fullPath.c_str());
        return false;
    }
    out << data;
    return static_cast<bool>(out);
}

bool FileUtils::createDirectory(const std::string& path) const {
    std::error_code ec;
    fs::create_directories(path, ec);
    return !ec || fs::is_directory(path, ec);
}

bool FileUtils::removeFile(const std::string& path) const {
    std::error_code ec;
    return fs::remove(path, ec);
}

void FileUtils::reset() {
    _roots.clear();
    _searchPaths.clear();
    _writablePath.clear();
}

}  // namespace engine
