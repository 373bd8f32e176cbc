#include "server/SqliteScoreStore.h"

#include "server/OpenScoreStore.h"
#include "server/ScoreBands.h"

#include <sqlite3.h>

#include <iterator>

namespace {

// Migration 1 makes the table; never edit it, add the next one instead.
// Plain SQL types only, so that other back ends can mirror the schema.
constexpr const char* createScores =
    "CREATE TABLE scores ("
    " id INTEGER PRIMARY KEY," // storage order, the last tie-break
    " player TEXT NOT NULL,"
    " email TEXT NOT NULL,"
    " score INTEGER NOT NULL,"
    " rand BIGINT NOT NULL,"
    " check_value TEXT NOT NULL UNIQUE," // one row per request
    " submitted_at BIGINT NOT NULL);"    // seconds since the epoch, UTC
    "CREATE INDEX scores_table_order ON scores (score DESC, submitted_at, id);";

// How long a submission waits for another process's write lock before it is
// answered 503: short, so that a stuck writer cannot pile requests up.
constexpr int writeBusyMilliseconds = 1000;
// Readers of a WAL file wait only while the file is being recovered.
constexpr int readBusyMilliseconds = 1000;
// Read connections at most: as many as requests are usually answered at once.
constexpr std::size_t maxReaders = 4;

// The cause of a failure in words an operator acts on, then SQLite's message.
std::string failureText(sqlite3* db, int result) {
    const char* cause = nullptr;
    switch (result & 0xff) {
    case SQLITE_BUSY:
    case SQLITE_LOCKED:
        cause = "locked: another process holds the write lock";
        break;
    case SQLITE_FULL:
        cause = "disk full";
        break;
    case SQLITE_IOERR:
        cause = "disk error";
        break;
    case SQLITE_READONLY:
    case SQLITE_CANTOPEN:
    case SQLITE_PERM:
        cause = "the file cannot be written";
        break;
    case SQLITE_CORRUPT:
    case SQLITE_NOTADB:
        cause = "the file is damaged";
        break;
    default:
        cause = sqlite3_errstr(result);
    }
    return std::string(cause) + " (" + (db ? sqlite3_errmsg(db) : "out of memory") + ")";
}

// A prepared statement that finalises itself.
class Statement {
  public:
    Statement(sqlite3* db, const char* sql) : db_(db) {
        check(sqlite3_prepare_v2(db, sql, -1, &statement_, nullptr));
    }
    ~Statement() { sqlite3_finalize(statement_); }
    Statement(const Statement&) = delete;
    Statement& operator=(const Statement&) = delete;

    Statement& bind(int index, std::int64_t value) {
        check(sqlite3_bind_int64(statement_, index, value));
        return *this;
    }
    Statement& bind(int index, const std::string& text) {
        check(sqlite3_bind_text(statement_, index, text.data(), static_cast<int>(text.size()),
                                SQLITE_TRANSIENT));
        return *this;
    }
    // True while a row is there to read.
    bool step() {
        const int result = sqlite3_step(statement_);
        if (result == SQLITE_ROW)
            return true;
        if (result == SQLITE_DONE)
            return false;
        throw StoreUnavailable(failureText(db_, result));
    }
    bool isInteger(int column) { return sqlite3_column_type(statement_, column) == SQLITE_INTEGER; }
    std::int64_t integer(int column) { return sqlite3_column_int64(statement_, column); }
    std::string text(int column) {
        const auto* bytes = sqlite3_column_text(statement_, column);
        return bytes
                   ? std::string(reinterpret_cast<const char*>(bytes),
                                 static_cast<std::size_t>(sqlite3_column_bytes(statement_, column)))
                   : std::string();
    }

  private:
    void check(int result) {
        if (result != SQLITE_OK)
            throw StoreUnavailable(failureText(db_, result));
    }
    sqlite3* db_;
    sqlite3_stmt* statement_ = nullptr;
};

void execute(sqlite3* db, const char* sql) {
    const int result = sqlite3_exec(db, sql, nullptr, nullptr, nullptr);
    if (result != SQLITE_OK)
        throw StoreUnavailable(failureText(db, result));
}

// Rolls back an open transaction unless it was committed.
class Transaction {
  public:
    // `begin`: "BEGIN IMMEDIATE" to write, "BEGIN" for a snapshot to read.
    Transaction(sqlite3* db, const char* begin) : db_(db) { execute(db_, begin); }
    ~Transaction() {
        if (open_)
            sqlite3_exec(db_, "ROLLBACK", nullptr, nullptr, nullptr);
    }
    void commit() {
        execute(db_, "COMMIT");
        open_ = false;
    }

