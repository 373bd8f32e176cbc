#pragma once
// Opens the score table's storage from the --db argument.

#include "server/ScoreStore.h"

#include <memory>
#include <stdexcept>
#include <string>

// The database cannot be used at all: not a score database, a newer schema,
// unreadable or unwritable, or (PostgreSQL) not reachable at start. The message
// names the database and the cause; the server stops with it before it listens.
class StoreOpenError : public std::runtime_error {
  public:
    using std::runtime_error::runtime_error;
};

// `db` is a PostgreSQL address (postgresql://… or postgres://…, any libpq URI)
// or else the path of an SQLite file, created on first use.
std::unique_ptr<ScoreStore> openScoreStore(const std::string& db);

class PgScoreStore;
// The PostgreSQL database at `db`; StoreOpenError when it cannot be used.
std::unique_ptr<PgScoreStore> openPgScoreStore(const std::string& db);

bool isPostgresAddress(const std::string& db);

// `db` as it may be shown in a log or a message: a PostgreSQL address without
// its password.
std::string databaseLabel(const std::string& db);
