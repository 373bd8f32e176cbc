// PgScoreStore against a real PostgreSQL 15 (scripts/lib/postgres.sh).

#include <gtest/gtest.h>

#include <atomic>
#include <cstdio>
#include <map>
#include <set>
#include <thread>

#include "server/PgSchema.h"
#include "server/PgScoreStore.h"
#include "tests/server/PgTestDatabase.h"

namespace {
// A submission whose check value is derived from `request`: equal requests,
// equal check values.
ScoreSubmission submission(int request, std::int32_t score, std::int64_t submittedAt,
                           const std::string& player = "") {
    char check[33];
    std::snprintf(check, sizeof check, "%032x", request);
    ScoreSubmission s;
    s.player = player.empty() ? "p" + std::to_string(request) : player;
    s.email = "p" + std::to_string(request) + "@example.org";
    s.score = score;
    s.rand = 1000 + request;
    s.check = check;
    s.submittedAt = submittedAt;
    return s;
}

std::vector<std::string> players(const std::vector<TableRow>& rows) {
    std::vector<std::string> names;
    for (const auto& row : rows)
        names.push_back(row.player);
    return names;
}

class PgScoreStoreTest : public ::testing::Test {
  protected:
    PgTestDatabase database;
};
} // namespace

TEST_F(PgScoreStoreTest, TableOrderAndRanksFollowScoreThenTimeThenStorageOrder) {
    PgScoreStore store(database.migratedUri());
    struct Case {
        ScoreSubmission submission;
        std::int64_t rankWhenStored;
    };
    const std::vector<Case> cases = {
        {submission(1, 500, 100, "first"), 1},
        {submission(2, 900, 200, "higher"), 1},    // a higher score goes above
        {submission(3, 500, 50, "earlier"), 2},    // equal score, earlier time: above
        {submission(4, 500, 100, "sametime"), 4},  // equal score and time: storage order
        {submission(5, 1, 300, "lowest"), 5},      // the smallest score
        {submission(6, 54000, 400, "maximum"), 1}, // the largest score
    };
    for (const auto& c : cases) {
        const auto stored = store.store(c.submission);
        EXPECT_TRUE(stored.newlyStored) << c.submission.player;
        EXPECT_EQ(stored.rank, c.rankWhenStored) << c.submission.player;
    }
    const auto table = store.rows(0, 50);
    EXPECT_EQ(players(table), (std::vector<std::string>{"maximum", "higher", "earlier", "first",
                                                        "sametime", "lowest"}));
    for (std::size_t i = 0; i < table.size(); ++i)
        EXPECT_EQ(table[i].rank, static_cast<std::int64_t>(i + 1));
    EXPECT_EQ(table[2].score, 500);
    EXPECT_EQ(table[2].submittedAt, 50);
    EXPECT_EQ(store.rowCount(), 6);
}

TEST_F(PgScoreStoreTest, RepeatedRequestIsStoredOnceAndAnsweredWithItsRank) {
    PgScoreStore store(database.migratedUri());
    store.store(submission(1, 700, 100));
    const auto first = store.store(submission(2, 300, 100));
    store.store(submission(3, 900, 200));

    // The repeat arrives later and with another address: still the same
    // request, answered with the stored row's current place.
    auto repeat = submission(2, 300, 999);
    repeat.email = "other@example.org";
    const auto again = store.store(repeat);
    EXPECT_TRUE(first.newlyStored);
    EXPECT_FALSE(again.newlyStored);
    EXPECT_EQ(first.rank, 2);
    EXPECT_EQ(again.rank, 3);
    EXPECT_EQ(store.rowCount(), 3);
    EXPECT_EQ(database.query("SELECT email FROM scores WHERE player = 'p2'"), "p2@example.org");
    EXPECT_EQ(database.query("SELECT submitted_at FROM scores WHERE player = 'p2'"), "100");
}

