#pragma once
// A database of its own for one test, on the PostgreSQL server that
// scripts/lib/postgres.sh started (VELDRIN_TEST_POSTGRES), dropped at the end.

#include <string>

class PgTestDatabase {
  public:
    PgTestDatabase();
    ~PgTestDatabase();
    PgTestDatabase(const PgTestDatabase&) = delete;
    PgTestDatabase& operator=(const PgTestDatabase&) = delete;

    const std::string& uri() const { return uri_; }
    // The URI after the score schema was created in the database, as
    // veldrin-scores --migrate creates it.
    const std::string& migratedUri() const;
    // Runs one statement in the test's database and returns the first field of
    // the first row ("" when there is none).
    std::string query(const std::string& sql) const;

  private:
    std::string name_;
    std::string uri_;
};

// The maintenance database's URI; fails the test when the variable is unset.
std::string pgServerUri();
// The URI with its database name replaced.
std::string pgUriForDatabase(const std::string& serverUri, const std::string& database);
