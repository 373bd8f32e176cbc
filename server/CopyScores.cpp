#include "server/CopyScores.h"

#include "server/OpenScoreStore.h"
#include "server/PgScoreStore.h"
#include "server/SqliteScoreStore.h"

#include <filesystem>
#include <system_error>

CopyReport copyScores(const std::string& sqlitePath, const std::string& db,
                      const std::string& password) {
    // Opening would create a missing file, and a mistyped name would then look
    // like an empty table.
    std::error_code error;
    if (!std::filesystem::is_regular_file(sqlitePath, error))
        throw StoreOpenError(sqlitePath + ": no such SQLite file");
    SqliteScoreStore source(sqlitePath);
    const auto submissions = source.submissions();
    const auto target = openPgScoreStore(db, password);
    CopyReport report;
    report.read = static_cast<std::int64_t>(submissions.size());
    report.copied = target->storeCopies(submissions);
    return report;
}