TEST_F(PgScoreStoreTest, PagesCoverTheTableOnceWithContinuousRanks) {
    PgScoreStore store(database.migratedUri());
    constexpr int total = 120;
    std::vector<ScoreSubmission> all;
    for (int i = 0; i < total; ++i)
        all.push_back(submission(i, 1 + (i * 37) % 90, i));
    EXPECT_EQ(store.storeCopies(all), total);

    struct Case {
        std::int64_t offset, count;
        std::size_t expectedRows;
        std::int64_t firstRank;
    };
    const std::vector<Case> cases = {
        {0, 50, 50, 1},   {50, 50, 50, 51}, {100, 50, 20, 101}, {120, 50, 0, 0},
        {5000, 50, 0, 0}, {-3, 2, 2, 1},    {0, 0, 0, 0},       {0, -1, 0, 0},
    };
    for (const auto& c : cases) {
        const auto page = store.rows(c.offset, c.count);
        ASSERT_EQ(page.size(), c.expectedRows) << "offset " << c.offset << " count " << c.count;
        for (std::size_t i = 0; i < page.size(); ++i)
            EXPECT_EQ(page[i].rank, c.firstRank + static_cast<std::int64_t>(i));
    }
    std::vector<TableRow> joined;
    for (std::int64_t offset = 0; offset < total; offset += 50) {
        const auto page = store.rows(offset, 50);
        joined.insert(joined.end(), page.begin(), page.end());
    }
    ASSERT_EQ(joined.size(), static_cast<std::size_t>(total));
    const auto names = players(joined);
    const std::set<std::string> seen(names.begin(), names.end());
    EXPECT_EQ(seen.size(), static_cast<std::size_t>(total));
    for (std::size_t i = 1; i < joined.size(); ++i) {
        const auto& before = joined[i - 1];
        const auto& after = joined[i];
        EXPECT_TRUE(before.score > after.score ||
                    (before.score == after.score && before.submittedAt <= after.submittedAt))
            << "rows " << i << " and " << i + 1;
    }
}

TEST_F(PgScoreStoreTest, CopiesAreIdempotentAndKeepTheirOrder) {
    PgScoreStore store(database.migratedUri());
    const std::vector<ScoreSubmission> batch = {submission(1, 50, 10), submission(2, 50, 10),
                                                submission(3, 80, 5)};
    EXPECT_EQ(store.storeCopies(batch), 3);
    EXPECT_EQ(store.storeCopies(batch), 0);
    EXPECT_EQ(store.storeCopies({submission(4, 10, 1), batch[0]}), 1);
    EXPECT_EQ(players(store.rows(0, 10)), (std::vector<std::string>{"p3", "p1", "p2", "p4"}));
}

// Writers in several threads and through two stores (as two server processes
// would), every request sent by every writer, each starting elsewhere: each is
// stored once, exactly one writer is told it was new, and the table agrees.
TEST_F(PgScoreStoreTest, ConcurrentWritersStoreEveryRequestOnce) {
    PgScoreStore firstProcess(database.migratedUri());
    PgScoreStore secondProcess(database.migratedUri());
    constexpr int writers = 6, requests = 60;
    std::vector<std::map<int, StoredSubmission>> answers(writers);
    std::vector<std::thread> threads;
    for (int w = 0; w < writers; ++w) {
        threads.emplace_back([&, w] {
            PgScoreStore& store = w % 2 ? secondProcess : firstProcess;
            for (int r = 0; r < requests; ++r) {
                const int request = (r + w * 7) % requests;
                answers[w][request] = store.store(submission(request, 100 + request % 7, request));
            }
        });
    }
    for (auto& thread : threads)
        thread.join();

    std::map<int, int> newlyStored;
    for (const auto& writer : answers) {
        ASSERT_EQ(writer.size(), static_cast<std::size_t>(requests));
        for (const auto& [request, stored] : writer) {
            newlyStored[request] += stored.newlyStored ? 1 : 0;
            EXPECT_GE(stored.rank, 1);
            EXPECT_LE(stored.rank, requests);
        }
    }
    for (const auto& [request, count] : newlyStored)
        EXPECT_EQ(count, 1) << "request " << request;
    EXPECT_EQ(firstProcess.rowCount(), requests);
    const auto table = secondProcess.rows(0, 1000);
    ASSERT_EQ(table.size(), static_cast<std::size_t>(requests));
    for (std::size_t i = 0; i < table.size(); ++i)
        EXPECT_EQ(table[i].rank, static_cast<std::int64_t>(i + 1));
    // Rows are only ever added, so a row's place can only move down: every rank
    // a writer was told is at most the row's final place.
    for (const auto& row : table)
        for (const auto& writer : answers)
            EXPECT_LE(writer.at(std::stoi(row.player.substr(1))).rank, row.rank) << row.player;
}

