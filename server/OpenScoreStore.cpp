#include "server/OpenScoreStore.h"

#include "server/PgScoreStore.h"
#include "server/SqliteScoreStore.h"

namespace {
// Seconds a new PostgreSQL connection may take before the request gets a 503.
constexpr int connectTimeoutSeconds = 5;

// Runs `open` on the connection string of `db`, turning every failure into a
// StoreOpenError that names the database without its password.
template <typename Open>
auto withPgAddress(const std::string& db, const std::string& password, Open&& open) {
    std::string error;
    const auto address = parsePgAddress(db, password, connectTimeoutSeconds, error);
    if (!address)
        throw StoreOpenError(error);
    try {
        return open(address->connectionString);
    } catch (const StoreOpenError& failure) {
        throw StoreOpenError(address->label + ": " + failure.what());
    } catch (const std::runtime_error& failure) {
        throw StoreOpenError(address->label + ": " + failure.what());
    }
}
} // namespace

std::unique_ptr<PgScoreStore> openPgScoreStore(const std::string& db, const std::string& password) {
    return withPgAddress(db, password, [](const std::string& connectionString) {
        return std::make_unique<PgScoreStore>(connectionString);
    });
}

std::unique_ptr<ScoreStore> openScoreStore(const std::string& db, const std::string& password) {
    if (isPostgresAddress(db))
        return openPgScoreStore(db, password);
    return std::make_unique<SqliteScoreStore>(db);
}

void migrateScoreStore(const std::string& db, const std::string& password) {
    if (!isPostgresAddress(db)) {
        SqliteScoreStore migrated(db); // opening an SQLite file migrates it
        return;
    }
    withPgAddress(db, password, [](const std::string& connectionString) {
        PgScoreStore::migrate(connectionString);
        return 0;
    });
}
