#pragma once
// Opens the score table's storage from the --db argument.

#include "server/ScoreStore.h"

#include <memory>
#include <stdexcept>
#include <string>

// The database cannot be used at all: not a score database, a newer schema,
// unreadable or unwritable. The message names the database and the cause; the
// server stops with it before it listens.
class StoreOpenError : public std::runtime_error {
  public:
    using std::runtime_error::runtime_error;
};

// `db` is the path of an SQLite file, created on first use.
std::unique_ptr<ScoreStore> openScoreStore(const std::string& db);
