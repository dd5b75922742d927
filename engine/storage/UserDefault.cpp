/*
 * Keeps typed settings in a map in memory and saves them as one JSON file from a background
 * thread. Setters change the map under _mutex and markChanged() sets a due time; writerLoop()
 * waits for it, copies the map and saves the copy with the mutex released, so setters do not wait
 * for the disk. _generation counts changes and _savedGeneration tells which of them are on disk;
 * when the two are equal nothing is left to save. Loading runs in the constructor before the
 * thread starts, and a lock file tells whether another process already uses the folder.
 */
#include "storage/UserDefault.h"

#include "base/Utf8.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <charconv>
#include <cmath>
#include <cstdlib>
#include <cstring>

#include <rapidjson/document.h>
#include <rapidjson/error/en.h>
#include <rapidjson/prettywriter.h>
#include <rapidjson/stringbuffer.h>

#include "base/Log.h"
#include "storage/FileUtils.h"

namespace engine {

namespace {

constexpr const char* kFormatName = "mossbrand-user-default";
constexpr int kFormatVersion = 1;
// Pause between a failed save and the next try, unless flush() shortens it.
constexpr std::chrono::seconds kRetryDelay{1};
// Damaged files are kept as .corrupt-1 to .corrupt-1000. Once those names are taken, saving is
// turned off rather than one of them replaced.
constexpr int kMaxSetAside = 1000;

std::mutex g_instanceMutex;
// Read without the mutex on the fast path of getInstance(); creating and destroying the instance
// happen under g_instanceMutex.
std::atomic<UserDefault*> g_instance{nullptr};

std::string toHex(const std::string& bytes) {
    static const char kDigits[] = "0123456789abcdef";
    std::string out;
    out.reserve(bytes.size() * 2);
    // The bytes must be unsigned here: a negative char shifted right would give a negative index
    // into kDigits.
    for (unsigned char c : bytes) {
        out += kDigits[c >> 4];
        out += kDigits[c & 15];
    }
    return out;
}

// Undoes toHex(). Odd lengths are refused and empty text gives an empty string. On failure `out`
// may hold the bytes decoded so far.
bool fromHex(const char* s, size_t len, std::string& out) {
    if (len % 2) return false;
    out.clear();
    for (size_t i = 0; i < len; i += 2) {
        unsigned byte = 0;
        auto [ptr, ec] = std::from_chars(s + i, s + i + 2, byte, 16);
        // Both digits must be used up: "4g" parses as 4 but stops after one character, so it is
        // refused.
        if (ec != std::errc() || ptr != s + i + 2) return false;
        out += static_cast<char>(byte);
    }
    return true;
}

// Numbers are read as their text so that every type parses with its own rules.
template <class T>
bool parseNumber(const rapidjson::Value& v, T& out) {
    // load() has the parser deliver numbers as strings, so a number written in quotes passes here
    // as well.
    if (!v.IsString()) return false;
    const char* s = v.GetString();
    const char* end = s + v.GetStringLength();
    auto [ptr, ec] = std::from_chars(s, end, out);
    // The whole text must belong to the number: "1.5" read as an int stops at the dot and is
    // refused, and a value too large for T sets ec.
    if (ec != std::errc() || ptr != end) return false;
    // from_chars accepts words such as "inf" and "nan", which must not get into the settings.
    if constexpr (std::is_floating_point_v<T>) return std::isfinite(out);
    return true;
}

// Gives the fewest digits that read back as the same value: the float 0.1f becomes "0.1", where
// its double form would need many more. The value must be finite, since the text goes into the
// JSON unquoted; the setters see to that with isStorable().
template <class T>
std::string shortestText(T value) {
    char buf[64];
    auto [ptr, ec] = std::to_chars(buf, buf + sizeof buf, value);
    return std::string(buf, ptr);
}

// Entries come out in the map's key order, so equal settings give an identical file.
std::string serialize(const std::map<std::string, Value>& entries) {
    rapidjson::StringBuffer buffer;
    rapidjson::PrettyWriter<rapidjson::StringBuffer> w(buffer);
    w.SetIndent(' ', 1);
    auto writeString = [&w](const std::string& s) { w.String(s.data(), static_cast<rapidjson::SizeType>(s.size())); };
    w.StartObject();
    w.Key("format");
    w.String(kFormatName);
    w.Key("version");
    w.Int(kFormatVersion);
    w.Key("entries");
    w.StartArray();
    for (const auto& [key, value] : entries) {
        w.StartObject();
        // load() has the parser check the encoding, so a single invalid byte written as text would
        // make the whole file unreadable. Such keys are written in hex under another name.
        if (engine::utf8::isValid(key)) {
            w.Key("key");
            writeString(key);
        } else {
            w.Key("keyHex");
            writeString(toHex(key));
        }
        auto typeThenValue = [&w](const char* type) {
            w.Key("type");
            w.String(type);
            w.Key("value");
        };
        auto number = [&w, &typeThenValue](const char* type, const std::string& text) {
            typeThenValue(type);
            // Written raw so that the digits from shortestText() stay as they are instead of being
            // formatted by the writer.
            w.RawValue(text.data(), text.size(), rapidjson::kNumberType);
        };
        switch (value.getType()) {
            case Value::Type::BOOLEAN:
                typeThenValue("bool");
                w.Bool(value.asBool());
                break;
            case Value::Type::INTEGER: number("int", std::to_string(value.asInt())); break;
            case Value::Type::FLOAT: number("float", shortestText(value.asFloat())); break;
            case Value::Type::DOUBLE: number("double", shortestText(value.asDouble())); break;
            // Whatever is neither a bool nor a number is stored by its asString() content. A
            // string holding the single byte 0xff is not valid UTF-8 and becomes type "bytes" with
            // value "ff".
            default: {
                const std::string s = value.asString();
                const bool text = engine::utf8::isValid(s);
                typeThenValue(text ? "string" : "bytes");
                writeString(text ? s : toHex(s));
                break;
            }
        }
        w.EndObject();
    }
    w.EndArray();
    w.EndObject();
    std::string out(buffer.GetString(), buffer.GetSize());
    out += '\n';
    return out;
}

const rapidjson::Value* member(const rapidjson::Value& object, const char* name) {
    auto it = object.FindMember(name);
    return it == object.MemberEnd() ? nullptr : &it->value;
}

// One entry of the file; false (with `why`) when it is malformed.
bool decodeEntry(const rapidjson::Value& e, std::string& key, Value& value, std::string& why) {
    // The comma expression sets the reason and then yields false, here and in the returns below.
    if (!e.IsObject()) return why = "not an object", false;
    const rapidjson::Value* k = member(e, "key");
    const rapidjson::Value* kh = member(e, "keyHex");
    // "key" wins when both forms are present; "keyHex" is tried only without a usable "key".
    if (k && k->IsString())
        key.assign(k->GetString(), k->GetStringLength());
    else if (!(kh && kh->IsString() && fromHex(kh->GetString(), kh->GetStringLength(), key)))
        return why = "no key", false;
    const rapidjson::Value* t = member(e, "type");
    const rapidjson::Value* v = member(e, "value");
    if (!t || !t->IsString() || !v) return why = "no type or value", false;
    const std::string type(t->GetString(), t->GetStringLength());
    // Type and value are tested together, so a known type with an unfit value, such as "int" with
    // 1.5, drops through to the last branch and is reported there.
    if (type == "bool" && v->IsBool()) {
        value = Value(v->GetBool());
    } else if (int i; type == "int" && parseNumber(*v, i)) {
        value = Value(i);
    } else if (float f; type == "float" && parseNumber(*v, f)) {
        value = Value(f);
    } else if (double d; type == "double" && parseNumber(*v, d)) {
        value = Value(d);
    } else if (type == "string" && v->IsString()) {
        value = Value(std::string(v->GetString(), v->GetStringLength()));
    } else if (std::string bytes; type == "bytes" && v->IsString() &&
                                  fromHex(v->GetString(), v->GetStringLength(), bytes)) {
        value = Value(std::move(bytes));
    } else {
        return why = "bad value for type \"" + type + "\"", false;
    }
    return true;
}

// A non-finite number would poison whatever reads it back, and JSON has no form for it.
bool isStorable(double value, const char* type, const std::string& key) {
    if (std::isfinite(value)) return true;
    log("UserDefault: refused to store a non-finite %s for \"%s\"", type, key.c_str());
    return false;
}

// write() may take fewer bytes than offered, so the loop moves on by what was taken. An
// interrupted call is repeated; a result of 0 counts as failure, since repeating it could go on
// forever.
bool writeAll(int fd, const char* data, size_t size) {
    while (size > 0) {
        ssize_t n = ::write(fd, data, size);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) return false;
        data += n;
        size -= static_cast<size_t>(n);
    }
    return true;
}

// A rename changes the folder, not the file, so the folder itself has to be synced for the new
// name to survive a power cut.
bool fsyncDirectory(const std::string& dir) {
    int fd = ::open(dir.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) return false;
    bool ok = ::fsync(fd) == 0;
    ::close(fd);
    return ok;
}

}  // namespace

