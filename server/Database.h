// Database: one SQLite connection with the habits every store of the server
// shares: WAL journal, a schema version that only moves forward through a
// list of migrations, prepared statements kept for reuse, one transaction
// per change, and a damaged file kept aside instead of refused or lost.
//
// Threads: the connection is not shared by SQLite's own locking; callers
// hold lock() around every use (one connection, one writer at a time: the
// requests of the game are short, and SQLite writes one transaction at a
// time anyway). Errors of SQLite throw DatabaseError.
//
// Durability: synchronous=NORMAL under WAL. A committed transaction survives
// the process being killed at any moment; a power cut may lose the last
// commits but never leaves a broken file.
#pragma once
#include <cstdint>
#include <memory>
#include <mutex>
#include <stdexcept>
#include <string>
#include <unordered_map>
#include <vector>

struct sqlite3;
struct sqlite3_stmt;

namespace server {

struct DatabaseError : std::runtime_error {
    using std::runtime_error::runtime_error;
};

class Database {
public:
    // A step of the schema: `sql` takes a database at `version - 1` to
    // `version`. Steps are applied in order, each in its own transaction,
    // and never edited once released: a change is a new step at the end.
    struct Migration {
        int version;
        const char* sql;
    };

    // The path that opens a store in memory, gone when it closes.
    static constexpr const char* kInMemory = ":memory:";

    // Opens (or creates) `path` and brings its schema up to the last
    // migration. A file that is not a sound database is renamed to
    // "<path>.corrupt-<n>" (with its journal), logged once, and a new one is
    // made in its place. Null, with `error` set, when the file cannot be
    // opened or was written by a newer server (its version is past the list).
    static std::unique_ptr<Database> open(const std::string& path, const std::vector<Migration>& migrations,
                                          std::string& error);
    ~Database();
    Database(const Database&) = delete;
    Database& operator=(const Database&) = delete;

    std::unique_lock<std::mutex> lock() { return std::unique_lock<std::mutex>(_mutex); }
    int version();
    // Where a damaged file was put by open() (empty when none was found).
    const std::string& keptAside() const { return _keptAside; }
    const std::string& path() const { return _path; }

    // Runs statements without results.
    void exec(const std::string& sql);

    // A prepared statement (one per SQL text, kept for reuse: two queries of
    // the same text must not be open at once), reset when the query ends.
    class Query {
    public:
        Query(Database& db, const char* sql);
        ~Query();
        Query(const Query&) = delete;
        Query& operator=(const Query&) = delete;
        Query& bind(int index, const std::string& text);
        Query& bind(int index, int64_t value);
        // True while there is a row to read.
        bool step();
        // Runs a statement that returns no rows.
        void run();
        std::string text(int column) const;
        int64_t integer(int column) const;

    private:
        Database& _db;
        sqlite3_stmt* _stmt;
    };

    // BEGIN IMMEDIATE ... COMMIT around a change; rolled back when the body throws.
    class Transaction {
    public:
        explicit Transaction(Database& db);
        ~Transaction();
        void commit();

    private:
        Database& _db;
        bool _done = false;
    };

private:
    Database() = default;
    [[noreturn]] void fail(const std::string& what, int code) const;
    sqlite3_stmt* statement(const char* sql);
    void migrate(const std::vector<Migration>& migrations);

    sqlite3* _db = nullptr;
    std::mutex _mutex;
    std::unordered_map<std::string, sqlite3_stmt*> _statements;  // by SQL text
    std::string _path;
    std::string _keptAside;
};

}  // namespace server
