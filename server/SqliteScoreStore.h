#pragma once
// The score table in one SQLite file: the embedded default for one machine.
// WAL mode, full synchronous commits, a schema_version table with migrations.
// Writes go through one connection, reads through others: in WAL mode a
// reader never waits for a writer, even one in another process.

#include "server/ScoreStore.h"

#include <condition_variable>
#include <cstdint>
#include <mutex>
#include <string>
#include <vector>

struct sqlite3;

// The newest schema this program writes; a file of a newer one is refused.
constexpr std::int64_t sqliteSchemaVersion = 2;

class SqliteScoreStore : public ScoreStore {
  public:
    // Opens or creates the file, checks it (PRAGMA quick_check) and brings its
    // schema up to date. Throws StoreOpenError, leaving the file as it was,
    // when the file is not a score database, is damaged, has a schema version
    // this program does not know, or cannot be written.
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
    class ReadLease;
    void refuseForeignFile();
    void refuseDamagedFile();
    std::int64_t storedSchemaVersion();
    void migrate();
    [[noreturn]] void fail(const std::string& what);

    std::string path_;
    sqlite3* db_ = nullptr; // the write connection
    std::mutex writeMutex_;
    // Read connections, opened as needed up to `maxReaders`.
    std::mutex readMutex_;
    std::condition_variable readerFreed_;
    std::vector<sqlite3*> freeReaders_;
    std::vector<sqlite3*> allReaders_;
};