  private:
    sqlite3* db_;
    bool open_ = true;
};

sqlite3* openConnection(const std::string& path, int flags, int busyMilliseconds) {
    sqlite3* db = nullptr;
    const int result = sqlite3_open_v2(path.c_str(), &db, flags | SQLITE_OPEN_FULLMUTEX, nullptr);
    if (result != SQLITE_OK) {
        const std::string text = "cannot be opened: " + failureText(db, result);
        sqlite3_close(db);
        throw StoreUnavailable(text);
    }
    sqlite3_extended_result_codes(db, 1);
    sqlite3_busy_timeout(db, busyMilliseconds);
    return db;
}

BandCounts bandCountsOn(sqlite3* db) {
    return [db](int level, std::int64_t lowest, std::int64_t highest) {
        Statement select(db, score_bands_sql::bandsOfLevel);
        select.bind(1, level).bind(2, lowest).bind(3, highest);
        std::vector<BandCount> counts;
        while (select.step())
            counts.push_back({select.integer(0), select.integer(1)});
        return counts;
    };
}
} // namespace

// One read connection taken for the length of one read.
class SqliteScoreStore::ReadLease {
  public:
    explicit ReadLease(SqliteScoreStore& store) : store_(store) {
        std::unique_lock lock(store_.readMutex_);
        store_.readerFreed_.wait(lock, [this] {
            return !store_.freeReaders_.empty() || store_.allReaders_.size() < maxReaders;
        });
        if (!store_.freeReaders_.empty()) {
            db = store_.freeReaders_.back();
            store_.freeReaders_.pop_back();
            return;
        }
        db = openConnection(store_.path_, SQLITE_OPEN_READWRITE, readBusyMilliseconds);
        execute(db, "PRAGMA query_only=1");
        store_.allReaders_.push_back(db);
    }
    ~ReadLease() {
        {
            std::lock_guard lock(store_.readMutex_);
            store_.freeReaders_.push_back(db);
        }
        store_.readerFreed_.notify_one();
    }
    ReadLease(const ReadLease&) = delete;
    ReadLease& operator=(const ReadLease&) = delete;
    sqlite3* db = nullptr;

  private:
    SqliteScoreStore& store_;
};

SqliteScoreStore::SqliteScoreStore(const std::string& path) : path_(path) {
    try {
        db_ =
            openConnection(path, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, writeBusyMilliseconds);
        // Nothing is written before the file has shown itself to be ours and whole.
        refuseForeignFile();
        refuseDamagedFile();
        if (sqlite3_db_readonly(db_, "main") == 1)
            fail("cannot be written");
        const std::int64_t version = storedSchemaVersion();
        if (version < 0 || version > sqliteSchemaVersion)
            throw StoreOpenError(path_ + ": the score database has schema version " +
                                 std::to_string(version) + ", which this program does not know" +
                                 " (it knows 1 to " + std::to_string(sqliteSchemaVersion) +
                                 "); use a newer veldrin-scores");
        execute(db_, "PRAGMA journal_mode=WAL");
        // Every commit reaches the disk before the answer that acknowledges it.
        execute(db_, "PRAGMA synchronous=FULL");
        // An up-to-date file is not written at start; migrate() reads the
        // version again under the write lock, for processes starting together.
        if (version < sqliteSchemaVersion)
            migrate();
    } catch (const StoreUnavailable& error) {
        sqlite3_close(db_);
        db_ = nullptr;
        throw StoreOpenError(path_ + ": " + error.what());
    } catch (...) {
        sqlite3_close(db_);
        db_ = nullptr;
        throw;
    }
}

SqliteScoreStore::~SqliteScoreStore() {
    for (sqlite3* reader : allReaders_)
        sqlite3_close(reader);
    sqlite3_close(db_);
}

void SqliteScoreStore::fail(const std::string& what) {
    throw StoreUnavailable(what + " (" + (db_ ? sqlite3_errmsg(db_) : "out of memory") + ")");
}

void SqliteScoreStore::refuseForeignFile() {
    bool hasTables = false;
    bool hasVersion = false;
    try {
        Statement tables(db_, "SELECT name FROM sqlite_master WHERE type = 'table'");
        while (tables.step()) {
            hasTables = true;
            hasVersion = hasVersion || tables.text(0) == "schema_version";
        }
    } catch (const StoreUnavailable& error) {
        throw StoreOpenError(path_ + ": not a score database (" + error.what() + ")");
    }
    if (hasTables && !hasVersion)
        throw StoreOpenError(path_ +
                             ": not a score database (an SQLite file without schema_version)");
}

