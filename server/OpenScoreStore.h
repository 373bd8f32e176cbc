#pragma once
// Opens the score table's storage from the --db argument.

#include "server/PgAddress.h"
#include "server/ScoreStore.h"

#include <memory>
#include <stdexcept>
#include <string>

// The database cannot be used at all: not a score database, damaged, a schema
// this program does not know or (PostgreSQL) not yet migrated, unreadable or
// unwritable, or not reachable at start. The message names the database (never
// its password) and the cause; the server stops with it before it listens.
class StoreOpenError : public std::runtime_error {
  public:
    using std::runtime_error::runtime_error;
};

// `db` is a PostgreSQL address (isPostgresAddress) or else the path of an
// SQLite file, created and migrated on first use. `password`, when not empty,
// is the PostgreSQL password (from --db-password-file).
std::unique_ptr<ScoreStore> openScoreStore(const std::string& db, const std::string& password = "");

class PgScoreStore;
// The PostgreSQL database at `db`; StoreOpenError when it cannot be used.
std::unique_ptr<PgScoreStore> openPgScoreStore(const std::string& db,
                                               const std::string& password = "");

// Creates or upgrades the schema of the database at `db` (as its owner, on
// PostgreSQL); StoreOpenError when that cannot be done.
void migrateScoreStore(const std::string& db, const std::string& password = "");
