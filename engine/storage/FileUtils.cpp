/*
 * Resolves asset names to full paths and reads, writes and removes files. The reading methods go
 * through fullPathForFilename(), which answers from _found where it can and otherwise lets
 * searchFor() try the folders. Misses are remembered as well as hits, so the methods that change
 * the folders searched or the files on disk call forgetFound(). The mutex guards _found, not the
 * search paths or roots.
 */
#include "storage/FileUtils.h"

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "base/Log.h"

namespace fs = std::filesystem;

namespace engine {

namespace {
// An empty path stays empty instead of becoming "/", so joining a name to it gives a relative
// path.
std::string withSlash(std::string p) {
    if (!p.empty() && p.back() != '/') p += '/';
    return p;
}
bool isRegularFile(const std::string& p) {
    // The error_code form reports failure without throwing; a path that cannot be examined counts
    // as no file.
    std::error_code ec;
    return fs::is_regular_file(p, ec);
}
}  // namespace

FileUtils* FileUtils::getInstance() {
    // Never deleted, so code that runs at exit can still use it.
    static FileUtils* instance = new FileUtils();
    return instance;
}

void FileUtils::forgetFound() const {
    std::lock_guard<std::mutex> lock(_foundMutex);
    _found.clear();
}

void FileUtils::setRootPaths(const std::vector<std::string>& roots) {
    // The remembered paths were built from the old roots.
    forgetFound();
    _roots.clear();
    for (const auto& r : roots) _roots.push_back(withSlash(r));
}

std::string FileUtils::resolveDirectory(const std::string& path) const { return withSlash(path); }

void FileUtils::addSearchPath(const std::string& path, bool front) {
    std::string dir = resolveDirectory(path);
    // A path already listed keeps its place, even when front asks for the first one.
    for (const auto& p : _searchPaths)
        if (p == dir) return;
    forgetFound();
    if (front)
        _searchPaths.insert(_searchPaths.begin(), dir);
    else
        _searchPaths.push_back(dir);
}

void FileUtils::setSearchPaths(const std::vector<std::string>& paths) {
    forgetFound();
    _searchPaths.clear();
    // addSearchPath() drops repeated paths, so the first mention sets the place in the order.
    for (const auto& p : paths) addSearchPath(p);
}

std::string FileUtils::fullPathForFilename(const std::string& filename) const {
    if (filename.empty()) return "";
    if (filename[0] == '/') return isRegularFile(filename) ? filename : "";
    {
        std::lock_guard<std::mutex> lock(_foundMutex);
        auto known = _found.find(filename);
        if (known != _found.end()) {
            // An empty path is a remembered miss and is returned without touching the disk; a
            // remembered hit that has vanished is searched for again.
            if (known->second.empty() || isRegularFile(known->second)) return known->second;
            _found.erase(known);
        }
    }
    // Searched without the lock, so slow disk access does not hold up other lookups.
    std::string found = searchFor(filename);
    std::lock_guard<std::mutex> lock(_foundMutex);
    _found[filename] = found;
    return found;
}

std::string FileUtils::searchFor(const std::string& filename) const {
    auto tryIn = [&](const std::string& dir) -> std::string {
        std::string candidate = dir + filename;
        return isRegularFile(candidate) ? candidate : "";
    };
    for (const auto& sp : _searchPaths) {
        // With root "/pack/", search path "img/" and name "a.png" the order is /pack/img/a.png,
        // /pack/a.png, then a.png in the working directory.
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
    // One read of the whole file (layouts and sheets are read often, byte-wise reading is slow).
    in.seekg(0, std::ios::end);
    const std::streamoff length = in.tellg();
    in.seekg(0, std::ios::beg);
    // Without a known length the stream is read until it ends.
    if (length < 0) return std::vector<unsigned char>((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    std::vector<unsigned char> data(static_cast<size_t>(length));
    if (length > 0 && !in.read(reinterpret_cast<char*>(data.data()), length)) {
        logOnce("unreadable-file:" + path, "FileUtils: cannot read " + path);
        return {};
    }
    return data;
}

std::string FileUtils::getStringFromFile(const std::string& filename) const {
    auto data = getDataFromFile(filename);
    return std::string(data.begin(), data.end());
}

void FileUtils::setWritablePath(const std::string& path) { _writablePath = withSlash(path); }

std::string FileUtils::getWritablePath() const {
    if (!_writablePath.empty()) return _writablePath;
    std::string base;
    // A variable that is set but empty counts as unset.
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
    forgetFound();  // a name looked for in vain may now be there, or one found gone
    std::ofstream out(fullPath, std::ios::binary | std::ios::trunc);
    if (!out) {
        log("FileUtils: cannot write %s", fullPath.c_str());
        return false;
    }
    out << data;
    return static_cast<bool>(out);
}

bool FileUtils::createDirectory(const std::string& path) const {
    forgetFound();  // a name looked for in vain may now be there, or one found gone
    std::error_code ec;
    fs::create_directories(path, ec);
    // A folder that was there already is a success too.
    return !ec || fs::is_directory(path, ec);
}

bool FileUtils::removeFile(const std::string& path) const {
    forgetFound();  // a name looked for in vain may now be there, or one found gone
    std::error_code ec;
    // False also when there was nothing to remove.
    return fs::remove(path, ec);
}

void FileUtils::reset() {
    forgetFound();
    _roots.clear();
    _searchPaths.clear();
    _writablePath.clear();
}

}  // namespace engine
