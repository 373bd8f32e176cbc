#include "server/PgScoreStore.h"

#include <algorithm>
#include <stdexcept>

#include <pqxx/pqxx>

#include "server/PgSchema.h"

namespace {
// How long a request waits for one of the process's connections before it is
// answered 503: longer than any one statement should take on a healthy database.
constexpr std::chrono::milliseconds connectionWaitLimit{3000};

constexpr const char* insertOnce =
    "INSERT INTO scores (player, email, score, rand, check_value, submitted_at) "
    "VALUES ($1, $2, $3, $4, $5, $6) ON CONFLICT (check_value) DO NOTHING RETURNING id";

// The place of the request's row in table order (higher score, then earlier
// submission, then storage order), counted in one statement: the rows with a
// higher score, and those of equal score that come first. Two counts rather
// than one with OR, so that each follows the table-order index.
constexpr const char* rankOfRequest =
    "SELECT 1 + (SELECT count(*) FROM scores other WHERE other.score > mine.score)"
    "         + (SELECT count(*) FROM scores other WHERE other.score = mine.score"
    "            AND (other.submitted_at, other.id) < (mine.submitted_at, mine.id))"
    " FROM scores mine WHERE mine.check_value = $1";

// One page in table order with each row's place. The page is cut first (along
// the index) and numbered after, so a page costs its offset and length rather
// than the whole table.
constexpr const char* pageOfTable =
    "SELECT $1::bigint + row_number() OVER (ORDER BY score DESC, submitted_at, id),"
    "       player, score, submitted_at FROM"
    " (SELECT id, player, score, submitted_at FROM scores"
    "  ORDER BY score DESC, submitted_at, id OFFSET $1 LIMIT $2) page"
    " ORDER BY score DESC, submitted_at, id";

bool insertIfNew(pqxx::work& transaction, const ScoreSubmission& submission) {
    return !transaction
                .exec_params(insertOnce, submission.player, submission.email, submission.score,
                             submission.rand, submission.check, submission.submittedAt)
                .empty();
}
} // namespace

PgScoreStore::PgScoreStore(const std::string& connectionString, std::size_t connections)
    : pool_(connectionString, connections, connectionWaitLimit) {
    pool_.run([](pqxx::connection& connection) {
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
        const auto rank = transaction.exec_params(rankOfRequest, submission.check);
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
        pqxx::read_transaction transaction(connection);
        std::vector<TableRow> page;
        for (const auto& row : transaction.exec_params(pageOfTable, offset, count)) {
            TableRow entry;
            entry.rank = row[0].as<std::int64_t>();
            entry.player = row[1].as<std::string>();
            entry.score = row[2].as<std::int32_t>();
            entry.submittedAt = row[3].as<std::int64_t>();
            page.push_back(std::move(entry));
        }
        return page;
    });
}

std::int64_t PgScoreStore::rowCount() {
    return pool_.run([](pqxx::connection& connection) {
        pqxx::read_transaction transaction(connection);
        return transaction.exec("SELECT count(*) FROM scores")[0][0].as<std::int64_t>();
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
