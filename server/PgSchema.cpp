#include "server/PgSchema.h"

#include "server/OpenScoreStore.h"
#include "server/ScoreBands.h"

#include <array>
#include <string>

#include <pqxx/pqxx>

namespace {
// Any fixed number: the key of the advisory lock that serialises migrations
// started at the same time.
constexpr long long migrationLockKey = 0x76656c6472696e;

// The version the database holds: 0 for none, read as 64 bits whatever the
// column's type, so that no value is cut to another.
std::int64_t storedVersion(pqxx::transaction_base& transaction) {
    const auto exists = transaction.exec("SELECT to_regclass('schema_version') IS NOT NULL");
    if (!exists[0][0].as<bool>())
        return 0;
    const auto result =
        transaction.exec("SELECT coalesce(max(version)::numeric, 0)::text FROM schema_version");
    const std::string text = result[0][0].as<std::string>();
    try {
        std::size_t used = 0;
        const long long version = std::stoll(text, &used);
        return used == text.size() ? version : -1;
    } catch (const std::exception&) {
        return -1; // out of 64 bits: no version this program wrote
    }
}

void refuseUnknownVersion(std::int64_t version) {
    if (version < 0 || version > pgSchemaVersion)
        throw StoreOpenError(
            "the score database has schema version " +
            (version < 0 ? std::string("beyond 64 bits") : std::to_string(version)) +
            ", which this program does not know (it knows 1 to " + std::to_string(pgSchemaVersion) +
            "); use a newer veldrin-scores");
}
} // namespace

void migratePgSchema(pqxx::connection& connection) {
    // Migration N brings the schema from version N-1 to N. Never edit one that
    // has shipped; add the next one instead.
    const std::array<std::string, pgSchemaVersion> migrations = {
        // 1: the table, one row per accepted request. `check_value` identifies
        // the request: the unique constraint stops a repeat however many
        // processes receive it. `id` keeps the storage order for equal scores
        // and times.
        R"(CREATE TABLE scores (
           id BIGINT GENERATED ALWAYS AS IDENTITY PRIMARY KEY,
           player TEXT NOT NULL,
           email TEXT NOT NULL,
           score INTEGER NOT NULL,
           rand BIGINT NOT NULL,
           check_value TEXT NOT NULL UNIQUE,
           submitted_at BIGINT NOT NULL);
       CREATE INDEX scores_table_order ON scores (score DESC, submitted_at, id);)",
        // 2: the counts per score band, filled from the rows there are.
        std::string(score_bands_sql::create) + score_bands_sql::fill,
    };
    pqxx::work transaction(connection);
    transaction.exec_params("SELECT pg_advisory_xact_lock($1)", migrationLockKey);
    const std::int64_t version = storedVersion(transaction);
    refuseUnknownVersion(version);
    if (version == 0 && !transaction
                             .exec("SELECT 1 FROM pg_tables WHERE schemaname = "
                                   "current_schema() AND tablename = 'scores'")
                             .empty())
        throw StoreOpenError("the database has a table \"scores\" but no schema version: "
                             "not a score database this program made; left untouched");
    if (version == pgSchemaVersion)
        return;
    transaction.exec0("CREATE TABLE IF NOT EXISTS schema_version (version INTEGER NOT NULL)");
    for (std::int64_t next = version + 1; next <= pgSchemaVersion; ++next)
        transaction.exec0(migrations[static_cast<std::size_t>(next - 1)]);
    // One row, the version the schema has now, as in the SQLite file.
    transaction.exec0("DELETE FROM schema_version");
    transaction.exec_params0("INSERT INTO schema_version (version) VALUES ($1)", pgSchemaVersion);
    transaction.commit();
}

void requireCurrentPgSchema(pqxx::connection& connection) {
    pqxx::read_transaction transaction(connection);
    std::int64_t version = 0;
    try {
        version = storedVersion(transaction);
    } catch (const pqxx::insufficient_privilege&) {
        throw StoreOpenError("this role may not read the score tables: after veldrin-scores "
                             "--migrate, grant it what veldrin-scores-grants.sql grants");
    }
    refuseUnknownVersion(version);
    if (version < pgSchemaVersion)
        throw StoreOpenError(
            (version == 0 ? std::string("the database holds no score table yet")
                          : "the score database has schema version " + std::to_string(version)) +
            ", this program needs version " + std::to_string(pgSchemaVersion) +
            ": run veldrin-scores --migrate with the address of the database's owner first");
}
