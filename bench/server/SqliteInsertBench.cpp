// The reference for new submissions: raw inserts into the score table's own
// schema, one committed transaction each, with the server's durability (WAL,
// synchronous=FULL), for a fixed time. Prints "RESULT requests_per_second
// p99_milliseconds errors count" like the load generator's script.
//
// usage: sqlite_insert_bench DATABASE SECONDS

#include "server/SqliteScoreStore.h"

#include <sqlite3.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

int main(int argc, char** argv) {
    if (argc != 3) {
        std::fprintf(stderr, "usage: sqlite_insert_bench DATABASE SECONDS\n");
        return 1;
    }
    const std::string path = argv[1];
    const double seconds = std::atof(argv[2]);
    { SqliteScoreStore schema(path); } // the same file layout the server makes

    sqlite3* db = nullptr;
    if (sqlite3_open(path.c_str(), &db) != SQLITE_OK ||
        sqlite3_exec(db, "PRAGMA journal_mode=WAL; PRAGMA synchronous=FULL;", nullptr, nullptr,
                     nullptr) != SQLITE_OK) {
        std::fprintf(stderr, "sqlite_insert_bench: %s\n", sqlite3_errmsg(db));
        return 1;
    }
    sqlite3_stmt* insert = nullptr;
    sqlite3_prepare_v2(db,
                       "INSERT INTO scores (player, email, score, rand, check_value, "
                       "submitted_at) VALUES ('Bench', 'bench@example.org', ?, ?, ?, ?)",
                       -1, &insert, nullptr);
    using Clock = std::chrono::steady_clock;
    std::vector<double> latencies;
    int errors = 0;
    const auto start = Clock::now();
    const auto end = start + std::chrono::duration<double>(seconds);
    for (long i = 0; Clock::now() < end; ++i) {
        const auto before = Clock::now();
        sqlite3_bind_int64(insert, 1, 1 + i % 50000);
        sqlite3_bind_int64(insert, 2, i);
        const std::string check = "c" + std::to_string(i);
        sqlite3_bind_text(insert, 3, check.c_str(), -1, SQLITE_TRANSIENT);
        sqlite3_bind_int64(insert, 4, 1700000000 + i);
        if (sqlite3_step(insert) != SQLITE_DONE)
            ++errors;
        sqlite3_reset(insert);
        latencies.push_back(
            std::chrono::duration<double, std::milli>(Clock::now() - before).count());
    }
    const double elapsed = std::chrono::duration<double>(Clock::now() - start).count();
    sqlite3_finalize(insert);
    sqlite3_close(db);
    std::sort(latencies.begin(), latencies.end());
    const double p99 = latencies.empty() ? 0 : latencies[latencies.size() * 99 / 100];
    std::printf("RESULT %.1f %.3f %d %zu\n", latencies.size() / elapsed, p99, errors,
                latencies.size());
    return 0;
}
