// Copying a one-machine SQLite table into PostgreSQL, and opening either back
// end from the --db argument.

#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <unistd.h>

#include "server/CopyScores.h"
#include "server/OpenScoreStore.h"
#include "server/PgScoreStore.h"
#include "server/SqliteScoreStore.h"
#include "tests/server/PgTestDatabase.h"

namespace {
ScoreSubmission request(int number, std::int32_t score, std::int64_t submittedAt) {
    char check[33];
    std::snprintf(check, sizeof check, "%032x", number);
    return {"p" + std::to_string(number), "p@x", score, number, check, submittedAt};
}

class PgCopyTest : public ::testing::Test {
  protected:
    PgCopyTest() {
        std::filesystem::create_directories(folder);
        {
            SqliteScoreStore sqlite(sqlitePath);
            for (const auto& r : {request(1, 300, 10), request(2, 300, 10), request(3, 900, 20)})
                sqlite.store(r);
        }
    }
    ~PgCopyTest() override { std::filesystem::remove_all(folder); }

    const std::filesystem::path folder =
        std::filesystem::temp_directory_path() / ("veldrin-copy-" + std::to_string(getpid()));
    const std::string sqlitePath = (folder / "scores.sqlite").string();
    PgTestDatabase database;
};
} // namespace

TEST_F(PgCopyTest, SecondCopyCopiesNothingAndLaterScoresFollow) {
    const auto first = copyScores(sqlitePath, database.migratedUri());
    EXPECT_EQ(first.read, 3);
    EXPECT_EQ(first.copied, 3);
    const auto again = copyScores(sqlitePath, database.uri());
    EXPECT_EQ(again.read, 3);
    EXPECT_EQ(again.copied, 0);

    SqliteScoreStore(sqlitePath).store(request(4, 300, 5));
    EXPECT_EQ(copyScores(sqlitePath, database.uri()).copied, 1);

    PgScoreStore copy(database.uri());
    const auto table = copy.rows(0, 10);
    ASSERT_EQ(table.size(), 4u);
    // Times kept, and equal scores at equal times in the file's storage order.
    const std::vector<std::pair<std::string, std::int64_t>> expected = {
        {"p3", 20}, {"p4", 5}, {"p1", 10}, {"p2", 10}};
    for (std::size_t i = 0; i < expected.size(); ++i) {
        EXPECT_EQ(table[i].player, expected[i].first);
        EXPECT_EQ(table[i].submittedAt, expected[i].second);
    }
    EXPECT_EQ(database.query("SELECT email FROM scores WHERE player = 'p1'"), "p@x");
}

TEST_F(PgCopyTest, UnusableSourceOrTargetCopiesNothing) {
    const std::string garbage = (folder / "garbage.sqlite").string();
    std::ofstream(garbage) << "this is not a database, only text that is long enough to matter";
    struct Case {
        std::string name, from, to;
    };
    const std::vector<Case> cases = {
        {"missing file", (folder / "missing.sqlite").string(), database.uri()},
        {"a folder", folder.string(), database.uri()},
        {"garbage file", garbage, database.uri()},
        {"no database server", sqlitePath, "postgresql:///scores?host=/nonexistent-veldrin"},
    };
    for (const auto& c : cases) {
        EXPECT_THROW(copyScores(c.from, c.to), StoreOpenError) << c.name;
        EXPECT_FALSE(std::filesystem::exists(folder / "missing.sqlite")) << c.name;
    }
    EXPECT_EQ(database.query("SELECT to_regclass('scores') IS NULL"), "t");
}

TEST(OpenScoreStore, PostgresAddressesOpenPostgresAndShowNoPassword) {
    struct Case {
        const char* db;
        bool postgres;
        const char* label;
    };
    const Case cases[] = {
        {"scores.sqlite", false, "scores.sqlite"},
        {"/var/lib/veldrin/postgresql.sqlite", false, "/var/lib/veldrin/postgresql.sqlite"},
        {"postgresql://scores@db.example/veldrin", true,
         "user=scores dbname=veldrin host=db.example"},
        {"postgresql://scores:s3cret@db.example:5433/veldrin", true,
         "user=scores dbname=veldrin host=db.example port=5433"},
        {"postgres://u:p@h/d?sslmode=require&password=x&port=1", true,
         "user=u dbname=d host=h port=1 sslmode=require"},
        {"postgresql:///veldrin?host=/run/postgresql", true, "dbname=veldrin host=/run/postgresql"},
        {"host=db dbname=scores password='a b'", true, "dbname=scores host=db"},
        {"scores=1.sqlite", false, "scores=1.sqlite"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(isPostgresAddress(c.db), c.postgres) << c.db;
        EXPECT_EQ(databaseLabel(c.db), c.label) << c.db;
    }
}

TEST(OpenScoreStore, PostgresDatabaseIsOpenedAndAnUnreachableOneRefused) {
    PgTestDatabase database;
    const auto store = openScoreStore(database.migratedUri());
    ASSERT_NE(dynamic_cast<PgScoreStore*>(store.get()), nullptr);
    EXPECT_EQ(store->rowCount(), 0);
    try {
        openScoreStore("postgresql://u:secret@/scores?host=/nonexistent-veldrin");
        ADD_FAILURE() << "opened a database that is not there";
    } catch (const StoreOpenError& error) {
        EXPECT_EQ(std::string(error.what()).find("secret"), std::string::npos) << error.what();
    }
}
