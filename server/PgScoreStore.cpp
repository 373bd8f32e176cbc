#include "server/PgScoreStore.h"

#include <algorithm>
#include <stdexcept>

#include <pqxx/pqxx>

#include "server/PgSchema.h"
#include "server/ScoreBands.h"

namespace {
// How long a request waits for one of the process's connections before it is
// answered 503: longer than any one statement should take on a healthy database.
constexpr std::chrono::milliseconds connectionWaitLimit{3000};

constexpr const char* insertOnce =
    "INSERT INTO scores (player, email, score, rand, check_value, submitted_at) "
    "VALUES ($1, $2, $3, $4, $5, $6) ON CONFLICT (check_value) DO NOTHING RETURNING id";

// Inserts the row and counts it in its score bands, unless the request is
// stored already.
bool insertIfNew(pqxx::work& transaction, const ScoreSubmission& submission) {
    const bool inserted =
        !transaction
             .exec_params(insertOnce, submission.player, submission.email, submission.score,
                          submission.rand, submission.check, submission.submittedAt)
             .empty();
    if (inserted)
        transaction.exec_params0(score_bands_sql::countRow, submission.score);
    return inserted;
}

// A snapshot to read the counts and the rows from.
using Snapshot = pqxx::transaction<pqxx::repeatable_read, pqxx::read_only>;
} // namespace

PgScoreStore::PgScoreStore(const std::string& connectionString, std::size_t connections)
    : pool_(connectionString, connections, connectionWaitLimit) {
    pool_.run([](pqxx::connection& connection) {
        requireCurrentPgSchema(connection);
        return 0;
    });
}

void PgScoreStore::migrate(const std::string& connectionString) {
    PgConnectionPool pool(connectionString, 1, connectionWaitLimit);
    pool.run([](pqxx::connection& connection) {
        migratePgSchema(connection);
        return 0;
    });
}

StoredSubmission PgScoreStore::store(const ScoreSubmission& submission) {
    return pool_.run([&](pqxx::connection& connection) {
        pqxx::work transaction(connection);
        StoredSubmission stored;
        // A repeat racing with its first copy in another process waits here for
        // that transaction; once it has committed, the statement below (with a
        // fresh snapshot) finds the row.
        stored.newlyStored = insertIfNew(transaction, submission);
        const auto rank = transaction.exec_params(score_bands_sql::rankOfRequest, submission.check);
        if (rank.empty())
            throw std::logic_error("stored request vanished before its rank was read");
        stored.rank = rank[0][0].as<std::int64_t>();
        // Nothing is acknowledged before this returns: a commit whose outcome is
        // unknown throws, the request gets a 503, and its repeat is answered
        // from whichever outcome it had.
        transaction.commit();
        return stored;
    });
}

std::vector<TableRow> PgScoreStore::rows(std::int64_t offset, std::int64_t count) {
    if (count <= 0)
        return {};
    offset = std::max<std::int64_t>(offset, 0);
    return pool_.run([&](pqxx::connection& connection) {
        Snapshot transaction(connection);
        std::vector<TableRow> page;
        const auto start =
            pageStart(offset, [&](int level, std::int64_t lowest, std::int64_t highest) {
                std::vector<BandCount> counts;
                for (const auto& row :
                     transaction.exec_params(score_bands_sql::bandsOfLevel, level, lowest, highest))
                    counts.push_back({row[0].as<std::int64_t>(), row[1].as<std::int64_t>()});
                return counts;
            });
        if (!start)
            return page;
        for (const auto& row : transaction.exec_params(score_bands_sql::pageFromScore,
                                                       start->fromScore, count, start->skip)) {
            TableRow entry;
            entry.rank = offset + static_cast<std::int64_t>(page.size()) + 1;
            entry.player = row[0].as<std::string>();
            entry.score = row[1].as<std::int32_t>();
            entry.submittedAt = row[2].as<std::int64_t>();
            page.push_back(std::move(entry));
        }
        return page;
    });
}

std::int64_t PgScoreStore::rowCount() {
    return pool_.run([](pqxx::connection& connection) {
        pqxx::read_transaction transaction(connection);
        return transaction.exec(score_bands_sql::total)[0][0].as<std::int64_t>();
    });
}

std::int64_t PgScoreStore::storeCopies(const std::vector<ScoreSubmission>& submissions) {
    return pool_.run([&](pqxx::connection& connection) {
        pqxx::work transaction(connection);
        std::int64_t copied = 0;
        for (const auto& submission : submissions)
            copied += insertIfNew(transaction, submission) ? 1 : 0;
        transaction.commit();
        return copied;
    });
}
