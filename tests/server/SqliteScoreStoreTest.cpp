// The SQLite back end on real files: creation, storing once per request, table
// order, and files it must refuse without touching them.

#include "server/SqliteScoreStore.h"
#include "TempFolder.h"
#include "server/OpenScoreStore.h"

#include <gtest/gtest.h>
#include <sqlite3.h>

#include <fstream>
#include <iterator>

namespace {

ScoreSubmission submission(const std::string& player, std::int32_t score, std::int64_t at,
                           const std::string& check) {
    ScoreSubmission s;
    s.player = player;
    s.email = player + "@example.org";
    s.score = score;
    s.rand = 7;
    s.check = check;
    s.submittedAt = at;
    return s;
}

std::string fileBytes(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// Runs SQL on a file with SQLite directly, as another program would.
void runSql(const std::string& path, const std::string& sql) {
    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open(path.c_str(), &db), SQLITE_OK);
    ASSERT_EQ(sqlite3_exec(db, sql.c_str(), nullptr, nullptr, nullptr), SQLITE_OK)
        << sqlite3_errmsg(db);
    sqlite3_close(db);
}

std::string firstValue(const std::string& path, const std::string& sql) {
    sqlite3* db = nullptr;
    sqlite3_open(path.c_str(), &db);
    sqlite3_stmt* statement = nullptr;
    std::string value;
    if (sqlite3_prepare_v2(db, sql.c_str(), -1, &statement, nullptr) == SQLITE_OK &&
        sqlite3_step(statement) == SQLITE_ROW)
        value = reinterpret_cast<const char*>(sqlite3_column_text(statement, 0));
    sqlite3_finalize(statement);
    sqlite3_close(db);
    return value;
}

TEST(SqliteScoreStore, CreatesAVersionedWalFile) {
    TempFolder folder;
    const std::string path = folder.file("scores.sqlite");
    { SqliteScoreStore store(path); }
    EXPECT_EQ(firstValue(path, "SELECT version FROM schema_version"), "2");
    EXPECT_EQ(firstValue(path, "PRAGMA journal_mode"), "wal");
    EXPECT_EQ(firstValue(path, "SELECT COUNT(*) FROM scores"), "0");
}

TEST(SqliteScoreStore, StoresEachRequestOnceAndKeepsIt) {
    TempFolder folder;
    const std::string path = folder.file("scores.sqlite");
    {
        SqliteScoreStore store(path);
        const StoredSubmission first = store.store(submission("Ann", 500, 10, "c1"));
        EXPECT_TRUE(first.newlyStored);
        EXPECT_EQ(first.rank, 1);
        const StoredSubmission again = store.store(submission("Ann", 500, 99, "c1"));
        EXPECT_FALSE(again.newlyStored);
        EXPECT_EQ(again.rank, 1);
        EXPECT_EQ(store.rowCount(), 1);
    }
    SqliteScoreStore reopened(path);
    ASSERT_EQ(reopened.rowCount(), 1);
    const auto rows = reopened.rows(0, 10);
    EXPECT_EQ(rows[0].player, "Ann");
    EXPECT_EQ(rows[0].submittedAt, 10) << "a replay keeps the first time";
    EXPECT_EQ(firstValue(path, "SELECT email FROM scores"), "Ann@example.org");
}

TEST(SqliteScoreStore, TableOrderIsBestFirstThenEarlierThenStorageOrder) {
    TempFolder folder;
    SqliteScoreStore store(folder.file("scores.sqlite"));
    store.store(submission("Late", 300, 50, "a"));
    store.store(submission("Low", 100, 10, "b"));
    store.store(submission("Early", 300, 20, "c"));
    store.store(submission("Top", 900, 90, "d"));
    store.store(submission("Second", 300, 20, "e")); // same score and second as Early
    const StoredSubmission last = store.store(submission("Tail", 50, 1, "f"));
    EXPECT_EQ(last.rank, 6);
    EXPECT_EQ(store.store(submission("Second", 300, 20, "e")).rank, 3);

    const std::vector<std::string> order = {"Top", "Early", "Second", "Late", "Low", "Tail"};
    const auto rows = store.rows(0, 10);
    ASSERT_EQ(rows.size(), order.size());
    for (std::size_t i = 0; i < order.size(); ++i) {
        EXPECT_EQ(rows[i].player, order[i]);
        EXPECT_EQ(rows[i].rank, static_cast<std::int64_t>(i + 1));
    }
    const auto page = store.rows(2, 3);
    ASSERT_EQ(page.size(), 3u);
    EXPECT_EQ(page[0].player, "Second");
    EXPECT_EQ(page[0].rank, 3);
    EXPECT_TRUE(store.rows(6, 3).empty());
}

// Files that are not ours stop the server with a message naming the file and
// stay exactly as they were, with no journal beside them.
TEST(SqliteScoreStore, RefusesFilesThatAreNotItsOwnUntouched) {
    struct ForeignFile {
        const char* what;
        std::function<void(const std::string&)> make;
        const char* messagePart;
    };
    const std::vector<ForeignFile> files = {
        {"garbage", [](const std::string& p) { std::ofstream(p) << std::string(5000, 'x'); },
         "not a score database"},
        {"another program's database",
         [](const std::string& p) { runSql(p, "CREATE TABLE notes (text TEXT);"); },
         "not a score database"},
        {"a newer schema",
         [](const std::string& p) {
             runSql(p, "CREATE TABLE schema_version (version INTEGER NOT NULL);"
                       "INSERT INTO schema_version VALUES (3);");
         },
         "schema version 3, which this program does not know"},
        // Cut to 32 bits this would read 1 and be "upgraded" over.
        {"a version above 2^32",
         [](const std::string& p) {
             runSql(p, "CREATE TABLE schema_version (version INTEGER NOT NULL);"
                       "INSERT INTO schema_version VALUES (4294967297);");
         },
         "schema version 4294967297, which"},
        {"a version that is no number",
         [](const std::string& p) {
             runSql(p, "CREATE TABLE schema_version (version INTEGER NOT NULL);"
                       "INSERT INTO schema_version VALUES ('two');");
         },
         "does not know"},
        {"a score file damaged in the middle",
         [](const std::string& p) {
             {
                 SqliteScoreStore store(p);
                 for (int i = 0; i < 400; ++i)
                     store.store(submission(std::string(19, 'p'), i % 50 + 1, i,
                                            "check" + std::to_string(i)));
             }
             // Garbage over a page of the table's tree, past the header pages.
             std::fstream file(p, std::ios::in | std::ios::out | std::ios::binary);
             file.seekp(std::streamoff(std::filesystem::file_size(p) / 2 / 4096 * 4096));
             file << std::string(4096, '\x5a');
         },
         "damaged"},
    };
    for (const ForeignFile& f : files) {
        TempFolder folder;
        const std::string path = folder.file("scores.sqlite");
        f.make(path);
        const std::string before = fileBytes(path);
        try {
            openScoreStore(path);
            ADD_FAILURE() << f.what << " was opened";
        } catch (const StoreOpenError& error) {
            EXPECT_NE(std::string(error.what()).find(f.messagePart), std::string::npos)
                << f.what << ": " << error.what();
            EXPECT_NE(std::string(error.what()).find(path), std::string::npos) << error.what();
        }
        EXPECT_EQ(fileBytes(path), before) << f.what;
        EXPECT_FALSE(std::filesystem::exists(path + "-wal")) << f.what;
        EXPECT_FALSE(std::filesystem::exists(path + "-journal")) << f.what;
    }
}

// A file of the last release, version 1 with rows: upgraded on opening with
// every row kept, the total and every place as a full count gives them.
TEST(SqliteScoreStore, VersionOneFileUpgradesWithoutLosingARow) {
    TempFolder folder;
    const std::string path = folder.file("scores.sqlite");
    runSql(path, "CREATE TABLE schema_version (version INTEGER NOT NULL);"
                 "INSERT INTO schema_version VALUES (1);"
                 "CREATE TABLE scores (id INTEGER PRIMARY KEY, player TEXT NOT NULL,"
                 " email TEXT NOT NULL, score INTEGER NOT NULL, rand BIGINT NOT NULL,"
                 " check_value TEXT NOT NULL UNIQUE, submitted_at BIGINT NOT NULL);"
                 "CREATE INDEX scores_table_order ON scores (score DESC, submitted_at, id);"
                 "WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < 3000)"
                 " INSERT INTO scores (player, email, score, rand, check_value, submitted_at)"
                 " SELECT 'old' || i, 'old' || i || '@example.org', (i * 7919) % 70000 + 1, i,"
                 " 'c' || i, 1700000000 + i % 50 FROM n;");
    const std::string allRows = "SELECT group_concat(id || player || email || score || rand ||"
                                " check_value || submitted_at, ',') FROM scores";
    const std::string before = firstValue(path, allRows);
    SqliteScoreStore store(path);
    EXPECT_EQ(firstValue(path, allRows), before);
    EXPECT_EQ(firstValue(path, "SELECT version FROM schema_version"), "2");
    EXPECT_EQ(store.rowCount(), 3000);
    for (std::int64_t offset : {0, 50, 1234, 2950, 2999}) {
        const std::string expected = firstValue(
            path, "SELECT group_concat(player, ',') FROM (SELECT player FROM scores ORDER BY"
                  " score DESC, submitted_at, id LIMIT 50 OFFSET " +
                      std::to_string(offset) + ")");
        std::string shown;
        std::int64_t rank = offset;
        for (const auto& row : store.rows(offset, 50)) {
            shown += (shown.empty() ? "" : ",") + row.player;
            EXPECT_EQ(row.rank, ++rank);
        }
        EXPECT_EQ(shown, expected) << "offset " << offset;
    }
    EXPECT_TRUE(store.rows(3000, 50).empty());
    const auto stored = store.store(submission("New", 35000, 1700000010, "new"));
    EXPECT_EQ(std::to_string(stored.rank),
              firstValue(path, "SELECT count(*) FROM scores WHERE score > 35000 OR (score ="
                               " 35000 AND (submitted_at, id) <= (1700000010, (SELECT max(id)"
                               " FROM scores)))"));
}

// Another process holds the write lock: pages and the total are read as
// before, a submission waits a moment and is refused naming the lock.
TEST(SqliteScoreStore, ReadsGoOnWhileAnotherWriterHoldsTheLock) {
    TempFolder folder;
    const std::string path = folder.file("scores.sqlite");
    SqliteScoreStore store(path);
    store.store(submission("Ann", 500, 10, "c1"));
    sqlite3* writer = nullptr;
    ASSERT_EQ(sqlite3_open(path.c_str(), &writer), SQLITE_OK);
    ASSERT_EQ(sqlite3_exec(writer,
                           "BEGIN IMMEDIATE; INSERT INTO scores (player, email, score, rand,"
                           " check_value, submitted_at) VALUES ('x', 'x', 1, 1, 'x', 1)",
                           nullptr, nullptr, nullptr),
              SQLITE_OK);
    EXPECT_EQ(store.rowCount(), 1);
    ASSERT_EQ(store.rows(0, 50).size(), 1u);
    try {
        store.store(submission("Bob", 400, 11, "c2"));
        ADD_FAILURE() << "stored past another writer's lock";
    } catch (const StoreUnavailable& error) {
        EXPECT_NE(std::string(error.what()).find("locked"), std::string::npos) << error.what();
    }
    sqlite3_exec(writer, "ROLLBACK", nullptr, nullptr, nullptr);
    sqlite3_close(writer);
    EXPECT_TRUE(store.store(submission("Bob", 400, 11, "c2")).newlyStored);
}

TEST(SqliteScoreStore, RefusesAFileItCannotCreate) {
    TempFolder folder;
    EXPECT_THROW(openScoreStore(folder.file("missing-folder/scores.sqlite")), StoreOpenError);
    EXPECT_THROW(openScoreStore(folder.file("")), StoreOpenError) << "a folder";
}
} // namespace
