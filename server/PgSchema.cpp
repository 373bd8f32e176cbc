#include "server/PgSchema.h"

#include "server/OpenScoreStore.h"

#include <array>
#include <string>

#include <pqxx/pqxx>

namespace {
// Any fixed number: the key of the advisory lock that serialises migrations
// of processes starting at the same time.
constexpr long long migrationLockKey = 0x76656c6472696e;

// Migration N brings the schema from version N-1 to N. Never edit one that has
// shipped; add the next one instead.
constexpr std::array<const char*, pgSchemaVersion> migrations = {
    // 1: the table, one row per accepted request. `check_value` identifies the
    // request: the unique constraint stops a repeat however many processes
    // receive it. `id` keeps the storage order for equal scores and times.
    R"(CREATE TABLE scores (
           id BIGINT GENERATED ALWAYS AS IDENTITY PRIMARY KEY,
           player TEXT NOT NULL,
           email TEXT NOT NULL,
           score INTEGER NOT NULL,
           rand BIGINT NOT NULL,
           check_value TEXT NOT NULL UNIQUE,
           submitted_at BIGINT NOT NULL);
       CREATE INDEX scores_table_order ON scores (score DESC, submitted_at, id);)",
};

int storedVersion(pqxx::work& transaction) {
    transaction.exec0("CREATE TABLE IF NOT EXISTS schema_version (version INTEGER NOT NULL)");
    const auto result = transaction.exec("SELECT coalesce(max(version), 0) FROM schema_version");
    return result[0][0].as<int>();
}
} // namespace

void migratePgSchema(pqxx::connection& connection) {
    pqxx::work transaction(connection);
    transaction.exec_params("SELECT pg_advisory_xact_lock($1)", migrationLockKey);
    const int version = storedVersion(transaction);
    if (version > pgSchemaVersion)
        throw StoreOpenError("the score database has schema version " + std::to_string(version) +
                             ", newer than this program's " + std::to_string(pgSchemaVersion) +
                             "; use a newer veldrin-scores");
    if (version == 0 && !transaction
                             .exec("SELECT 1 FROM pg_tables WHERE schemaname = "
                                   "current_schema() AND tablename = 'scores'")
                             .empty())
        throw StoreOpenError("the database has a table \"scores\" but no schema version: "
                             "not a score database this program made; left untouched");
    if (version == pgSchemaVersion)
        return;
    for (int next = version + 1; next <= pgSchemaVersion; ++next)
        transaction.exec0(migrations[next - 1]);
    // One row, the version the schema has now, as in the SQLite file.
    transaction.exec0("DELETE FROM schema_version");
    transaction.exec_params0("INSERT INTO schema_version (version) VALUES ($1)", pgSchemaVersion);
    transaction.commit();
}
