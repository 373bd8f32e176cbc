// The database going away and coming back under a running store. Runs on a
// private cluster of its own (scripts/lib/postgres.sh private), which it stops
// and starts.

#include <gtest/gtest.h>

#include <atomic>
#include <cstdio>
#include <cstdlib>
#include <set>
#include <thread>

#include "server/PgScoreStore.h"
#include "tests/server/PgTestDatabase.h"

namespace {
ScoreSubmission request(int number) {
    char check[33];
    std::snprintf(check, sizeof check, "%032x", number);
    return {"p" + std::to_string(number), "e@x", 10 + number % 50, number, check, number};
}

void cluster(const char* action) {
    const std::string command = std::string(POSTGRES_SCRIPT) + " " + action;
    ASSERT_EQ(std::system(command.c_str()), 0) << command;
}
} // namespace

TEST(PgOutage, StoreAnswersUnavailableWhileTheDatabaseIsDownAndRecoversByItself) {
    PgTestDatabase database;
    PgScoreStore store(database.migratedUri(), 2);
    ASSERT_TRUE(store.store(request(1)).newlyStored);

    cluster("stop");
    EXPECT_THROW(store.store(request(2)), StoreUnavailable);
    EXPECT_THROW(store.rows(0, 50), StoreUnavailable);
    EXPECT_THROW(store.rowCount(), StoreUnavailable);
    cluster("start");

    // The same store object: the calls after the restart reconnect.
    EXPECT_FALSE(store.store(request(1)).newlyStored);
    EXPECT_TRUE(store.store(request(3)).newlyStored);
    EXPECT_EQ(store.rowCount(), 2); // request 2 was refused, so it is not there
    EXPECT_EQ(store.rows(0, 50).size(), 2u);
}

// Writers keep sending while the database stops and starts; a request that
// got StoreUnavailable is sent again later, as a player would reload the page.
// Each writer goes on until it has stored 50 more after the restart, so the
// outage always falls among the writes. Afterwards every request is stored
// exactly once.
TEST(PgOutage, WritersDuringARestartLoseNothingAndStoreNothingTwice) {
    PgTestDatabase database;
    PgScoreStore store(database.migratedUri());
    constexpr int writers = 4, afterRestart = 50, writerRange = 1000000;
    std::atomic<int> refusals{0}, acknowledged{0};
    std::atomic<bool> restarted{false};
    std::vector<std::set<int>> sent(writers);
    std::vector<std::thread> threads;
    for (int w = 0; w < writers; ++w)
        threads.emplace_back([&, w] {
            int storedSinceRestart = 0;
            for (int i = 0; storedSinceRestart < afterRestart; ++i) {
                // Every third request is a repeat of the writer's previous one.
                const int number = w * writerRange + (i % 3 == 2 ? i - 1 : i);
                const bool afterTheRestart = restarted;
                for (;;) {
                    try {
                        store.store(request(number));
                        break;
                    } catch (const StoreUnavailable&) {
                        ++refusals;
                        std::this_thread::sleep_for(std::chrono::milliseconds(50));
                    }
                }
                sent[w].insert(number);
                ++acknowledged;
                storedSinceRestart += afterTheRestart ? 1 : 0;
            }
        });
    while (acknowledged < 100)
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    cluster("stop");
    std::this_thread::sleep_for(std::chrono::milliseconds(300));
    cluster("start");
    restarted = true;
    for (auto& thread : threads)
        thread.join();

    std::size_t distinct = 0;
    for (const auto& numbers : sent)
        distinct += numbers.size();
    EXPECT_GT(refusals, 0) << "no write fell into the outage";
    EXPECT_EQ(store.rowCount(), static_cast<std::int64_t>(distinct));
    EXPECT_EQ(database.query("SELECT count(DISTINCT check_value) FROM scores"),
              std::to_string(distinct));
    EXPECT_EQ(store.rows(0, 100000).size(), distinct);
}
