#include "server/OpenScoreStore.h"

#include "server/PgScoreStore.h"
#include "server/SqliteScoreStore.h"

#include <regex>

bool isPostgresAddress(const std::string& db) {
    return db.rfind("postgresql://", 0) == 0 || db.rfind("postgres://", 0) == 0;
}

std::string databaseLabel(const std::string& db) {
    if (!isPostgresAddress(db))
        return db;
    // user:password@ in the authority, password=… among the parameters.
    static const std::regex userPassword(R"(^(postgres(?:ql)?://[^/?#@:]*):[^/?#@]*@)");
    static const std::regex passwordParameter(R"(([?&])password=[^&#]*)");
    std::string label = std::regex_replace(db, userPassword, "$1@");
    return std::regex_replace(label, passwordParameter, "$1password=...");
}

std::unique_ptr<PgScoreStore> openPgScoreStore(const std::string& db) {
    try {
        return std::make_unique<PgScoreStore>(db);
    } catch (const std::runtime_error& error) {
        throw StoreOpenError(databaseLabel(db) + ": " + error.what());
    }
}

std::unique_ptr<ScoreStore> openScoreStore(const std::string& db) {
    if (isPostgresAddress(db))
        return openPgScoreStore(db);
    return std::make_unique<SqliteScoreStore>(db);
}
