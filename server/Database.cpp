/*
 * Opens a SQLite file, checks it, replaces a damaged one with an empty one and applies the
 * migrations it still lacks. Work then goes through Query, which borrows a cached statement from
 * the Database and hands it back reset, and through Transaction, which rolls back unless commit()
 * succeeded. Failures in these two throw DatabaseError, while open() turns them into its error
 * text.
 */
#include "server/Database.h"

#include <sqlite3.h>
#include <sys/stat.h>

#include <cstdio>

#include "server/Log.h"

namespace server {

namespace {
bool exists(const std::string& path) {
    struct stat st;
    return ::stat(path.c_str(), &st) == 0;
}

// Moves a damaged file and its journal files to "<path>.corrupt-<n>"; the name it took.
std::string keepAside(const std::string& path) {
    std::string target;
    // Counts up to the first free name, so earlier copies are kept: with ".corrupt-1" present, the
    // file becomes ".corrupt-2".
    for (int n = 1;; ++n) {
        target = path + ".corrupt-" + std::to_string(n);
        if (!exists(target)) break;
    }
    // The empty result tells open() that the damaged file is still in its place.
    if (std::rename(path.c_str(), target.c_str()) != 0) return std::string();
    for (const char* suffix : {"-wal", "-shm"}) {
        const std::string journal = path + suffix;
        // A leftover "-wal" must not stay beside the new database that takes this path. Under the
        // matching name it also remains usable with the kept copy.
        if (exists(journal)) std::rename(journal.c_str(), (target + suffix).c_str());
    }
    return target;
}

// The first finding of a check, on one line: enough for the log.
std::string summary(const std::string& findings) {
    constexpr size_t kLongest = 160;
    std::string line;
    size_t start = 0;
    while (start < findings.size()) {
        size_t end = findings.find('\n', start);
        if (end == std::string::npos) end = findings.size();
        line = findings.substr(start, end - start);
        // rfind at position 0 tests only the start of the line. "*** in database main ***"
        // followed by "Page 3: ..." gives the second line; findings of headings alone give the
        // last heading.
        if (line.rfind("***", 0) != 0) break;  // skip the "*** in database main ***" heading
        start = end + 1;
    }
    if (line.size() > kLongest) line = line.substr(0, kLongest) + "...";
    return line;
}

bool isDamage(int rc) {
    // Extended result codes keep the primary code in the low byte: 779 (SQLITE_CORRUPT_INDEX) &
    // 0xff is 11, SQLITE_CORRUPT.
    const int primary = rc & 0xff;
    return primary == SQLITE_NOTADB || primary == SQLITE_CORRUPT;
}

// Checks the pages of the file: `damage` gets what is wrong with a file that
// is no sound database. False (with `error`) when the check itself cannot run.
bool checkSound(sqlite3* db, std::string& damage, std::string& error) {
    sqlite3_stmt* stmt = nullptr;
    int rc = sqlite3_prepare_v2(db, "PRAGMA quick_check", -1, &stmt, nullptr);
    if (rc == SQLITE_OK) rc = sqlite3_step(stmt);
    bool ran = true;
    // A sound file gives the single row "ok". One other finding is enough to condemn the file, so
    // further rows are not read.
    if (rc == SQLITE_ROW) {
        const unsigned char* text = sqlite3_column_text(stmt, 0);
        const std::string verdict = text ? reinterpret_cast<const char*>(text) : "";
        if (verdict != "ok") damage = summary(verdict);
    } else if (isDamage(rc)) {
        damage = sqlite3_errmsg(db);
    } else {
        error = sqlite3_errmsg(db);
        ran = false;
    }
    sqlite3_finalize(stmt);
    return ran;
}

// Opens and sets up one connection; null with `error` and `code` set on failure.
sqlite3* connect(const std::string& path, bool inMemory, std::string& error, int& code) {
    sqlite3* db = nullptr;
    // NOMUTEX leaves out SQLite's own locking of the connection, which is why callers must hold
    // lock().
    const int flags = SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_NOMUTEX;
    code = sqlite3_open_v2(path.c_str(), &db, flags, nullptr);
    if (code != SQLITE_OK) {
        error = db ? sqlite3_errmsg(db) : "out of memory";
        // A failed open usually still yields a handle that has to be closed; closing null does
        // nothing.
        sqlite3_close(db);
        return nullptr;
    }
    // A lock held by another connection is waited for up to 5000 ms before the call fails as busy.
    sqlite3_busy_timeout(db, 5000);
    sqlite3_extended_result_codes(db, 1);
    const char* setup = inMemory ? "PRAGMA foreign_keys=ON;"
                                 : "PRAGMA journal_mode=WAL; PRAGMA synchronous=NORMAL; PRAGMA foreign_keys=ON;";
    char* message = nullptr;
    // Setting the journal mode makes SQLite read the file, so one that is no database often fails
    // here and not in the open above. The code tells open() whether it was damage.
    code = sqlite3_exec(db, setup, nullptr, nullptr, &message);
    if (code != SQLITE_OK) {
        error = message ? message : sqlite3_errmsg(db);
        sqlite3_free(message);
        sqlite3_close(db);
        return nullptr;
    }
    return db;
}
}  // namespace

std::unique_ptr<Database> Database::open(const std::string& path, const std::vector<Migration>& migrations,
                                         std::string& error) {
    const bool inMemory = path == kInMemory;
    std::unique_ptr<Database> store(new Database());
    store->_path = path;
    int code = SQLITE_OK;
    std::string damage;
    store->_db = connect(path, inMemory, error, code);
    if (!store->_db) {
        // Only damage leads to moving the file. A failure such as a missing permission or a busy
        // lock must leave a good store where it is.
        if (inMemory || !isDamage(code)) return nullptr;
        damage = error;  // a file that SQLite cannot even set up
    } else if (!checkSound(store->_db, damage, error)) {
        return nullptr;
    }
    if (!damage.empty()) {
        // Closed before the rename, so that no connection still uses the file and its journals
        // while they move.
        if (store->_db) sqlite3_close(store->_db);
        store->_db = nullptr;
        store->_keptAside = keepAside(path);
        if (store->_keptAside.empty()) {
            error = "the store " + path + " is damaged (" + damage + ") and cannot be moved aside";
            return nullptr;
        }
        log::info("the store %s is damaged (%s): kept it as %s and started a new, empty one", path.c_str(),
                  damage.c_str(), store->_keptAside.c_str());
        store->_db = connect(path, inMemory, error, code);
        if (!store->_db) return nullptr;
    }
    try {
        // The list must be in ascending order, since its last entry is taken as the newest
        // version.
        const int latest = migrations.empty() ? 0 : migrations.back().version;
        if (store->version() > latest) {
            error = "the store " + path + " has schema version " + std::to_string(store->version()) +
                    ", newer than this server's " + std::to_string(latest);
            return nullptr;
        }
        // Version 0 is either a new file or a foreign database that never set user_version. Any
        // entry in sqlite_master means the latter, and it is turned away before a migration can
        // change it.
        if (store->version() == 0) {
            Query tables(*store, "SELECT count(*) FROM sqlite_master");
            if (tables.step() && tables.integer(0) > 0) {
                error = "the file " + path + " is a database of something else, not a store of this server";
                return nullptr;
            }
        }
        store->migrate(migrations);
    } catch (const DatabaseError& e) {
        error = e.what();
        return nullptr;
    }
    return store;
}

Database::~Database() {
    // Statements go first: sqlite3_close refuses to close a connection that still has unfinalized
    // ones.
    for (auto& entry : _statements) sqlite3_finalize(entry.second);
    if (_db) sqlite3_close(_db);
}

void Database::fail(const std::string& what, int code) const {
    throw DatabaseError(what + ": " + sqlite3_errstr(code) + " (" + sqlite3_errmsg(_db) + ")");
}

int Database::version() {
    Query q(*this, "PRAGMA user_version");
    return q.step() ? static_cast<int>(q.integer(0)) : 0;
}

void Database::migrate(const std::vector<Migration>& migrations) {
    for (const Migration& step : migrations) {
        // The version is read anew for each step: a store at 2 with steps 1 to 4 skips two and
        // runs 3 and 4.
        if (step.version <= version()) continue;
        Transaction t(*this);
        exec(step.sql);
        exec("PRAGMA user_version = " + std::to_string(step.version));
        t.commit();
        log::verbose("store %s: schema now at version %d", _path.c_str(), step.version);
    }
}

void Database::exec(const std::string& sql) {
    char* message = nullptr;
    const int rc = sqlite3_exec(_db, sql.c_str(), nullptr, nullptr, &message);
    if (rc != SQLITE_OK) {
        std::string text = message ? message : "";
        sqlite3_free(message);
        throw DatabaseError("SQL failed: " + text + " (" + sqlite3_errstr(rc) + ")");
    }
}

// Prepares each SQL text once and keeps the statement until the Database is destroyed; a Query
// only borrows it and must not finalize it.
sqlite3_stmt* Database::statement(const char* sql) {
    auto it = _statements.find(sql);
    if (it != _statements.end()) return it->second;
    sqlite3_stmt* stmt = nullptr;
    const int rc = sqlite3_prepare_v3(_db, sql, -1, SQLITE_PREPARE_PERSISTENT, &stmt, nullptr);
    if (rc != SQLITE_OK) fail(std::string("cannot prepare ") + sql, rc);
    _statements.emplace(sql, stmt);
    return stmt;
}

Database::Query::Query(Database& db, const char* sql) : _db(db), _stmt(db.statement(sql)) {}

Database::Query::~Query() {
    // The reset ends the statement's hold on the database, and clearing the bindings keeps the
    // next Query of the same text from inheriting these values.
    sqlite3_reset(_stmt);
    sqlite3_clear_bindings(_stmt);
}

Database::Query& Database::Query::bind(int index, const std::string& text) {
    // SQLITE_TRANSIENT makes SQLite copy the text, so the argument may be gone by the time step()
    // runs. Indexes start at 1.
    const int rc = sqlite3_bind_text(_stmt, index, text.data(), static_cast<int>(text.size()), SQLITE_TRANSIENT);
    if (rc != SQLITE_OK) _db.fail("cannot bind", rc);
    return *this;
}

Database::Query& Database::Query::bind(int index, int64_t value) {
    const int rc = sqlite3_bind_int64(_stmt, index, value);
    if (rc != SQLITE_OK) _db.fail("cannot bind", rc);
    return *this;
}

bool Database::Query::step() {
    const int rc = sqlite3_step(_stmt);
    if (rc == SQLITE_ROW) return true;
    if (rc == SQLITE_DONE) return false;
    // fail() is [[noreturn]], so no return is needed after it.
    _db.fail(std::string("query failed: ") + sqlite3_sql(_stmt), rc);
}

void Database::Query::run() {
    while (step()) {
    }
}

std::string Database::Query::text(int column) const {
    const unsigned char* data = sqlite3_column_text(_stmt, column);
    // Asked after sqlite3_column_text, so that it is the size of the UTF-8 form. With the size
    // given, a text holding a NUL stays whole; an SQL NULL becomes an empty string.
    const int size = sqlite3_column_bytes(_stmt, column);
    return data ? std::string(reinterpret_cast<const char*>(data), static_cast<size_t>(size)) : std::string();
}

int64_t Database::Query::integer(int column) const { return sqlite3_column_int64(_stmt, column); }

// IMMEDIATE takes the write lock at the start, so a change that reads first cannot find at its
// first write that another connection got in between.
Database::Transaction::Transaction(Database& db) : _db(db) { _db.exec("BEGIN IMMEDIATE"); }

Database::Transaction::~Transaction() {
    if (_done) return;
    try {
        _db.exec("ROLLBACK");
    } catch (const DatabaseError&) {
        // The transaction is already gone (SQLite rolls back on some errors itself).
    }
}

void Database::Transaction::commit() {
    _db.exec("COMMIT");
    // Reached only when COMMIT succeeded; if it throws, the destructor still tries the rollback.
    _done = true;
}

}  // namespace server
