// UserDefault: the settings store, a typed key-value map kept in memory and
// saved to "UserDefault.json" in the writable folder (format: USER_DEFAULT_FORMAT.md).
//
// Reads and writes touch memory only. A background writer thread saves the
// store within a second of any change (kWriteDelay after the first unsaved
// change); flush() asks it to save at once. Either way the calling thread never
// waits on the disk. Every save is atomic: a temporary file in the same folder,
// fsync, rename over the store, fsync of the folder. A crash therefore loses at
// most the last second of changes and leaves either the old or the new file.
// destroyInstance() (also registered with atexit) saves what is pending and
// stops the writer; the next getInstance() loads again from the writable folder
// as it is then, which is how tests get a fresh store per temporary folder.
//
// A store file whose content does not parse is logged and renamed to
// "UserDefault.json.corrupt-<n>"; the game then starts with what could be read
// (an empty store for a truncated or garbage file). A file that is there but
// cannot be read at all (permission denied, a folder or a device in its place,
// an I/O error) is never moved or written over: the store logs the reason and
// runs empty in memory with saving off.
//
// One process owns a folder's store: it holds an advisory lock (flock) on
// "UserDefault.json.lock" for as long as it runs. A second game process on
// the same folder reads the settings as they are but runs with saving off, and
// touches none of the owner's files.
//
// A failed save (a folder that is not writable, a full disk) is logged with
// the path and the error; the changes stay in memory, the writer tries again
// every second until a save succeeds, and the store saves once more at exit.
//
// What the player should hear about (saving off, a failed save) is kept as a
// list of problems, each handed out once per run by takeProblem(); the game
// shows them on its pages. The engine itself shows nothing.
//
// Types: bool, int, float, double and string entries are kept with their type.
// Reading a stored entry with another getter converts it the way engine::Value
// does (numbers to text and back, "true"/"false", anything non-zero is true);
// the default is returned only for an absent key. Setting a key replaces its type.
// Non-finite floats and doubles are refused with a log line (the entry keeps its
// old value). All members may be called from any thread; the game uses the main one.
#pragma once
#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <functional>
#include <map>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "base/Value.h"

namespace engine {

class UserDefault {
public:
    static constexpr const char* kFileName = "UserDefault.json";
    static constexpr const char* kLockSuffix = ".lock";
    // Far beyond anything the game stores; a bigger file is not ours and is set aside unread.
    static constexpr std::uintmax_t kMaxFileSize = 64u << 20;
    static constexpr std::chrono::milliseconds kWriteDelay{250};

    static UserDefault* getInstance();
    // Saves pending changes (waiting for the disk), stops the writer and drops
    // the instance. Safe to call when there is none. The host calls it at exit.
    static void destroyInstance();

    bool getBoolForKey(const std::string& key, bool defaultValue = false) const;
    int getIntegerForKey(const std::string& key, int defaultValue = 0) const;
    float getFloatForKey(const std::string& key, float defaultValue = 0) const;
    double getDoubleForKey(const std::string& key, double defaultValue = 0) const;
    std::string getStringForKey(const std::string& key, const std::string& defaultValue = "") const;

    void setBoolForKey(const std::string& key, bool value);
    void setIntegerForKey(const std::string& key, int value);
    void setFloatForKey(const std::string& key, float value);
    void setDoubleForKey(const std::string& key, double value);
    void setStringForKey(const std::string& key, const std::string& value);

    bool hasKey(const std::string& key) const;
    void deleteValueForKey(const std::string& key);
    // Asks the writer to save now; returns at once.
    void flush();
    // Waits until every change made before the call is on disk. False on
    // timeout or when the last save failed (the writer keeps retrying).
    bool waitForWrites(std::chrono::milliseconds timeout);

    // Full path of the store file.
    const std::string& getFilePath() const { return _path; }

    // What the player should be told about the store.
    enum class Problem {
        Unreadable,  // the file is there but could not be read (or kept aside): empty store, saving off
        InUse,       // another game process owns the folder: its settings were read, saving off
        SaveFailed,  // a save failed; the changes are kept in memory and saving is retried
    };
    // The oldest problem not yet handed out; each kind is handed out once per
    // run. False when there is none.
    bool takeProblem(Problem* problem);
    // True when this store never writes its file (Unreadable, InUse).
    bool isSavingOff() const;

    // --- for tests -------------------------------------------------------
    // Drops the instance as a crash would: no final save, the writer is stopped
    // wherever it is between saves.
    static void simulateCrashForTests();
    // Points of a save at which a test hook runs. Returning false from the
    // hook ends the save there, as if the process had died (the temporary file
    // is left behind, the store file is not touched). The hook runs on the
    // writer thread and may block to stand for a slow disk.
    enum class SaveStage { TempHalfWritten, TempWritten };
    using SaveHook = std::function<bool(SaveStage)>;
    void setSaveHookForTests(SaveHook hook);
    // Delay between a change and its background save (kWriteDelay by default).
    void setWriteDelayForTests(std::chrono::milliseconds delay);

    ~UserDefault();
    UserDefault(const UserDefault&) = delete;
    UserDefault& operator=(const UserDefault&) = delete;

private:
    using Entries = std::map<std::string, Value>;
    using Clock = std::chrono::steady_clock;

    explicit UserDefault(std::string directory);
    static void destroy(bool save);

    // Returns the stored entry or nullptr; the caller holds _mutex.
    const Value* find(const std::string& key) const;
    // The entry converted by `convert`, or the default when the key is absent.
    template <class T>
    T read(const std::string& key, T defaultValue, T (Value::*convert)() const) const;
    void store(const std::string& key, Value value);
    void markChanged();  // caller holds _mutex

    // Takes the folder's lock; false when another process holds it.
    bool lockFolder();
    void load();
    // Reads the whole file into `data`; false (and saving off) when it cannot be read.
    bool readFile(std::string& data);
    void setAside(const std::string& reason);
    // Never writes the file in this run; `problem` is told to the player.
    void turnSavingOff(Problem problem, const std::string& reason);
    void raise(Problem problem);  // caller holds _mutex, or runs before the writer starts
    void saveAtExit();
    void writerLoop();
    void stopWriter();
    // Saves a snapshot atomically; false when the save failed or was cut short.
    bool save(const Entries& entries);

    std::string _directory;
    std::string _path;
    std::string _tempPath;

    mutable std::mutex _mutex;
    std::condition_variable _changed;  // wakes the writer
    std::condition_variable _saved;    // wakes waitForWrites
    Entries _entries;
    std::uint64_t _generation = 0;       // bumped by every change
    std::uint64_t _savedGeneration = 0;  // the newest generation on disk
    bool _pending = false;          // changes not yet in a save that was started
    Clock::time_point _dueAt{};     // when the writer saves them
    bool _lastSaveFailed = false;
    bool _stop = false;
    // Set while loading, before the writer starts; never cleared.
    bool _savingOff = false;
    bool _owner = true;  // holds the folder's lock (or none could be taken)
    int _lockFd = -1;
    unsigned _raisedProblems = 0;          // bit per Problem, raised once per run
    std::vector<Problem> _untoldProblems;  // raised, not yet taken
    std::chrono::milliseconds _writeDelay = kWriteDelay;
    SaveHook _hook;

    // Saves come from the writer, or from the destructor once the writer has stopped.
    std::thread _writer;
};

}  // namespace engine