// ---------------------------------------------------------------------------
// instance

UserDefault* UserDefault::getInstance() {
    // Pairs with the release store below: a thread that sees the pointer also sees the finished
    // object.
    if (UserDefault* ud = g_instance.load(std::memory_order_acquire)) return ud;
    std::lock_guard<std::mutex> lock(g_instanceMutex);
    // Looked at again under the mutex, because another thread may have created the instance while
    // this one waited.
    if (UserDefault* ud = g_instance.load(std::memory_order_relaxed)) return ud;
    // A static initializer runs once, so the exit handler is registered once even if the instance
    // is destroyed and created again.
    static const bool registered = (std::atexit(&UserDefault::destroyInstance), true);
    (void)registered;
    auto* ud = new UserDefault(FileUtils::getInstance()->getWritablePath());
    g_instance.store(ud, std::memory_order_release);
    return ud;
}

// Pointers obtained from getInstance() are dead after this. Holding g_instanceMutex to the end
// makes a concurrent getInstance() wait until the old object has saved and released its folder
// lock, before a new one loads the same file.
void UserDefault::destroy(bool save) {
    std::lock_guard<std::mutex> lock(g_instanceMutex);
    UserDefault* ud = g_instance.exchange(nullptr, std::memory_order_acq_rel);
    if (!ud) return;
    if (!save) {
        // Must come before _mutex is taken: stopWriter() locks it too, and the writer needs it to
        // finish its round.
        ud->stopWriter();
        std::lock_guard<std::mutex> l(ud->_mutex);
        ud->_savedGeneration = ud->_generation;  // the destructor must not save either
    }
    delete ud;
}

