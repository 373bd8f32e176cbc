#pragma once
// The score table on PostgreSQL, for several server processes sharing one
// database. A unique constraint on the check value keeps each request stored
// once whichever process receives it; ranks are counted by the database from
// one snapshot, so they agree with the rows committed at that moment.

#include <chrono>
#include <string>
#include <vector>

#include "server/PgConnectionPool.h"
#include "server/ScoreStore.h"

class PgScoreStore : public ScoreStore {
  public:
    // Connects and checks the schema, changing nothing. Throws
    // StoreUnavailable when the database cannot be reached, and StoreOpenError
    // when its schema is not this program's (`migrate` brings it up to date).
    explicit PgScoreStore(const std::string& connectionString,
                          std::size_t connections = defaultConnections);

    StoredSubmission store(const ScoreSubmission& submission) override;
    std::vector<TableRow> rows(std::int64_t offset, std::int64_t count) override;
    std::int64_t rowCount() override;

    // Stores those of `submissions` whose check value is not stored yet, in the
    // given order, keeping their submission times; all or nothing in one
    // transaction. Returns how many were new.
    std::int64_t storeCopies(const std::vector<ScoreSubmission>& submissions);

    // Creates or upgrades the schema: run with the owner's rights. Throws as
    // the constructor does.
    static void migrate(const std::string& connectionString);

    // Connections per server process: a few more than the cores that answer
    // requests, far below PostgreSQL's default limit of 100 for three processes.
    static constexpr std::size_t defaultConnections = 4;

  private:
    PgConnectionPool pool_;
};
