#pragma once
// The score table in one SQLite file: the embedded default for one machine.
// WAL mode, full synchronous commits, a schema_version table with migrations.

#include "server/ScoreStore.h"

#include <mutex>
#include <string>

struct sqlite3;

// The newest schema this program writes; a file of a newer one is refused.
constexpr int sqliteSchemaVersion = 1;

class SqliteScoreStore : public ScoreStore {
  public:
    // Opens or creates the file and brings its schema up to date. Throws
    // StoreOpenError, leaving the file as it was, when the file is not a score
    // database, has a newer schema, or cannot be written.
    explicit SqliteScoreStore(const std::string& path);
    ~SqliteScoreStore() override;
    SqliteScoreStore(const SqliteScoreStore&) = delete;
    SqliteScoreStore& operator=(const SqliteScoreStore&) = delete;

    StoredSubmission store(const ScoreSubmission& submission) override;
    std::vector<TableRow> rows(std::int64_t offset, std::int64_t count) override;
    std::int64_t rowCount() override;

    // Every stored request with all its fields, in storage order: what a copy
    // into another database needs.
    std::vector<ScoreSubmission> submissions();

  private:
    void refuseForeignFile();
    int storedSchemaVersion();
    void migrate();
    void execute(const char* sql);
    [[noreturn]] void fail(const std::string& what);

    std::string path_;
    sqlite3* db_ = nullptr;
    // One connection serves every request thread, one statement at a time.
    std::mutex mutex_;
};