void UserDefault::destroyInstance() { destroy(true); }
void UserDefault::simulateCrashForTests() { destroy(false); }

UserDefault::UserDefault(std::string directory)
    : _directory(std::move(directory)), _path(_directory + kFileName), _tempPath(_path + ".tmp") {
    // The folder must exist before load(), which creates the lock file in it.
    FileUtils::getInstance()->createDirectory(_directory);
    load();
    // Started last, because load() fills the entries and flags without the mutex. A change marked
    // during load() is not lost: the writer checks _pending before it first sleeps.
    _writer = std::thread([this] { writerLoop(); });
}

UserDefault::~UserDefault() {
    // The writer has to be gone before the last save, since both would use the same temporary
    // file.
    stopWriter();
    saveAtExit();
    // Released only now, so that no other process starts on the folder during the last save.
    if (_lockFd >= 0) ::close(_lockFd);
}

void UserDefault::saveAtExit() {
    // The map is copied under the mutex and saved after its release, because save() locks _mutex
    // itself.
    Entries snapshot;
    {
        std::lock_guard<std::mutex> lock(_mutex);
        // Nothing has changed since the last successful save.
        if (_generation == _savedGeneration) return;
        if (_savingOff) {
            log("UserDefault: saving was off in this run; its changes are not written to %s", _path.c_str());
            return;
        }
        snapshot = _entries;
    }
    if (!save(snapshot))
        log("UserDefault: settings changed since the last save could not be written to %s; they are lost",
            _path.c_str());
}

void UserDefault::stopWriter() {
    {
        std::lock_guard<std::mutex> lock(_mutex);
        // Set under the mutex, so that the writer cannot miss it between testing its condition and
        // going to sleep.
        _stop = true;
    }
    _changed.notify_all();
    // Also frees threads blocked in waitForWrites().
    _saved.notify_all();
    // Already joined when destroy(false) stopped the writer before the destructor does so again.
    if (_writer.joinable()) _writer.join();
}

// ---------------------------------------------------------------------------
// reading and writing values

const Value* UserDefault::find(const std::string& key) const {
    // The caller must hold _mutex, and may use the pointer only while holding it: a setter or a
    // delete could change or remove the value afterwards.
    auto it = _entries.find(key);
    return it == _entries.end() ? nullptr : &it->second;
}

