// Fills an empty score table with ROWS generated rows in one statement, for
// the benchmarks of large tables: the schema as --migrate makes it, the
// table-order index dropped during the load and built again after, and the
// score bands counted from the rows as the migration counts them. Player
// "bulkN", score spread evenly from 1 to 54,000, one check value per row.
//
//   bulk_load_scores DATABASE ROWS   (DATABASE as veldrin-scores --db takes it)

#include "server/OpenScoreStore.h"
#include "server/ScoreBands.h"

#include <sqlite3.h>

#include <pqxx/pqxx>

#include <cstdio>
#include <cstdlib>
#include <stdexcept>
#include <string>

namespace {

// The generated rows' columns, from the row number `i`, in both dialects.
constexpr const char* generatedColumns =
    "'bulk' || i, 'bulk@x.org', 1 + (i * 7919) % 54000, i % 1073741823,"
    " 'bulk' || (10000000000 + i), 1700000000 + i / 1000";

void loadSqlite(const std::string& path, long long rows) {
    sqlite3* db = nullptr;
    if (sqlite3_open(path.c_str(), &db) != SQLITE_OK)
        throw std::runtime_error(sqlite3_errmsg(db));
    auto run = [db](const std::string& sql) {
        char* message = nullptr;
        if (sqlite3_exec(db, sql.c_str(), nullptr, nullptr, &message) != SQLITE_OK) {
            const std::string text = message ? message : "failed";
            sqlite3_free(message);
            throw std::runtime_error(text + " in: " + sql.substr(0, 80));
        }
    };
    std::string indexSql;
    sqlite3_stmt* statement = nullptr;
    sqlite3_prepare_v2(db, "SELECT sql FROM sqlite_master WHERE name = 'scores_table_order'", -1,
                       &statement, nullptr);
    if (sqlite3_step(statement) == SQLITE_ROW)
        indexSql = reinterpret_cast<const char*>(sqlite3_column_text(statement, 0));
    sqlite3_finalize(statement);
    // One big transaction without a journal: a failed load is thrown away.
    run("PRAGMA journal_mode=OFF; PRAGMA synchronous=OFF; PRAGMA cache_size=-1000000");
    run("BEGIN; DROP INDEX scores_table_order");
    run("WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < " +
        std::to_string(rows) +
        ") INSERT INTO scores (player, email, score, rand, check_value, submitted_at) SELECT " +
        std::string(generatedColumns) + " FROM n");
    run(indexSql);
    run(std::string("DELETE FROM score_bands;") + score_bands_sql::fill + "COMMIT");
    run("PRAGMA journal_mode=WAL");
    sqlite3_close(db);
}

void loadPostgres(const std::string& db, long long rows) {
    std::string error;
    const auto address = parsePgAddress(db, "", 10, error);
    if (!address)
        throw std::runtime_error(error);
    pqxx::connection connection(address->connectionString);
    {
        pqxx::nontransaction settings(connection);
        settings.exec0("SET maintenance_work_mem = '512MB'");
        settings.exec0("SET synchronous_commit = off");
    }
    {
        pqxx::work load(connection);
        const std::string indexSql =
            load.exec(
                    "SELECT indexdef FROM pg_indexes WHERE indexname = 'scores_table_order'")[0][0]
                .as<std::string>();
        load.exec0("DROP INDEX scores_table_order");
        load.exec0("INSERT INTO scores (player, email, score, rand, check_value, submitted_at)"
                   " SELECT " +
                   std::string(generatedColumns) + " FROM generate_series(CAST(1 AS BIGINT), " +
                   std::to_string(rows) + ") AS i");
        load.exec0(indexSql);
        load.exec0("DELETE FROM score_bands");
        load.exec0(score_bands_sql::fill);
        load.commit();
    }
    // Hint bits and statistics now, not during the first measured requests.
    pqxx::nontransaction vacuum(connection);
    vacuum.exec0("VACUUM ANALYZE scores");
    vacuum.exec0("VACUUM ANALYZE score_bands");
}
} // namespace

int main(int argc, char** argv) {
    if (argc != 3 || std::atoll(argv[2]) < 1) {
        std::fputs("usage: bulk_load_scores DATABASE ROWS\n", stderr);
        return 2;
    }
    const std::string db = argv[1];
    const long long rows = std::atoll(argv[2]);
    try {
        migrateScoreStore(db);
        if (isPostgresAddress(db))
            loadPostgres(db, rows);
        else
            loadSqlite(db, rows);
    } catch (const std::exception& error) {
        std::fprintf(stderr, "bulk_load_scores: %s\n", error.what());
        return 1;
    }
    return 0;
}