void SqliteScoreStore::refuseDamagedFile() {
    std::string problem;
    try {
        Statement check(db_, "PRAGMA quick_check(1)");
        if (check.step() && check.text(0) != "ok")
            problem = check.text(0);
    } catch (const StoreUnavailable& error) {
        problem = error.what();
    }
    if (!problem.empty())
        throw StoreOpenError(path_ + ": the score database is damaged (" + problem +
                             "); it was left as it is: restore it from a backup");
}

std::int64_t SqliteScoreStore::storedSchemaVersion() {
    Statement exists(db_, "SELECT 1 FROM sqlite_master WHERE type = 'table' AND name = "
                          "'schema_version'");
    if (!exists.step())
        return 0;
    Statement version(db_, "SELECT MAX(version) FROM schema_version");
    if (!version.step())
        return 0;
    // Anything but a whole number is no version this program wrote.
    if (!version.isInteger(0))
        return version.text(0).empty() ? 0 : -1;
    return version.integer(0);
}

void SqliteScoreStore::migrate() {
    const std::string migrations[] = {createScores,
                                      std::string(score_bands_sql::create) + score_bands_sql::fill};
    static_assert(std::size(migrations) == sqliteSchemaVersion);
    Transaction transaction(db_, "BEGIN IMMEDIATE");
    // Read again under the write lock: another process may have migrated.
    execute(db_, "CREATE TABLE IF NOT EXISTS schema_version (version INTEGER NOT NULL)");
    std::int64_t version = storedSchemaVersion();
    if (version >= sqliteSchemaVersion)
        return; // rolled back: nothing to do, and a version is never rewritten
    for (; version < sqliteSchemaVersion; ++version)
        execute(db_, migrations[version].c_str());
    execute(db_, "DELETE FROM schema_version");
    Statement record(db_, "INSERT INTO schema_version (version) VALUES (?)");
    record.bind(1, version).step();
    transaction.commit();
}

StoredSubmission SqliteScoreStore::store(const ScoreSubmission& submission) {
    std::lock_guard lock(writeMutex_);
    Transaction transaction(db_, "BEGIN IMMEDIATE");
    Statement insert(db_, "INSERT INTO scores (player, email, score, rand, check_value, "
                          "submitted_at) VALUES (?, ?, ?, ?, ?, ?) "
                          "ON CONFLICT (check_value) DO NOTHING");
    insert.bind(1, submission.player)
        .bind(2, submission.email)
        .bind(3, submission.score)
        .bind(4, submission.rand)
        .bind(5, submission.check)
        .bind(6, submission.submittedAt)
        .step();
    StoredSubmission stored;
    stored.newlyStored = sqlite3_changes(db_) == 1;
    if (stored.newlyStored) {
        Statement count(db_, score_bands_sql::countRow);
        count.bind(1, submission.score).step();
    }
    // The place of the stored row, whether stored now or by an earlier request.
    Statement rank(db_, score_bands_sql::rankOfRequest);
    rank.bind(1, submission.check);
    if (!rank.step())
        throw StoreUnavailable("the stored score is not there");
    stored.rank = rank.integer(0);
    transaction.commit();
    return stored;
}

std::vector<TableRow> SqliteScoreStore::rows(std::int64_t offset, std::int64_t count) {
    std::vector<TableRow> table;
    if (count <= 0 || offset < 0)
        return table;
    ReadLease reader(*this);
    // The counts and the rows from one snapshot.
    Transaction snapshot(reader.db, "BEGIN");
    const auto start = pageStart(offset, bandCountsOn(reader.db));
    if (!start)
        return table;
    Statement select(reader.db, score_bands_sql::pageFromScore);
    select.bind(1, start->fromScore).bind(2, count).bind(3, start->skip);
    while (select.step()) {
        TableRow row;
        row.rank = offset + static_cast<std::int64_t>(table.size()) + 1;
        row.player = select.text(0);
        row.score = static_cast<std::int32_t>(select.integer(1));
        row.submittedAt = select.integer(2);
        table.push_back(row);
    }
    return table;
}

std::int64_t SqliteScoreStore::rowCount() {
    ReadLease reader(*this);
    Statement total(reader.db, score_bands_sql::total);
    total.step();
    return total.integer(0);
}

std::vector<ScoreSubmission> SqliteScoreStore::submissions() {
    ReadLease reader(*this);
    Statement select(reader.db, "SELECT player, email, score, rand, check_value, submitted_at"
                                " FROM scores ORDER BY id");
    std::vector<ScoreSubmission> all;
    while (select.step()) {
        ScoreSubmission submission;
        submission.player = select.text(0);
        submission.email = select.text(1);
        submission.score = static_cast<std::int32_t>(select.integer(2));
        submission.rand = select.integer(3);
        submission.check = select.text(4);
        submission.submittedAt = select.integer(5);
        all.push_back(std::move(submission));
    }
    return all;
}