// The default is returned only for a missing key. A value stored as another type goes through the
// Value conversion instead. Converting under the mutex hands the caller a copy of its own.
template <class T>
T UserDefault::read(const std::string& key, T defaultValue, T (Value::*convert)() const) const {
    std::lock_guard<std::mutex> lock(_mutex);
    const Value* v = find(key);
    return v ? (v->*convert)() : defaultValue;
}

bool UserDefault::getBoolForKey(const std::string& key, bool defaultValue) const {
    return read(key, defaultValue, &Value::asBool);
}
int UserDefault::getIntegerForKey(const std::string& key, int defaultValue) const {
    return read(key, defaultValue, &Value::asInt);
}
float UserDefault::getFloatForKey(const std::string& key, float defaultValue) const {
    return read(key, defaultValue, &Value::asFloat);
}
double UserDefault::getDoubleForKey(const std::string& key, double defaultValue) const {
    return read(key, defaultValue, &Value::asDouble);
}
std::string UserDefault::getStringForKey(const std::string& key, const std::string& defaultValue) const {
    return read(key, defaultValue, &Value::asString);
}

void UserDefault::setBoolForKey(const std::string& key, bool value) { store(key, Value(value)); }
void UserDefault::setIntegerForKey(const std::string& key, int value) { store(key, Value(value)); }
void UserDefault::setStringForKey(const std::string& key, const std::string& value) { store(key, Value(value)); }

void UserDefault::setFloatForKey(const std::string& key, float value) {
    // The refused value leaves the setting as it was.
    if (isStorable(value, "float", key)) store(key, Value(value));
}

void UserDefault::setDoubleForKey(const std::string& key, double value) {
    if (isStorable(value, "double", key)) store(key, Value(value));
}

void UserDefault::store(const std::string& key, Value value) {
    std::lock_guard<std::mutex> lock(_mutex);
    auto it = _entries.find(key);
    if (it != _entries.end() && it->second == value) return;  // unchanged: nothing to save
    if (it != _entries.end())
        it->second = std::move(value);
    else
        _entries.emplace(key, std::move(value));
    markChanged();
}

bool UserDefault::hasKey(const std::string& key) const {
    std::lock_guard<std::mutex> lock(_mutex);
    return find(key) != nullptr;
}

void UserDefault::deleteValueForKey(const std::string& key) {
    std::lock_guard<std::mutex> lock(_mutex);
    // Deleting a key that is not there causes no save.
    if (_entries.erase(key)) markChanged();
}

// Called with _mutex held, or from load() before the writer exists. Only the first change of a
// batch sets the due time, so steady changes cannot put a save off forever: with a delay of 500
// ms, changes at 0, 200 and 400 ms go out together at 500 ms.
void UserDefault::markChanged() {
    ++_generation;
    if (!_pending) {
        _pending = true;
        _dueAt = Clock::now() + _writeDelay;
    }
    _changed.notify_all();
}

// Only makes a waiting save due now and returns; waitForWrites() does the waiting. After a failed
// save it brings the retry forward in the same way.
void UserDefault::flush() {
    {
        std::lock_guard<std::mutex> lock(_mutex);
        // Also the case while a save is running that already includes the latest change.
        if (!_pending) return;
        _dueAt = Clock::now();
    }
    _changed.notify_all();
}

bool UserDefault::waitForWrites(std::chrono::milliseconds timeout) {
    std::unique_lock<std::mutex> lock(_mutex);
    // Fixed on entry, so that changes made during the wait do not prolong it.
    const std::uint64_t target = _generation;
    // Stopping or saving being off ends the wait early, as no further save would come; the
    // comparison below then gives the true result.
    _saved.wait_for(lock, timeout, [&] { return _savedGeneration >= target || _stop || _savingOff; });
    return _savedGeneration >= target;
}

bool UserDefault::takeProblem(Problem* problem) {
    std::lock_guard<std::mutex> lock(_mutex);
    // Problems are handed out one per call, oldest first, so a caller repeats the call until it
    // returns false.
    if (_untoldProblems.empty()) return false;
    *problem = _untoldProblems.front();
    _untoldProblems.erase(_untoldProblems.begin());
    return true;
}

bool UserDefault::isSavingOff() const {
    std::lock_guard<std::mutex> lock(_mutex);
    return _savingOff;
}

