// The schema on a real PostgreSQL: made by migration only, upgraded from the
// last release without losing a row, refused when foreign or unknown.

#include <gtest/gtest.h>

#include <thread>

#include "server/OpenScoreStore.h"
#include "server/PgSchema.h"
#include "server/PgScoreStore.h"
#include "tests/server/PgTestDatabase.h"

namespace {
class PgSchemaTest : public ::testing::Test {
  protected:
    PgTestDatabase database;
};

ScoreSubmission submission(int n, std::int32_t score, std::int64_t at) {
    return {"p" + std::to_string(n),
            "p@b",
            score,
            n,
            std::string(31, 'a') + char('a' + n % 26) + std::to_string(n),
            at};
}

std::string openError(const std::string& uri) {
    try {
        PgScoreStore store(uri);
    } catch (const StoreOpenError& error) {
        return error.what();
    }
    return "";
}

// The schema of version 1 as the previous release left it, with rows.
constexpr const char* versionOneWithRows = R"(
    CREATE TABLE schema_version (version INTEGER NOT NULL);
    INSERT INTO schema_version VALUES (1);
    CREATE TABLE scores (
        id BIGINT GENERATED ALWAYS AS IDENTITY PRIMARY KEY,
        player TEXT NOT NULL, email TEXT NOT NULL, score INTEGER NOT NULL,
        rand BIGINT NOT NULL, check_value TEXT NOT NULL UNIQUE,
        submitted_at BIGINT NOT NULL);
    CREATE INDEX scores_table_order ON scores (score DESC, submitted_at, id);
    INSERT INTO scores (player, email, score, rand, check_value, submitted_at)
    SELECT 'old' || n, 'old' || n || '@example.org', (n * 7919) % 70000 + 1, n,
           md5(n::text), 1700000000 + n % 50
    FROM generate_series(1, 3000) AS n;)";
} // namespace

TEST_F(PgSchemaTest, ServingWaitsForTheMigrationWhichRunsOnceAndKeepsRows) {
    EXPECT_NE(openError(database.uri()).find("run veldrin-scores --migrate"), std::string::npos)
        << openError(database.uri());
    EXPECT_EQ(database.query("SELECT count(*) FROM pg_tables WHERE schemaname = 'public'"), "0");
    PgScoreStore::migrate(database.uri());
    {
        PgScoreStore store(database.uri());
        store.store(submission(1, 42, 1));
    }
    PgScoreStore::migrate(database.uri());
    PgScoreStore reopened(database.uri());
    EXPECT_EQ(reopened.rowCount(), 1);
    EXPECT_EQ(database.query("SELECT string_agg(version::text, ',') FROM schema_version"),
              std::to_string(pgSchemaVersion));
}

TEST_F(PgSchemaTest, MigrationsStartedTogetherRunOnce) {
    std::vector<std::thread> starts;
    for (int i = 0; i < 4; ++i)
        starts.emplace_back([&] {
            try {
                PgScoreStore::migrate(database.uri());
            } catch (const std::exception& error) {
                ADD_FAILURE() << error.what();
            }
        });
    for (auto& start : starts)
        start.join();
    EXPECT_EQ(database.query("SELECT count(*) FROM schema_version"), "1");
}

TEST_F(PgSchemaTest, ForeignOrUnknownSchemaIsRefusedUntouched) {
    struct Case {
        const char* name;
        const char* setUp;
        const char* message;
    };
    const Case cases[] = {
        {"newer version",
         "CREATE TABLE schema_version (version INTEGER NOT NULL);"
         "INSERT INTO schema_version VALUES (3); CREATE TABLE scores (whatever TEXT)",
         "schema version 3, which this program does not know"},
        // Cut to 32 bits it would read 1, and be "upgraded".
        {"version above 2^32",
         "CREATE TABLE schema_version (version BIGINT NOT NULL);"
         "INSERT INTO schema_version VALUES (4294967297); CREATE TABLE scores (whatever TEXT)",
         "schema version 4294967297, which"},
        {"version beyond 64 bits",
         "CREATE TABLE schema_version (version NUMERIC NOT NULL);"
         "INSERT INTO schema_version VALUES (1e30); CREATE TABLE scores (whatever TEXT)",
         "beyond 64 bits"},
        {"someone else's scores", "CREATE TABLE scores (whatever TEXT)", "not a score database"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        PgTestDatabase fresh;
        fresh.query(c.setUp);
        const bool versioned = std::string(c.setUp).find("schema_version") != std::string::npos;
        const auto contents = [&] {
            return fresh.query("SELECT string_agg(table_name || ':' || column_name, ',' ORDER BY"
                               " 1) FROM information_schema.columns WHERE table_schema = "
                               "'public'") +
                   (versioned ? "|" + fresh.query("SELECT string_agg(version::text, ',') FROM "
                                                  "schema_version")
                              : "");
        };
        const auto before = contents();
        try {
            PgScoreStore::migrate(fresh.uri());
            ADD_FAILURE() << "migrated";
        } catch (const StoreOpenError& error) {
            EXPECT_NE(std::string(error.what()).find(c.message), std::string::npos) << error.what();
        }
        EXPECT_NE(openError(fresh.uri()), "");
        EXPECT_EQ(contents(), before);
    }
}

// A database of the last release: every row kept, counted in its bands, and
// the table's order and places as a full count gives them.
TEST_F(PgSchemaTest, VersionOneUpgradesWithoutLosingARow) {
    database.query(versionOneWithRows);
    const std::string allRows = "SELECT md5(string_agg(id || player || email || score || rand ||"
                                " check_value || submitted_at, ',' ORDER BY id)) FROM scores";
    const auto before = database.query(allRows);
    EXPECT_NE(openError(database.uri()).find("schema version 1, this program needs"),
              std::string::npos);
    PgScoreStore::migrate(database.uri());
    EXPECT_EQ(database.query(allRows), before);
    EXPECT_EQ(database.query("SELECT version FROM schema_version"), "2");

    PgScoreStore store(database.uri());
    EXPECT_EQ(store.rowCount(), 3000);
    const auto expectedPlaces = [&](std::int64_t offset) {
        return database.query(
            "SELECT string_agg(player, ',' ORDER BY place) FROM (SELECT player, row_number()"
            " OVER (ORDER BY score DESC, submitted_at, id) AS place FROM scores) t"
            " WHERE place > " +
            std::to_string(offset) + " AND place <= " + std::to_string(offset + 50));
    };
    for (std::int64_t offset : {0, 50, 1234, 2950, 2999}) {
        std::string shown;
        std::int64_t rank = offset;
        for (const auto& row : store.rows(offset, 50)) {
            shown += (shown.empty() ? "" : ",") + row.player;
            EXPECT_EQ(row.rank, ++rank);
        }
        EXPECT_EQ(shown, expectedPlaces(offset)) << "offset " << offset;
    }
    EXPECT_TRUE(store.rows(3000, 50).empty());
    const auto stored = store.store(submission(9000, 35000, 1700000010));
    EXPECT_EQ(std::to_string(stored.rank),
              database.query("SELECT count(*) FROM scores WHERE score > 35000 OR (score = 35000"
                             " AND (submitted_at, id) <= (1700000010, (SELECT max(id) FROM "
                             "scores)))"));
}

TEST(PgUnreachable, NoServerAtTheAddressIsUnavailable) {
    EXPECT_THROW(PgScoreStore store("postgresql:///scores?host=/nonexistent-veldrin-socket-dir"),
                 StoreUnavailable);
    EXPECT_THROW(PgScoreStore store("host=/nonexistent-veldrin-socket-dir dbname=scores"),
                 StoreUnavailable);
}