// A kept connection the database has ended (an administrator, a restart) is
// thrown away and the request goes through on a new one.
TEST_F(PgScoreStoreTest, EndedConnectionIsReplacedOnTheNextRequest) {
    PgScoreStore store(database.migratedUri(), 1);
    store.store(submission(1, 10, 1));
    const std::string otherSessions = "SELECT count(*) FROM pg_stat_activity"
                                      " WHERE datname = current_database()"
                                      " AND pid <> pg_backend_pid()";
    database.query("SELECT pg_terminate_backend(pid) FROM pg_stat_activity"
                   " WHERE datname = current_database() AND pid <> pg_backend_pid()");
    for (int wait = 0; wait < 200 && database.query(otherSessions) != "0"; ++wait)
        std::this_thread::sleep_for(std::chrono::milliseconds(10));

    EXPECT_TRUE(store.store(submission(2, 20, 2)).newlyStored);
    EXPECT_FALSE(store.store(submission(1, 10, 1)).newlyStored);
    EXPECT_EQ(store.rowCount(), 2);
    EXPECT_EQ(database.query(otherSessions), "1");
}

// The pool never holds more connections than its size, however many threads
// ask at once: each of six threads keeps its connection a moment, so they
// overlap, and never more than two at a time.
TEST_F(PgScoreStoreTest, ConnectionsStayWithinThePoolSize) {
    PgConnectionPool pool(database.uri(), 2, std::chrono::milliseconds(5000));
    std::atomic<int> holding{0}, mostHolding{0};
    std::vector<std::thread> threads;
    for (int t = 0; t < 6; ++t)
        threads.emplace_back([&] {
            pool.run([&](pqxx::connection&) {
                const int now = ++holding;
                int seen = mostHolding;
                while (now > seen && !mostHolding.compare_exchange_weak(seen, now)) {
                }
                std::this_thread::sleep_for(std::chrono::milliseconds(200));
                --holding;
                return 0;
            });
        });
    for (auto& thread : threads)
        thread.join();
    EXPECT_EQ(mostHolding, 2);
    EXPECT_EQ(database.query("SELECT count(*) FROM pg_stat_activity"
                             " WHERE datname = current_database() AND pid <> pg_backend_pid()"),
              "2");
}

// A request that finds every connection busy past the wait limit is answered
// unavailable rather than queued for ever.
TEST_F(PgScoreStoreTest, BusyPoolPastTheWaitLimitIsUnavailable) {
    PgConnectionPool pool(database.uri(), 1, std::chrono::milliseconds(100));
    std::atomic<bool> holding{false};
    std::thread holder([&] {
        pool.run([&](pqxx::connection&) {
            holding = true;
            std::this_thread::sleep_for(std::chrono::milliseconds(800));
            return 0;
        });
    });
    while (!holding)
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    EXPECT_THROW(pool.run([](pqxx::connection&) { return 0; }), StoreUnavailable);
    holder.join();
    EXPECT_EQ(pool.run([](pqxx::connection&) { return 7; }), 7);
}