void UserDefault::raise(Problem problem) {
    // One bit for each kind of problem, so a kind is queued once in the life of this object, even
    // when saves fail every second. The bit stays set after takeProblem() has handed the problem
    // out.
    const unsigned bit = 1u << static_cast<unsigned>(problem);
    if (_raisedProblems & bit) return;
    _raisedProblems |= bit;
    _untoldProblems.push_back(problem);
}

void UserDefault::setSaveHookForTests(SaveHook hook) {
    std::lock_guard<std::mutex> lock(_mutex);
    _hook = std::move(hook);
}

void UserDefault::setWriteDelayForTests(std::chrono::milliseconds delay) {
    {
        std::lock_guard<std::mutex> lock(_mutex);
        // Applies from the next batch of changes; a due time already set stays.
        _writeDelay = delay;
    }
    _changed.notify_all();
}

// ---------------------------------------------------------------------------
// the writer

void UserDefault::writerLoop() {
    std::unique_lock<std::mutex> lock(_mutex);
    for (;;) {
        // With saving off the thread sleeps here until it is told to stop, whatever changes.
        _changed.wait(lock, [&] { return _stop || (_pending && !_savingOff); });
        // Gather the changes of the next moment into one save; flush() brings _dueAt forward.
        while (!_stop && Clock::now() < _dueAt) _changed.wait_until(lock, _dueAt);
        // Pending changes are left to saveAtExit(), which runs once this thread has been joined.
        if (_stop) return;
        // Map and generation are copied under the same lock, so the number describes exactly what
        // gets written.
        Entries snapshot = _entries;
        const std::uint64_t generation = _generation;
        // Cleared before the mutex is released: a change made during the save sets it again and
        // gets a save of its own.
        _pending = false;
        lock.unlock();
        const bool ok = save(snapshot);
        lock.lock();
        if (ok && _lastSaveFailed) log("UserDefault: settings saved to %s again", _path.c_str());
        _lastSaveFailed = !ok;
        if (ok) {
            // If generation 7 was written while a setter moved on to 8, this records 7, and the
            // difference keeps change 8 known as unsaved.
            _savedGeneration = std::max(_savedGeneration, generation);
        } else {
            raise(Problem::SaveFailed);
            // A change made during the failed save has set its own due time already, which then
            // serves as the retry.
            if (!_pending) {
                _pending = true;
                _dueAt = Clock::now() + kRetryDelay;
            }
        }
        _saved.notify_all();
    }
}

// Runs on the writer thread, or in the destructor after that thread has ended. It must be called
// without _mutex, which it takes briefly for the hook and the flag. The store file is untouched
// until the rename, so a failure before that leaves the last good save in place.
bool UserDefault::save(const Entries& entries) {
    SaveHook hook;
    bool quiet;
    {
        std::lock_guard<std::mutex> lock(_mutex);
        hook = _hook;
        quiet = _lastSaveFailed;  // one log line per run of failures
    }
    int fd = -1;
    auto fail = [&](const char* what) {
        // Kept first, because close() and unlink() may overwrite errno.
        const int err = errno;
        if (fd >= 0) ::close(fd);
        ::unlink(_tempPath.c_str());
        if (!quiet)
            log("UserDefault: cannot save settings to %s (%s %s: %s); they are kept in memory and saving is retried",
                _path.c_str(), what, _tempPath.c_str(), std::strerror(err));
        return false;
    };
    const std::string data = serialize(entries);
    // Mode 0600 lets only the user read the settings, and the rename carries that over to the
    // store file.
    fd = ::open(_tempPath.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0600);
    if (fd < 0) return fail("open");
    // Written in two parts so that a test hook can stop in the middle: 101 bytes go out as 50 and
    // then 51.
    const size_t half = data.size() / 2;
    if (!writeAll(fd, data.data(), half)) return fail("write");
    // A hook that returns false plays a crash, so the temporary file is left behind instead of
    // being removed by fail().
    if (hook && !hook(SaveStage::TempHalfWritten)) {
        ::close(fd);
        return false;
    }
    if (!writeAll(fd, data.data() + half, data.size() - half)) return fail("write");
    // The data must reach the disk before the rename; otherwise a power cut could leave the new
    // name on an empty or partial file.
    if (::fsync(fd) != 0) return fail("fsync");
    const int closed = ::close(fd);
    // Reset before the result is checked, so that fail() does not close the same descriptor twice.
    fd = -1;
    if (closed != 0) return fail("close");
    if (hook && !hook(SaveStage::TempWritten)) return false;
    // Both names are in one folder, so the rename replaces the store in a single step and a reader
    // finds either the old file or the new one.
    if (::rename(_tempPath.c_str(), _path.c_str()) != 0) return fail("rename");
    // The new file is in place by now, so a failure here is logged but the save still counts.
    if (!fsyncDirectory(_directory) && !quiet)
        log("UserDefault: cannot fsync %s: %s", _directory.c_str(), std::strerror(errno));
    return true;
}

