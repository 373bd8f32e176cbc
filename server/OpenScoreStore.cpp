#include "server/OpenScoreStore.h"

#include "server/SqliteScoreStore.h"

std::unique_ptr<ScoreStore> openScoreStore(const std::string& db) {
    return std::make_unique<SqliteScoreStore>(db);
}
