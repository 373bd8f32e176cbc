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
    EXPECT_EQ(firstValue(path, "SELECT version FROM schema_version"), "1");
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
                       "INSERT INTO schema_version VALUES (2);");
         },
         "newer"},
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

TEST(SqliteScoreStore, RefusesAFileItCannotCreate) {
    TempFolder folder;
    EXPECT_THROW(openScoreStore(folder.file("missing-folder/scores.sqlite")), StoreOpenError);
    EXPECT_THROW(openScoreStore(folder.file("")), StoreOpenError) << "a folder";
}
} // namespace