// ---------------------------------------------------------------------------
// loading

bool UserDefault::lockFolder() {
    // False means one thing: another process holds the lock. Other trouble with the lock file is
    // logged and gives true, so the game runs on and may save.
    const std::string lockPath = _path + kLockSuffix;
    _lockFd = ::open(lockPath.c_str(), O_RDWR | O_CREAT | O_CLOEXEC | O_NOCTTY, 0600);
    // flock needs no write access: a lock file left in a folder that is now read-only still works.
    if (_lockFd < 0) _lockFd = ::open(lockPath.c_str(), O_RDONLY | O_CLOEXEC | O_NOCTTY);
    if (_lockFd < 0) {
        // A folder we cannot create a file in cannot be saved to either; the saves report that.
        log("UserDefault: cannot open the lock %s: %s; running without it", lockPath.c_str(), std::strerror(errno));
        return true;
    }
    int locked;
    // LOCK_NB makes a held lock fail at once with EWOULDBLOCK instead of stalling the start. The
    // lock lasts as long as the descriptor is open, so it goes away with a process that crashes,
    // even though the file stays.
    do locked = ::flock(_lockFd, LOCK_EX | LOCK_NB);
    while (locked != 0 && errno == EINTR);
    if (locked == 0) return true;
    const int err = errno;
    ::close(_lockFd);
    _lockFd = -1;
    if (err == EWOULDBLOCK) return false;
    log("UserDefault: cannot lock %s: %s; running without the lock", lockPath.c_str(), std::strerror(err));
    return true;
}

void UserDefault::turnSavingOff(Problem problem, const std::string& reason) {
    log("UserDefault: %s; running with saving off, %s is left as it is", reason.c_str(), _path.c_str());
    // Settings still change in memory, but neither the writer nor saveAtExit() writes them from
    // here on. Set during load(), before the writer runs, hence without the mutex.
    _savingOff = true;
    raise(problem);
}

void UserDefault::setAside(const std::string& reason) {
    if (!_owner) {
        log("UserDefault: %s is %s; left alone, it belongs to the other game process", _path.c_str(), reason.c_str());
        return;
    }
    for (int n = 1; n <= kMaxSetAside; ++n) {
        const std::string aside = _path + ".corrupt-" + std::to_string(n);
        struct stat st;
        // Any existing entry counts as taken, even a dangling link, because rename() would replace
        // it. With .corrupt-1 and .corrupt-2 present the file becomes .corrupt-3.
        if (::lstat(aside.c_str(), &st) == 0) continue;
        if (::rename(_path.c_str(), aside.c_str()) == 0) {
            log("UserDefault: %s is %s; kept it as %s", _path.c_str(), reason.c_str(), aside.c_str());
            return;
        }
        // Not kept aside, so it must not be written over either.
        return turnSavingOff(Problem::Unreadable, _path + " is " + reason + " and could not be set aside (" +
                                                      std::strerror(errno) + ")");
    }
    turnSavingOff(Problem::Unreadable, _path + " is " + reason + " and " + std::to_string(kMaxSetAside) +
                                           " damaged files are kept already");
}

