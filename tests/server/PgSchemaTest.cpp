// The schema on a real PostgreSQL: created once, kept, refused when foreign.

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
} // namespace

TEST_F(PgSchemaTest, EmptyDatabaseGetsTheCurrentSchemaOnceAndKeepsItsRows) {
    {
        PgScoreStore store(database.uri());
        ScoreSubmission s{"kept", "a@b", 42, 7, std::string(32, 'a'), 1};
        store.store(s);
    }
    PgScoreStore reopened(database.uri());
    EXPECT_EQ(reopened.rowCount(), 1);
    EXPECT_EQ(database.query("SELECT string_agg(version::text, ',') FROM schema_version"),
              std::to_string(pgSchemaVersion));
}

TEST_F(PgSchemaTest, ProcessesStartingTogetherMigrateOnce) {
    std::vector<std::thread> starts;
    std::atomic<int> failures{0};
    for (int i = 0; i < 4; ++i)
        starts.emplace_back([&] {
            try {
                PgScoreStore store(database.uri(), 1);
            } catch (const std::exception& error) {
                ADD_FAILURE() << error.what();
                ++failures;
            }
        });
    for (auto& start : starts)
        start.join();
    EXPECT_EQ(failures, 0);
    EXPECT_EQ(database.query("SELECT count(*) FROM schema_version"), "1");
}

TEST_F(PgSchemaTest, ForeignOrNewerSchemaIsRefusedUntouched) {
    struct Case {
        const char* name;
        const char* setUp;
    };
    const Case cases[] = {
        {"newer version", "CREATE TABLE schema_version (version INTEGER NOT NULL);"
                          "INSERT INTO schema_version VALUES (2);"
                          "CREATE TABLE scores (whatever TEXT)"},
        {"someone else's scores", "CREATE TABLE scores (whatever TEXT)"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        PgTestDatabase fresh;
        fresh.query(c.setUp);
        const std::string columns =
            "SELECT string_agg(table_name || ':' || column_name, ',' ORDER BY 1)"
            " FROM information_schema.columns WHERE table_schema = 'public'";
        const auto before = fresh.query(columns);
        EXPECT_THROW(PgScoreStore store(fresh.uri()), StoreOpenError);
        EXPECT_EQ(fresh.query(columns), before);
    }
}

TEST(PgUnreachable, NoServerAtTheAddressIsUnavailable) {
    EXPECT_THROW(PgScoreStore store("postgresql:///scores?host=/nonexistent-veldrin-socket-dir"),
                 StoreUnavailable);
    EXPECT_THROW(PgScoreStore store("host=/nonexistent-veldrin-socket-dir dbname=scores"),
                 StoreUnavailable);
}

TEST(PgConnectTimeout, AddedOnlyWhenTheStringNamesNone) {
    struct Case {
        const char* given;
        const char* expected;
    };
    const Case cases[] = {
        {"postgresql://db.example/scores", "postgresql://db.example/scores?connect_timeout=5"},
        {"postgres:///scores?host=/run/pg", "postgres:///scores?host=/run/pg&connect_timeout=5"},
        {"host=db dbname=scores", "host=db dbname=scores connect_timeout=5"},
        {"", "connect_timeout=5"},
        {"host=db connect_timeout=1", "host=db connect_timeout=1"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(withConnectTimeout(c.given, 5), c.expected) << c.given;
}
