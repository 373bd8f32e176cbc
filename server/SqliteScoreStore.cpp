#include "server/SqliteScoreStore.h"

#include "server/OpenScoreStore.h"

#include <sqlite3.h>

namespace {

// Each entry takes the schema from the version before it to its own number
// (index 0 makes version 1). Plain SQL types only, so that other back ends can
// mirror the schema.
constexpr const char* migrations[] = {
    "CREATE TABLE scores ("
    " id INTEGER PRIMARY KEY," // storage order, the last tie-break
    " player TEXT NOT NULL,"
    " email TEXT NOT NULL,"
    " score INTEGER NOT NULL,"
    " rand BIGINT NOT NULL,"
    " check_value TEXT NOT NULL UNIQUE," // one row per request
    " submitted_at BIGINT NOT NULL);"    // seconds since the epoch, UTC
    "CREATE INDEX scores_table_order ON scores (score DESC, submitted_at, id);",
};
static_assert(std::size(migrations) == sqliteSchemaVersion);

// A prepared statement that finalises itself.
class Statement {
  public:
    Statement(sqlite3* db, const char* sql) : db_(db) {
        if (sqlite3_prepare_v2(db, sql, -1, &statement_, nullptr) != SQLITE_OK)
            throw StoreUnavailable(sqlite3_errmsg(db));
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
        throw StoreUnavailable(sqlite3_errmsg(db_));
    }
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
            throw StoreUnavailable(sqlite3_errmsg(db_));
    }
    sqlite3* db_;
    sqlite3_stmt* statement_ = nullptr;
};

// Rolls back an open transaction unless it was committed.
class Transaction {
  public:
    explicit Transaction(sqlite3* db) : db_(db) { run("BEGIN IMMEDIATE"); }
    ~Transaction() {
        if (open_)
            sqlite3_exec(db_, "ROLLBACK", nullptr, nullptr, nullptr);
    }
    void commit() {
        run("COMMIT");
        open_ = false;
    }

  private:
    void run(const char* sql) {
        if (sqlite3_exec(db_, sql, nullptr, nullptr, nullptr) != SQLITE_OK)
            throw StoreUnavailable(sqlite3_errmsg(db_));
    }
    sqlite3* db_;
    bool open_ = true;
};
} // namespace

SqliteScoreStore::SqliteScoreStore(const std::string& path) : path_(path) {
    try {
        const int flags = SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_FULLMUTEX;
        if (sqlite3_open_v2(path.c_str(), &db_, flags, nullptr) != SQLITE_OK)
            fail("cannot be opened");
        sqlite3_extended_result_codes(db_, 1);
        // Another process may hold the write lock for a moment.
        sqlite3_busy_timeout(db_, 5000);
        // Nothing is written before the file has shown itself to be ours.
        refuseForeignFile();
        if (sqlite3_db_readonly(db_, "main") == 1)
            fail("cannot be written");
        const int version = storedSchemaVersion();
        if (version > sqliteSchemaVersion)
            throw StoreOpenError(path_ + ": the score database has schema version " +
                                 std::to_string(version) + ", newer than this program's " +
                                 std::to_string(sqliteSchemaVersion) +
                                 "; use a newer veldrin-scores");
        execute("PRAGMA journal_mode=WAL");
        // Every commit reaches the disk before the answer that acknowledges it.
        execute("PRAGMA synchronous=FULL");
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
    sqlite3_close(db_);
}

void SqliteScoreStore::fail(const std::string& what) {
    throw StoreUnavailable(what + " (" + (db_ ? sqlite3_errmsg(db_) : "out of memory") + ")");
}

void SqliteScoreStore::execute(const char* sql) {
    char* message = nullptr;
    if (sqlite3_exec(db_, sql, nullptr, nullptr, &message) != SQLITE_OK) {
        const std::string text = message ? message : sqlite3_errmsg(db_);
        sqlite3_free(message);
        throw StoreUnavailable(text);
    }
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

int SqliteScoreStore::storedSchemaVersion() {
    Statement exists(db_, "SELECT 1 FROM sqlite_master WHERE type = 'table' AND name = "
                          "'schema_version'");
    if (!exists.step())
        return 0;
    Statement version(db_, "SELECT MAX(version) FROM schema_version");
    return version.step() ? static_cast<int>(version.integer(0)) : 0;
}

void SqliteScoreStore::migrate() {
    Transaction transaction(db_);
    // Read again under the write lock: another process may have migrated.
    execute("CREATE TABLE IF NOT EXISTS schema_version (version INTEGER NOT NULL)");
    int version = storedSchemaVersion();
    for (; version < sqliteSchemaVersion; ++version)
        execute(migrations[version]);
    execute("DELETE FROM schema_version");
    Statement record(db_, "INSERT INTO schema_version (version) VALUES (?)");
    record.bind(1, version).step();
    transaction.commit();
}

StoredSubmission SqliteScoreStore::store(const ScoreSubmission& submission) {
    std::lock_guard lock(mutex_);
    Transaction transaction(db_);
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
    // The place of the stored row, whether stored now or by an earlier request.
    Statement rank(db_, "SELECT 1 + (SELECT COUNT(*) FROM scores o WHERE o.score > s.score"
                        " OR (o.score = s.score AND (o.submitted_at < s.submitted_at"
                        " OR (o.submitted_at = s.submitted_at AND o.id < s.id))))"
                        " FROM scores s WHERE s.check_value = ?");
    rank.bind(1, submission.check);
    if (!rank.step())
        throw StoreUnavailable("the stored score is not there");
    stored.rank = rank.integer(0);
    transaction.commit();
    return stored;
}

std::vector<TableRow> SqliteScoreStore::rows(std::int64_t offset, std::int64_t count) {
    std::lock_guard lock(mutex_);
    Statement select(db_, "SELECT player, score, submitted_at FROM scores"
                          " ORDER BY score DESC, submitted_at, id LIMIT ? OFFSET ?");
    select.bind(1, count).bind(2, offset);
    std::vector<TableRow> table;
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
    std::lock_guard lock(mutex_);
    Statement count(db_, "SELECT COUNT(*) FROM scores");
    count.step();
    return count.integer(0);
}

std::vector<ScoreSubmission> SqliteScoreStore::submissions() {
    std::lock_guard lock(mutex_);
    Statement select(db_, "SELECT player, email, score, rand, check_value, submitted_at"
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