// On false the failure has been dealt with already, by turning saving off or setting the file
// aside, so load() simply returns.
bool UserDefault::readFile(std::string& data) {
    auto cannotRead = [&](const std::string& why) {
        turnSavingOff(Problem::Unreadable, _path + " cannot be read (" + why + ")");
        return false;
    };
    // Not blocking: a pipe or a device in place of the file must not hang the start.
    const int fd = ::open(_path.c_str(), O_RDONLY | O_CLOEXEC | O_NOCTTY | O_NONBLOCK);
    if (fd < 0) return cannotRead(std::strerror(errno));
    struct stat st;
    if (::fstat(fd, &st) != 0) {
        const int err = errno;
        ::close(fd);
        return cannotRead(std::strerror(err));
    }
    // Checked on the open descriptor, so the answer is about the very file that will be read.
    if (!S_ISREG(st.st_mode)) {
        ::close(fd);
        return cannotRead(S_ISDIR(st.st_mode) ? "a folder is in its place" : "it is not a regular file");
    }
    // Refused by its size before anything is read into memory.
    if (static_cast<std::uintmax_t>(st.st_size) > kMaxFileSize) {
        ::close(fd);
        setAside("too large (" + std::to_string(st.st_size) + " bytes)");
        return false;
    }
    data.clear();
    char buffer[1 << 16];
    for (;;) {
        const ssize_t n = ::read(fd, buffer, sizeof buffer);
        if (n < 0 && errno == EINTR) continue;
        if (n < 0) {
            const int err = errno;
            ::close(fd);
            return cannotRead(std::strerror(err));
        }
        // End of file; an empty file gives empty data, which load() then refuses as malformed.
        if (n == 0) break;
        data.append(buffer, static_cast<size_t>(n));
        if (data.size() > kMaxFileSize) {  // grew while being read
            ::close(fd);
            setAside("too large (over " + std::to_string(kMaxFileSize) + " bytes)");
            return false;
        }
    }
    ::close(fd);
    return true;
}

void UserDefault::load() {
    _owner = lockFolder();
    // Reading goes on without the lock, so a second process still sees the stored settings, but
    // changes stay in its memory.
    if (!_owner) turnSavingOff(Problem::InUse, "another game process is using the settings in " + _directory);
    struct stat st;
    // Only the owner may remove this file: for another process it could be a save in progress.
    if (_owner && ::lstat(_tempPath.c_str(), &st) == 0) {
        // Left by a save that never finished; the store file is the last complete one.
        log("UserDefault: discarding the unfinished save %s", _tempPath.c_str());
        ::unlink(_tempPath.c_str());
    }
    if (::stat(_path.c_str(), &st) != 0) {
        // Saving stays on, so the first change creates the file.
        if (errno == ENOENT) return;  // no settings yet
        turnSavingOff(Problem::Unreadable, _path + " cannot be looked at (" + std::strerror(errno) + ")");
        return;
    }
    std::string data;
    if (!readFile(data)) return;

    rapidjson::Document doc;
    // The first flag makes invalid UTF-8 a parse error; the second delivers numbers as the strings
    // parseNumber() expects.
    doc.Parse<rapidjson::kParseValidateEncodingFlag | rapidjson::kParseNumbersAsStringsFlag>(data.data(),
                                                                                              data.size());
    if (doc.HasParseError())
        return setAside(std::string("not a settings file (") + rapidjson::GetParseError_En(doc.GetParseError()) +
                        " at byte " + std::to_string(doc.GetErrorOffset()) + ")");
    // FindMember() may only be used on an object, so another top-level type gives null here and is
    // refused below.
    const rapidjson::Value* format = doc.IsObject() ? member(doc, "format") : nullptr;
    const rapidjson::Value* version = doc.IsObject() ? member(doc, "version") : nullptr;
    const rapidjson::Value* entries = doc.IsObject() ? member(doc, "entries") : nullptr;
    int versionNumber = 0;
    if (!format || !format->IsString() || std::strcmp(format->GetString(), kFormatName) != 0 || !version ||
        !parseNumber(*version, versionNumber) || !entries || !entries->IsArray())
        return setAside("not a settings file");
    // The file is renamed, not overwritten, so settings in another format version are kept.
    if (versionNumber != kFormatVersion)
        return setAside("of an unknown version (" + std::to_string(versionNumber) + ")");

    int bad = 0;
    std::string key, why;
    for (const auto& e : entries->GetArray()) {
        Value value;
        // When a key appears twice, the later entry wins.
        if (decodeEntry(e, key, value, why))
            _entries[key] = std::move(value);
        else if (++bad <= 5)
            log("UserDefault: skipping a bad entry in %s: %s", _path.c_str(), why.c_str());
    }
    if (bad > 0) {
        setAside("damaged (" + std::to_string(bad) + " bad entries)");
        // Setting aside moved the store file away, so the good entries exist only in memory until
        // the next save. If the move failed or another process owns the folder, saving is off and
        // nothing is scheduled.
        if (!_savingOff) markChanged();  // write the good entries back soon
    }
}

}  // namespace engine
